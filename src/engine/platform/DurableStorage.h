#pragma once
#include <string>

namespace engine {

// Makes what was just written in a folder last. On the desktop the folder's entries are flushed
// to the disk, so a rename inside it survives a power cut; on the web the browser's in-memory
// files are copied to IndexedDB, where they outlive the page (the copy finishes shortly after
// the call returns; calls while one runs are merged into one more copy).
class DurableStorage {
 public:
  // Best effort: a folder that cannot be flushed is left as it is.
  static void flushDirectory(const std::string& directory);
};

}  // namespace engine
