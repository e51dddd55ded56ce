#include "engine/weekly_search/generator.h"

#include <bit>
#include <cstdint>

namespace calvora {

namespace {

// Adds each candidate series of the pairing, 3 games of the visitor at its host, to a copy.
TTeamMatrix ProjectPairing(const TTeamMatrix& visits, const THalfWeekPairing& pairing,
                           Integer numTeams) {
  TTeamMatrix projected = visits;
  for (Integer i = 1; i <= numTeams; ++i) {
    if (pairing[i] > 0) {
      projected[pairing[i]][i] += 3;
    }
  }
  return projected;
}

// The square of a difference as 32-bit arithmetic gives it, wrapping rather than widening.
TScore SquareIn32Bits(Integer difference) {
  const auto bits = static_cast<std::uint32_t>(difference);
  return static_cast<Integer>(bits * bits);
}

// numerator / denominator (denominator > 0) to the nearest whole number, halves to even.
TScore DivideRoundingHalfToEven(TScore numerator, TScore denominator) {
  TScore quotient = numerator / denominator;
  TScore remainder = numerator % denominator;
  if (remainder < 0) { // make the quotient the floor
    quotient -= 1;
    remainder += denominator;
  }
  if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0)) {
    quotient += 1;
  }
  return quotient;
}

} // namespace

TScore TGenerator::ScoreSpread(const TTeamMatrix& visits, const THalfWeekPairing& pairing) const {
  const TTeamMatrix p = ProjectPairing(visits, pairing, FNumTeams);
  const Integer n = FNumTeams;
  Integer total = 0;
  for (Integer i = 1; i <= n; ++i) {
    for (Integer j = 1; j <= n; ++j) {
      total += p[i][j];
    }
  }
  const TScore mean = DivideRoundingHalfToEven(total, TScore{n} * n);
  TScore score = 0;
  for (Integer i = 1; i <= n; ++i) {
    for (Integer j = 1; j <= n; ++j) {
      const TScore difference = p[i][j] - mean;
      score += difference * difference;
    }
  }
  return score;
}

TScore TGenerator::ScorePlanDistance(const TTeamMatrix& visits, const TTeamMatrix& target,
                                     const THalfWeekPairing& pairing) const {
  const TTeamMatrix p = ProjectPairing(visits, pairing, FNumTeams);
  TScore score = 0;
  for (Integer i = 1; i <= FNumTeams; ++i) {
    for (Integer j = 1; j <= FNumTeams; ++j) {
      score += SquareIn32Bits(p[i][j] - target[i][j]);
    }
  }
  return score;
}

// The half-week scores by sums: score = sum of squares - 2 * mean * total + cells * mean^2
// for the spread, and a sum of squared differences for the plan distance, so a candidate
// pairing only changes the terms of its own cells. Equal to the full scores, bit for bit.
TGenerator::TScoreBase TGenerator::PrepareHalfWeekScore() const {
  TScoreBase base;
  const Integer n = FNumTeams;
  for (Integer i = 1; i <= n; ++i) {
    for (Integer j = 1; j <= n; ++j) {
      const Integer cell = FVisits[i][j];
      base.Total += cell;
      base.SumOfSquares +=
          FBalanced ? TScore{cell} * cell : SquareIn32Bits(cell - FPlanGames[i][j]);
    }
  }
  return base;
}

TTeamSet TGenerator::HostsOf(const THalfWeekPairing& pairing) const {
  TTeamSet hosts = 0;
  for (Integer team = 1; team <= FNumTeams; ++team) {
    if (pairing[team] >= 1 && pairing[team] <= FNumTeams) {
      hosts |= TeamBit(team);
    }
  }
  return hosts;
}

TGenerator::TScoreBase TGenerator::AddToScoreBase(const TScoreBase& base,
                                                  const THalfWeekPairing& pairing,
                                                  TTeamSet hosts) const {
  TScoreBase sums = base;
  for (; hosts != 0; hosts &= hosts - 1) {
    const Integer host = std::countr_zero(hosts);
    const Integer visitor = pairing[host];
    const Integer cell = FVisits[visitor][host];
    const Integer target = FPlanGames[visitor][host];
    sums.Total += 3;
    sums.SumOfSquares += FBalanced
                             ? 6 * TScore{cell} + 9
                             : SquareIn32Bits(cell + 3 - target) - SquareIn32Bits(cell - target);
  }
  return sums;
}

TScore TGenerator::ScoreHalfWeek(const TScoreBase& base, const THalfWeekPairing& pairing,
                                 TTeamSet hosts) const {
  const TScoreBase sums = AddToScoreBase(base, pairing, hosts);
  if (!FBalanced) {
    return sums.SumOfSquares;
  }
  const TScore cells = TScore{FNumTeams} * FNumTeams;
  const TScore mean = DivideRoundingHalfToEven(sums.Total, cells);
  return sums.SumOfSquares - 2 * mean * sums.Total + cells * mean * mean;
}

} // namespace calvora
