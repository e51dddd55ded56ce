#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

#include "command/season_maker.h"
#include "engine/generate/generate_season.h"
#include "engine/weekly_search/generator.h"
#include "output/exports/csv_export.h"
#include "output/exports/json_export.h"
#include "output/exports/retrosheet_export.h"
#include "output/exports/season_games.h"
#include "output/season_readers/season_readers.h"
#include "support/export_fixture.h"

namespace calvora {
namespace {

const TSeason& LeagueRulesSeason() {
  static const std::unique_ptr<TSeason> season = [] {
    auto generator = std::make_unique<TGenerator>();
    TSettings settings;
    settings.LeagueRules = true;
    settings.Interleague = true;
    TProgress silent;
    TGenerateResult result = GenerateSeason(*generator, settings, silent);
    EXPECT_TRUE(result.Solved()) << result.Message;
    return std::make_unique<TSeason>(result.Season ? std::move(*result.Season) : TSeason{});
  }();
  return *season;
}

const TSeason& ExactMatchupsSeason() {
  static const std::unique_ptr<TSeason> season = [] {
    auto generator = std::make_unique<TGenerator>();
    TSettings settings;
    settings.ExactMatchups = true;
    TProgress silent;
    TGenerateResult result = MakeSeasonOf(*generator, settings, silent);
    EXPECT_TRUE(result.Solved()) << result.Message;
    return std::make_unique<TSeason>(result.Season ? std::move(*result.Season) : TSeason{});
  }();
  return *season;
}

// The teams' rows of the day table, with their week-0 tallies, are equal.
bool TeamRowsEqual(const TSeason& a, const TSeason& b) {
  return a.NumTeams() == b.NumTeams() &&
         std::equal(a.FDayTable.begin(), a.FDayTable.begin() + a.NumTeams() + 1,
                    b.FDayTable.begin());
}

// The lists of a season, as --league would give them.
TTeamLists ListsOf(const TSeason& season) {
  TTeamLists lists{};
  for (const TSeasonTeam& team : season.FTeams) {
    lists[std::size_t(team.FDivision)].push_back(team.FName);
  }
  return lists;
}

std::string Exported(const TSeason& season, TScheduleFormat format) {
  switch (format) {
  case TScheduleFormat::Csv:
    return FormatSeasonCsv(season);
  case TScheduleFormat::Json:
    return FormatSeasonJson(season);
  case TScheduleFormat::Retrosheet:
    break;
  }
  std::string text;
  EXPECT_TRUE(FormatSeasonRetrosheet(season, "s", text));
  return text;
}

TSeasonRead ReadBack(const std::string& text, TScheduleFormat format,
                     const std::optional<TTeamLists>& lists) {
  switch (format) {
  case TScheduleFormat::Csv:
    return ParseCsvSchedule(text, "s", lists);
  case TScheduleFormat::Json:
    return ParseJsonSchedule(text, "s", lists);
  case TScheduleFormat::Retrosheet:
    break;
  }
  return ParseRetrosheetSchedule(text, "s", lists);
}

// Each export read back is the same season: its teams, every game on its day at its park,
// the visit counts, the tallies and the All-Star break; read back as JSON, also its settings.
TEST(SeasonRoundTripTest, EveryExportReadsBackAsTheSameSeason) {
  const std::pair<const char*, const TSeason*> seasons[] = {
      {"default", &testing::DefaultSeason()},
      {"league rules", &LeagueRulesSeason()},
      {"exact matchups", &ExactMatchupsSeason()}};
  for (const auto& [name, original] : seasons) {
    for (const TScheduleFormat format :
         {TScheduleFormat::Retrosheet, TScheduleFormat::Csv, TScheduleFormat::Json}) {
      SCOPED_TRACE(std::string(name) + ", format " + std::to_string(int(format)));
      // JSON numbers the teams; the others take the numbers (and a Retrosheet file the
      // divisions) from the lists.
      const auto lists = format != TScheduleFormat::Json
                             ? std::optional<TTeamLists>(ListsOf(*original))
                             : std::nullopt;
      const TSeasonRead read = ReadBack(Exported(*original, format), format, lists);
      ASSERT_TRUE(read.Season) << read.Message;
      std::string whyNot;
      const std::optional<TSeason> season = SeasonOfRead(*read.Season, whyNot);
      ASSERT_TRUE(season) << whyNot;
      ASSERT_EQ(season->NumTeams(), original->NumTeams());
      for (Integer team = 1; team <= original->NumTeams(); ++team) {
        EXPECT_EQ(season->Name(team), original->Name(team));
        EXPECT_EQ(season->Team(team).FDivision, original->Team(team).FDivision);
      }
      EXPECT_EQ(season->FNumAL, original->FNumAL);
      EXPECT_EQ(season->FSeasonStart, original->FSeasonStart);
      EXPECT_EQ(season->FNumWeeks, original->FNumWeeks);
      EXPECT_EQ(season->FHalfGames, original->FHalfGames);
      EXPECT_EQ(season->FAllStarWeek, original->FAllStarWeek);
      // Rows past the teams hold only the break, which the weekly search marks there and
      // the exact-matchup generator does not; only JSON tells them apart.
      EXPECT_TRUE(TeamRowsEqual(*season, *original));
      if (format == TScheduleFormat::Json || !original->FRules.FExactMatchups) {
        EXPECT_TRUE(season->FDayTable == original->FDayTable);
      }
      EXPECT_TRUE(season->FVisits == original->FVisits);
      EXPECT_EQ(CheckSeason(*season), "");
      if (format == TScheduleFormat::Json) {
        EXPECT_EQ(FormatSeasonJson(*season), FormatSeasonJson(*original));
      }
    }
  }
}

// Without lists, a CSV file's teams keep their divisions, each team its games.
TEST(SeasonRoundTripTest, ACsvFileNamesItsDivisions) {
  const TSeason& original = testing::DefaultSeason();
  const TSeasonRead read =
      ReadBack(Exported(original, TScheduleFormat::Csv), TScheduleFormat::Csv, std::nullopt);
  ASSERT_TRUE(read.Season) << read.Message;
  const TReadSeason& season = *read.Season;
  EXPECT_TRUE(season.FDivisionsKnown);
  ASSERT_EQ(season.NumTeams(), original.NumTeams());
  const TSeasonQuality quality = ComputeReadQuality(season);
  std::map<std::string, std::pair<TDivision, Integer>> byCode;
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    byCode[season.Name(team)] = {season.FTeams[std::size_t(team - 1)].FDivision,
                                 quality.FPerTeam[std::size_t(team - 1)].FHome};
  }
  for (Integer team = 1; team <= original.NumTeams(); ++team) {
    const auto found = byCode.find(TeamCode(original, team));
    ASSERT_NE(found, byCode.end()) << original.Name(team);
    EXPECT_EQ(found->second.first, original.Team(team).FDivision) << original.Name(team);
    EXPECT_EQ(found->second.second, original.FHalfGames) << original.Name(team);
  }
}

// The figures of a read season are those of the season it was written from.
TEST(SeasonRoundTripTest, TheFiguresOfAReadSeasonAreItsOwn) {
  const TSeason& original = LeagueRulesSeason();
  const TSeasonRead read =
      ReadBack(Exported(original, TScheduleFormat::Csv), TScheduleFormat::Csv, ListsOf(original));
  ASSERT_TRUE(read.Season) << read.Message;
  const TSeasonQuality fromFile = ComputeReadQuality(*read.Season);
  const TSeasonQuality fromDays = ComputeSeasonQuality(original);
  EXPECT_EQ(fromFile.FSeasonDays, fromDays.FSeasonDays);
  EXPECT_EQ(fromFile.FSeriesMix, fromDays.FSeriesMix);
  ASSERT_EQ(fromFile.FPerTeam.size(), fromDays.FPerTeam.size());
  for (std::size_t t = 0; t < fromDays.FPerTeam.size(); ++t) {
    for (const TTeamFigure& figure : TeamFigures) {
      EXPECT_EQ(fromFile.FPerTeam[t].*figure.FField, fromDays.FPerTeam[t].*figure.FField)
          << figure.FName << " of team " << t + 1;
    }
  }
}

// Every game of a read season as (date, visitor, home, doubleheader game), teams by name, in
// one order whatever order the file gave.
std::vector<std::tuple<std::chrono::sys_days, std::string, std::string, Integer>>
SortedGames(const TReadSeason& season) {
  std::vector<std::tuple<std::chrono::sys_days, std::string, std::string, Integer>> games;
  for (const TReadGame& game : season.FGames) {
    games.emplace_back(game.FDate, season.Name(game.FVisitor), season.Name(game.FHome),
                       game.FDoubleheaderGame);
  }
  std::sort(games.begin(), games.end());
  return games;
}

TSeasonRead ReadRealSeason(const std::string& file) {
  return ReadScheduleFile(std::string(CALVORA_TEST_DATA) + "/" + file, TScheduleFormat::Retrosheet,
                          std::nullopt);
}

// A real season, doubleheaders and 27 weeks included, becomes a season value whose figures
// are the file's, and each of our game-list formats gives back every game, date, park and
// doubleheader game number.
TEST(SeasonRoundTripTest, RealSeasonsReadBackGameForGame) {
  for (const char* file : {"retrosheet/1954SKED.TXT", "retrosheet/1975SKED.TXT", "2001SKED.TXT",
                           "retrosheet/2015SKED.TXT", "retrosheet/2023SKED.TXT"}) {
    SCOPED_TRACE(file);
    const TSeasonRead real = ReadRealSeason(file);
    ASSERT_TRUE(real.Season) << real.Message;
    std::string whyNot;
    const std::optional<TSeason> season = SeasonOfRead(*real.Season, whyNot);
    ASSERT_TRUE(season) << whyNot;
    EXPECT_EQ(CheckSeason(*season), "");
    EXPECT_EQ(ListSeasonGames(*season).size(), real.Season->FGames.size());
    const TSeasonQuality fromFile = ComputeReadQuality(*real.Season);
    const TSeasonQuality fromSeason = ComputeSeasonQuality(*season);
    EXPECT_EQ(fromSeason.FSeriesMix, fromFile.FSeriesMix);
    for (std::size_t t = 0; t < fromFile.FPerTeam.size(); ++t) {
      for (const TTeamFigure& figure : TeamFigures) {
        EXPECT_EQ(fromSeason.FPerTeam[t].*figure.FField, fromFile.FPerTeam[t].*figure.FField)
            << figure.FName << " of team " << t + 1;
      }
    }
    for (const TScheduleFormat format :
         {TScheduleFormat::Retrosheet, TScheduleFormat::Csv, TScheduleFormat::Json}) {
      SCOPED_TRACE("format " + std::to_string(int(format)));
      const TSeasonRead back = ReadBack(Exported(*season, format), format, std::nullopt);
      ASSERT_TRUE(back.Season) << back.Message;
      EXPECT_EQ(SortedGames(*back.Season), SortedGames(*real.Season));
    }
  }
}

// A second game stands in the day table beside its first and counts like it; a third game of
// the pair, or two opponents on one day, do not fit.
TEST(SeasonRoundTripTest, OnlyDoubleheadersOfOnePairShareADay) {
  const TSeasonRead real = ReadRealSeason("2001SKED.TXT");
  ASSERT_TRUE(real.Season) << real.Message;
  TReadSeason read = *real.Season;
  std::string whyNot;
  const std::optional<TSeason> season = SeasonOfRead(read, whyNot);
  ASSERT_TRUE(season) << whyNot;
  ASSERT_EQ(season->FSecondGames.size(), 1u);
  const TSecondGame second = season->FSecondGames[0];
  EXPECT_EQ(season->Entry(second.FHome, second.FWeek, second.FDay), second.FVisitor);

  TSeason unsound = *season;
  unsound.FSecondGames[0].FVisitor = second.FVisitor % season->NumTeams() + 1;
  EXPECT_NE(CheckSeason(unsound).find("follows no first game"), std::string::npos);
  unsound.FSecondGames.clear();
  EXPECT_NE(CheckSeason(unsound), "");

  const auto first =
      std::find_if(read.FGames.begin(), read.FGames.end(),
                   [](const TReadGame& game) { return game.FDoubleheaderGame == 2; });
  ASSERT_NE(first, read.FGames.end());
  TReadGame other = *first;
  read.FGames.insert(first, other); // a third game of the pair that day
  EXPECT_FALSE(SeasonOfRead(read, whyNot));
  EXPECT_NE(whyNot.find("other than in a doubleheader"), std::string::npos) << whyNot;
}

} // namespace
} // namespace calvora
