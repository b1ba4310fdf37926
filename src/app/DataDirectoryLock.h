#pragma once
#include <string>

// An exclusive lock on the player's data directory for as long as the object lives, so that two
// game processes never write one save at the same time. The lock is the system's: it goes with the
// process, also when the process crashes, and leaves nothing behind in the folder.
class DataDirectoryLock {
 public:
  DataDirectoryLock() = default;
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  // Takes the lock on `directory` without waiting. False, with `error` set to one line, when
  // another process (or another lock object) holds it or the folder cannot be opened.
  bool acquire(const std::string& directory, std::string& error);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
