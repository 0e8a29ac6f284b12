/*
 * Checks how a text list of levels becomes the sequence that autoplay works through, as pairs of a
 * ladder and a level number. ParseAutoplayList returns no list and fills in a reason when any item
 * is wrong.
 */
#include "app/AutoplayList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using app::AutoplayLevel;
using app::kCareerLadder;

// Pairs compare and print without help, so a failed check shows both sequences.
std::vector<std::pair<int, int>> Flat(const std::vector<AutoplayLevel>& levels) {
  std::vector<std::pair<int, int>> out;
  for (const auto& l : levels) out.emplace_back(l.quarry, l.number);
  return out;
}

TEST(AutoplayList, ReadsLaddersRangesAndSingleLevelsInTheOrderGiven) {
  struct Case {
    const char* list;
    std::vector<std::pair<int, int>> want;
  };
  // Items keep their written order, case does not matter, and a bare name means all eight levels
  // of that ladder.
  const Case cases[] = {
      {"stag:1-3", {{0, 1}, {0, 2}, {0, 3}}},
      {"Wolf:5", {{2, 5}}},
      {"duck:7-8,rabbit:2", {{5, 7}, {5, 8}, {1, 2}}},
      {"career:24-25", {{kCareerLadder, 24}, {kCareerLadder, 25}}},
      {"eagle", {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto levels = app::ParseAutoplayList(c.list, error);
    ASSERT_TRUE(levels) << c.list << ": " << error;
    EXPECT_EQ(Flat(*levels), c.want) << c.list;
  }
}

TEST(AutoplayList, AllIsEveryLadderLevelThenEveryCareerMission) {
  std::string error;
  const auto levels = app::ParseAutoplayList("all", error);
  ASSERT_TRUE(levels);
  ASSERT_EQ(levels->size(), 6u * 8u + 25u);
  EXPECT_EQ(Flat({levels->front()}), (std::vector<std::pair<int, int>>{{0, 1}}));
  // Index 47 is the last of the 6 x 8 = 48 ladder levels; the career starts at 48.
  EXPECT_EQ(Flat({(*levels)[47]}), (std::vector<std::pair<int, int>>{{5, 8}}));
  EXPECT_EQ(Flat({levels->back()}), (std::vector<std::pair<int, int>>{{kCareerLadder, 25}}));
}

TEST(AutoplayList, RefusesWhatNamesNoLevelAndSaysWhy) {
  // Ladders run from 1 to 8 and the career to 25. A range that runs backwards or lacks its end is
  // refused, and so is an empty item beside a comma.
  const char* bad[] = {"", "bear:1", "stag:0", "stag:9", "career:26", "stag:3-2", "stag:1-", "stag:x", "stag:1,", ",stag"};
  for (const char* list : bad) {
    std::string error;
    EXPECT_FALSE(app::ParseAutoplayList(list, error)) << list;
    EXPECT_FALSE(error.empty()) << list;
  }
}

}  // namespace
