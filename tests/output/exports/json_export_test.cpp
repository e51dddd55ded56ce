/*
 * Writes the default season as JSON and checks the whole document. It covers the header, the
 * settings that made the season, the calendar, and all 30 teams in number order. It also checks
 * each day's games against the day table and the quality section against what ComputeSeasonQuality
 * gives.
 */
#include "output/exports/json_export.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/season/season_quality.h"
#include "output/exports/quality_json.h"
#include "output/exports/season_games.h"
#include "support/export_fixture.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using namespace std::chrono;
using nlohmann::json;
using testing::DefaultSeason;
using testing::ParseDate;
using testing::ReadBytes;
using testing::TTempFolder;

TEST(JsonExportTest, TheDefaultSeasonReadsBackWhole) {
  const TSeason& season = DefaultSeason();
  TTempFolder folder;
  ASSERT_TRUE(WriteSeasonJson(season, folder / "season.json"));
  const json document = json::parse(ReadBytes(folder / "season.json"));

  EXPECT_EQ(document["format"], "calvora-season");
  EXPECT_EQ(document["version"], 1);
  EXPECT_EQ(document["settings"], json::parse(R"({
      "games": 162, "seed": 5000, "balanced": true, "games_vs_division_team": 18,
      "interleague": false, "interleague_series": 0, "all_star_break": true,
      "stop_at_first": false, "start_date": "2001-04-01"})"));
  const json& calendar = document["calendar"];
  EXPECT_EQ(calendar["first_day"], "2001-04-02");
  EXPECT_EQ(calendar["weeks"], season.FNumWeeks);
  EXPECT_EQ(calendar["home_games"], 81);
  ASSERT_EQ(calendar["all_star_break"].size(), 3u);
  // The break spans three dates, and the first of them is day 1 of the all-star week.
  EXPECT_EQ(calendar["all_star_break"][0], IsoDate(season.Date(season.FAllStarWeek, 1)));

  const json& teams = document["teams"];
  ASSERT_EQ(teams.size(), 30u);
  // Team 9's name keeps its trailing blank, while its code drops it.
  EXPECT_EQ(teams[8], json::parse(R"({"number": 9, "name": "KC ", "code": "KC",
                                      "league": "AL", "division": "Central"})"));
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    const json& entry = teams[static_cast<std::size_t>(team - 1)];
    EXPECT_EQ(entry["number"], team);
    EXPECT_EQ(entry["name"], season.Name(team));
    EXPECT_EQ(entry["league"], LeagueCode(season, team));
    EXPECT_EQ(entry["division"], DivisionName(season, team));
  }

  auto wanted = testing::GamesOfDayTable(season);
  // A default sys_days is the clock's epoch, which lies before any season date; the strict
  // comparison also rejects a day listed twice.
  sys_days previous{};
  for (const json& day : document["days"]) {
    const sys_days date = ParseDate(day["date"]);
    EXPECT_LT(previous, date) << "days in order, each once";
    previous = date;
    EXPECT_FALSE(day["games"].empty()) << day["date"];
    for (const json& game : day["games"]) {
      EXPECT_TRUE(testing::TakeGame(wanted, date, game["visitor"].get<Integer>(),
                                    game["home"].get<Integer>()))
          << game;
    }
  }
  for (const auto& [game, left] : wanted) {
    EXPECT_EQ(left, 0) << "a game of the day table is missing";
  }
  // Each game is counted once though it involves two teams, so 30 teams of 162 games give 30 * 162
  // / 2 = 2430.
  EXPECT_EQ(document["quality"]["games"], 2430);
  // QualityJson's result is dumped and parsed again, so both sides compare as parsed JSON values.
  EXPECT_EQ(document["quality"],
            json::parse(QualityJson(season, ComputeSeasonQuality(season)).dump()));
}

} // namespace
} // namespace calvora
