#include "cli/grid_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calvora {
namespace {

TEST(FormatMatchupGrid, HeadingsLeftAlignedCountsRightAligned) {
  TMatchupGrid grid{}; // [column][row]; blank cells beyond the teams
  grid[0] = {"", "BOS", "KC ", "NYAL"};
  grid[1] = {"BOS", "", "9", "10"};
  grid[2] = {"KC", "12", "", "6"};
  grid[3] = {"NYAL", "7", "", ""};
  const std::string text = FormatMatchupGrid(grid);
  // Every line holds all 42 columns: the four above, then 38 empty ones, a blank each.
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 42u);
  const std::string emptyColumns(38, ' ');
  EXPECT_EQ(lines[0], "     BOS KC NYAL" + emptyColumns);
  EXPECT_EQ(lines[1], "BOS      12    7" + emptyColumns);
  EXPECT_EQ(lines[2], "KC     9        " + emptyColumns);
  EXPECT_EQ(lines[3], "NYAL  10  6     " + emptyColumns);
  EXPECT_EQ(lines[41], std::string(16, ' ') + emptyColumns);
}

} // namespace
} // namespace calvora
