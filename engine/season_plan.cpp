#include "engine/generator.h"

namespace calvora {

void TGenerator::PlanWeeks() {}

} // namespace calvora
