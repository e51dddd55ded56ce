#include "output/matchup_grid.h"

#include <memory>

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(MatchupGridTest, HeadingsTotalsAndVisitsByColumnAndRow) {
  auto generator = std::make_unique<TGenerator>();
  generator->FNumTeams = 2;
  generator->FTeamAbbs[1] = "BOS";
  generator->FTeamAbbs[2] = "KC ";
  const auto visit = [&](Integer visitor, Integer host, Integer games) {
    generator->FVisits[visitor][host] += games;
    generator->FVisits[visitor][TotalIndex] += games;
    generator->FVisits[TotalIndex][host] += games;
  };
  visit(1, 2, 3); // BOS plays 3 games at KC
  visit(2, 1, 5);

  const TMatchupGrid grid = BuildMatchupGrid(*generator);
  EXPECT_EQ(grid[0][0], "");
  EXPECT_EQ(grid[1][0], "BOS");
  EXPECT_EQ(grid[0][2], "KC ");
  EXPECT_EQ(grid[3][0], ""); // beyond the teams in use
  EXPECT_EQ(grid[0][40], "");
  EXPECT_EQ(grid[41][0], "TOT");
  EXPECT_EQ(grid[0][41], "TOT");
  EXPECT_EQ(grid[1][2], "3"); // column: the visitor, row: the host
  EXPECT_EQ(grid[2][1], "5");
  EXPECT_EQ(grid[1][1], "0");
  EXPECT_EQ(grid[1][41], "3"); // away games of BOS
  EXPECT_EQ(grid[41][1], "5"); // home games of BOS
  EXPECT_EQ(grid[41][41], "0");
  EXPECT_EQ(grid[40][40], "0");
}

} // namespace
} // namespace calvora
