#pragma once

#include <string>
#include <vector>

// Plays every level of the level table in both control modes through AutoplayBatch's workers, as
// many at once as asked, and reports a table; with `check` it also plays blind fire on every level,
// replays every reported shot list through the game's headless runner (a process of its own), and
// fails unless every level is won with three stars in both modes, blind fire loses every level from
// `blindFromLevel` on, and every replay ends as reported.
class CampaignRun {
 public:
  struct Options {
    std::string gameExecutable;   // kestrava, for the replays
    std::string contentRoot;
    int jobs = 1;
    bool json = false;
    bool check = false;
    int blindFromLevel = 4;
  };

  explicit CampaignRun(Options options);
  // Prints the table (or one JSON document) to standard output and the failures to standard
  // error; returns the process's exit status.
  int run();

 private:
  struct Row {
    int level = 0;
    bool hold = false;
    std::string scene;
    // The planned run and, with check, the blind one and the replay.
    std::string outcome, blindOutcome, replayOutcome;
    double time = 0, replayTime = -1;
    int stars = 0, threeStarTarget = 0, twoStarTarget = 0, replayStars = -1;
    std::vector<double> shots;
    std::string error;
  };

  void playRow(Row& row) const;
  void replayRow(Row& row) const;
  // A row's results as they come back from its worker.
  static std::string encode(const Row& row);
  static void decode(const std::string& text, Row& row);
  std::vector<std::string> failures(const std::vector<Row>& rows) const;

  Options options_;
};
