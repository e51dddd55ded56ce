#include <gtest/gtest.h>

#include "engine/season/season_numbers.h"
#include "engine/weekly_search/generator.h"
#include "support/generator_access.h"

namespace calvora {
namespace {

TEST(PlanWeeks, GivesTheSeriesTargetsAndWeeksForBothBreakSettings) {
  struct TRow {
    Integer games;
    Integer oddHome, evenHome;
    Integer weeksWithBreak;
    bool skipWithBreak;
    Integer weeksWithoutBreak;
    bool skipWithoutBreak;
  };
  const TRow rows[] = {
      {40, 7, 6, 7, false, 7, true},      // fraction .3 rounds up with the quarter
      {44, 7, 7, 8, true, 7, false},      // fraction .93 is above .66
      {46, 7, 7, 8, true, 7, false},      // fraction .245 stays below a quarter
      {48, 8, 7, 8, false, 8, true},      //
      {100, 16, 16, 17, true, 16, false}, // fraction .75
      {146, 23, 23, 24, true, 23, false}, //
      {150, 24, 23, 24, false, 24, true}, //
      {154, 25, 24, 25, false, 25, true}, //
      {158, 25, 25, 26, true, 25, false}, //
      {160, 25, 25, 26, true, 25, false}, // fraction .2
      {161, 26, 25, 26, false, 26, true}, //
      {162, 26, 25, 26, false, 26, true}, // the default season
  };
  for (const TRow& row : rows) {
    for (bool allStarBreak : {true, false}) {
      TGenerator generator;
      State(generator).FNumGames = row.games;
      State(generator).FAllStarBreak = allStarBreak;
      generator.PlanWeeks();
      EXPECT_EQ(State(generator).FOddHomeSeries, row.oddHome) << row.games;
      EXPECT_EQ(State(generator).FEvenHomeSeries, row.evenHome) << row.games;
      EXPECT_EQ(State(generator).FNumWeeks,
                allStarBreak ? row.weeksWithBreak : row.weeksWithoutBreak)
          << row.games << " break " << allStarBreak;
      EXPECT_EQ(State(generator).FSkipFirstHalf,
                allStarBreak ? row.skipWithBreak : row.skipWithoutBreak)
          << row.games << " break " << allStarBreak;
      EXPECT_EQ(State(generator).FHalfGames, row.games / 2) << row.games;
    }
  }
}

TEST(PlanWeeks, HalfWeeksPlayedMatchTheSeriesForEveryAcceptedCount) {
  for (Integer games = 40; games <= 162; ++games)
    for (bool allStarBreak : {true, false}) {
      const TSeasonNumbers n = PlanSeasonNumbers(games, allStarBreak);
      const Integer halfWeeks = 2 * n.NumWeeks - (allStarBreak ? 1 : 0) - (n.SkipFirstHalf ? 1 : 0);
      EXPECT_EQ(halfWeeks, n.OddHomeSeries + n.EvenHomeSeries) << games << " " << allStarBreak;
      EXPECT_GE(n.NumWeeks, 7);
      EXPECT_LE(n.NumWeeks, MaxWeeks);
    }
}

TEST(RoundHalfEven, TakesExactHalvesToTheEvenNeighbour) {
  const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2},  {2.5, 2},  {-0.5, 0},
                                             {-1.5, -2}, {2.49, 2}, {2.51, 3}, {7.0, 7}};
  for (const auto& [x, rounded] : cases)
    EXPECT_EQ(RoundHalfEven(x), rounded) << x;
}

TEST(SeasonWeeks, PlaceTheAllStarBreakAndTheInterleagueBlocks) {
  // 162 games: week 15; 150 or fewer: the week after the middle.
  EXPECT_EQ(AllStarWeek(162, true, 26), 15);
  EXPECT_EQ(AllStarWeek(151, true, 24), 15);
  EXPECT_EQ(AllStarWeek(150, true, 24), 13);
  EXPECT_EQ(AllStarWeek(162, false, 26), 0);

  // 26 weeks, break in week 15, 6 series: half-weeks 8b 9a 9b and 15b 16a 16b.
  const auto blocks = InterleagueBlocks(26, 15, 6);
  EXPECT_EQ(blocks[0].Start, 8);
  EXPECT_EQ(blocks[0].Length, 3);
  EXPECT_EQ(blocks[0].LastWeek(), 9);
  EXPECT_EQ(blocks[1].Start, 15);
  EXPECT_EQ(blocks[1].LastWeek(), 16);
  // Without a break the second block starts after the middle week; an odd count puts the
  // extra half-week into the second block; an empty block has no last week.
  const auto odd = InterleagueBlocks(25, 0, 1);
  EXPECT_EQ(odd[0].LastWeek(), 0);
  EXPECT_EQ(odd[1].Start, 13);
  EXPECT_EQ(odd[1].LastWeek(), 13);
}

} // namespace
} // namespace calvora
