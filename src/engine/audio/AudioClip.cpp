#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

// Declarations only: Debian's libstb carries the decoder itself.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {
std::vector<unsigned char> readFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
  return bytes;
}

std::uint64_t littleEndian(const unsigned char* p, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// An Ogg page header ("OggS", version 0) at `at` whose segment table fits in the file.
bool pageAt(const std::vector<unsigned char>& bytes, size_t at) {
  constexpr size_t kHeader = 27;
  if (at + kHeader > bytes.size() || std::memcmp(&bytes[at], "OggS", 4) != 0 || bytes[at + 4] != 0) return false;
  return at + kHeader + bytes[at + 26] <= bytes.size();
}

// The format and length of an Ogg Vorbis file from its framing alone: the channels and the rate from
// the identification header at the start of the first page, the length from the granule position
// of the last page (what stb_vorbis reports too), without setting up a decoder, which takes longer
// than the rest of loading a level's short sounds.
struct VorbisInfo {
  int channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t frames = 0;
};
std::optional<VorbisInfo> readInfo(const std::vector<unsigned char>& bytes) {
  if (!pageAt(bytes, 0)) return std::nullopt;
  const size_t packet = 27 + bytes[26];
  constexpr size_t kIdentification = 30;
  if (bytes[26] == 0 || bytes[27] < kIdentification || packet + kIdentification > bytes.size()) return std::nullopt;
  const unsigned char* id = &bytes[packet];
  if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || littleEndian(id + 7, 4) != 0 || (id[29] & 1) == 0)
    return std::nullopt;
  VorbisInfo info;
  info.channels = id[11];
  info.sampleRate = static_cast<std::uint32_t>(littleEndian(id + 12, 4));
  for (size_t at = bytes.size() - 27;; --at) {
    if (pageAt(bytes, at)) {
      // A page where no packet ends has no position: the one before tells.
      const std::uint64_t granule = littleEndian(&bytes[at + 6], 8);
      if (granule != ~std::uint64_t{0}) {
        info.frames = static_cast<std::uint32_t>(granule);
        return info;
      }
    }
    if (at == 0) return std::nullopt;
  }
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      fromFile_(false),
      frames_(samples.size() / static_cast<size_t>(channels)),
      decoded_(true),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string file, int channels, int sampleRate, size_t frames)
    : name_(std::move(file)), channels_(channels), sampleRate_(sampleRate), fromFile_(true), frames_(frames) {}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& file, std::string& error) {
  const std::vector<unsigned char> bytes = readFile(file);
  const std::optional<VorbisInfo> info = bytes.size() < 27 ? std::nullopt : readInfo(bytes);
  if (!info) {
    error = "not a readable Ogg Vorbis file: " + file;
    return nullptr;
  }
  if (info->channels < 1 || info->channels > 2 || info->sampleRate == 0) {
    error = "only mono and stereo sounds are supported: " + file;
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(
      new AudioClip(file, info->channels, static_cast<int>(info->sampleRate), static_cast<size_t>(info->frames)));
}

const std::vector<int16_t>& AudioClip::samples() const {
  if (decoded_) return samples_;
  decoded_ = true;
  int channels = 0, rate = 0;
  short* decoded = nullptr;
  const std::vector<unsigned char> bytes = readFile(name_);
  const int frames = bytes.empty() ? 0
                                   : stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels,
                                                              &rate, &decoded);
  if (frames > 0 && decoded && channels == channels_ && rate == sampleRate_) {
    samples_.assign(decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    frames_ = static_cast<size_t>(frames);
  }
  std::free(decoded);
  return samples_;
}

}  // namespace engine
