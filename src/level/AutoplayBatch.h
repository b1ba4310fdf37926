#pragma once

#include <vector>

#include "level/LevelAutoplay.h"

// Plays many autoplay runs (levels and modes) at once, each in a process of its own: the game's
// state (GameManager) is one per process, so runs cannot share one. A forked worker plays its run
// and hands the result back through a pipe; the results come back in the order of the runs.
//
// Each run needs a work directory of its own (leave Options::workDirectory empty for a fresh one).
// A worker that dies without a result gives a result whose error says so. POSIX only (fork).
class AutoplayBatch {
 public:
  // `workers` at most at a time; 0: one per core.
  static std::vector<AutoplayResult> playAll(const std::vector<LevelAutoplay::Options>& runs, int workers = 0);
};
