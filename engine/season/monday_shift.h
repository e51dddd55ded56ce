#pragma once

#include <functional>

#include "engine/season/random_source.h"
#include "engine/season/tables.h"

namespace calvora {

// Whether a Monday series, just moved to Thursday, stays there: told its host and visitor.
using TKeepShift = std::function<bool(Integer host, Integer visitor)>;

// Moves Monday series to Thursday, three times in four. Each pair is seen once, from its host's
// row, week by week; a draw is made only for a series that can move (neither team plays on
// Thursday), so the number of draws depends on the season. A moved series that `keep` refuses
// goes back to Monday.
void ShiftMondaySeries(TDayTable& days, Integer weeks, Integer teams, TRandomSource& random,
                       const TKeepShift& keep);

} // namespace calvora
