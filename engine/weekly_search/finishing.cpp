/*
 * Finishes a solved season by shifting Monday series in the day table, then anchors the season to
 * a Monday and records that year's first day and leap status.
 */
#include "engine/season/monday_shift.h"
#include "engine/weekly_search/generator.h"

namespace calvora {

void TGenerator::ShiftOffDays() {
  ShiftMondaySeries(FDayTable, FNumWeeks, FNumTeams, FRandom,
                    [](Integer, Integer) { return true; });
}

void TGenerator::AnchorCalendar(std::chrono::year_month_day startDate) {
  using namespace std::chrono;
  const sys_days date{startDate};
  // Moves forward to the next Monday, or stays if already Monday: a Wednesday start gives Monday
  // minus Wednesday, which is 5 days.
  FSeasonStart = date + (Monday - weekday{date});
  const year_month_day seasonStart{FSeasonStart};
  FFirstDayOfYear = sys_days{seasonStart.year() / January / 1};
  FStartYearIsLeap = seasonStart.year().is_leap();
}

} // namespace calvora
