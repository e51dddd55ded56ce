#include "engine/season/day_hash.h"

#include <algorithm>

namespace calvora {

namespace {

constexpr std::uint64_t Prime = 1099511628211ull;

// Little-endian bytes of each cell of a week, whatever the machine.
std::uint64_t HashWeek(const std::array<Integer, 8>& week, std::uint64_t hash) {
  for (const Integer cell : week) {
    auto bits = static_cast<std::uint32_t>(cell);
    for (int byte = 0; byte < 4; ++byte, bits >>= 8)
      hash = (hash ^ (bits & 0xffu)) * Prime;
  }
  return hash;
}

bool IsEmptyWeek(const std::array<Integer, 8>& week) {
  return std::all_of(week.begin(), week.end(), [](Integer cell) { return cell == 0; });
}

} // namespace

// Weeks 0..MaxWeeks always count and the weeks past them only when a team plays in one, so
// that a season of the weekly search keeps the signature it had when the table ended there.
std::uint64_t HashDayTable(const TDayTable& dayTable, std::uint64_t hash) {
  for (const auto& team : dayTable) {
    const bool runsLong = !std::all_of(team.begin() + MaxWeeks + 1, team.end(), IsEmptyWeek);
    const auto end = runsLong ? team.end() : team.begin() + MaxWeeks + 1;
    for (auto week = team.begin(); week != end; ++week)
      hash = HashWeek(*week, hash);
  }
  return hash;
}

} // namespace calvora
