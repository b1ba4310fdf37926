#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/DataDirectoryLock.h"

struct CommandLine;

namespace engine {
class Runtime;
}

// The first steps every way of running the game shares: the player's data directory and the scene
// to open. Failures are one line on `err` and an exit status.
struct Launch {
  std::string dataDirectory;
  std::string scene;
  DataDirectoryLock lock;  // held while the game runs on the data directory
  uint64_t seed = 0;       // the random numbers' seed: --seed, else one from the device

  // Prepares and locks the data directory, names the scene and picks the seed; returns 0, or the
  // exit status on failure (3 when another game process runs on the directory).
  int prepare(const CommandLine& options, std::ostream& err);
  // 0 when the runtime's content has the scene, else 2 (a command-line error).
  int checkScene(engine::Runtime& runtime, std::ostream& err) const;
  // 0 when the scene loaded, else 1 (its content is broken; the log says how).
  int loadScene(engine::Runtime& runtime, std::ostream& err) const;
};
