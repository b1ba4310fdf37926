#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What `kestrava` was asked to do.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string scene;               // empty: the game's first scene
  float seconds = 0;               // --seconds: game time to run headless
  std::string dataDir;             // empty: the platform's preference folder
  std::vector<float> taps;         // game times at which a touch begins
  std::string screenshot;          // --screenshot FILE
  float at = 0;                    // --at S: game time of the screenshot
  int windowWidth = 540, windowHeight = 960;
  bool fullscreen = false;
  std::optional<uint64_t> seed;    // --seed N: fixed random numbers (default: seeded from the device)

  // Parses argv; on a bad command line returns nullopt and sets `error` to one line.
  static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
  static const char* usage();
};
