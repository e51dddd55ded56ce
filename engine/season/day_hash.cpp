#include "engine/season/day_hash.h"

namespace calvora {

std::uint64_t HashDayTable(const TDayTable& dayTable, std::uint64_t hash) {
  constexpr std::uint64_t Prime = 1099511628211ull;
  for (const auto& team : dayTable) {
    for (const auto& week : team) {
      for (const Integer cell : week) {
        // Little-endian bytes of each cell, whatever the machine.
        auto bits = static_cast<std::uint32_t>(cell);
        for (int byte = 0; byte < 4; ++byte, bits >>= 8) {
          hash = (hash ^ (bits & 0xffu)) * Prime;
        }
      }
    }
  }
  return hash;
}

} // namespace calvora
