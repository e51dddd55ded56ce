#include "engine/generator.h"

namespace calvora {

std::string SearchOutcomeMessage(TSearchOutcome) { return {}; }
TSearchOutcome TGenerator::RunSearch(TProgress& progress, bool, bool) {
  progress.Close();
  return TSearchOutcome::NoSolution;
}

} // namespace calvora
