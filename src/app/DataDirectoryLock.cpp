/*
 * Locks the directory itself with flock on an open descriptor, so no lock file is needed; closing
 * the descriptor gives the lock up.
 */
#include "app/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool DataDirectoryLock::acquire(const std::string& directory, std::string& error) {
  if (fd_ >= 0) return true;
  // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, and with it the
  // lock.
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open the data directory " + directory + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close() may overwrite errno.
    const int why = errno;
    ::close(fd);
    error = why == EWOULDBLOCK ? "the game already runs on the data directory " + directory +
                                     " (its save is left alone; close the other game first)"
                               : "cannot lock the data directory " + directory + ": " + std::strerror(why);
    return false;
  }
  fd_ = fd;
  return true;
}
