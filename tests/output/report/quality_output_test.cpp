/*
 * Checks the season-quality outputs on one hand-built four-team season: the document from
 * QualityJson, the file written by WriteQualityJson and its refusal, and the text from
 * FormatQualityTable, all fed by ComputeSeasonQuality. Every expected number follows from the six
 * games of SmallSeason.
 */
#include <gtest/gtest.h>

#include "output/exports/quality_json.h"
#include "output/report/quality_table.h"
#include "support/system_reasons.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using namespace std::chrono;

// Three teams of the first league and one of the second: 1 hosts 2 for three days, then
// 2 hosts 1 over the weekend, and 4 visits 3 on Monday of week 2.
TSeason SmallSeason() {
  TSeason season;
  for (const char* name : {"BOS", "KC ", "NYA", "ATL"}) {
    // The first three teams get league 1 and ATL league 2.
    season.FTeams.push_back({name, season.FTeams.size() < 3 ? 1 : 2, ALE});
  }
  season.FNumAL = 3;
  season.FNumWeeks = 2;
  season.FSeasonStart = sys_days{year{2001} / April / 2};
  // Same encoding as the day table elsewhere: the host's cell holds the visitor, and the visitor's
  // cell holds the negated host.
  const auto game = [&](Integer visitor, Integer host, Integer week, Integer day) {
    season.FDayTable[host][week][day] = visitor;
    season.FDayTable[visitor][week][day] = -host;
  };
  for (Integer day = 1; day <= 3; ++day) {
    game(2, 1, 1, day);
  }
  game(1, 2, 1, 6);
  game(1, 2, 1, 7);
  // NYA at ATL is the only interleague game and the one-game series, beside the three-game and
  // two-game BOS-KC series.
  game(3, 4, 2, 1);
  return season;
}

TEST(QualityJson, HoldsTheTotalsTheSummariesAndEveryTeam) {
  const TSeason season = SmallSeason();
  const nlohmann::ordered_json json = QualityJson(season, ComputeSeasonQuality(season));
  // Even counts take the mean of the middle two: home games 3, 2, 0, 1 sort to 0, 1, 2, 3 for a
  // median of 1.5, and games_per_pair over BOS-KC's 5 and NYA-ATL's 1 gives 3. BOS's 2 off days
  // are the Thursday and Friday between its series, and single-game NYA has none. Of the three
  // league-1 pairs only BOS-KC meets, leaving 2.
  const auto expected = nlohmann::ordered_json::parse(R"({
    "teams": 4, "games": 6, "season_days": 8, "teams_over_20_game_days": 0,
    "same_league_pairs_never_meeting": 2,
    "series_mix": {"1": 1, "2": 1, "3": 1, "4": 0, "5+": 0},
    "figures": {
      "games": {"min": 1, "median": 3, "max": 5},
      "home": {"min": 0, "median": 1.5, "max": 3},
      "away": {"min": 0, "median": 1.5, "max": 3},
      "off_days": {"min": 0, "median": 1, "max": 2},
      "longest_game_day_run": {"min": 1, "median": 2, "max": 3},
      "longest_break": {"min": 0, "median": 1, "max": 2},
      "home_stand_games": {"min": 0, "median": 1.5, "max": 3},
      "road_trip_games": {"min": 0, "median": 1.5, "max": 3},
      "semi_repeaters": {"min": 0, "median": 0.5, "max": 1},
      "weekend_home_games": {"min": 0, "median": 0, "max": 2},
      "interleague_games": {"min": 0, "median": 0.5, "max": 1},
      "games_per_pair": {"min": 1, "median": 3, "max": 5},
      "pair_home_imbalance": {"min": 1, "median": 1, "max": 1}
    },
    "per_team": [
      {"team": "BOS", "games": 5, "home": 3, "away": 2, "off_days": 2,
       "longest_game_day_run": 3, "longest_break": 2, "home_stand_games": 3,
       "road_trip_games": 2, "semi_repeaters": 1, "weekend_home_games": 0,
       "interleague_games": 0},
      {"team": "KC ", "games": 5, "home": 2, "away": 3, "off_days": 2,
       "longest_game_day_run": 3, "longest_break": 2, "home_stand_games": 2,
       "road_trip_games": 3, "semi_repeaters": 1, "weekend_home_games": 2,
       "interleague_games": 0},
      {"team": "NYA", "games": 1, "home": 0, "away": 1, "off_days": 0,
       "longest_game_day_run": 1, "longest_break": 0, "home_stand_games": 0,
       "road_trip_games": 1, "semi_repeaters": 0, "weekend_home_games": 0,
       "interleague_games": 1},
      {"team": "ATL", "games": 1, "home": 1, "away": 0, "off_days": 0,
       "longest_game_day_run": 1, "longest_break": 0, "home_stand_games": 1,
       "road_trip_games": 0, "semi_repeaters": 0, "weekend_home_games": 0,
       "interleague_games": 1}
    ]})");
  EXPECT_EQ(json, expected) << json.dump(1);
  // A whole median is written as an integer, the others with their half.
  EXPECT_TRUE(json["figures"]["games"]["median"].is_number_integer());
  EXPECT_TRUE(json["figures"]["home"]["median"].is_number_float());
}

TEST(QualityJson, IsWrittenWholeOrNotAtAll) {
  const TSeason season = SmallSeason();
  const TSeasonQuality quality = ComputeSeasonQuality(season);
  testing::TTempFolder folder;
  const auto file = folder / "quality.json";
  ASSERT_TRUE(WriteQualityJson(season, quality, file));
  const std::string text = testing::ReadBytes(file);
  EXPECT_EQ(nlohmann::ordered_json::parse(text), QualityJson(season, quality));
  // The file ends with a newline after the closing brace.
  EXPECT_TRUE(text.ends_with("}\n"));

  // A missing parent folder is refused with the system's missing-folder reason.
  const auto missing = folder / "no" / "quality.json";
  const TFileResult refused = WriteQualityJson(season, quality, missing);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.Message,
            "Cannot write \"" + missing.string() + "\": " + testing::MissingFolderReason());
}

TEST(QualityTable, ARowPerTeamThenTheSummary) {
  const TSeason season = SmallSeason();
  const std::string table = FormatQualityTable(season, ComputeSeasonQuality(season));
  // Team names take four columns and each figure six, right-aligned.
  EXPECT_TRUE(table.starts_with("Team Games  Home  Away   Off   Run Break Stand  Trip  Semi WkndH "
                                "Inter\n"
                                "BOS      5     3     2     2     3     2     3     2     1     0 "
                                "    0\n"
                                "KC       5     2     3     2     3     2     2     3     1     2 "
                                "    0\n"))
      << table;
  // Summary rows give the figure's name and label, then min, median and max, with the median
  // keeping its half.
  EXPECT_NE(table.find("\nhome                    Home     0     1.5     3\n"), std::string::npos)
      << table;
  EXPECT_NE(table.find("\ngames_per_pair                   1       3     5\n"), std::string::npos)
      << table;
  // The closing lines carry the same totals as the top-level JSON fields.
  EXPECT_TRUE(table.ends_with("Teams 4, games 6, season days 8\n"
                              "Teams over 20 game days in a row: 0\n"
                              "Same-league pairs never meeting: 2\n"
                              "Series of 1/2/3/4/5+ games: 1 1 1 0 0\n"))
      << table;
}

} // namespace
} // namespace calvora
