#pragma once

#include <array>
#include <string>

#include "engine/season/season.h"

namespace calvora {

// The 42 x 42 cells of the result grid, [column][row]: headings in row and column 0,
// "TOT" at index 41, games of team c visiting team r at (c, r).
using TMatchupGrid = std::array<std::array<std::string, 42>, 42>;

TMatchupGrid BuildMatchupGrid(const TSeason& season);

} // namespace calvora
