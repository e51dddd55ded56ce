/*
 * Tests GamesToSeriesCode, which writes one digit 3 for each whole series of three games up to six
 * digits, and CountChar, which counts a character in a string.
 */
#include "engine/weekly_search/generator.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(GamesToSeriesCode, OneThreePerWholeSeriesUpToSix) {
  const std::pair<std::uint32_t, Integer> cases[] = {
      {0, 0},        {2, 0},
      {3, 3},        {5, 3},
      {6, 33},       {8, 33},
      {9, 333},      {11, 333},
      {12, 3333},    {14, 3333},
      {15, 33333},   {17, 33333},
      {18, 333333},  {19, 333333},
      {100, 333333}, {4294967295u, 333333}, // what a negative count becomes
  };
  // Games left over after whole series are dropped, e.g. 8 games give two series, 33.
  for (const auto& [games, code] : cases) {
    EXPECT_EQ(GamesToSeriesCode(games), code) << games << " games";
  }
}

TEST(CountChar, CountsEveryOccurrence) {
  EXPECT_EQ(CountChar("", '3'), 0);
  EXPECT_EQ(CountChar("333", '3'), 3);
  EXPECT_EQ(CountChar("333", '4'), 0);
  // The count is not limited to adjacent characters.
  EXPECT_EQ(CountChar("31413", '3'), 2);
}

} // namespace
} // namespace calvora
