#pragma once

#include <string>

#include "output/report/matchup_grid.h"

namespace calvora {

// The grid as text, one line per row: the headings column left-aligned, every other
// column right-aligned to its widest cell, columns one blank apart.
std::string FormatMatchupGrid(const TMatchupGrid& grid);

} // namespace calvora
