#include "engine/generator.h"

#include <cassert>
#include <limits>

#include "engine/half_week_keys.h"

namespace calvora {

namespace {

// Fixed numbers of draws of the picks.
constexpr Integer PlanHostDraws = 300;
constexpr Integer PlanVisitorDraws = 199;
constexpr Integer TargetHostDraws = 200;
constexpr Integer TargetVisitorDraws = 199;
constexpr Integer InterleagueHostDraws = 300;
constexpr Integer NewInterleagueVisitorDraws = 199; // not-met visitors from the other league
constexpr Integer AnyInterleagueVisitorDraws = 200; // then anybody, when that found nobody

// The random source's k steps as one affine map, for every k a pick can skip, kept here so
// that a skip costs one multiply-add and no call.
constexpr std::uint32_t MostDraws = 300;
struct TSkipSteps {
  std::array<TSkipStep, MostDraws + 1> Steps{};
  constexpr TSkipSteps() {
    for (std::uint32_t k = 1; k <= MostDraws; ++k) {
      Steps[k] = TSkipStep{Steps[k - 1].a * TRandomSource::Multiplier,
                           Steps[k - 1].c * TRandomSource::Multiplier + TRandomSource::Increment};
    }
  }
};
constexpr TSkipSteps SkipSteps{};

// Teams lo..lo+span-1.
TTeamSet TeamRange(Integer lo, Integer span) { return ((TTeamSet{1} << span) - 1) << lo; }

// Runs one pick: `draws` random teams lo..lo+span-1, keeping the first drawn candidate whose key
// beats the best so far. The result only depends on the draws up to the first one that reaches
// the best key of all candidates, so unless every draw is wanted literally the remaining draws
// are skipped in one step of the random source.
class TPicker {
public:
  TPicker(TRandomSource& random, TDrawCounts& counts, bool literal)
      : FRandomSource(random), FCounts(counts), FLiteral(literal) {}

  // candidates: the free teams whose key beats start.
  Integer Pick(Integer draws, Integer lo, Integer span, const TPickKeys& pickKeys, Integer start,
               TTeamSet candidates) {
    assert(draws >= 1 && draws <= static_cast<Integer>(MostDraws));
    FCounts.Nominal += static_cast<std::uint64_t>(draws);
    candidates &= TeamRange(lo, span);
    std::uint32_t seed = static_cast<std::uint32_t>(FRandomSource.Seed());
    if (!FLiteral && candidates == 0) {
      const TSkipStep& skip = SkipSteps.Steps[draws];
      FRandomSource.SetSeed(static_cast<Integer>(skip.a * seed + skip.c));
      return 0;
    }
    const auto& keys = pickKeys.Keys;
    const Integer reachable = pickKeys.BestKeyOf(candidates, start);

    // The draws go two at a time, each seed of a pair worked out from the one before the
    // pair, so that the two multiplications do not wait for each other.
    constexpr std::uint32_t Multiplier = TRandomSource::Multiplier;
    constexpr std::uint32_t Increment = TRandomSource::Increment;
    constexpr std::uint32_t TwoStepMultiplier = Multiplier * Multiplier;
    constexpr std::uint32_t TwoStepIncrement = Increment * Multiplier + Increment;
    Integer best = start;
    Integer pick = 0;
    auto consider = [&](std::uint32_t drawSeed) {
      const Integer t = lo + TRandomSource::Scale(drawSeed, span);
      // All bits set for a candidate, none otherwise: no branch the processor could mispredict.
      const Integer candidate = -static_cast<Integer>((candidates >> t) & 1);
      const Integer key = (keys[t] & candidate) | (start & ~candidate);
      const Integer better = -static_cast<Integer>(key > best);
      best = (key & better) | (best & ~better);
      pick = (t & better) | (pick & ~better);
    };
    // Once the best key is reached nothing can beat it, so a pair of draws is looked at as a
    // whole and only then is it told which of the two settled the pick.
    const Integer settledAt = FLiteral ? std::numeric_limits<Integer>::max() : reachable;
    Integer made = 0; // draws made so far
    while (made + 2 <= draws) {
      const std::uint32_t first = seed * Multiplier + Increment;
      const std::uint32_t second = seed * TwoStepMultiplier + TwoStepIncrement;
      consider(first);
      const bool settledByFirst = best == settledAt;
      consider(second);
      made += 2;
      seed = second;
      if (best == settledAt) {
        if (settledByFirst) {
          made -= 1;
          seed = first;
        }
        break;
      }
    }
    if (made + 1 == draws && best != settledAt) {
      seed = seed * Multiplier + Increment;
      consider(seed);
      made += 1;
    }
    const TSkipStep& skip = SkipSteps.Steps[draws - made];
    FRandomSource.SetSeed(static_cast<Integer>(skip.a * seed + skip.c));
    FCounts.Computed += static_cast<std::uint64_t>(made);
    return pick;
  }

private:
  TRandomSource& FRandomSource;
  TDrawCounts& FCounts;
  bool FLiteral;
};

// The teams a draw has not paired yet, and the pairs it has made.
struct TDrawState {
  THalfWeekPairing& Pairing;
  TTeamSet Free;
  Integer Paired = 0;

