#include "engine/generator.h"

#include <cstdlib>
#include <limits>

namespace calvora {

namespace {

// Every pick ranks its candidates by one key, larger is better: a pick that wants the
// smallest value ranks by the value negated. A team that may not be picked gets NotEligible,
// which never beats a start value.
constexpr Integer NotEligible = std::numeric_limits<Integer>::min();
using TTeamKeys = std::array<Integer, MaxTeams + 1>;
using TFreeMarks = std::array<bool, MaxTeams + 1>;

// Fixed numbers of draws of the picks.
constexpr Integer PlanHostDraws = 300;
constexpr Integer PlanVisitorDraws = 199;
constexpr Integer TargetHostDraws = 200;
constexpr Integer TargetVisitorDraws = 199;
constexpr Integer InterleagueHostDraws = 300;
constexpr Integer InterleagueVisitorDraws = 199;      // not-met visitors from the other league
constexpr Integer InterleagueVisitorLooseDraws = 200; // then anybody, when that found nobody

// Start values of the running bests, as keys.
constexpr Integer PlanHostStart = 0;
constexpr Integer PlanVisitorStart = -99;
constexpr Integer TargetHostStart = 0;
constexpr Integer TargetVisitorStart = -99;
constexpr Integer InterleagueStart = -999;

// Runs one pick: `draws` random teams lo..lo+span-1, keeping the first drawn team whose key
// beats the best so far. The result only depends on the draws up to the first one that
// reaches the best key any team in range has, so unless every draw is wanted literally the
// remaining draws are skipped in one step of the random source.
class TPicker {
public:
  TPicker(TRandomSource& random, TDrawCounts& counts, bool literal)
      : FRandomSource(random), FCounts(counts), FLiteral(literal) {}

