/*
 * Checks ParseMatchupTable, which reads a comma-separated table of team, opponent, games and
 * optional home_games into rows that keep their source line numbers, and refuses malformed text
 * with a FormatError message naming the line. ReadMatchupTable turns a file that cannot be opened
 * into a FileError naming that file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "output/matchups/matchup_table_file.h"

namespace calvora {
namespace {

TEST(MatchupTableFile, ReadsRowsWithTheirLines) {
  // A byte-order mark, CR LF line ends, a blank line, quotes, blanks around fields and a row
  // without home games.
  const TMatchupTableFile file =
      ParseMatchupTable("\xEF\xBB\xBFteam, opponent ,games,home_games\r\n"
                        "BOS,NYA,19,10\r\n"
                        "\r\n"
                        "\"KC \", \"A,B\" , 6 ,\r\n");
  ASSERT_TRUE(file.Ok()) << file.Message;
  ASSERT_EQ(file.Rows.size(), 2u);
  EXPECT_EQ(file.Rows[0].FLine, 2);
  EXPECT_EQ(file.Rows[0].FTeam, "BOS");
  EXPECT_EQ(file.Rows[0].FOpponent, "NYA");
  EXPECT_EQ(file.Rows[0].FGames, 19);
  EXPECT_EQ(file.Rows[0].FHomeGames, 10);
  EXPECT_EQ(file.Rows[1].FLine, 4);
  // Quotes keep the trailing blank, while the blanks around the unquoted fields are trimmed.
  EXPECT_EQ(file.Rows[1].FTeam, "KC ");
  // A comma inside quotes belongs to the field.
  EXPECT_EQ(file.Rows[1].FOpponent, "A,B");
  EXPECT_EQ(file.Rows[1].FGames, 6);
  // An empty home_games field leaves the value unset rather than 0.
  EXPECT_FALSE(file.Rows[1].FHomeGames);
}

// Every refusal is a FormatError; the message names the line and what was wrong with it.
TEST(MatchupTableFile, RefusalsNameTheLine) {
  const struct {
    const char* FText;
    const char* FMessage;
  } cases[] = {
      {"", "Line 1 of the matchup table: the header team,opponent,games is missing."},
      {"team,opponent\nA,B\n",
       "Line 1 of the matchup table: the header must be team,opponent,games or "
       "team,opponent,games,home_games."},
      {"team,opponent,games\nA,B\n",
       "Line 2 of the matchup table: a row needs 3 fields, this one has 2."},
      {"team,opponent,games\nA,B,12\nA,C,x\n",
       "Line 3 of the matchup table: games \"x\" is not a whole number of 0 or more."},
      {"team,opponent,games,home_games\nA,B,12,-1\n",
       "Line 2 of the matchup table: home_games \"-1\" is not a whole number of 0 or more."},
      {"team,opponent,games\n\"A,B,12\n", "Line 2 of the matchup table: a quote is not closed."},
  };
  for (const auto& c : cases) {
    const TMatchupTableFile file = ParseMatchupTable(c.FText);
    EXPECT_EQ(file.Status, TMatchupTableFile::TStatus::FormatError) << c.FText;
    EXPECT_EQ(file.Message, c.FMessage);
  }
}

TEST(MatchupTableFile, MissingFileIsAFileError) {
  const TMatchupTableFile file =
      ReadMatchupTable(std::filesystem::temp_directory_path() / "calvora-no-such-table.csv");
  EXPECT_EQ(file.Status, TMatchupTableFile::TStatus::FileError);
  EXPECT_NE(file.Message.find("calvora-no-such-table.csv"), std::string::npos);
}

} // namespace
} // namespace calvora
