/*
 * Writes the default season to a CSV file and reads it back row by row. Each row is matched
 * against the season's day table, and each column is checked against the season's own data:
 * weekday, leagues, divisions, per-team game counts, series numbering and the interleague flag.
 * Every game of the table must appear exactly once, and each team must end with 162 games.
 */
#include "output/exports/csv_export.h"

#include <gtest/gtest.h>

#include "output/exports/season_games.h"
#include "support/csv_reader.h"
#include "support/export_fixture.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::DefaultSeason;
using testing::ParseDate;
using testing::ReadBytes;
using testing::ReadCsv;
using testing::TTempFolder;

TEST(CsvExportTest, EveryGameOfTheDefaultSeasonReadsBack) {
  const TSeason& season = DefaultSeason();
  TTempFolder folder;
  ASSERT_TRUE(WriteSeasonCsv(season, folder / "season.csv"));
  const auto records = ReadCsv(ReadBytes(folder / "season.csv"));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], (std::vector<std::string>{"date", "day", "visitor", "visitor_league",
                                                  "visitor_division", "home", "home_league",
                                                  "home_division", "visitor_game", "home_game",
                                                  "series_game", "series_length", "interleague"}));

  std::map<std::string, Integer> numberOf;
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    numberOf[TeamCode(season, team)] = team;
  }
  // Holds each game the day table has; TakeGame uses one up per row, so a repeated or unknown game
  // fails and any leftover shows a missing game.
  auto wanted = testing::GamesOfDayTable(season);
  std::map<Integer, int> played;
  // Where each pair's current series stands, keyed by visitor and home.
  std::map<std::pair<Integer, Integer>, std::pair<int, int>> series;
  // Row 0 is the header.
  for (std::size_t i = 1; i < records.size(); ++i) {
    const auto& row = records[i];
    ASSERT_EQ(row.size(), 13u) << "row " << i;
    const Integer visitor = numberOf.at(row[2]);
    const Integer home = numberOf.at(row[5]);
    const auto date = ParseDate(row[0]);
    EXPECT_TRUE(testing::TakeGame(wanted, date, visitor, home))
        << "row " << i << " is no game or a repeat";
    EXPECT_EQ(row[1], WeekdayName(date));
    EXPECT_EQ(row[3], LeagueCode(season, visitor));
    EXPECT_EQ(row[4], DivisionName(season, visitor));
    EXPECT_EQ(row[6], LeagueCode(season, home));
    EXPECT_EQ(row[7], DivisionName(season, home));
    // The per-team count runs in file order, so the fourth row that names a team must carry 4 in
    // that team's column.
    EXPECT_EQ(row[8], std::to_string(++played[visitor])) << "row " << i;
    EXPECT_EQ(row[9], std::to_string(++played[home])) << "row " << i;
    const int seriesGame = std::stoi(row[10]);
    const int seriesLength = std::stoi(row[11]);
    // A pair not seen before starts at {0, 0}, so its first series passes the check below.
    auto& [lastGame, lastLength] = series[{visitor, home}];
    if (seriesGame > 1) {
      EXPECT_EQ(seriesGame, lastGame + 1) << "row " << i;
      EXPECT_EQ(seriesLength, lastLength) << "row " << i;
    } else {
      // A new series may begin only once the last one reached its length, for example game 3 of 3
      // and then game 1.
      EXPECT_EQ(lastGame, lastLength) << "the pair's previous series ended early, row " << i;
    }
    EXPECT_LE(seriesGame, seriesLength) << "row " << i;
    lastGame = seriesGame;
    lastLength = seriesLength;
    EXPECT_EQ(row[12], season.SameLeague(visitor, home) ? "false" : "true");
  }
  for (const auto& [game, left] : wanted) {
    EXPECT_EQ(left, 0) << "a game of the day table is missing";
  }
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    EXPECT_EQ(played[team], 162) << season.Name(team);
  }
}

} // namespace
} // namespace calvora
