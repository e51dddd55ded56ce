/*
 * Defines the generator's matchup-plan builder as a no-op and its three least-team finders as
 * returning 0 for any arguments.
 */
#include "engine/generator.h"

namespace calvora {

void TGenerator::BuildMatchupPlan() {}
Integer TGenerator::FindLeastHomeTeam(bool, Integer) const { return 0; }
Integer TGenerator::FindLeastAwayTeam(bool, Integer) const { return 0; }
Integer TGenerator::FindLeastVisitor(bool, Integer) const { return 0; }

} // namespace calvora
