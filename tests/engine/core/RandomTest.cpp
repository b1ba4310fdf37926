#include <gtest/gtest.h>

#include <limits>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace {

TEST(Random, SeededDrawsRepeatAndStayInRange) {
  engine::Random a(7), b(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = a.range(1, 1000);
    EXPECT_EQ(v, b.range(1, 1000));
    EXPECT_GE(v, 1);
    EXPECT_LT(v, 1000);
    seen.insert(v);
    EXPECT_LE(a.insideUnitSphere().length(), 1.0f);
    b.insideUnitSphere();
  }
  EXPECT_GT(seen.size(), 800u);
  EXPECT_EQ(a.range(5, 5), 5);
  std::string id = a.uuid();
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << id;
  EXPECT_NE(id, a.uuid());
}

// Our own ranges over the standard's fully specified generator: these draws are the same with every
// standard library, so a seed plays the same game on every platform.
TEST(Random, ASeedGivesTheSameDrawsEverywhere) {
  engine::Random r(2024);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(r.range(0, 1000));
  EXPECT_EQ(ints, (std::vector<int>{974, 969, 181, 714, 12, 877}));
  EXPECT_EQ(r.value(), 0.93645072f);
  EXPECT_EQ(r.value(), 0.566819847f);
  EXPECT_EQ(r.value(), 0.233465195f);
  EXPECT_EQ(r.range(-3, -1), -3);
  EXPECT_EQ(r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), -1858736228);
  EXPECT_EQ(r.uuid(), "9eb025fc-6f74-417a-af05-a508d1282d5a");
}

}  // namespace
