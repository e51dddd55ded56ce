#include "output/matchup_grid.h"

namespace calvora {

TMatchupGrid BuildMatchupGrid(const TGenerator& generator) {
  TMatchupGrid grid;
  for (Integer i = 1; i <= MaxTeams; ++i) {
    grid[0][i] = generator.FTeamAbbs[i];
    grid[i][0] = generator.FTeamAbbs[i];
  }
  grid[0][TotalIndex] = "TOT";
  grid[TotalIndex][0] = "TOT";
  // Rows are home teams, columns visitors: the cell (c, r) counts c's visits to r.
  for (Integer row = 1; row <= TotalIndex; ++row) {
    for (Integer column = 1; column <= TotalIndex; ++column) {
      grid[column][row] = std::to_string(generator.FVisits[column][row]);
    }
  }
  return grid;
}

} // namespace calvora
