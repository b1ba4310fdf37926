#pragma once

#include <cstdint>
#include <string>

#include "level/HumanLines.h"

// Plays a line as a person would, many times: every start and release off by its own normal error,
// each attempt through the game's headless runner (a process of its own, in a fresh data
// directory), and counts the attempts that end as the line does (won; for the stars line, won with
// three stars).
class JitterReplay {
 public:
  struct Options {
    std::string gameExecutable;  // kestrava
    std::string contentRoot;
    std::string scene;           // Scenes/Levels/L_<n>
    bool holdToFire = false;
    int attempts = 100;
    float spread = HumanLines::kSpread;
    uint64_t seed = 7;
    int jobs = 0;                // attempts played at once; 0: one per core
  };

  // The share of attempts that land the line; negative when no attempt could be played.
  static double landed(const Options& options, const HumanLines::Line& line);
};
