/*
 * Lays out the grid in two passes. The first finds each column's widest cell, counted by
 * CountCharacters, so wide names pad correctly. The second writes each row, left-aligning column 0
 * and right-aligning the rest.
 */
#include "cli/grid_text.h"

#include <algorithm>

#include "output/text/text_columns.h"

namespace calvora {

std::string FormatMatchupGrid(const TMatchupGrid& grid) {
  const std::size_t size = grid.size();
  // The grid is indexed [column][row], and the outer size serves for both, so it is read as
  // square.
  std::array<std::size_t, std::tuple_size_v<TMatchupGrid>> widths{};
  for (std::size_t column = 0; column < size; ++column) {
    for (std::size_t row = 0; row < size; ++row) {
      widths[column] = std::max(widths[column], CountCharacters(grid[column][row]));
    }
  }

  std::string text;
  for (std::size_t row = 0; row < size; ++row) {
    for (std::size_t column = 0; column < size; ++column) {
      const std::string& cell = grid[column][row];
      const std::string padding(widths[column] - CountCharacters(cell), ' ');
      if (column > 0) {
        text += ' ';
      }
      text += column == 0 ? cell + padding : padding + cell;
    }
    text += '\n';
  }
  return text;
}

} // namespace calvora