  Integer Pick(Integer draws, Integer lo, Integer span, const TTeamKeys& keys, Integer start) {
    FCounts.Nominal += static_cast<std::uint64_t>(draws);
    Integer reachable = start;
    for (Integer t = lo; t < lo + span; ++t) {
      if (keys[t] > reachable) {
        reachable = keys[t];
      }
    }
    if (!FLiteral && reachable == start) {
      FRandomSource.Skip(static_cast<std::uint32_t>(draws));
      return 0;
    }
    Integer best = start;
    Integer pick = 0;
    for (Integer i = 1; i <= draws; ++i) {
      const Integer t = lo + FRandomSource.Random(span);
      if (keys[t] > best) {
        best = keys[t];
        pick = t;
        if (!FLiteral && best == reachable) {
          FCounts.Computed += static_cast<std::uint64_t>(i);
          FRandomSource.Skip(static_cast<std::uint32_t>(draws - i));
          return pick;
        }
      }
    }
    FCounts.Computed += static_cast<std::uint64_t>(draws);
    return pick;
  }

private:
  TRandomSource& FRandomSource;
  TDrawCounts& FCounts;
  bool FLiteral;
};

void PairTeams(THalfWeekPairing& pairing, TFreeMarks& free, Integer& paired, Integer host,
               Integer visitor) {
  free[host] = false;
  free[visitor] = false;
  pairing[host] = visitor;
  pairing[visitor] = -host;
  paired += 2;
}

// A host never meets the same opponent in two series in a row across a half-week boundary.
bool RefusedAtBoundary(const TDayTable& dayTable, Integer host, Integer team, Integer week,
                       Integer firstDay) {
  if (firstDay == 1) {
    return week > 1 && std::abs(dayTable[host][week - 1][7]) == team;
  }
  return firstDay == 5 && std::abs(dayTable[host][week][1]) == team;
}

} // namespace

void TGenerator::DrawLeaguePairs(Integer week, Integer firstDay, THalfWeekPairing& pairing) {
  pairing.fill(0);
  TFreeMarks free{};
  free.fill(true);
  TPicker picker(FRandom, FDrawCounts, FLiteralDraws);
  const Integer n = FNumTeams;
  TTeamKeys keys{};

  // The team with the most home series left in the plan.
  auto pickPlanHost = [&] {
    for (Integer t = 1; t <= n; ++t) {
      keys[t] = free[t] ? FSeriesLeft[43][t] : NotEligible;
    }
    return picker.Pick(PlanHostDraws, 1, n, keys, PlanHostStart);
  };
  // A visitor with a series left at the host and the fewest home series of its own left.
  auto pickPlanVisitor = [&](Integer h) {
    for (Integer t = 1; t <= n; ++t) {
      const bool eligible = free[t] && t != h && FSeriesLeft[t][h] >= 3 &&
                            !RefusedAtBoundary(FDayTable, h, t, week, firstDay);
      keys[t] = eligible ? -FSeriesLeft[43][t] : NotEligible;
    }
    return picker.Pick(PlanVisitorDraws, 1, n, keys, PlanVisitorStart);
  };
  // The team furthest below its home-series target.
  auto pickTargetHost = [&] {
    for (Integer t = 1; t <= n; ++t) {
      keys[t] = free[t] ? HomeSeriesTarget(t) - FDayTable[t][0][TallyHome] / 3 : NotEligible;
    }
    return picker.Pick(TargetHostDraws, 1, n, keys, TargetHostStart);
  };
  // A team of the host's league still below its away-series target that has visited the host
  // least.
  auto pickTargetVisitor = [&](Integer h) {
    const Integer lo = h <= FNumAL ? 1 : FNumAL + 1;
    const Integer hi = h <= FNumAL ? FNumAL : n;
    for (Integer t = lo; t <= hi; ++t) {
      const bool eligible = free[t] && t != h &&
                            AwaySeriesTarget(t) - FDayTable[t][0][TallyAway] / 3 > 0 &&
                            !RefusedAtBoundary(FDayTable, h, t, week, firstDay);
      keys[t] = eligible ? -FVisits[t][h] : NotEligible;
    }
    return picker.Pick(TargetVisitorDraws, lo, hi - lo + 1, keys, TargetVisitorStart);
  };

  Integer paired = 0;
  bool failed = false;
  while (paired < n && !failed) {
    const Integer planHost = pickPlanHost();
    if (planHost != 0) {
      const Integer visitor = pickPlanVisitor(planHost);
      if (visitor != 0) {
        PairTeams(pairing, free, paired, planHost, visitor);
        continue;
      }
    }
    const Integer targetHost = pickTargetHost();
    if (targetHost == 0) {
      // With a plan host but nobody below target, the teams still free sit this half-week out.
      if (planHost != 0) {
        paired = n;
      } else {
        failed = true;
      }
      continue;
    }
    const Integer visitor = pickTargetVisitor(targetHost);
    if (visitor != 0) {
      PairTeams(pairing, free, paired, targetHost, visitor);
    } else {
      failed = true;
    }
  }
  if (!failed) {
    pairing[0] = 1;
  }
}

void TGenerator::DrawInterleaguePairs(Integer week, Integer firstDay, THalfWeekPairing& pairing) {
  pairing.fill(0);
  TFreeMarks free{};
  free.fill(true);
  TPicker picker(FRandom, FDrawCounts, FLiteralDraws);
  const Integer n = FNumTeams;
  TTeamKeys keys{};

  // The team with the fewest inter-league home games, below its cap.
  auto pickHost = [&] {
    for (Integer t = 1; t <= n; ++t) {
      const Integer home = FDayTable[t][0][TallyInterleagueHome];
      keys[t] = free[t] && home / 3 < InterleagueHomeCap(t) ? -home : NotEligible;
    }
    return picker.Pick(InterleagueHostDraws, 1, n, keys, InterleagueStart);
  };
  // The team with the fewest inter-league away games, below its cap: first only teams of the
  // other league that have not met the host, then anybody, so that the teams of the larger
  // league can meet each other.
  auto pickVisitor = [&](Integer h) {
    for (Integer t = 1; t <= n; ++t) {
      const Integer away = FDayTable[t][0][TallyInterleagueAway];
      const bool eligible = free[t] && t != h && !SameLeague(h, t) && FVisits[h][t] <= 0 &&
                            FVisits[t][h] <= 0 && away / 3 < InterleagueAwayCap(t) &&
                            !RefusedAtBoundary(FDayTable, h, t, week, firstDay);
      keys[t] = eligible ? -away : NotEligible;
    }
    const Integer visitor = picker.Pick(InterleagueVisitorDraws, 1, n, keys, InterleagueStart);
    if (visitor != 0) {
      return visitor;
    }
    for (Integer t = 1; t <= n; ++t) {
      const Integer away = FDayTable[t][0][TallyInterleagueAway];
      const bool eligible = free[t] && t != h && away / 3 < InterleagueAwayCap(t) &&
                            !RefusedAtBoundary(FDayTable, h, t, week, firstDay);
      keys[t] = eligible ? -away : NotEligible;
    }
    return picker.Pick(InterleagueVisitorLooseDraws, 1, n, keys, InterleagueStart);
  };

  Integer paired = 0;
  bool failed = false;
  while (paired < n && !failed) {
    const Integer host = pickHost();
    const Integer visitor = host != 0 ? pickVisitor(host) : 0;
    if (visitor != 0) {
      PairTeams(pairing, free, paired, host, visitor);
    } else {
      failed = true;
    }
  }
  if (!failed) {
    pairing[0] = 1;
  }
}

} // namespace calvora
