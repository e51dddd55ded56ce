#include "engine/half_week_keys.h"

#include <cstdlib>

#include "engine/generator.h"

namespace calvora {

namespace {

constexpr Integer NotEligible = std::numeric_limits<Integer>::min();

// Finds the teams 1..teams whose key beats start, and groups them by key.
void FindBeaters(TPickKeys& pick, Integer teams, Integer start) {
  pick.Beaters = 0;
  pick.Levels = 0;
  for (Integer t = 1; t <= teams; ++t) {
    const Integer key = pick.Keys[t];
    if (key <= start) {
      continue;
    }
    pick.Beaters |= TTeamSet{1} << t;
    Integer level = 0;
    while (level < pick.Levels && pick.LevelKey[level] > key) {
      ++level;
    }
    if (level == pick.Levels || pick.LevelKey[level] != key) {
      for (Integer above = pick.Levels; above > level; --above) {
        pick.LevelKey[above] = pick.LevelKey[above - 1];
        pick.LevelTeams[above] = pick.LevelTeams[above - 1];
      }
      pick.LevelKey[level] = key;
      pick.LevelTeams[level] = 0;
      ++pick.Levels;
    }
    pick.LevelTeams[level] |= TTeamSet{1} << t;
  }
}

} // namespace

THalfWeekKeys::THalfWeekKeys(const TGenerator& generator, Integer week, Integer firstDay)
    : FGenerator(generator), FTeams(generator.FNumTeams), FWeek(week), FFirstDay(firstDay) {
  const TGenerator& g = FGenerator;
  for (Integer t = 1; t <= FTeams; ++t) {
    const auto& tallies = g.FDayTable[t][0];
    // Most home series left in the plan.
    FHosts[PlanHost].Keys[t] = g.FSeriesLeft[43][t];
    // Furthest below the home-series target.
    FHosts[TargetHost].Keys[t] = g.HomeSeriesTarget(t) - tallies[TallyHome] / 3;
    // Fewest inter-league home games, below the cap.
    const Integer home = tallies[TallyInterleagueHome];
    FHosts[InterleagueHost].Keys[t] = home / 3 < g.InterleagueHomeCap(t) ? -home : NotEligible;

    FFewestHomeSeriesLeft[t] = -g.FSeriesLeft[43][t];
    FBelowAwayTarget[t] = g.AwaySeriesTarget(t) - tallies[TallyAway] / 3 > 0;
    const Integer away = tallies[TallyInterleagueAway];
    FFewestInterleagueAway[t] = away / 3 < g.InterleagueAwayCap(t) ? -away : NotEligible;
  }
  for (int kind = 0; kind < HostKinds; ++kind) {
    FindBeaters(FHosts[kind], FTeams, HostStart[kind]);
  }
}

const TPickKeys& THalfWeekKeys::Visitors(TVisitorKind kind, Integer host) {
  TPickKeys& row = FVisitors[kind][host];
  if (!FBuilt[kind][host]) {
    BuildVisitors(kind, host, row);
    FBuilt[kind][host] = true;
  }
  return row;
}

void THalfWeekKeys::BuildVisitors(TVisitorKind kind, Integer host, TPickKeys& row) const {
  const TGenerator& g = FGenerator;
  const Integer h = host;
  auto& keys = row.Keys;
  switch (kind) {
  case PlanVisitor: // a series left at the host, fewest home series of its own left
    for (Integer t = 1; t <= FTeams; ++t) {
      keys[t] = g.FSeriesLeft[t][h] >= 3 ? FFewestHomeSeriesLeft[t] : NotEligible;
    }
    break;
  case TargetVisitor: // below its away-series target, fewest visits to the host
    for (Integer t = 1; t <= FTeams; ++t) {
      keys[t] = FBelowAwayTarget[t] ? -g.FVisits[t][h] : NotEligible;
    }
    break;
  case NewInterleagueVisitor: // fewest inter-league away games
    for (Integer t = 1; t <= FTeams; ++t) {
      const bool met = g.FVisits[h][t] > 0 || g.FVisits[t][h] > 0;
      keys[t] = !g.SameLeague(h, t) && !met ? FFewestInterleagueAway[t] : NotEligible;
    }
    break;
  case AnyInterleagueVisitor:
    for (Integer t = 1; t <= FTeams; ++t) {
      keys[t] = FFewestInterleagueAway[t];
    }
    break;
  case VisitorKinds:
    break;
  }
  keys[h] = NotEligible;
  // A host never meets the same opponent in two series in a row across a half-week boundary.
  const TDayTable& days = g.FDayTable;
  Integer previous = 0;
  if (FFirstDay == 1 && FWeek > 1) {
    previous = std::abs(days[h][FWeek - 1][7]);
  } else if (FFirstDay == 5) {
    previous = std::abs(days[h][FWeek][1]);
  }
  if (previous >= 1 && previous <= FTeams) { // a break day (99) or a free day refuses nobody
    keys[previous] = NotEligible;
  }
  FindBeaters(row, FTeams, VisitorStart[kind]);
}

} // namespace calvora
