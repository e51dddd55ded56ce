#pragma once

#include <cstdint>

#include "engine/season/tables.h"

namespace calvora {

// FNV-1a 64 over the day table, the determinism signature of a season. The weeks past the
// weekly search's MaxWeeks count only in a season that plays in them.
std::uint64_t HashDayTable(const TDayTable& dayTable, std::uint64_t hash = 14695981039346656037ull);

} // namespace calvora
