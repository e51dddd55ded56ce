#pragma once

#include <array>

#include "engine/season/tables.h"

namespace calvora {

// The numbers that size the weekly phase, derived from the full number of games. Every
// generator takes its calendar from them: the weeks, and the All-Star week.
struct TSeasonNumbers {
  Integer OddHomeSeries = 0;
  Integer EvenHomeSeries = 0;
  Integer NumWeeks = 0;
  bool SkipFirstHalf = false;
  Integer HalfGames = 0;
};

// What PlanWeeks sets, as a pure function so that the settings check can foresee the weeks.
TSeasonNumbers PlanSeasonNumbers(Integer games, bool allStarBreak);

// The week whose first half is the All-Star break, or 0 without a break.
Integer AllStarWeek(Integer games, bool allStarBreak, Integer numWeeks);

// A run of inter-league half-weeks: it begins with the second half of week Start and
// alternates second half, next week's first half, that week's second half, and so on.
struct TInterleagueBlock {
  Integer Start = 0;
  Integer Length = 0; // half-weeks; none when 0 or less

  // The week of the block's last half-week, or 0 for an empty block.
  Integer LastWeek() const { return Length > 0 ? Start + Length / 2 : 0; }
};

// The two inter-league blocks of a season: the first from week numWeeks / 3, the second from
// the All-Star week (or the middle week without a break).
std::array<TInterleagueBlock, 2> InterleagueBlocks(Integer numWeeks, Integer allStarWeek,
                                                   Integer series);

// Round to the nearest whole number, an exact half to the even neighbour.
double RoundHalfEven(double x);

} // namespace calvora
