#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "level/HumanLines.h"

// Prints the lines a person can play: `kestrava-autoplay --scene P --plan safe|stars [--json]`, and
// with a number of jittered attempts, plays that many through the game's headless runner to see
// how often a person's timing lands the line.
class HumanReport {
 public:
  // One line as JSON: the keys of the quickest line's report and the plan, the human chances, the
  // narrowest margin, the three-star slack and each press with its margins.
  static nlohmann::ordered_json toJson(const HumanLines::Line& line, bool hold);
  // Runs `--plan` for one scene; returns the process's exit status.
  static int runScene(const LevelAutoplay::Options& options, HumanLines::Kind kind, bool json, int jitterAttempts,
                      const std::string& gameExecutable, int jobs);
};
