#include "engine/platform/DurableStorage.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

void DurableStorage::flushDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // some file systems do not let a directory be opened
  ::fsync(fd);
  ::close(fd);
}

}  // namespace engine
