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

// The most rounds of three days that `weeks` weeks hold beside the All-Star days and the off
// days LayRounds needs.
Integer MostRoundsOfThree(Integer weeks, bool allStarBreak);

} // namespace calvora
