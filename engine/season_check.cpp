#include "engine/generator.h"

namespace calvora {

std::string TGenerator::CheckSeason() const { return "not built yet"; }

} // namespace calvora
