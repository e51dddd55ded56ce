/*
 * Gives TGenerator's half-week and series placement methods bodies that change nothing.
 */
#include "engine/generator.h"

namespace calvora {

void TGenerator::PlaceHalfWeek(Integer, Integer, THalfWeekPairing) {}
void TGenerator::PlaceSeries(Integer, Integer, Integer, Integer, Integer) {}

} // namespace calvora
