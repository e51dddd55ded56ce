#include "engine/generator.h"

namespace calvora {

bool TGenerator::PlaceLeftovers(TDayTable&, TTeamMatrix&) { return false; }
Integer TGenerator::FindExtraGameWeek(const TDayTable&, Integer, Integer) const { return 0; }
void TGenerator::BookGames(TDayTable&, TTeamMatrix&, Integer, Integer, Integer, Integer, Integer) {}

} // namespace calvora
