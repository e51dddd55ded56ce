#include <gtest/gtest.h>

#include "engine/exact/round_calendar.h"

namespace calvora {
namespace {

// Day numbers from the first Monday: week w's Monday is 7 (w - 1).
constexpr Integer Monday(Integer week) { return 7 * (week - 1); }

// The week's rounds: Monday to Thursday and Friday to Sunday; Thursday to Sunday after the
// All-Star days; two rounds of two days in the weeks that split their midweek.
TEST(WeekRounds, LayTheRealLeaguesWeek) {
  const TRoundCalendar calendar = LayWeekRounds(4, 3, 1);
  struct TExpected {
    Integer FFirstDay, FLength;
  };
  const std::vector<TExpected> expected = {
      {Monday(1), 4}, {Monday(1) + 4, 3},                     // a week of two rounds
      {Monday(2), 4}, {Monday(2) + 4, 3}, {Monday(3) + 3, 4}, // the All-Star week from Thursday
      {Monday(4), 2}, {Monday(4) + 2, 2}, {Monday(4) + 4, 3}, // the split week
  };
  ASSERT_EQ(calendar.Rounds(), static_cast<Integer>(expected.size()));
  for (std::size_t r = 0; r < expected.size(); ++r) {
    EXPECT_EQ(calendar.FRounds[r].FFirstDay, expected[r].FFirstDay) << "round " << r;
    EXPECT_EQ(calendar.FRounds[r].FLength, expected[r].FLength) << "round " << r;
  }
}

// Where a series starts in its round, so that the days it leaves free are Mondays and Thursdays:
// the days of the week (Monday 1) of a series' first day, by round and length.
TEST(WeekRounds, ShortSeriesLeaveMondaysAndThursdaysFree) {
  const TRoundCalendar calendar = LayWeekRounds(4, 3, 0);
  const Integer midweek = 0, weekend = 1, afterBreak = 4;
  struct TCase {
    Integer FRound, FGames;
    bool FEarly;
    Integer FFirstWeekday;
  } cases[] = {
      {midweek, 4, false, 1}, // Monday to Thursday
      {midweek, 3, false, 2}, // Tuesday to Thursday: Monday off
      {midweek, 3, true, 1},  // Monday to Wednesday: Thursday off
      {midweek, 2, false, 2}, // Tuesday and Wednesday
      {midweek, 2, true, 2},  // only a series of three starts early
      {weekend, 3, false, 5}, // Friday to Sunday
      {weekend, 2, false, 6}, // Saturday and Sunday
      {afterBreak, 4, false, 4}, {afterBreak, 3, false, 5},
  };
  for (const TCase& c : cases) {
    const Integer first = calendar.FirstDay(c.FRound, c.FGames, c.FEarly);
    EXPECT_EQ(TRoundCalendar::DayOf(first), c.FFirstWeekday)
        << "round " << c.FRound << ", " << c.FGames << " games" << (c.FEarly ? ", early" : "");
  }
  EXPECT_EQ(calendar.FWeekendDays[weekend][3], 2);
  EXPECT_EQ(calendar.FWeekendDays[midweek][4], 0);
}

} // namespace
} // namespace calvora
