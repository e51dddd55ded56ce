#include "engine/half_week_keys.h"

#include <algorithm>
#include <cstdlib>

#include "engine/generator.h"

namespace calvora {

THalfWeekKeys::THalfWeekKeys(const TGenerator& generator, Integer week, Integer firstDay)
    : FGenerator(generator), FTeams(generator.FNumTeams), FWeek(week), FFirstDay(firstDay) {
  const TGenerator& g = FGenerator;
  for (Integer t = 1; t <= FTeams; ++t) {
    const auto& tallies = g.FDayTable[t][0];
    // Most home series left in the plan.
    FHosts[PlanHost][t] = g.FSeriesLeft[43][t];
    // Furthest below the home-series target.
    FHosts[TargetHost][t] = g.HomeSeriesTarget(t) - tallies[TallyHome] / 3;
    // Fewest inter-league home games, below the cap.
    const Integer home = tallies[TallyInterleagueHome];
    FHosts[InterleagueHost][t] = home / 3 < g.InterleagueHomeCap(t) ? -home : NotEligible;

    FFewestHomeSeriesLeft[t] = -g.FSeriesLeft[43][t];
    FBelowAwayTarget[t] = g.AwaySeriesTarget(t) - tallies[TallyAway] / 3 > 0;
    const Integer away = tallies[TallyInterleagueAway];
    FFewestInterleagueAway[t] = away / 3 < g.InterleagueAwayCap(t) ? -away : NotEligible;
  }
  for (int kind = 0; kind < HostKinds; ++kind) {
    const TTeamKeys& keys = FHosts[kind];
    TTeamOrder& order = FHostOrder[kind];
    for (Integer i = 0; i < FTeams; ++i) {
      order[i] = i + 1;
    }
    std::sort(order.begin(), order.begin() + FTeams,
              [&keys](Integer a, Integer b) { return keys[a] > keys[b]; });
  }
}

const TTeamKeys& THalfWeekKeys::Visitors(TVisitorKind kind, Integer host) {
  TTeamKeys& row = FVisitors[kind][host];
  if (!FBuilt[kind][host]) {
    BuildVisitors(kind, host, row);
    FBuilt[kind][host] = true;
  }
  return row;
}

void THalfWeekKeys::BuildVisitors(TVisitorKind kind, Integer host, TTeamKeys& row) const {
  const TGenerator& g = FGenerator;
  const Integer h = host;
  switch (kind) {
  case PlanVisitor: // a series left at the host, fewest home series of its own left
    for (Integer t = 1; t <= FTeams; ++t) {
      row[t] = g.FSeriesLeft[t][h] >= 3 ? FFewestHomeSeriesLeft[t] : NotEligible;
    }
    break;
  case TargetVisitor: // below its away-series target, fewest visits to the host
    for (Integer t = 1; t <= FTeams; ++t) {
      row[t] = FBelowAwayTarget[t] != 0 ? -g.FVisits[t][h] : NotEligible;
    }
    break;
  case NewInterleagueVisitor: // fewest inter-league away games
    for (Integer t = 1; t <= FTeams; ++t) {
      const bool met = g.FVisits[h][t] > 0 || g.FVisits[t][h] > 0;
      row[t] = !g.SameLeague(h, t) && !met ? FFewestInterleagueAway[t] : NotEligible;
    }
    break;
  case AnyInterleagueVisitor:
    for (Integer t = 1; t <= FTeams; ++t) {
      row[t] = FFewestInterleagueAway[t];
    }
    break;
  case VisitorKinds:
    break;
  }
  row[h] = NotEligible;
  // A host never meets the same opponent in two series in a row across a half-week boundary.
  const TDayTable& days = g.FDayTable;
  Integer previous = 0;
  if (FFirstDay == 1 && FWeek > 1) {
    previous = std::abs(days[h][FWeek - 1][7]);
  } else if (FFirstDay == 5) {
    previous = std::abs(days[h][FWeek][1]);
  }
  if (previous >= 1 && previous <= FTeams) { // a break day (99) or a free day refuses nobody
    row[previous] = NotEligible;
  }
}

} // namespace calvora
