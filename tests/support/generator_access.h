#pragma once

#include "engine/weekly_search/generator.h"

namespace calvora {

// The tests' one way into a generator's working state, to set a scene up by hand and to look
// at the tables a step left.
struct TGeneratorTestAccess {
  static TSearchState& State(TGenerator& generator) { return generator; }
  static const TSearchState& State(const TGenerator& generator) { return generator; }
};

inline TSearchState& State(TGenerator& generator) { return TGeneratorTestAccess::State(generator); }
inline const TSearchState& State(const TGenerator& generator) {
  return TGeneratorTestAccess::State(generator);
}

} // namespace calvora
