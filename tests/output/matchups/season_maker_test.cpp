/*
 * Checks MakeSeasonOf with ExactMatchups set: the matchup table's pair counts are scheduled as
 * given, the maker from SeasonMakerFor gives the same day table, and a table naming an unknown
 * team or a missing file comes back as a settings message. Each test writes its own table to a
 * temporary file named after the test and removed afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "command/season_maker.h"

namespace calvora {
namespace {

// Four teams, 40 games each, from a table file the test writes.
class SeasonMakerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A name of each test's own: the tests run side by side, each writing its table.
    FPath = std::filesystem::temp_directory_path() /
            ("calvora-matchups-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".csv");
    // Four teams in the first list and none in the other five.
    FSettings.Lists = {{{"A", "B", "C", "D"}, {}, {}, {}, {}, {}}};
    FSettings.NumGames = "40";
    FSettings.MatchupFile = FPath.string();
    FSettings.ExactMatchups = true;
  }
  void TearDown() override { std::filesystem::remove(FPath); }
  void Write(const std::string& text) { std::ofstream(FPath, std::ios::binary) << text; }

  std::filesystem::path FPath;
  TSettings FSettings;
  TGenerator FGenerator;
  TProgress FProgress;
};

TEST_F(SeasonMakerTest, ExactMatchupsTakeTheTable) {
  // Each team's pairs add up to NumGames: A has 20+10+10, B 20+10+10, C 10+10+20 and D 10+10+20,
  // 40 games each.
  Write("team,opponent,games\nA,B,20\nA,C,10\nA,D,10\nB,C,10\nB,D,10\nC,D,20\n");
  const TGenerateResult result = MakeSeasonOf(FGenerator, FSettings, FProgress);
  ASSERT_TRUE(result.Solved()) << result.Message;
  // Teams are numbered by list order, so 1 and 2 are A and B; games at either home add up to the
  // table's 20.
  EXPECT_EQ(result.Season->FVisits[1][2] + result.Season->FVisits[2][1], 20);
  EXPECT_EQ(result.Season->FVisits[1][3] + result.Season->FVisits[3][1], 10);
  // An empty string from CheckSeason means the season passed its checks.
  EXPECT_EQ(CheckSeason(*result.Season), "");

  // The seed search's maker reads the same table.
  TSettings seedSettings = FSettings;
  // Equal hashes show that the maker used by the seed search reads the same table and gives the
  // same day table.
  const TGenerateResult bySearch = SeasonMakerFor(FSettings)(seedSettings);
  ASSERT_TRUE(bySearch.Solved());
  EXPECT_EQ(HashDayTable(bySearch.Season->FDayTable), HashDayTable(result.Season->FDayTable));
}

TEST_F(SeasonMakerTest, ATableThatCannotBeUsedIsASettingsMessage) {
  Write("team,opponent,games\nA,B,20\nA,Z,20\n");
  const TGenerateResult result = MakeSeasonOf(FGenerator, FSettings, FProgress);
  EXPECT_FALSE(result.SettingsOk);
  EXPECT_EQ(result.Message, "Line 3 of the matchup table: unknown team \"Z\".");

  // With the file gone, the message has to name it.
  std::filesystem::remove(FPath);
  const TGenerateResult missing = MakeSeasonOf(FGenerator, FSettings, FProgress);
  EXPECT_FALSE(missing.SettingsOk);
  EXPECT_NE(missing.Message.find(FPath.filename().string()), std::string::npos);
}

} // namespace
} // namespace calvora
