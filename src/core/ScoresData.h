#pragma once

#include <vector>

#include "core/HighscoresUser.h"

// The leaderboard by period; never saved.
class ScoresData {
 public:
  std::vector<HighscoresUser> resultsAll;
  std::vector<HighscoresUser> resultsMonth;
  std::vector<HighscoresUser> resultsWeek;
  std::vector<HighscoresUser> resultsDay;
};
