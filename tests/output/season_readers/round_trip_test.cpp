#include <map>
#include <memory>

#include <gtest/gtest.h>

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
  const std::pair<const char*, const TSeason*> seasons[] = {{"default", &testing::DefaultSeason()},
                                                            {"league rules", &LeagueRulesSeason()}};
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
      EXPECT_TRUE(season->FDayTable == original->FDayTable);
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

} // namespace
} // namespace calvora
