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

// A host pick's keys within one draw: the half-week's keys with the paired teams struck out.
// Teams only ever leave, so the best key still on offer is found by walking the teams in the
// order of their keys from where the last walk stopped.
class THostKeys {
public:
  THostKeys(const THalfWeekKeys& keys, THalfWeekKeys::THostKind kind)
      : FLive(keys.Hosts(kind)), FOrder(keys.HostOrder(kind)), FTeams(keys.Teams()) {}

  void Strike(Integer team) { FLive[team] = NotEligible; }
  const TTeamKeys& Live() const { return FLive; }
  Integer Teams() const { return FTeams; }
  Integer Best() {
    while (FNext < FTeams && FLive[FOrder[FNext]] == NotEligible) {
      ++FNext;
    }
    return FNext < FTeams ? FLive[FOrder[FNext]] : NotEligible;
  }

private:
  TTeamKeys FLive;
  const TTeamOrder& FOrder;
  Integer FTeams;
  Integer FNext = 0;
};

// Runs one pick: `draws` random teams lo..lo+span-1, keeping the first drawn team whose key
// beats the best so far. The result only depends on the draws up to the first one that
// reaches the best key on offer, so unless every draw is wanted literally the remaining draws
// are skipped in one step of the random source.
class TPicker {
public:
  TPicker(TRandomSource& random, TDrawCounts& counts, bool literal)
      : FRandomSource(random), FCounts(counts), FLiteral(literal) {}

  // keys: of free teams only; reachable: the best of them.
  Integer Pick(Integer draws, Integer lo, Integer span, const TTeamKeys& keys, Integer start,
               Integer reachable) {
    FCounts.Nominal += static_cast<std::uint64_t>(draws);
    if (!FLiteral && reachable <= start) {
      FRandomSource.Skip(static_cast<std::uint32_t>(draws));
      return 0;
    }
    // The draws go two at a time, each seed of a pair worked out from the one before the
    // pair, so that the two multiplications do not wait for each other.
    constexpr std::uint32_t Multiplier = TRandomSource::Multiplier;
    constexpr std::uint32_t Increment = TRandomSource::Increment;
    constexpr std::uint32_t TwoStepMultiplier = Multiplier * Multiplier;
    constexpr std::uint32_t TwoStepIncrement = Increment * Multiplier + Increment;
    std::uint32_t seed = static_cast<std::uint32_t>(FRandomSource.Seed());
    Integer best = start;
    Integer pick = 0;
    Integer made = 0; // draws made so far
    auto consider = [&](std::uint32_t drawSeed) {
      const Integer t = lo + TRandomSource::Scale(drawSeed, span);
      const bool better = keys[t] > best;
      best = better ? keys[t] : best;
      pick = better ? t : pick;
      ++made;
      return !FLiteral && best == reachable;
    };
    bool settled = false;
    while (made + 2 <= draws) {
      const std::uint32_t first = seed * Multiplier + Increment;
      const std::uint32_t second = seed * TwoStepMultiplier + TwoStepIncrement;
      if (consider(first)) {
        seed = first;
        settled = true;
        break;
      }
      seed = second;
      if (consider(second)) {
        settled = true;
        break;
      }
    }
    if (!settled && made < draws) {
      seed = seed * Multiplier + Increment;
      consider(seed);
    }
    FRandomSource.SetSeed(static_cast<Integer>(seed));
    if (made < draws) {
      FRandomSource.Skip(static_cast<std::uint32_t>(draws - made));
    }
    FCounts.Computed += static_cast<std::uint64_t>(made);
    return pick;
  }

  // A visitor pick: its keys with the paired teams struck out.
  Integer Pick(Integer draws, Integer lo, Integer span, const TTeamKeys& keys, Integer start,
               const TFreeMarks& free) {
    TTeamKeys live;
    Integer reachable = start;
    for (Integer t = lo; t < lo + span; ++t) {
      live[t] = (keys[t] & free[t]) | (NotEligible & ~free[t]);
      reachable = live[t] > reachable ? live[t] : reachable;
    }
    return Pick(draws, lo, span, live, start, reachable);
  }

