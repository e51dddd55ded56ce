/*
 * Holds a small reader for Retrosheet schedule files, first proven on the real 2001 major league
 * schedule and then used to read back the default season's export. Each line splits into twelve
 * fields. CheckSchedule then checks per-team game numbering and weekdays, and counts home and away
 * games. The export test matches every line to the day table and checks its fixed columns.
 */
#include "output/exports/retrosheet_export.h"

#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "output/exports/season_games.h"
#include "support/export_fixture.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::DefaultSeason;
using testing::ParseDate;
using testing::ReadBytes;
using testing::TTempFolder;

// One line of a Retrosheet schedule file.
struct TRetrosheetGame {
  // The fields are held in file order; the two game counts are the only ones stored as numbers.
  std::string Date, GameNumber, Weekday, Visitor, VisitorLeague;
  int VisitorGame = 0;
  std::string Home, HomeLeague;
  int HomeGame = 0;
  std::string DayNight, Postponed, MakeUp;
};

// Reads a schedule file as Retrosheet writes it: CR LF lines of twelve fields, the text
// fields in double quotes and the two game numbers bare.
std::vector<TRetrosheetGame> ReadRetrosheet(const std::string& text) {
  std::vector<TRetrosheetGame> games;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "the last line lacks its CR LF";
    const std::string line = text.substr(at, end - at);
    // Without a CR LF, the rest of the text is taken as the last line and the loop ends.
    at = end == std::string::npos ? text.size() : end + 2;

    std::vector<std::string> fields;
    std::vector<bool> quoted;
    // The bound is <= so that a line ending in a comma still gives its empty last field; an empty
    // line gives one empty field and fails the count below.
    for (std::size_t i = 0; i <= line.size();) {
      const bool inQuotes = i < line.size() && line[i] == '"';
      const std::size_t close = inQuotes ? line.find('"', i + 1) : i;
      // The comma is searched for from the closing quote, so a comma inside quotes does not split
      // the field.
      const std::size_t comma = line.find(',', close);
      const std::size_t stop = comma == std::string::npos ? line.size() : comma;
      fields.push_back(inQuotes ? line.substr(i + 1, close - i - 1) : line.substr(i, stop - i));
      quoted.push_back(inQuotes);
      // A quoted field must end at a comma or at the end of the line.
      EXPECT_TRUE(!inQuotes || close + 1 == stop) << "text after a closing quote: " << line;
      i = stop + 1;
    }
    EXPECT_EQ(fields.size(), 12u) << line;
    // A line with the wrong number of fields is reported and skipped rather than indexed out of
    // range.
    if (fields.size() != 12) {
      continue;
    }
    for (std::size_t i = 0; i < 12; ++i) {
      // Indexes 5 and 8 hold the visitor's and the home team's game numbers, the only bare fields.
      const bool number = i == 5 || i == 8;
      EXPECT_EQ(quoted[i], !number) << "field " << i + 1 << " of " << line;
    }
    games.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], std::stoi(fields[5]),
                     fields[6], fields[7], std::stoi(fields[8]), fields[9], fields[10],
                     fields[11]});
  }
  return games;
}

// Checks what holds for every schedule file: each team's games numbered 1, 2, ... in
// date order, the weekday of each date; returns each team's home and away games.
std::map<std::string, std::pair<int, int>>
CheckSchedule(const std::vector<TRetrosheetGame>& games) {
  std::map<std::string, std::pair<int, int>> homeAway;
  std::map<std::string, int> lastNumber;
  for (const TRetrosheetGame& game : games) {
    EXPECT_EQ(game.Weekday, WeekdayName(ParseDate(game.Date))) << game.Date;
    // The counters start at 0, so each team's games must read 1, 2, 3 and so on in file order.
    EXPECT_EQ(game.VisitorGame, ++lastNumber[game.Visitor]) << game.Date << ' ' << game.Visitor;
    EXPECT_EQ(game.HomeGame, ++lastNumber[game.Home]) << game.Date << ' ' << game.Home;
    // The first count is home games, the second away games.
    ++homeAway[game.Home].first;
    ++homeAway[game.Visitor].second;
  }
  return homeAway;
}

// The reader that reads our export back first reads a real schedule as Retrosheet wrote it
// (tests/data/2001SKED.NOTICE.md tells where it comes from).
TEST(RetrosheetReaderTest, ReadsThe2001MajorLeagueSchedule) {
  // CALVORA_TEST_DATA gives the folder holding the test data files.
  const std::filesystem::path path = std::filesystem::path(CALVORA_TEST_DATA) / "2001SKED.TXT";
  const auto games = ReadRetrosheet(ReadBytes(path));
  ASSERT_EQ(games.size(), 2430u);
  const auto homeAway = CheckSchedule(games);
  EXPECT_EQ(homeAway.size(), 30u);
  for (const auto& [team, counts] : homeAway) {
    // With 81 home and 81 away games for each of the 30 teams, the schedule holds 2430 games.
    EXPECT_EQ(counts, std::make_pair(81, 81)) << team;
  }
  EXPECT_EQ(games.front().Date, "20010401");
  EXPECT_EQ(games.front().Visitor, "TEX");
  EXPECT_EQ(games.front().Home, "TOR");
  EXPECT_EQ(games.front().DayNight, "D");
}

TEST(RetrosheetExportTest, TheDefaultSeasonReadsBackAsItsDayTable) {
  const TSeason& season = DefaultSeason();
  TTempFolder folder;
  ASSERT_TRUE(WriteSeasonRetrosheet(season, folder / "2001SKED.TXT"));
  const auto games = ReadRetrosheet(ReadBytes(folder / "2001SKED.TXT"));

  std::map<std::string, Integer> numberOf;
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    numberOf[TeamCode(season, team)] = team;
  }
  EXPECT_EQ(numberOf.count("KC"), 1u) << "codes lose their trailing blanks";
  auto wanted = testing::GamesOfDayTable(season);
  for (const TRetrosheetGame& game : games) {
    const auto date = ParseDate(game.Date);
    const Integer visitor = numberOf.at(game.Visitor);
    const Integer home = numberOf.at(game.Home);
    EXPECT_TRUE(testing::TakeGame(wanted, date, visitor, home)) << game.Date << ' ' << game.Visitor;
    EXPECT_EQ(game.GameNumber, "0");
    EXPECT_EQ(game.VisitorLeague, LeagueCode(season, visitor));
    EXPECT_EQ(game.HomeLeague, LeagueCode(season, home));
    // Weekend games are expected as day games, all others as night games.
    const bool weekend = game.Weekday == "Sat" || game.Weekday == "Sun";
    EXPECT_EQ(game.DayNight, weekend ? "D" : "N") << game.Date;
    EXPECT_EQ(game.Postponed, "");
    EXPECT_EQ(game.MakeUp, "");
  }
  for (const auto& [game, left] : wanted) {
    EXPECT_EQ(left, 0) << "a game of the day table is missing";
  }
  for (const auto& [team, counts] : CheckSchedule(games)) {
    EXPECT_EQ(counts, std::make_pair(81, 81)) << team;
  }
}

} // namespace
} // namespace calvora
