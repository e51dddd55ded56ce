#include "output/report/matchup_grid.h"

#include <memory>

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(MatchupGridTest, HeadingsTotalsAndVisitsByColumnAndRow) {
  auto season = std::make_unique<TSeason>();
  season->FTeams = {{"BOS"}, {"KC "}};
  const auto visit = [&](Integer visitor, Integer host, Integer games) {
    AddGames(season->FVisits, visitor, host, games);
  };
  visit(1, 2, 3); // BOS plays 3 games at KC
  visit(2, 1, 5);

  const TMatchupGrid grid = BuildMatchupGrid(*season);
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
