#include "core/save/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/DurableStorage.h"

namespace {

std::string reason() { return std::strerror(errno); }

std::string directoryOf(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

}  // namespace

bool SaveFile::exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::vector<std::uint8_t> SaveFile::read(const std::string& path) {
  // Non-blocking, so that opening a FIFO cannot wait for a writer that never comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) throw Error("cannot open " + path + ": " + reason());
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const std::string why = reason();
    ::close(fd);
    throw Error("cannot read " + path + ": " + why);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    throw Error("cannot read " + path + ": not a regular file");
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxBytes) {
    ::close(fd);
    throw Error("cannot read " + path + ": " + std::to_string(info.st_size) + " bytes, more than a save may hold (" +
                std::to_string(kMaxBytes) + ")");
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = reason();
      ::close(fd);
      throw Error("cannot read " + path + ": " + why);
    }
    if (n == 0) break;
    // The file may grow while it is read: the cap holds for what is read, not only for its size.
    if (bytes.size() + static_cast<std::size_t>(n) > kMaxBytes) {
      ::close(fd);
      throw Error("cannot read " + path + ": more than a save may hold (" + std::to_string(kMaxBytes) + " bytes)");
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

std::string SaveFile::writeTarget(const std::string& path) {
  std::string target = path;
  // As the system resolves links, with its limit on a chain's length (a loop ends there too).
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    std::error_code ec;
    const std::filesystem::path link = std::filesystem::read_symlink(target, ec);
    if (ec) return target;
    target = link.is_absolute() ? link.string() : (std::filesystem::path(directoryOf(target)) / link).string();
  }
  throw Error("cannot write " + path + ": too many levels of symbolic links");
}

namespace {

// Removes whatever non-folder entry holds the temporary's name: a file left by a crash, but also a
// symbolic link (unlink removes the link itself, never what it leads to) or a FIFO, neither of which
// may be written through. A folder stays, and creating the temporary then fails.
bool removeTemporaryEntry(const std::string& temporary) {
  struct stat info {};
  if (::lstat(temporary.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlink(temporary.c_str()) == 0;
}

}  // namespace

bool SaveFile::removeStaleTemporary(const std::string& path) { return removeTemporaryEntry(writeTarget(path) + ".tmp"); }

void SaveFile::replace(const std::string& linkOrPath, std::span<const std::uint8_t> bytes) {
  const std::string path = writeTarget(linkOrPath);
  const std::string temporary = path + ".tmp";
  // The new file keeps the old one's permissions.
  mode_t mode = 0644;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) mode = info.st_mode & 07777;

  // The temporary is always a new file of our own: created exclusively, so that no link, FIFO or
  // other file planted at its name is ever opened, written or renamed over the save.
  removeTemporaryEntry(temporary);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) throw Error("cannot create " + temporary + ": " + reason());
  const auto abandon = [&](const std::string& what) {
    const std::string why = reason();
    ::close(fd);
    ::unlink(temporary.c_str());
    throw Error(what + " " + temporary + ": " + why);
  };
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      abandon("cannot write");
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) abandon("cannot flush");
  if (::close(fd) != 0) {
    const std::string why = reason();
    ::unlink(temporary.c_str());
    throw Error("cannot close " + temporary + ": " + why);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string why = reason();
    ::unlink(temporary.c_str());
    throw Error("cannot rename " + temporary + " to " + path + ": " + why);
  }
  engine::DurableStorage::flushDirectory(directoryOf(path));
}

void SaveFile::overwrite(const std::string& path, std::span<const std::uint8_t> stream) {
  std::vector<std::uint8_t> bytes = read(path);
  if (bytes.size() < stream.size()) bytes.resize(stream.size());
  std::copy(stream.begin(), stream.end(), bytes.begin());
  replace(path, bytes);
}

std::string SaveFile::keepAside(const std::string& path, const std::string& stamp) {
  const std::string base = path + ".corrupt-" + stamp;
  for (int attempt = 1; attempt < 1000; ++attempt) {
    const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    if (exists(target)) continue;
    // A hard link never replaces an existing name, so a file appearing meanwhile is not lost.
    if (::link(path.c_str(), target.c_str()) == 0) {
      if (::unlink(path.c_str()) != 0) {
        const std::string why = reason();
        ::unlink(target.c_str());
        throw Error("cannot move " + path + " aside: " + why);
      }
      engine::DurableStorage::flushDirectory(directoryOf(path));
      return target;
    }
    if (errno == EEXIST) continue;
    // File systems without hard links: rename, having just seen the name free.
    if (::rename(path.c_str(), target.c_str()) == 0) {
      engine::DurableStorage::flushDirectory(directoryOf(path));
      return target;
    }
    throw Error("cannot rename " + path + " to " + target + ": " + reason());
  }
  throw Error("cannot find a free name beside " + path);
}