  TDrawState(THalfWeekPairing& pairing, Integer teams)
      : Pairing(pairing), Free(TeamRange(1, teams)) {
    Pairing.fill(0);
  }

  void Pair(Integer host, Integer visitor) {
    Free &= ~(TTeamSet{1} << host) & ~(TTeamSet{1} << visitor);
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
  const Integer n = FNumTeams;
  TDrawState draw(pairing, n);
  TPicker picker(FRandom, FDrawCounts, FLiteralDraws);

  auto pickHost = [&](Integer draws, TKeys::THostKind kind) {
    const TPickChoice hosts = keys.Hosts(kind);
    return picker.Pick(draws, 1, n, hosts.Keys, TKeys::HostStart[kind], hosts.Eligible & draw.Free);
  };
  auto pickVisitor = [&](Integer draws, TKeys::TVisitorKind kind, Integer h, Integer lo,
                         Integer hi) {
    const TPickChoice visitors = keys.Visitors(kind, h);
    return picker.Pick(draws, lo, hi - lo + 1, visitors.Keys, TKeys::VisitorStart[kind],
                       visitors.Eligible & draw.Free);
  };
  auto pickTargetVisitor = [&](Integer h) { // from the host's league only
    const Integer lo = h <= FNumAL ? 1 : FNumAL + 1;
    const Integer hi = h <= FNumAL ? FNumAL : n;
    return pickVisitor(TargetVisitorDraws, TKeys::TargetVisitor, h, lo, hi);
  };

  bool failed = false;
  while (draw.Paired < n && !failed) {
    const Integer planHost = pickHost(PlanHostDraws, TKeys::PlanHost);
    if (planHost != 0) {
      const Integer visitor = pickVisitor(PlanVisitorDraws, TKeys::PlanVisitor, planHost, 1, n);
      if (visitor != 0) {
        draw.Pair(planHost, visitor);
        continue;
      }
    }
    const Integer targetHost = pickHost(TargetHostDraws, TKeys::TargetHost);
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
  using TKeys = THalfWeekKeys;
  const Integer n = FNumTeams;
  TDrawState draw(pairing, n);
  TPicker picker(FRandom, FDrawCounts, FLiteralDraws);

  auto pickVisitor = [&](Integer draws, TKeys::TVisitorKind kind, Integer h) {
    const TPickChoice visitors = keys.Visitors(kind, h);
    return picker.Pick(draws, 1, n, visitors.Keys, TKeys::VisitorStart[kind],
                       visitors.Eligible & draw.Free);
  };

  bool failed = false;
  while (draw.Paired < n && !failed) {
    const TPickChoice hosts = keys.Hosts(TKeys::InterleagueHost);
    const Integer host =
        picker.Pick(InterleagueHostDraws, 1, n, hosts.Keys,
                    TKeys::HostStart[TKeys::InterleagueHost], hosts.Eligible & draw.Free);
    Integer visitor = 0;
    if (host != 0) {
      // Teams of the other league that have not met the host first; anybody after that, so
      // that the teams of the larger league can meet each other.
      visitor = pickVisitor(NewInterleagueVisitorDraws, TKeys::NewInterleagueVisitor, host);
      if (visitor == 0) {
        visitor = pickVisitor(AnyInterleagueVisitorDraws, TKeys::AnyInterleagueVisitor, host);
      }
    }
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
