#include "engine/weekly_search/half_week_keys.h"

#include <cstdlib>

#include "engine/weekly_search/generator.h"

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
    pick.Beaters |= TeamBit(t);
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
    pick.LevelTeams[level] |= TeamBit(t);
  }
}

} // namespace

THalfWeekKeys::THalfWeekKeys(const TGenerator& generator, Integer week, Integer firstDay)
    : FGenerator(generator), FTeams(generator.FNumTeams), FWeek(week), FFirstDay(firstDay) {
  const TGenerator& g = FGenerator;
  for (Integer t = 1; t <= FTeams; ++t) {
    const auto& tallies = g.FDayTable[t][0];
    // Most home series left in the plan.
    FHosts[PlanHost].Keys[t] = g.FSeriesLeft[ThreeGameSeries][t];
    // Furthest below the home-series target.
    FHosts[TargetHost].Keys[t] = g.HomeSeriesTarget(t) - tallies[TallyHome] / 3;
    // Fewest inter-league home games, below the cap.
    const Integer home = tallies[TallyInterleagueHome];
    FHosts[InterleagueHost].Keys[t] = home / 3 < g.InterleagueHomeCap(t) ? -home : NotEligible;

    FFewestHomeSeriesLeft.Keys[t] = -g.FSeriesLeft[ThreeGameSeries][t];
    const Integer away = tallies[TallyInterleagueAway];
    FFewestInterleagueAway.Keys[t] = away / 3 < g.InterleagueAwayCap(t) ? -away : NotEligible;
    if (g.AwaySeriesTarget(t) - tallies[TallyAway] / 3 > 0) {
      FBelowAwayTarget |= TeamBit(t);
    }
  }
  for (int kind = 0; kind < HostKinds; ++kind) {
    FindBeaters(FHosts[kind], FTeams, HostStart[kind]);
  }
  FindBeaters(FFewestHomeSeriesLeft, FTeams, VisitorStart[PlanVisitor]);
  FindBeaters(FFewestInterleagueAway, FTeams, VisitorStart[AnyInterleagueVisitor]);
}

void THalfWeekKeys::BuildVisitors(TVisitorKind kind, Integer host) {
  const TPickKeys* keys = &FFewestInterleagueAway;
  if (kind == PlanVisitor) {
    keys = &FFewestHomeSeriesLeft;
  } else if (kind == TargetVisitor) {
    BuildTargetVisitors(host, FTargetVisitors[host]);
    keys = &FTargetVisitors[host];
  }
  FVisitors[kind][host] = {keys, PossibleVisitors(kind, host) & keys->Beaters};
  FVisitorsBuilt[kind] |= TeamBit(host);
}

TTeamSet THalfWeekKeys::PossibleVisitors(TVisitorKind kind, Integer host) const {
  const TGenerator& g = FGenerator;
  const Integer h = host;
  TTeamSet possible = 0;
  switch (kind) {
  case PlanVisitor: // a series left at the host
    for (Integer t = 1; t <= FTeams; ++t) {
      possible |= static_cast<TTeamSet>(g.FSeriesLeft[t][h] >= 3) << t;
    }
    break;
  case TargetVisitor: // below its away-series target
    possible = FBelowAwayTarget;
    break;
  case NewInterleagueVisitor: // from the other league, not met yet
    for (Integer t = 1; t <= FTeams; ++t) {
      const bool met = g.FVisits[h][t] > 0 || g.FVisits[t][h] > 0;
      possible |= static_cast<TTeamSet>(!g.SameLeague(h, t) && !met) << t;
    }
    break;
  default:
    possible = ((TTeamSet{1} << FTeams) - 1) << 1;
    break;
  }
  possible &= ~TeamBit(h);
  // A host never meets the same opponent in two series in a row across a half-week boundary.
  const TDayTable& days = g.FDayTable;
  Integer previous = 0;
  if (FFirstDay == 1 && FWeek > 1) {
    previous = std::abs(days[h][FWeek - 1][7]);
  } else if (FFirstDay == 5) {
    previous = std::abs(days[h][FWeek][1]);
  }
  if (previous >= 1 && previous <= FTeams) { // a break day (99) or a free day refuses nobody
    possible &= ~TeamBit(previous);
  }
  return possible;
}

// Fewest visits to the host. A host's visitor keys serve only the few picks of that host, so
// they are left ungrouped; the pick draws from the host's league only, so the other league's
// keys are never read.
void THalfWeekKeys::BuildTargetVisitors(Integer host, TPickKeys& row) const {
  const TGenerator& g = FGenerator;
  const TTeamRange league = g.LeagueOf(host);
  row.Beaters = 0;
  row.Levels = TPickKeys::Ungrouped;
  for (Integer t = league.First; t <= league.Last; ++t) {
    row.Keys[t] = -g.FVisits[t][host];
    row.Beaters |= static_cast<TTeamSet>(row.Keys[t] > VisitorStart[TargetVisitor]) << t;
  }
}

} // namespace calvora
