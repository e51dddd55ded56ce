/*
 * Turns any count of source advances into one affine map on the seed, so Skip lands where that
 * many Advance calls would.
 */
#include "engine/season/random_source.h"

namespace calvora {

TSkipStep SkipStepFor(std::uint32_t steps) {
  if (steps < TSkipTable::Size) {
    return SkipTable.Steps[steps];
  }
  TSkipStep result{1u, 0u};
  while (steps > 0) {
    // A skip of 1000 steps becomes a 511-step map composed with a 489-step map.
    const std::uint32_t chunk = steps < TSkipTable::Size ? steps : TSkipTable::Size - 1;
    const TSkipStep step = SkipTable.Steps[chunk];
    result = TSkipStep{step.FMultiplier * result.FMultiplier,
                       step.FMultiplier * result.FIncrement + step.FIncrement};
    steps -= chunk;
  }
  return result;
}

void TRandomSource::Skip(std::uint32_t steps) {
  const TSkipStep step = SkipStepFor(steps);
  FSeed = step.FMultiplier * FSeed + step.FIncrement;
}

} // namespace calvora
