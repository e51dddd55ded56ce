/*
 * Gives both of the generator's scoring methods, spread and plan distance, a score of 0 whatever
 * they are given.
 */
#include "engine/generator.h"

namespace calvora {

TScore TGenerator::ScoreSpread(const TTeamMatrix&, const THalfWeekPairing&) const { return 0; }
TScore TGenerator::ScorePlanDistance(const TTeamMatrix&, const TTeamMatrix&,
                                     const THalfWeekPairing&) const {
  return 0;
}

} // namespace calvora
