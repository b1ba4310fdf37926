#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/PlayerData.h"

// The save records straight to and from the bytes of their stream, without the general object
// graph in between: the fast way for the one layout the game writes. `write` gives exactly the
// bytes that SaveCodec's graph gives through the general writer (a test holds the two together);
// `read` accepts exactly those bytes, every one of them checked, and declines anything else, which
// then goes the general way with all of its checks.
class SaveStream {
 public:
  // False (and `out` unchanged) for a graph the general way must write: a level record listed twice.
  static bool write(const PlayerData& data, std::vector<std::uint8_t>& out);
  // The records, or nullopt when the stream differs in any byte from what write would make of them.
  static std::optional<PlayerData> read(std::span<const std::uint8_t> bytes);
};
