#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/gl/Image.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Noise does not compress: its PNG is about as large as its pixels.
Image noise(int size) {
  Image image{size, size, std::vector<std::uint8_t>(static_cast<size_t>(size) * size * 4)};
  std::uint32_t state = 12345;
  for (auto& byte : image.rgba) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return image;
}

std::vector<std::string> entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

// Writes can be made to fail part-way as on a full disk: files may not grow past `bytes` meanwhile
// (the write then reports "File too large" instead of raising a signal).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(WritePng, AFailedWriteLeavesThePictureItWouldReplaceAsItWas) {
  TempDir dir;
  const std::string shot = dir.file("shot.png");
  const std::vector<std::uint8_t> old{'o', 'l', 'd'};
  TempDir::write(shot, old);
  const Image image = noise(128);  // about 64 KB
  std::string error;
  {
    FileSizeLimit limit(16 * 1024);
    EXPECT_FALSE(writePng(shot, image, error));
  }
  EXPECT_EQ(error, "File too large");
  EXPECT_EQ(TempDir::read(shot), old);
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"shot.png"}) << "no temporary is left behind";

  // With room, the picture replaces it; through a link, the file the link names.
  const std::string link = dir.file("latest.png");
  std::filesystem::create_symlink(shot, link);
  ASSERT_TRUE(writePng(link, image, error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  const auto png = TempDir::read(shot);
  ASSERT_GT(png.size(), 16u * 1024);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  EXPECT_EQ(entries(dir.path()).size(), 2u);
}

}  // namespace
}  // namespace engine
