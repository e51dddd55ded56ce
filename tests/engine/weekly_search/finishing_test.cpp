#include <gtest/gtest.h>

#include "engine/weekly_search/generator.h"
#include "support/day_table_fixture.h"
#include "support/generator_access.h"

namespace calvora {
namespace {

using namespace std::chrono;
using testing::PlaceTestSeries;

// Six teams in week 1: 1 hosts 2 from Monday (free to move); 3 hosts 4 from Monday, but 4
// plays 5 on Thursday; team 6 has the break. Week 2, past the season, holds a movable series.
TGenerator MondaySeason() {
  TGenerator g;
  State(g).FNumAL = 6;
  State(g).FNumTeams = 6;
  State(g).FNumWeeks = 1;
  PlaceTestSeries(g, 2, 1, 1, 1);
  PlaceTestSeries(g, 4, 3, 1, 1);
  PlaceTestSeries(g, 4, 5, 1, 4, 1);
  for (Integer d = 1; d <= 3; ++d)
    State(g).FDayTable[6][1][d] = AllStarBreakDay;
  PlaceTestSeries(g, 2, 1, 2, 1);
  return g;
}

TEST(ShiftOffDays, MovesAMondayGameToThursdayOnADrawBelowThreeQuarters) {
  // Seed 0 draws 2^-32 first, seed 24 draws about 0.753.
  for (Integer seed : {0, 24}) {
    TGenerator g = MondaySeason();
    const TGenerator before = g;
    State(g).FRandom.SetSeed(seed);
    g.ShiftOffDays();

    TRandomSource oneDraw;
    oneDraw.SetSeed(seed);
    const bool moves = oneDraw.RandomReal() < 0.75;
    EXPECT_EQ(moves, seed == 0);
    // Only the free pair drew.
    EXPECT_EQ(State(g).FRandom.Seed(), oneDraw.Seed()) << seed;

    TDayTable expected = State(before).FDayTable;
    if (moves) {
      expected[1][1][1] = 0;
      expected[2][1][1] = 0;
      expected[1][1][4] = 2;
      expected[2][1][4] = -1;
    }
    EXPECT_EQ(State(g).FDayTable, expected) << seed;
    EXPECT_EQ(State(g).FVisits, State(before).FVisits) << seed;
  }
}

TEST(AnchorCalendar, StartsOnTheFirstMondayAndDescribesItsYear) {
  struct TCase {
    year_month_day picked;
    year_month_day start;
    bool leap;
  };
  const TCase cases[] = {
      {2001y / April / 2, 2001y / April / 2, false},       // a Monday stays
      {2001y / April / 1, 2001y / April / 2, false},       // a Sunday gives the next day
      {2001y / April / 3, 2001y / April / 9, false},       // a Tuesday gives six days later
      {2002y / December / 31, 2003y / January / 6, false}, // into the next year
      {2004y / January / 1, 2004y / January / 5, true},    //
      {2000y / January / 1, 2000y / January / 3, true},    // divisible by 400
      {1900y / January / 1, 1900y / January / 1, false},   // by 100 only
      {2100y / January / 1, 2100y / January / 4, false},   //
      {2199y / December / 31, 2200y / January / 6, false}, // the picker's last days
  };
  for (const TCase& c : cases) {
    TGenerator g;
    g.AnchorCalendar(c.picked);
    EXPECT_EQ(State(g).FSeasonStart, sys_days{c.start})
        << sys_days{c.picked}.time_since_epoch().count();
    EXPECT_EQ(State(g).FFirstDayOfYear, sys_days{c.start.year() / January / 1});
    EXPECT_EQ(State(g).FStartYearIsLeap, c.leap);
  }
}

} // namespace
} // namespace calvora
