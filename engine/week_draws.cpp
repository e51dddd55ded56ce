#include "engine/generator.h"

namespace calvora {

void TGenerator::DrawLeaguePairs(Integer, Integer, THalfWeekPairing& pairing) { pairing.fill(0); }
void TGenerator::DrawInterleaguePairs(Integer, Integer, THalfWeekPairing& pairing) {
  pairing.fill(0);
}

} // namespace calvora
