#pragma once

#include <algorithm>
#include <vector>

#include "engine/season.h"

namespace calvora {

// The figures of one team that the league rules bound.
struct TRuleFigures {
  Integer LongestGameDayRun = 0;
  Integer WeekendHomeGames = 0;
  Integer HomeStand = 0; // longest run of home games, off days not breaking it
  Integer RoadTrip = 0;
  Integer SemiRepeaters = 0; // series followed by one of the same two teams at the other park
};

// Per team, [t] for t in 1..N.
inline std::vector<TRuleFigures> RuleFigures(const TSeason& season) {
  std::vector<TRuleFigures> all(static_cast<std::size_t>(season.NumTeams() + 1));
  for (Integer t = 1; t <= season.NumTeams(); ++t) {
    TRuleFigures& f = all[static_cast<std::size_t>(t)];
    Integer run = 0, sameSide = 0, previous = 0;
    for (Integer w = 1; w <= season.FNumWeeks; ++w)
      for (Integer d = 1; d <= 7; ++d) {
        const Integer entry = season.Entry(t, w, d);
        if (!IsGameEntry(entry)) {
          run = 0;
          continue;
        }
        f.LongestGameDayRun = std::max(f.LongestGameDayRun, ++run);
        f.WeekendHomeGames += entry > 0 && d >= 6 ? 1 : 0;
        sameSide = previous != 0 && (previous > 0) == (entry > 0) ? sameSide + 1 : 1;
        (entry > 0 ? f.HomeStand : f.RoadTrip) =
            std::max(entry > 0 ? f.HomeStand : f.RoadTrip, sameSide);
        if (previous != 0 && entry != previous && Opponent(entry) == Opponent(previous))
          ++f.SemiRepeaters;
        previous = entry;
      }
  }
  return all;
}

inline Integer SameLeaguePairsNeverMeeting(const TSeason& season) {
  Integer pairs = 0;
  for (Integer a = 1; a <= season.NumTeams(); ++a)
    for (Integer b = a + 1; b <= season.NumTeams(); ++b)
      pairs += season.SameLeague(a, b) && season.FVisits[a][b] + season.FVisits[b][a] == 0;
  return pairs;
}

} // namespace calvora
