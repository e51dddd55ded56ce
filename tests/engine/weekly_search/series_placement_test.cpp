/*
 * Tests how the generator writes one series into its tables. PlaceSeries takes a visitor, a host,
 * a week, a first day and a game count. It fills the host's day cells with the visitor's number
 * and the visitor's cells with the negated host, adds the games to the week-0 tallies and the
 * visits matrix, and removes one digit from the pair's series code. PlaceHalfWeek writes a whole
 * drawn pairing on days 1 to 3 or 5 to 7 and places each pair once. Each test starts from a fresh
 * generator and sets through State only the fields the placement reads.
 */
#include "engine/weekly_search/generator.h"

#include "support/generator_access.h"
#include <gtest/gtest.h>

namespace calvora {
namespace {

// Two leagues of four teams: 1-4 and 5-8.
TGenerator TwoSmallLeagues() {
  // Only the team counts are set; every other table starts at zero, which the checks for untouched
  // cells rely on.
  TGenerator g;
  State(g).FNumTeams = 8;
  State(g).FNumAL = 4;
  State(g).FNumNL = 4;
  return g;
}

TEST(PlaceSeries, SameLeagueSeriesWritesDaysTalliesCodeCountsAndVisits) {
  TGenerator g;
  State(g).FNumTeams = 30;
  State(g).FNumAL = 14;
  // The code 333 holds one digit per series; placing a three-game series drops one 3, leaving 33.
  State(g).FSeriesLeft[5][2] = 333;
  // Row 5 at column ThreeGameSeries counts the visitor's three-game series left, and column 2 of
  // row ThreeGameSeries counts the host's; both fall by one.
  State(g).FSeriesLeft[5][ThreeGameSeries] = 4;
  State(g).FSeriesLeft[ThreeGameSeries][2] = 6;

  // The arguments are visitor 5, host 2, week 4, first day 5 and 3 games, so only days 5 to 7 of
  // week 4 are written.
  g.PlaceSeries(5, 2, 4, 5, 3);

  for (int d = 5; d <= 7; ++d) {
    EXPECT_EQ(State(g).FDayTable[2][4][d], 5) << "day " << d;
    EXPECT_EQ(State(g).FDayTable[5][4][d], -2) << "day " << d;
  }
  for (int d = 1; d <= 4; ++d) {
    EXPECT_EQ(State(g).FDayTable[2][4][d], 0);
    EXPECT_EQ(State(g).FDayTable[5][4][d], 0);
  }
  // Tallies live in week 0 of the day table and count games, so a three-game series adds 3, not 1.
  EXPECT_EQ(State(g).FDayTable[2][0][TallyHome], 3);
  EXPECT_EQ(State(g).FDayTable[5][0][TallyAway], 3);
  EXPECT_EQ(State(g).FDayTable[2][0][TallyInterleagueHome], 0);
  EXPECT_EQ(State(g).FDayTable[5][0][TallyInterleagueAway], 0);
  EXPECT_EQ(State(g).FSeriesLeft[5][2], 33);
  EXPECT_EQ(State(g).FSeriesLeft[5][ThreeGameSeries], 3);
  EXPECT_EQ(State(g).FSeriesLeft[ThreeGameSeries][2], 5);
  // Visits count games too, and row 41 and column 41 receive the same 3 games, while the reverse
  // pair 2,5 stays empty.
  EXPECT_EQ(State(g).FVisits[5][2], 3);
  EXPECT_EQ(State(g).FVisits[5][41], 3);
  EXPECT_EQ(State(g).FVisits[41][2], 3);
  EXPECT_EQ(State(g).FVisits[2][5], 0);
}

TEST(PlaceSeries, InterleagueSeriesCountsInterleagueTalliesButLeavesSeriesCounts) {
  TGenerator g = TwoSmallLeagues();
  // With four teams a league, 6 and 1 are in different leagues, so this series is interleague.
  State(g).FSeriesLeft[6][1] = 3;

  g.PlaceSeries(6, 1, 2, 1, 3);

  EXPECT_EQ(State(g).FDayTable[1][0][TallyHome], 3);
  EXPECT_EQ(State(g).FDayTable[1][0][TallyInterleagueHome], 3);
  EXPECT_EQ(State(g).FDayTable[6][0][TallyAway], 3);
  EXPECT_EQ(State(g).FDayTable[6][0][TallyInterleagueAway], 3);
  // The digit still leaves the code, but the loop below shows that no series count in columns or
  // rows 41 to 44 moves.
  EXPECT_EQ(State(g).FSeriesLeft[6][1], 0);
  for (int length = 1; length <= 4; ++length) {
    EXPECT_EQ(State(g).FSeriesLeft[6][40 + length], 0);
    EXPECT_EQ(State(g).FSeriesLeft[40 + length][1], 0);
  }
  EXPECT_EQ(State(g).FVisits[6][1], 3);
}

TEST(PlaceSeries, SeriesCodesLoseOneDigitAndCountsFallEvenWithoutOne) {
  struct TCase {
    Integer code;
    Integer after;
  };
  const TCase cases[] = {
      {333333, 33333}, // a digit goes
      {3, 0},          // the last digit goes, leaving nothing
      {0, 0},          // nothing left to remove
  };
  for (const TCase& c : cases) {
    TGenerator g = TwoSmallLeagues();
    State(g).FSeriesLeft[3][4] = c.code;
    // Visitor 3 and host 4 share the first league, so the series counts are touched in every case.
    g.PlaceSeries(3, 4, 1, 5, 3);
    EXPECT_EQ(State(g).FSeriesLeft[3][4], c.after) << c.code;
    // The counts fall by one in every case, so a pair without a series left drives them below
    // zero.
    EXPECT_EQ(State(g).FSeriesLeft[3][ThreeGameSeries], -1) << c.code;
    EXPECT_EQ(State(g).FSeriesLeft[ThreeGameSeries][4], -1) << c.code;
  }
}

TEST(PlaceSeries, TheFirstDigitOfTheSeriesLengthGoesFromAnyCode) {
  struct TCase {
    Integer code, games, after;
  };
  // With 3 games, the first 3 goes: 1323 keeps 1 and then 23, giving 123, and 3033 leaves 033,
  // which is 33.
  const TCase cases[] = {
      {1323, 3, 123},             // the digits after the one removed move up
      {3033, 3, 33},              // a zero that comes to lead vanishes
      {3443, 4, 343},             // a four-game series takes a 4
      {4, 3, 4},                  // no such digit
      {2147483633, 3, 214748633}, // the largest codes
  };
  for (const TCase& c : cases) {
    TGenerator g = TwoSmallLeagues();
    State(g).FSeriesLeft[3][4] = c.code;
    g.PlaceSeries(3, 4, 1, 1, c.games);
    EXPECT_EQ(State(g).FSeriesLeft[3][4], c.after) << c.code;
  }
}

TEST(PlaceSeries, OverwritesWhatTheDayCellsHeld) {
  TGenerator g = TwoSmallLeagues();
  for (int d = 1; d <= 3; ++d) {
    // Cells already marked AllStarBreakDay in week 3 are replaced without any check.
    State(g).FDayTable[1][3][d] = AllStarBreakDay;
    State(g).FDayTable[2][3][d] = AllStarBreakDay;
  }
  // Team 2 visits host 1 on days 1 to 3 of week 3, so day 2 holds 2 for the host and -1 for the
  // visitor.
  g.PlaceSeries(2, 1, 3, 1, 3);
  EXPECT_EQ(State(g).FDayTable[1][3][2], 2);
  EXPECT_EQ(State(g).FDayTable[2][3][2], -1);
}

TEST(PlaceHalfWeek, PlacesEachPairOnceFromItsHostOnTheHalfsDays) {
  for (Integer half : {1, 2}) {
    TGenerator g = TwoSmallLeagues();
    // Slot 0 flags a finished draw; a positive entry names a host's visitor and a negative one a
    // visitor's host.
    THalfWeekPairing pairing{};
    pairing[0] = 1;
    pairing[3] = 8; // 8 visits 3
    pairing[8] = -3;
    pairing[5] = 2; // 2 visits 5
    pairing[2] = -5;

    // Week 6; half 1 covers days 1 to 3 and half 2 covers days 5 to 7, as firstDay below mirrors.
    g.PlaceHalfWeek(6, half, pairing);

    const int firstDay = half == 1 ? 1 : 5;
    for (int d = 1; d <= 7; ++d) {
      const bool inHalf = d >= firstDay && d < firstDay + 3;
      EXPECT_EQ(State(g).FDayTable[3][6][d], inHalf ? 8 : 0) << "half " << half << " day " << d;
      EXPECT_EQ(State(g).FDayTable[8][6][d], inHalf ? -3 : 0) << "half " << half << " day " << d;
      EXPECT_EQ(State(g).FDayTable[5][6][d], inHalf ? 2 : 0) << "half " << half << " day " << d;
    }
    // Each pair appears twice in the pairing, but its games count once: 3, not 6.
    EXPECT_EQ(State(g).FVisits[8][3], 3);
    EXPECT_EQ(State(g).FVisits[2][5], 3);
    EXPECT_EQ(State(g).FVisits[3][8], 0);
    // Row 41 gains 3 games for each of the two hosts, 6 in all.
    EXPECT_EQ(State(g).FVisits[41][3] + State(g).FVisits[41][5], 6);
  }
}

} // namespace
} // namespace calvora
