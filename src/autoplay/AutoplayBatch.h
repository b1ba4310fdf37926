#pragma once

#include <functional>
#include <string>
#include <vector>

#include "autoplay/LevelAutoplay.h"

// Plays many autoplay runs (levels and modes) at once, each in a process of its own: the game's
// state (GameManager) is one per process, so runs cannot share one. A forked worker plays its run
// and hands the result back through a pipe; the results come back in the order of the runs.
//
// Each run needs a work directory of its own (leave Options::workDirectory empty for a fresh one).
// A worker that dies without a result gives a result whose error says so. Where no worker can be
// started (a platform without fork), the runs are played one after another in this process.
class AutoplayBatch {
 public:
  // `workers` at most at a time; 0: one per core.
  static std::vector<AutoplayResult> playAll(const std::vector<LevelAutoplay::Options>& runs, int workers = 0);

  // The same for any job: `job(i)` for every i below `count`, each in a worker, and what each
  // returned, in the order of i. A job whose worker ends without an answer gives an empty string.
  // A job may use the game's state: a worker is a copy of this process, so nothing it does there
  // reaches this process or another job (unless the jobs run here).
  static std::vector<std::string> runAll(size_t count, const std::function<std::string(size_t)>& job, int workers = 0);

  // The order to hand the campaign's runs to workers: the levels with the longest target times
  // first, so that the last worker does not start a long one alone at the end. `levels` holds each
  // run's level number (1-based); the answer holds indices into it, ties in their given order.
  static std::vector<size_t> longestLevelsFirst(const std::vector<int>& levels);
};
