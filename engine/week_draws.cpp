#include "engine/generator.h"

#include "engine/half_week_keys.h"

namespace calvora {

namespace {

// -1 (all bits) for a team still free, 0 for a paired one: a mask that lets the search for the
// best key run without branches.
using TFreeMarks = std::array<Integer, MaxTeams + 1>;

// Fixed numbers of draws of the picks.
constexpr Integer PlanHostDraws = 300;
constexpr Integer PlanVisitorDraws = 199;
constexpr Integer TargetHostDraws = 200;
constexpr Integer TargetVisitorDraws = 199;
constexpr Integer InterleagueHostDraws = 300;
constexpr Integer NewInterleagueVisitorDraws = 199; // not-met visitors from the other league
constexpr Integer AnyInterleagueVisitorDraws = 200; // then anybody, when that found nobody

// Start values of the running bests, as keys.
constexpr Integer PlanHostStart = 0;
constexpr Integer PlanVisitorStart = -99;
constexpr Integer TargetHostStart = 0;
constexpr Integer TargetVisitorStart = -99;
constexpr Integer InterleagueStart = -999;

// The teams a draw has not paired yet, and the pairs it has made.
struct TDrawState {
  THalfWeekPairing& Pairing;
  TFreeMarks Free{};
  Integer Paired = 0;

  explicit TDrawState(THalfWeekPairing& pairing) : Pairing(pairing) {
    Pairing.fill(0);
    Free.fill(-1);
  }

  void Pair(Integer host, Integer visitor) {
    Free[host] = 0;
    Free[visitor] = 0;
    Pairing[host] = visitor;
    Pairing[visitor] = -host;
    Paired += 2;
  }
};

// Runs one pick: `draws` random teams lo..lo+span-1, keeping the first drawn free team whose
// key beats the best so far. The result only depends on the draws up to the first one that
// reaches the best key any free team in range has, so unless every draw is wanted literally
// the remaining draws are skipped in one step of the random source.
class TPicker {
public:
  TPicker(TRandomSource& random, TDrawCounts& counts, bool literal, const TFreeMarks& free)
      : FRandomSource(random), FCounts(counts), FLiteral(literal), FFree(free) {}

  Integer Pick(Integer draws, Integer lo, Integer span, const TTeamKeys& keys, Integer start) {
    FCounts.Nominal += static_cast<std::uint64_t>(draws);
    // The keys of the free teams; the others can no more be picked than ineligible ones.
    TTeamKeys live;
    Integer reachable = start;
    for (Integer t = lo; t < lo + span; ++t) {
      live[t] = (keys[t] & FFree[t]) | (NotEligible & ~FFree[t]);
      reachable = live[t] > reachable ? live[t] : reachable;
    }
    if (!FLiteral && reachable == start) {
      FRandomSource.Skip(static_cast<std::uint32_t>(draws));
      return 0;
    }
    Integer best = start;
    Integer pick = 0;
    Integer i = 1;
    for (; i <= draws; ++i) {
      const Integer t = lo + FRandomSource.Random(span);
      const bool better = live[t] > best;
      best = better ? live[t] : best;
      pick = better ? t : pick;
      if (!FLiteral && best == reachable) {
        break;
      }
    }
    if (i < draws) {
      FRandomSource.Skip(static_cast<std::uint32_t>(draws - i));
    }
    FCounts.Computed += static_cast<std::uint64_t>(i <= draws ? i : draws);
    return pick;
  }

private:
  TRandomSource& FRandomSource;
  TDrawCounts& FCounts;
  bool FLiteral;
  const TFreeMarks& FFree;
};

} // namespace

void TGenerator::DrawLeaguePairs(Integer week, Integer firstDay, THalfWeekPairing& pairing) {
  THalfWeekKeys keys(*this, week, firstDay);
  DrawLeaguePairs(keys, pairing);
}

void TGenerator::DrawInterleaguePairs(Integer week, Integer firstDay, THalfWeekPairing& pairing) {
  THalfWeekKeys keys(*this, week, firstDay);
  DrawInterleaguePairs(keys, pairing);
}

void TGenerator::DrawLeaguePairs(THalfWeekKeys& keys, THalfWeekPairing& pairing) {
  TDrawState draw(pairing);
  TPicker picker(FRandom, FDrawCounts, FLiteralDraws, draw.Free);
  const Integer n = FNumTeams;

  auto pickTargetVisitor = [&](Integer h) { // from the host's league only
    const Integer lo = h <= FNumAL ? 1 : FNumAL + 1;
    const Integer hi = h <= FNumAL ? FNumAL : n;
    return picker.Pick(TargetVisitorDraws, lo, hi - lo + 1, keys.TargetVisitor(h),
                       TargetVisitorStart);
  };

  bool failed = false;
  while (draw.Paired < n && !failed) {
    const Integer planHost = picker.Pick(PlanHostDraws, 1, n, keys.PlanHost(), PlanHostStart);
    if (planHost != 0) {
      const Integer visitor =
          picker.Pick(PlanVisitorDraws, 1, n, keys.PlanVisitor(planHost), PlanVisitorStart);
      if (visitor != 0) {
        draw.Pair(planHost, visitor);
        continue;
      }
    }
    const Integer targetHost =
        picker.Pick(TargetHostDraws, 1, n, keys.TargetHost(), TargetHostStart);
    if (targetHost == 0) {
      // With a plan host but nobody below target, the teams still free sit this half-week out.
      if (planHost != 0) {
        draw.Paired = n;
      } else {
        failed = true;
      }
      continue;
    }
    const Integer visitor = pickTargetVisitor(targetHost);
    if (visitor != 0) {
      draw.Pair(targetHost, visitor);
    } else {
      failed = true;
    }
  }
  if (!failed) {
    pairing[0] = 1;
  }
}

void TGenerator::DrawInterleaguePairs(THalfWeekKeys& keys, THalfWeekPairing& pairing) {
  TDrawState draw(pairing);
  TPicker picker(FRandom, FDrawCounts, FLiteralDraws, draw.Free);
  const Integer n = FNumTeams;

  // Teams of the other league that have not met the host first; anybody after that, so that
  // the teams of the larger league can meet each other.
  auto pickVisitor = [&](Integer h) {
    const Integer visitor = picker.Pick(NewInterleagueVisitorDraws, 1, n,
                                        keys.NewInterleagueVisitor(h), InterleagueStart);
    if (visitor != 0) {
      return visitor;
    }
    return picker.Pick(AnyInterleagueVisitorDraws, 1, n, keys.AnyInterleagueVisitor(h),
                       InterleagueStart);
  };

  bool failed = false;
  while (draw.Paired < n && !failed) {
    const Integer host =
        picker.Pick(InterleagueHostDraws, 1, n, keys.InterleagueHost(), InterleagueStart);
    const Integer visitor = host != 0 ? pickVisitor(host) : 0;
    if (visitor != 0) {
      draw.Pair(host, visitor);
    } else {
      failed = true;
    }
  }
  if (!failed) {
    pairing[0] = 1;
  }
}

} // namespace calvora
