#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

// What `kestrava` was asked to do.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string scene;               // empty: the game's first scene
  float seconds = 0;               // --seconds: game time to run headless
  std::string dataDir;             // empty: the platform's preference folder
  engine::InputScript input;       // --taps and --input: the scripted touches, keys and text
  bool uiTree = false;             // --ui-tree: print the interface as JSON at the end
  std::string screenshot;          // --screenshot FILE
  std::string recordAudio;         // --record-audio FILE.wav: with --headless, the mix as a WAV file
  float at = 0;                    // --at S: game time of the screenshot
  int windowWidth = 540, windowHeight = 960;
  bool fullscreen = false;
  float frameStep = 0;             // --frame-step S: game seconds per window frame (0: real time)
  std::optional<uint64_t> seed;    // --seed N: fixed random numbers (default: seeded from the device)

  // Parses argv (reading an --input file); on a bad command line returns nullopt and sets `error`
  // to one line.
  static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
  // The --help text, written from the same option table that parse reads.
  static std::string usage();
};
