#include "engine/weekly_search/generator.h"

#include <bit>
#include <cassert>

#include "engine/weekly_search/half_week_keys.h"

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

// The most draws one pick makes.
constexpr std::uint32_t MostDraws = 300;
static_assert(MostDraws < TSkipTable::Size);

// The seed `steps` draws on, straight from the table so that a skip costs no call.
std::uint32_t SeedAfter(std::uint32_t seed, Integer steps) {
  const TSkipStep& step = SkipTable.Steps[steps];
  return step.FMultiplier * seed + step.FIncrement;
}

// Teams lo..lo+span-1.
TTeamSet TeamRange(Integer lo, Integer span) { return ((TTeamSet{1} << span) - 1) << lo; }

// Runs one pick: `draws` random teams lo..lo+span-1, keeping the first drawn candidate whose key
// beats the best so far. A candidate with the best key of all candidates can never be beaten
// and beats everything drawn before it, so the pick is the first draw of such a team; the
// draws before it and after it change nothing. Only when none of them is drawn does the pick
// depend on the other draws, and then they are made one by one. Either way the random source
// ends `draws` steps on, which one affine step reaches.
class TPicker {
public:
  TPicker(TRandomSource& random, TDrawCounts& counts, bool literal)
      : FRandomSource(random), FCounts(counts), FLiteral(literal) {}

  // candidates: the free teams whose key beats start. Inlined at each call, where the number
  // of draws is a constant: the skip's table entry and the batches' bounds then are too.
  [[gnu::always_inline]] Integer Pick(Integer draws, Integer lo, Integer span,
                                      const TPickKeys& pickKeys, Integer start,
                                      TTeamSet candidates) {
    assert(draws >= 1 && draws <= static_cast<Integer>(MostDraws));
    FCounts.Nominal += static_cast<std::uint64_t>(draws);
    candidates &= TeamRange(lo, span);
    const auto seed = static_cast<std::uint32_t>(FRandomSource.Seed());
    FRandomSource.SetSeed(static_cast<Integer>(SeedAfter(seed, draws)));
    if (FLiteral) {
      return PickDrawByDraw(seed, draws, lo, span, pickKeys, start, candidates);
    }
    if (candidates == 0) {
      return 0;
    }
    const Integer first = FindFirstDraw(seed, draws, lo, span, pickKeys.BestOf(candidates));
    if (first != 0) {
      return first;
    }
    return PickDrawByDraw(seed, draws, lo, span, pickKeys, start, candidates);
  }

private:
  // Every draw in turn, as the pick is defined.
  Integer PickDrawByDraw(std::uint32_t seed, Integer draws, Integer lo, Integer span,
                         const TPickKeys& pickKeys, Integer start, TTeamSet candidates) {
    FCounts.Computed += static_cast<std::uint64_t>(draws);
    Integer best = start;
    Integer pick = 0;
    for (Integer i = 0; i < draws; ++i) {
      seed = seed * TRandomSource::Multiplier + TRandomSource::Increment;
      const Integer t = lo + TRandomSource::Scale(seed, span);
      if (((candidates >> t) & 1) != 0 && pickKeys.Keys[t] > best) {
        best = pickKeys.Keys[t];
        pick = t;
      }
    }
    return pick;
  }

  // The first of the draws that falls on one of the wanted teams, or 0 when none does (the
  // draws are then counted by the pick that makes them again).
  Integer FindFirstDraw(std::uint32_t seed, Integer draws, Integer lo, Integer span,
                        TTeamSet wanted) {
    const TTeamSet wantedFrom0 = wanted >> lo;
    const Integer at = FirstDrawWhere(seed, draws, [&](std::uint32_t s) {
      return ((wantedFrom0 >> TRandomSource::Scale(s, span)) & 1) != 0;
    });
    // The hit's team is worked out once more from its seed, so that the draws keep nothing
    // but the seed.
    return at == 0 ? 0 : lo + TRandomSource::Scale(SeedAfter(seed, at), span);
  }

  // The number (1..draws) of the first draw whose seed is a hit, or 0 when none is.
  template <typename TIsHit>
  Integer FirstDrawWhere(std::uint32_t seed, Integer draws, TIsHit isHit) {
    // Eight draws at a time, each seed worked out from the one before the eight, so that the
    // multiplications do not wait for each other and the loop is counted once per eight.
    constexpr Integer Batch = 8;
    Integer made = 0;
    for (; made + Batch <= draws; made += Batch) {
      for (Integer i = 1; i <= Batch; ++i) {
        if (isHit(SeedAfter(seed, i))) {
          FCounts.Computed += static_cast<std::uint64_t>(made + i);
          return made + i;
        }
      }
      seed = SeedAfter(seed, Batch);
    }
    for (; made < draws; ++made) {
      seed = SeedAfter(seed, 1);
      if (isHit(seed)) {
        FCounts.Computed += static_cast<std::uint64_t>(made + 1);
        return made + 1;
      }
    }
    return 0;
  }

  TRandomSource& FRandomSource;
  TDrawCounts& FCounts;
  bool FLiteral;
};

// The teams a draw has not paired yet, and the pairs it has made.
struct TDrawState {
  THalfWeekPairing& Pairing;
  TTeamSet Free;
  TTeamSet Hosts = 0;
  Integer Paired = 0;

  TDrawState(THalfWeekPairing& pairing, Integer teams)
      : Pairing(pairing), Free(TeamRange(1, teams)) {
    Pairing.fill(0);
  }

  void Pair(Integer host, Integer visitor) {
    Free &= ~TeamBit(host) & ~TeamBit(visitor);
    Hosts |= TeamBit(host);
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

TTeamSet TGenerator::DrawLeaguePairs(THalfWeekKeys& keys, THalfWeekPairing& pairing) {
  using TKeys = THalfWeekKeys;
  const Integer n = FNumTeams;
  TDrawState draw(pairing, n);
  TPicker picker(FRandom, FDrawCounts, !FDrawPolicy.SkipsSettledDraws());

  // The picks are the search's inner loop. Inlined into the loop below, they keep the draw's
  // state in registers between picks; some compilers leave them out of line on their own.
  auto pickHost = [&](Integer draws, TKeys::THostKind kind) __attribute__((always_inline)) {
    const TPickChoice hosts = keys.Hosts(kind);
    return picker.Pick(draws, 1, n, hosts.Keys, TKeys::HostStart[kind], hosts.Eligible & draw.Free);
  };
  auto pickVisitor = [&](Integer draws, TKeys::TVisitorKind kind, Integer h, Integer lo, Integer hi)
      __attribute__((always_inline)) {
    const TPickChoice visitors = keys.Visitors(kind, h);
    return picker.Pick(draws, lo, hi - lo + 1, visitors.Keys, TKeys::VisitorStart[kind],
                       visitors.Eligible & draw.Free);
  };
  auto pickTargetVisitor = [&](Integer h) { // from the host's league only
    const TTeamRange league = LeagueOf(h);
    return pickVisitor(TargetVisitorDraws, TKeys::TargetVisitor, h, league.First, league.Last);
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
  return draw.Hosts;
}

TTeamSet TGenerator::DrawInterleaguePairs(THalfWeekKeys& keys, THalfWeekPairing& pairing) {
  using TKeys = THalfWeekKeys;
  const Integer n = FNumTeams;
  TDrawState draw(pairing, n);
  TPicker picker(FRandom, FDrawCounts, !FDrawPolicy.SkipsSettledDraws());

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
  return draw.Hosts;
}

} // namespace calvora
