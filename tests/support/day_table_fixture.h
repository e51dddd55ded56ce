#pragma once

#include "engine/weekly_search/generator.h"
#include "support/generator_access.h"

namespace calvora::testing {

// Places a series of `games` games of visitor at host from firstDay on, as the weekly
// phase does: day cells, week-0 tallies (inter-league ones too) and visit counts.
inline void PlaceTestSeries(TGenerator& g, Integer visitor, Integer host, Integer week,
                            Integer firstDay, Integer games = 3) {
  TGenerator::BookGames(State(g).FDayTable, State(g).FVisits, visitor, host, week, firstDay, games);
  if (!g.SameLeague(visitor, host)) {
    State(g).FDayTable[host][0][TallyInterleagueHome] += games;
    State(g).FDayTable[visitor][0][TallyInterleagueAway] += games;
  }
}

// Two teams of one league over two weeks: 1 hosts 2 on days 1 to 3 of week 1, 2 hosts 1
// on days 5 to 7 of week 2. Each team lacks one home and one away game of its four.
inline TGenerator TwoTeamSeason() {
  TGenerator g;
  State(g).FNumAL = 2;
  State(g).FNumNL = 0;
  State(g).FNumTeams = 2;
  State(g).FNumWeeks = 2;
  State(g).FNumGames = 8;
  State(g).FHalfGames = 4;
  PlaceTestSeries(g, 2, 1, 1, 1);
  PlaceTestSeries(g, 1, 2, 2, 5);
  return g;
}

} // namespace calvora::testing
