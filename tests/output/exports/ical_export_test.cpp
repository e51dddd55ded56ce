#include "output/exports/ical_export.h"

#include <set>

#include <gtest/gtest.h>

#include "output/exports/season_games.h"
#include "support/export_fixture.h"
#include "support/ical_reader.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using namespace std::chrono;
using testing::DefaultSeason;
using testing::FileNames;
using testing::ReadBytes;
using testing::ReadCalendar;
using testing::TCalendarEvent;
using testing::TTempFolder;
using testing::WriteBytes;

constexpr sys_seconds Stamp = sys_days{2026y / December / 17} + 4h;

TEST(ICalExportTest, EachTeamAndTheLeagueReadBackAsAllDayGames) {
  const TSeason& season = DefaultSeason();
  TTempFolder folder;
  ASSERT_TRUE(WriteSeasonCalendars(season, folder.Path(), Stamp));
  std::vector<std::string> expectedFiles = CalendarFileNames(season);
  expectedFiles.push_back("league.ics");
  std::sort(expectedFiles.begin(), expectedFiles.end());
  EXPECT_EQ(FileNames(folder.Path()), expectedFiles);

  std::map<std::string, Integer> numberOf;
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    numberOf[TeamCode(season, team)] = team;
  }
  const auto league = ReadCalendar(ReadBytes(folder / "league.ics"));
  auto wanted = testing::GamesOfDayTable(season);
  std::map<std::string, TCalendarEvent> byUid;
  for (const TCalendarEvent& event : league.Events) {
    const std::size_t at = event.Summary.find(" @ ");
    ASSERT_NE(at, std::string::npos) << event.Summary;
    const Integer visitor = numberOf.at(event.Summary.substr(0, at));
    const Integer home = numberOf.at(event.Summary.substr(at + 3));
    EXPECT_TRUE(testing::TakeGame(wanted, event.Start, visitor, home)) << event.Summary;
    EXPECT_TRUE(event.AllDay) << event.Summary;
    EXPECT_TRUE(event.Stamped);
    EXPECT_EQ(event.End, event.Start + days{1});
    EXPECT_TRUE(byUid.emplace(event.Uid, event).second) << "UID twice: " << event.Uid;
  }
  for (const auto& [game, left] : wanted) {
    EXPECT_EQ(left, 0) << "a game of the day table is missing";
  }

  const std::vector<std::string> names = CalendarFileNames(season);
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    const auto calendar =
        ReadCalendar(ReadBytes(folder / names[static_cast<std::size_t>(team - 1)]));
    EXPECT_EQ(calendar.Name, TeamCode(season, team) + " games");
    EXPECT_EQ(calendar.Events.size(), 162u) << season.Name(team);
    for (const TCalendarEvent& event : calendar.Events) {
      // The same game under the same UID as in the league's calendar.
      ASSERT_EQ(byUid.count(event.Uid), 1u) << event.Summary;
      EXPECT_EQ(byUid.at(event.Uid).Summary, event.Summary);
      EXPECT_EQ(byUid.at(event.Uid).Start, event.Start);
      EXPECT_NE(event.Summary.find(TeamCode(season, team)), std::string::npos);
    }
  }
}

// The UIDs of a season's games, game by game.
std::vector<std::string> Uids(const TSeason& season, sys_seconds stamp) {
  std::vector<std::string> uids;
  for (const TCalendarEvent& event :
       ReadCalendar(FormatSeasonCalendars(season, stamp).back().FText).Events) {
    uids.push_back(event.Uid);
  }
  return uids;
}

TEST(ICalExportTest, UidsFollowTheSettingsNotTheRun) {
  auto season = testing::MakeSeason({"BOS", "NYA"}, 2);
  testing::Book(*season, 2, 1, 1, 1);
  testing::Book(*season, 1, 2, 1, 2);
  const std::vector<std::string> first = Uids(*season, Stamp);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NE(first[0], first[1]);
  EXPECT_TRUE(first[0].ends_with("@schedule.calvora")) << first[0];
  EXPECT_EQ(Uids(*season, Stamp + 24h), first) << "a later run of the same settings";

  auto otherSeed = std::make_unique<TSeason>(*season);
  otherSeed->FRules.FSeed += 1;
  const std::vector<std::string> reseeded = Uids(*otherSeed, Stamp);
  EXPECT_NE(reseeded[0], first[0]);
  EXPECT_NE(reseeded[1], first[1]);
}

TEST(CalendarFileNamesTest, SafeAndDistinct) {
  const struct {
    std::vector<std::string> Names;
    std::vector<std::string> Files;
  } cases[] = {
      // Trailing blanks go; the default lists need nothing else.
      {{"KC ", "LA ", "BOS"}, {"KC.ics", "LA.ics", "BOS.ics"}},
      // Path separators, dots, blanks and quotes become '_'; letters beyond ASCII stay.
      {{"../x", "A B", "Q\"T", "Zürich"}, {"___x.ics", "A_B.ics", "Q_T.ics", "Zürich.ics"}},
      // A clash, with each other or with the league's file, letter case ignored.
      {{"A/B", "A?B", "a_b", "League"}, {"A_B.ics", "A_B-2.ics", "a_b-3.ics", "League-2.ics"}},
      // A name of blanks only.
      {{"  ", "X"}, {"team1.ics", "X.ics"}},
  };
  for (const auto& row : cases) {
    auto season = std::make_unique<TSeason>();
    for (const std::string& name : row.Names) {
      season->FTeams.push_back({name, 1, ALE});
    }
    EXPECT_EQ(CalendarFileNames(*season), row.Files) << row.Names.front();
  }
}

// A name of the longest legal length in four-byte characters still gives a file name that
// file systems take (255 bytes at most), cut at a character's start, the same in every run,
// and two such names that share their head stay apart.
TEST(CalendarFileNamesTest, LongNamesFitTheFileSystem) {
  std::string longName;
  for (int i = 0; i < 64; ++i) {
    longName += "\xF0\x9F\x98\x80"; // U+1F600, four bytes
  }
  auto season = std::make_unique<TSeason>();
  season->FTeams.push_back({longName, 1, ALE});
  season->FTeams.push_back({longName.substr(0, 252) + "x", 1, ALE});
  const std::vector<std::string> names = CalendarFileNames(*season);
  ASSERT_EQ(names.size(), 2u);
  for (const std::string& name : names) {
    EXPECT_LE(name.size(), 255u);
    EXPECT_TRUE(name.ends_with(".ics"));
    const std::size_t tilde = name.rfind('~');
    ASSERT_NE(tilde, std::string::npos) << name;
    EXPECT_EQ(tilde % 4, 0u) << "the cut splits a character";
  }
  EXPECT_NE(names[0], names[1]);
  EXPECT_EQ(CalendarFileNames(*season), names);

  TTempFolder folder;
  WriteBytes(folder / names[0], "calendar");
  EXPECT_EQ(ReadBytes(folder / names[0]), "calendar");
}

} // namespace
} // namespace calvora
