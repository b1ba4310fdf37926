#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An RGBA picture, 8 bits per channel, rows from the top edge down.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // The pixel at column x, row y counted from the top; channels r, g, b, a.
  const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Writes the image as a PNG file. Returns false, with the reason in `error`, when the file cannot
// be written whole (a full disk included). A file already at the path is replaced only by a
// complete picture: on failure it is left as it was, and no partial file remains.
bool writePng(const std::string& path, const Image& image, std::string& error);

}  // namespace engine
