#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// The smaller levels of a texture's mipmap chain, made on the CPU by averaging each 2 x 2 block of
// the level above (RGBA8, straight alpha, rounded to nearest), down to 1 x 1. An odd side keeps
// its last row or column in the average of its neighbour, so no pixel is dropped. Software
// rasterisers make mipmaps far more slowly than this; on a GPU the picture is the same to the eye.
class MipChain {
 public:
  struct Level {
    int width, height;
    std::vector<std::uint8_t> rgba;
  };
  // The levels below `width` x `height` (level 1 first); none for a 1 x 1 picture.
  static std::vector<Level> below(const std::uint8_t* rgba, int width, int height);
  // One level down: half of each side (at least 1), each pixel the mean of the block it covers.
  static Level half(const std::uint8_t* rgba, int width, int height);
};

}  // namespace engine
