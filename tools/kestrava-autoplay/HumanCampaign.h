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
//
// The search for the lines takes minutes of processor time, so a check reads by default the lines
// recorded by an earlier search (`recordFile`, tools/levels/human_lines.json) instead of searching:
// each row's lines carry the fingerprint of the content they were found on (the level's scene and
// every prefab), and the check fails for a row whose content changed since, naming the command that
// records them anew. Every recorded line is played for real and must end as recorded; the figures
// held against the targets are the recorded ones. `search` checks freshly searched lines instead.
class HumanCampaign {
 public:
  // Where the lines are recorded unless told otherwise.
  static constexpr const char* kLinesFile = KESTRAVA_SOURCE_DIR "/tools/levels/human_lines.json";

  struct Options {
    std::string gameExecutable;  // kestrava, for the jittered replays
    std::string contentRoot;
    std::string targetsFile;     // the chances file
    int jobs = 1;
    bool json = false;
    bool check = false;
    std::string linesFile = kLinesFile;  // the recorded lines: read by a check, written with `record`
    bool record = false;     // search, and write the lines found into `linesFile`
    bool search = false;     // a check on freshly searched lines rather than the recorded ones
  };

  explicit HumanCampaign(Options options);
  // Prints the table (or one JSON document) to standard output and the failures to standard
  // error; returns the process's exit status.
  int run();

  // The curve's chance at `level`: straight lines between its points, flat beyond the ends.
  static double curveAt(const nlohmann::json& curve, int level);
  // The fingerprint of the content a level's lines depend on: its scene and every prefab, as 16 hex
  // digits; empty when the scene cannot be read.
  static std::string fingerprint(const std::string& contentRoot, int level);
  // The command that records the lines anew, for the messages.
  static std::string recordCommand(const Options& options);

 private:
  Options options_;
};
