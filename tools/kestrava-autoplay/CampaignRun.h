#pragma once

#include <string>
#include <vector>

// Plays every level of the level table in both control modes, each in a child process of this
// tool, as many at once as asked, and reports a table; with `check` it also plays blind fire on
// every level, replays every reported shot list through the game's headless runner, and fails
// unless every level is won with three stars in both modes, blind fire loses every level from
// `blindFromLevel` on, and every replay ends as reported.
class CampaignRun {
 public:
  struct Options {
    std::string selfExecutable;   // this tool, run once per level and mode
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
    // From the child's JSON: the planned run and, with check, the blind one.
    std::string outcome, blindOutcome, replayOutcome;
    double time = 0, replayTime = -1;
    int stars = 0, threeStarTarget = 0, twoStarTarget = 0, replayStars = -1;
    std::vector<double> shots;
    std::string error;
  };

  void playRow(Row& row) const;
  void replayRow(Row& row) const;
  std::vector<std::string> failures(const std::vector<Row>& rows) const;

  Options options_;
};
