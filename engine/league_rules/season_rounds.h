#pragma once

#include <array>
#include <vector>

#include "engine/season/season.h"

namespace calvora {

// A finished season seen as rounds: every half-week (days 1-3 or 5-7) is a round in which each
// team plays at most one three-game series, and every single game of day 4 extends a series of
// the same two teams at the same park in that week. Any order of the rounds, and any choice of
// which such series a single game extends, is again a sound season with the same games.
struct TSeasonRounds {
  // [team]: +v at home against v, -h away at h, 0 no series.
  using TRound = std::array<Integer, MaxTeams + 1>;

  struct TExtraGame {
    Integer FVisitor = 0;
    Integer FHost = 0;
    Integer FRound = 0; // the round whose series this game extends
  };

  // A half-week slot of the calendar: slot 2 (w - 1) is days 1-3 of week w, slot 2 (w - 1) + 1
  // days 5-7.
  static Integer SlotOf(Integer week, Integer half) { return 2 * (week - 1) + (half - 1); }
  static Integer WeekOfSlot(Integer slot) { return slot / 2 + 1; }
  static Integer FirstDayOfSlot(Integer slot) { return slot % 2 == 0 ? 1 : 5; }

  std::vector<TRound> FRounds;
  std::vector<Integer> FRoundOfSlot; // per slot: its round, or -1 (the break, or no series)
  std::vector<bool> FInterleagueSlot;
  std::vector<TExtraGame> FExtras;
};

// The rounds and single games of a season; empty rounds when the days do not read as three-game
// series in the half-weeks with single games on day 4 (a season made otherwise is left alone).
TSeasonRounds ReadSeasonRounds(const TSeason& season);

// Lays the rounds and single games into the season's days, every series on its half-week's days
// and every single game on day 4, and counts the visits afresh. The week-0 tallies are left as
// they stand: rounds that give every team its home, away and inter-league games as read keep
// them true.
void WriteSeasonRounds(const TSeasonRounds& rounds, TSeason& season);

} // namespace calvora
