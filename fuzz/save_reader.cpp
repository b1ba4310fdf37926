// libFuzzer harness: any bytes as a save file. Reading must either give records or throw
// SaveFormatError; records that were read must survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/save/SaveCodec.h"
#include "core/save/SaveFormatError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PlayerData first;
  try {
    first = SaveCodec::decode(std::span(data, size));
  } catch (const SaveFormatError&) {
    return 0;
  }
  const std::vector<std::uint8_t> written = SaveCodec::encode(first);
  const PlayerData second = SaveCodec::decode(written);
  if (SaveCodec::encode(second) != written) std::abort();
  return 0;
}
