#include "engine/generator.h"

namespace calvora {

namespace {

// Passes in a row without a booking after which the repair gives up.
constexpr Integer MaxMisses = 100;

} // namespace

bool TGenerator::PlaceLeftovers(TDayTable& dayTable, TTeamMatrix& visits) {
  // Working copies: the caller's tables change only when the season is completed.
  TDayTable days = dayTable;
  TTeamMatrix placed = visits;
  const Integer teams = FNumTeams;
  const Integer half = FHalfGames;
  Integer misses = 0;

  for (;;) {
    // The host is the team short of the most home games; ties go to the team seen first
    // from a random starting point.
    const Integer homeStart = FRandom.Random(teams) + 1;
    Integer home = 0;
    Integer largestDeficit = 0;
    for (Integer i = 0; i < teams; ++i) {
      const Integer k = (homeStart - 1 + i) % teams + 1;
      const Integer deficit = half - placed[TotalIndex][k];
      if (deficit > largestDeficit) {
        largestDeficit = deficit;
        home = k;
      }
    }
    if (home == 0)
      return false;

    const Integer lo = home <= FNumAL ? 1 : FNumAL + 1;
    const Integer hi = home <= FNumAL ? FNumAL : teams;
    const Integer size = hi - lo + 1;

    // The visitor with the fewest games at home so far among those that have a week to take
    // one more; ties go to the team seen first from a random starting point.
    const Integer visitorStart = FRandom.Random(size) + lo;
    Integer best = 99;
    Integer visitor = 0;
    Integer week = 0;
    for (Integer i = 0; i < size; ++i) {
      const Integer k = lo + (visitorStart - lo + i) % size;
      if (k == home || placed[k][home] >= best)
        continue;
      const Integer found = FindExtraGameWeek(days, k, home);
      if (found != 0) {
        best = placed[k][home];
        visitor = k;
        week = found;
      }
    }

    if (visitor > 0) {
      BookGames(days, placed, visitor, home, week, 4, 1);
      misses = 0;
    } else {
      ++misses;
    }

    // Completion is judged by the away games, although the host was chosen by its home games.
    bool complete = true;
    for (Integer k = 1; k <= teams && complete; ++k)
      complete = placed[k][TotalIndex] == half;
    if (complete) {
      dayTable = days;
      visits = placed;
      return true;
    }
    if (misses >= MaxMisses)
      return false;
  }
}

Integer TGenerator::FindExtraGameWeek(const TDayTable& dayTable, Integer visitor,
                                      Integer home) const {
  if (dayTable[home][0][TallyHome] >= FHalfGames)
    return 0;
  if (dayTable[visitor][0][TallyAway] >= FHalfGames)
    return 0;
  // The latest week in which home hosts visitor in a series and Thursday is free for both.
  for (Integer w = FNumWeeks; w >= 1; --w) {
    const auto& homeWeek = dayTable[home][w];
    if ((homeWeek[2] == visitor || homeWeek[5] == visitor) && homeWeek[4] == 0 &&
        dayTable[visitor][w][4] == 0)
      return w;
  }
  return 0;
}

void TGenerator::BookGames(TDayTable& dayTable, TTeamMatrix& visits, Integer visitor, Integer home,
                           Integer week, Integer firstDay, Integer count) {
  for (Integer d = firstDay; d < firstDay + count; ++d) {
    dayTable[home][week][d] = visitor;
    dayTable[visitor][week][d] = -home;
  }
  dayTable[home][0][TallyHome] += count;
  dayTable[visitor][0][TallyAway] += count;
  visits[visitor][home] += count;
  visits[visitor][TotalIndex] += count;
  visits[TotalIndex][home] += count;
}

} // namespace calvora
