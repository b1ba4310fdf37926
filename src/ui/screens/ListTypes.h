#pragma once

// The leaderboard's time spans.
enum class ListTypes : int {
  ALL = 0,
  MONTH = 1,
  WEEK = 2,
  DAY = 3,
};
