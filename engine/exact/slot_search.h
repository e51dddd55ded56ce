#pragma once

#include <optional>
#include <vector>

#include "engine/exact/round_calendar.h"
#include "engine/exact/series_split.h"
#include "engine/season/random_source.h"

namespace calvora {

// Where every series stands: FRoundOf[i] is the round of series i, FFirstDayOf[i] its first day.
struct TSlotSchedule {
  std::vector<TSeriesGames> FSeries;
  std::vector<Integer> FRoundOf;
  std::vector<Integer> FFirstDayOf;
};

// Places the series in the rounds so that no team has two series in a round, and then searches
// (seeded, integer arithmetic only) for an order that keeps a real league's rules: at most 20 days
// in a row, home stands and road trips of 13 games at most, weekend home games within 2 of the
// league's mean, and no series straight after one against the same team. The search also seeks
// shorter trips and runs and more even weekends. Empty when no placement keeps every rule.
std::optional<TSlotSchedule> ScheduleSeries(const std::vector<TSeriesGames>& series, Integer teams,
                                            const TRoundCalendar& calendar, TRandomSource& random);

} // namespace calvora