  Integer Pick(Integer draws, Integer start, THostKeys& hosts) {
    return Pick(draws, 1, hosts.Teams(), hosts.Live(), start, hosts.Best());
  }

private:
  TRandomSource& FRandomSource;
  TDrawCounts& FCounts;
  bool FLiteral;
};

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
  using TKeys = THalfWeekKeys;
  TDrawState draw(pairing);
  TPicker picker(FRandom, FDrawCounts, FLiteralDraws);
  THostKeys planHosts(keys, TKeys::PlanHost);
  THostKeys targetHosts(keys, TKeys::TargetHost);
  const Integer n = FNumTeams;

  auto pair = [&](Integer host, Integer visitor) {
    draw.Pair(host, visitor);
    for (THostKeys* hosts : {&planHosts, &targetHosts}) {
      hosts->Strike(host);
      hosts->Strike(visitor);
    }
  };
  auto pickPlanHost = [&] { return picker.Pick(PlanHostDraws, PlanHostStart, planHosts); };
  auto pickPlanVisitor = [&](Integer h) {
    return picker.Pick(PlanVisitorDraws, 1, n, keys.Visitors(TKeys::PlanVisitor, h),
                       PlanVisitorStart, draw.Free);
  };
  auto pickTargetHost = [&] { return picker.Pick(TargetHostDraws, TargetHostStart, targetHosts); };
  auto pickTargetVisitor = [&](Integer h) { // from the host's league only
    const Integer lo = h <= FNumAL ? 1 : FNumAL + 1;
    const Integer hi = h <= FNumAL ? FNumAL : n;
    return picker.Pick(TargetVisitorDraws, lo, hi - lo + 1, keys.Visitors(TKeys::TargetVisitor, h),
                       TargetVisitorStart, draw.Free);
  };

  bool failed = false;
  while (draw.Paired < n && !failed) {
    const Integer planHost = pickPlanHost();
    if (planHost != 0) {
      const Integer visitor = pickPlanVisitor(planHost);
      if (visitor != 0) {
        pair(planHost, visitor);
        continue;
      }
    }
    const Integer targetHost = pickTargetHost();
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
      pair(targetHost, visitor);
    } else {
      failed = true;
    }
  }
  if (!failed) {
    pairing[0] = 1;
  }
}

void TGenerator::DrawInterleaguePairs(THalfWeekKeys& keys, THalfWeekPairing& pairing) {
  using TKeys = THalfWeekKeys;
  TDrawState draw(pairing);
  TPicker picker(FRandom, FDrawCounts, FLiteralDraws);
  THostKeys hosts(keys, TKeys::InterleagueHost);
  const Integer n = FNumTeams;

  // Teams of the other league that have not met the host first; anybody after that, so that
  // the teams of the larger league can meet each other.
  auto pickVisitor = [&](Integer h) {
    const Integer visitor =
        picker.Pick(NewInterleagueVisitorDraws, 1, n,
                    keys.Visitors(TKeys::NewInterleagueVisitor, h), InterleagueStart, draw.Free);
    if (visitor != 0) {
      return visitor;
    }
    return picker.Pick(AnyInterleagueVisitorDraws, 1, n,
                       keys.Visitors(TKeys::AnyInterleagueVisitor, h), InterleagueStart, draw.Free);
  };

  bool failed = false;
  while (draw.Paired < n && !failed) {
    const Integer host = picker.Pick(InterleagueHostDraws, InterleagueStart, hosts);
    const Integer visitor = host != 0 ? pickVisitor(host) : 0;
    if (visitor != 0) {
      draw.Pair(host, visitor);
      hosts.Strike(host);
      hosts.Strike(visitor);
    } else {
      failed = true;
    }
  }
  if (!failed) {
    pairing[0] = 1;
  }
}

} // namespace calvora
