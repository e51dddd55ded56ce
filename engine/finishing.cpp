#include "engine/generator.h"

namespace calvora {

void TGenerator::ShiftOffDays() {
  // Each pair is seen once, from its host's row; a draw is made only for a series that can
  // move, so the number of draws depends on the season.
  for (Integer w = 1; w <= FNumWeeks; ++w)
    for (Integer t = 1; t <= FNumTeams; ++t) {
      const Integer e = FDayTable[t][w][1];
      if (e <= 0 || e == AllStarBreakDay)
        continue;
      if (FDayTable[t][w][4] != 0 || FDayTable[e][w][4] != 0)
        continue;
      if (FRandom.RandomReal() < 0.75) {
        FDayTable[t][w][4] = e;
        FDayTable[e][w][4] = FDayTable[e][w][1];
        FDayTable[t][w][1] = 0;
        FDayTable[e][w][1] = 0;
      }
    }
}

void TGenerator::AnchorCalendar(std::chrono::year_month_day startDate) {
  using namespace std::chrono;
  const sys_days date{startDate};
  FSeasonStart = date + (Monday - weekday{date});
  const year_month_day seasonStart{FSeasonStart};
  FFirstDayOfYear = sys_days{seasonStart.year() / January / 1};
  FStartYearIsLeap = seasonStart.year().is_leap();
}

} // namespace calvora
