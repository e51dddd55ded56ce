#include "engine/half_week_keys.h"

#include <cstdlib>

#include "engine/generator.h"

namespace calvora {

THalfWeekKeys::THalfWeekKeys(const TGenerator& generator, Integer week, Integer firstDay)
    : FGenerator(generator), FWeek(week), FFirstDay(firstDay) {
  const TGenerator& g = FGenerator;
  for (Integer t = 1; t <= g.FNumTeams; ++t) {
    const auto& tallies = g.FDayTable[t][0];
    // Most home series left in the plan.
    FPlanHost[t] = g.FSeriesLeft[43][t];
    // Furthest below the home-series target.
    FTargetHost[t] = g.HomeSeriesTarget(t) - tallies[TallyHome] / 3;
    // Fewest inter-league home games, below the cap.
    const Integer home = tallies[TallyInterleagueHome];
    FInterleagueHost[t] = home / 3 < g.InterleagueHomeCap(t) ? -home : NotEligible;
  }
}

const TTeamKeys& THalfWeekKeys::Row(TRowKind kind, Integer host) {
  TTeamKeys& row = FRows[kind][host];
  if (!FBuilt[kind][host]) {
    BuildRow(kind, host, row);
    FBuilt[kind][host] = true;
  }
  return row;
}

// A host never meets the same opponent in two series in a row across a half-week boundary.
bool THalfWeekKeys::RefusedAtBoundary(Integer host, Integer team) const {
  const TDayTable& days = FGenerator.FDayTable;
  if (FFirstDay == 1) {
    return FWeek > 1 && std::abs(days[host][FWeek - 1][7]) == team;
  }
  return FFirstDay == 5 && std::abs(days[host][FWeek][1]) == team;
}

void THalfWeekKeys::BuildRow(TRowKind kind, Integer host, TTeamKeys& row) const {
  const TGenerator& g = FGenerator;
  const Integer h = host;
  for (Integer t = 1; t <= g.FNumTeams; ++t) {
    const auto& tallies = g.FDayTable[t][0];
    if (t == h || RefusedAtBoundary(h, t)) {
      row[t] = NotEligible;
      continue;
    }
    switch (kind) {
    case PlanVisitorRow: // a series left at the host, fewest home series of its own left
      row[t] = g.FSeriesLeft[t][h] >= 3 ? -g.FSeriesLeft[43][t] : NotEligible;
      break;
    case TargetVisitorRow: // below its away-series target, fewest visits to the host
      row[t] = g.AwaySeriesTarget(t) - tallies[TallyAway] / 3 > 0 ? -g.FVisits[t][h] : NotEligible;
      break;
    case NewVisitorRow: // other league, not met yet, fewest inter-league away games
      row[t] = !g.SameLeague(h, t) && g.FVisits[h][t] <= 0 && g.FVisits[t][h] <= 0 &&
                       tallies[TallyInterleagueAway] / 3 < g.InterleagueAwayCap(t)
                   ? -tallies[TallyInterleagueAway]
                   : NotEligible;
      break;
    case AnyVisitorRow: // fewest inter-league away games
      row[t] = tallies[TallyInterleagueAway] / 3 < g.InterleagueAwayCap(t)
                   ? -tallies[TallyInterleagueAway]
                   : NotEligible;
      break;
    case RowKinds:
      break;
    }
  }
}

} // namespace calvora
