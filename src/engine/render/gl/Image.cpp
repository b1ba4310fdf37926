#include "engine/render/gl/Image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stb_image_write.h>

#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

void append(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* from = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), from, from + size);
}

// Writes all of `bytes` and makes them reach the disk; false (errno set) when they do not.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // Some file systems report a full disk only when the data reaches it; a device may not sync.
  return ::fsync(fd) == 0 || errno == EINVAL;
}

}  // namespace

bool writePng(const std::string& path, const Image& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "the picture is empty";
    return false;
  }
  // Encoded in memory first: the library's own file writing does not report a short write (a full
  // disk), which would leave a truncated picture behind a success.
  std::vector<std::uint8_t> png;
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    error = "the picture cannot be encoded";
    return false;
  }
  // A file (or nothing) at the path is replaced whole: the picture goes to a temporary beside it
  // and is renamed over it once complete, so a failed write leaves the old picture as it was. A
  // link is followed to the file it names; a device or pipe given as the path is written straight to.
  std::string destination = path;
  struct stat target {};
  if (::lstat(path.c_str(), &target) == 0 && S_ISLNK(target.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      destination = real;
      std::free(real);
    }
  }
  const bool replace = ::stat(destination.c_str(), &target) != 0 ? errno == ENOENT : S_ISREG(target.st_mode);
  const std::string written = replace ? destination + "." + std::to_string(::getpid()) + ".tmp" : destination;
  const int flags = replace ? O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC : O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
  const int fd = ::open(written.c_str(), flags, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = writeAll(fd, png);
  if (!ok) error = std::strerror(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  if (replace) {
    if (ok && ::rename(written.c_str(), destination.c_str()) != 0) {
      ok = false;
      error = std::strerror(errno);
    }
    if (!ok) ::unlink(written.c_str());
  }
  return ok;
}

}  // namespace engine
