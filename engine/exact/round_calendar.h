#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/season/tables.h"

namespace calvora {

// The days of a season as rounds: in each round every team plays one series or rests, and a
// series shorter than its round ends early. Days are counted from 0, the first Monday; the
// All-Star days (Monday to Wednesday of its week) and the league's off days lie between rounds.
struct TRound {
  Integer FFirstDay = 0;
  Integer FLength = 3; // 2, 3 or 4 days
  // Per series length 1..4: the days from the round's first day to the series' first, so that a
  // short series of a week's round leaves its off days on Monday and Thursday.
  std::array<Integer, 5> FStart{};
  // The four midweek days, Monday to Thursday: a series of three plays Tuesday to Thursday, or
  // Monday to Wednesday when it starts early.
  bool FMidweek = false;
};

struct TRoundCalendar {
  Integer FWeeks = 0;
  Integer FAllStarWeek = 0; // 0 without a break
  std::vector<TRound> FRounds;
  // Per round and series length 1..4: the weekend days (Saturday, Sunday) the series plays.
  std::vector<std::array<Integer, 5>> FWeekendDays;

  Integer Rounds() const { return static_cast<Integer>(FRounds.size()); }
  Integer Days() const { return 7 * FWeeks; }
  bool Takes(Integer round, Integer games) const {
    return games <= FRounds[static_cast<std::size_t>(round)].FLength;
  }
  // Whether a series of `games` in `round` may start a day early.
  bool CanStartEarly(Integer round, Integer games) const {
    return games == 3 && FRounds[static_cast<std::size_t>(round)].FMidweek;
  }
  // The first day of a series of `games` in `round`, a day sooner when it starts early.
  Integer FirstDay(Integer round, Integer games, bool early) const {
    const TRound& r = FRounds[static_cast<std::size_t>(round)];
    return r.FFirstDay + r.FStart[static_cast<std::size_t>(games)] -
           (early && CanStartEarly(round, games) ? 1 : 0);
  }
  static Integer WeekOf(Integer dayIndex) { return dayIndex / 7 + 1; }
  static Integer DayOf(Integer dayIndex) { return dayIndex % 7 + 1; }
};

// How many rounds of each length: [2], [3] and [4].
using TRoundCounts = std::array<Integer, 5>;

// The rounds, those of two and of four days spread evenly among those of three, laid from the
// first Monday of `weeks` weeks with the league's off days spread evenly between them. Empty when
// the rounds do not fit, or leave too few off days for every team to rest within 20 days.
std::optional<TRoundCalendar> LayRounds(Integer weeks, Integer allStarWeek,
                                        const TRoundCounts& counts);

// The weeks as rounds of the real leagues' pattern: Monday to Thursday and Friday to Sunday, and
// after the All-Star days Thursday to Sunday. A series of four plays Monday to Thursday, one of
// three Tuesday to Thursday (or Monday to Wednesday) or Friday to Sunday, one of two Tuesday and
// Wednesday or Saturday and Sunday: the off days fall on Mondays and Thursdays. In `splitWeeks`
// weeks, spread evenly, Monday to Thursday holds two rounds of two days.
TRoundCalendar LayWeekRounds(Integer weeks, Integer allStarWeek, Integer splitWeeks);

// The week's weekend days (Saturday, Sunday) that each series length plays in each round.
void CountWeekendDays(TRoundCalendar& calendar);

// The most rounds of three days that `weeks` weeks hold beside the All-Star days and the off
// days LayRounds needs.
Integer MostRoundsOfThree(Integer weeks, bool allStarBreak);

} // namespace calvora
