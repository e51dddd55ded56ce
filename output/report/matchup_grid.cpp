#include "output/report/matchup_grid.h"

namespace calvora {

TMatchupGrid BuildMatchupGrid(const TSeason& season) {
  TMatchupGrid grid;
  for (Integer i = 1; i <= season.NumTeams(); ++i) {
    grid[0][i] = season.Name(i);
    grid[i][0] = season.Name(i);
  }
  grid[0][TotalIndex] = "TOT";
  grid[TotalIndex][0] = "TOT";
  // Rows are home teams, columns visitors: the cell (c, r) counts c's visits to r.
  for (Integer row = 1; row <= TotalIndex; ++row) {
    for (Integer column = 1; column <= TotalIndex; ++column) {
      grid[column][row] = std::to_string(season.FVisits[column][row]);
    }
  }
  return grid;
}

} // namespace calvora
