#include "engine/season/season_numbers.h"

#include <cmath>

namespace calvora {

double RoundHalfEven(double x) {
  const double below = std::floor(x);
  const double fraction = x - below;
  if (fraction > 0.5)
    return below + 1;
  if (fraction < 0.5)
    return below;
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

TSeasonNumbers PlanSeasonNumbers(Integer games, bool allStarBreak) {
  TSeasonNumbers numbers;
  // Two three-game series per week hold 0.945 of the games; the rest are single games
  // added by the leftover repair.
  const double x = games * 0.945 / 6;
  const Integer w = static_cast<Integer>(std::trunc(x));
  const double f = x - w;
  const double r = RoundHalfEven(x + 0.25);

  if (f > 0.66) {
    numbers.OddHomeSeries = w + 1;
    numbers.EvenHomeSeries = w + 1;
  } else if (r == w) {
    numbers.OddHomeSeries = w;
    numbers.EvenHomeSeries = w;
  } else {
    numbers.OddHomeSeries = w + 1;
    numbers.EvenHomeSeries = w;
  }

  // Equal targets leave one half-week over, which the first half of week 1 gives up; the
  // break takes another, so without a break the spare half-week moves.
  numbers.SkipFirstHalf = numbers.OddHomeSeries == numbers.EvenHomeSeries;
  Integer weeks = numbers.EvenHomeSeries + 1;
  if (!allStarBreak) {
    if (numbers.SkipFirstHalf) {
      weeks -= 1;
      numbers.SkipFirstHalf = false;
    } else {
      numbers.SkipFirstHalf = true;
    }
  }
  numbers.NumWeeks = weeks;
  numbers.HalfGames = games / 2;
  return numbers;
}

Integer AllStarWeek(Integer games, bool allStarBreak, Integer numWeeks) {
  if (!allStarBreak)
    return 0;
  return games > 150 ? 15 : numWeeks / 2 + 1;
}

std::array<TInterleagueBlock, 2> InterleagueBlocks(Integer numWeeks, Integer allStarWeek,
                                                   Integer series) {
  const Integer secondStart = allStarWeek != 0 ? allStarWeek : numWeeks / 2 + 1;
  return {{{numWeeks / 3, series / 2}, {secondStart, series - series / 2}}};
}

} // namespace calvora
