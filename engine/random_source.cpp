#include "engine/random_source.h"

#include <array>

namespace calvora {

namespace {

// Precomputed maps for up to 511 steps cover every skip a pick can make (at most 399
// draws); longer skips compose them.
constexpr std::uint32_t SkipTableSize = 512;

struct TSkipTable {
  std::array<TSkipStep, SkipTableSize> steps{};
  constexpr TSkipTable() {
    steps[0] = TSkipStep{1u, 0u};
    for (std::uint32_t k = 1; k < SkipTableSize; ++k) {
      const TSkipStep prev = steps[k - 1];
      steps[k] = TSkipStep{prev.a * TRandomSource::Multiplier,
                           prev.c * TRandomSource::Multiplier + TRandomSource::Increment};
    }
  }
};

constexpr TSkipTable SkipTable{};

} // namespace

TSkipStep SkipStepFor(std::uint32_t steps) {
  if (steps < SkipTableSize) {
    return SkipTable.steps[steps];
  }
  TSkipStep result{1u, 0u};
  while (steps > 0) {
    const std::uint32_t chunk = steps < SkipTableSize ? steps : SkipTableSize - 1;
    const TSkipStep step = SkipTable.steps[chunk];
    result = TSkipStep{step.a * result.a, step.a * result.c + step.c};
    steps -= chunk;
  }
  return result;
}

void TRandomSource::Skip(std::uint32_t steps) {
  const TSkipStep step = SkipStepFor(steps);
  FSeed = step.a * FSeed + step.c;
}

} // namespace calvora
