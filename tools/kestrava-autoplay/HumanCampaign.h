#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The lines a person can play, for every level of the level table in both control modes, each level
// and mode in a worker of its own (AutoplayBatch): per row the safe and the stars line with their
// chances, narrowest margins and the three-star slack, against the targets of the chances file
// (tools/levels/human_targets.json). With `check` it also plays the file's jitter lines through the
// game's headless runner and fails unless every safe line wins for a person at least as often as
// the file asks, every three-star line lies within the band around the file's curve, hold within
// its distance of tap, and every jittered replay agrees with its estimate.
class HumanCampaign {
 public:
  struct Options {
    std::string gameExecutable;  // kestrava, for the jittered replays
    std::string contentRoot;
    std::string targetsFile;     // the chances file
    int jobs = 1;
    bool json = false;
    bool check = false;
  };

  explicit HumanCampaign(Options options);
  // Prints the table (or one JSON document) to standard output and the failures to standard
  // error; returns the process's exit status.
  int run();

  // The curve's chance at `level`: straight lines between its points, flat beyond the ends.
  static double curveAt(const nlohmann::json& curve, int level);

 private:
  Options options_;
};
