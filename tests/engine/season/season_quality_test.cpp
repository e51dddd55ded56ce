#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/season/season_quality.h"
#include "engine/weekly_search/generator.h"

namespace calvora {
namespace {

using namespace std::chrono;

// A season of `teams` teams, the first `numAL` of them in the first league, starting on
// Monday 2 April 2001, with no games yet.
TSeason EmptySeason(Integer teams, Integer numAL, Integer weeks) {
  TSeason season;
  for (Integer team = 1; team <= teams; ++team) {
    season.FTeams.push_back({"T" + std::to_string(team), team <= numAL ? 1 : 2, ALE});
  }
  season.FNumAL = numAL;
  season.FNumWeeks = weeks;
  season.FSeasonStart = sys_days{year{2001} / April / 2};
  return season;
}

// `count` games of visitor at host on consecutive days from firstDay of week on.
void AddTestGames(TSeason& season, Integer visitor, Integer host, Integer week, Integer firstDay,
                  Integer count = 1) {
  for (Integer day = firstDay; day < firstDay + count; ++day) {
    season.FDayTable[host][week][day] = visitor;
    season.FDayTable[visitor][week][day] = -host;
  }
}

const TTeamQuality& TeamOf(const TSeasonQuality& quality, Integer team) {
  return quality.FPerTeam[static_cast<std::size_t>(team - 1)];
}

using TSeriesMix = std::array<Integer, 5>;

TEST(SeasonQuality, SeriesAreMaximalRunsOfTheNextGamesOfBothTeams) {
  struct TCase {
    const char* name;
    void (*build)(TSeason&);
    TSeriesMix mix;
    Integer semiRepeatersOfTeam1;
  };
  const TCase cases[] = {
      {"three games in a row",
       [](TSeason& s) { AddTestGames(s, 2, 1, 1, 1, 3); },
       {0, 0, 1, 0, 0},
       0},
      {"an off day of both teams does not break a series",
       [](TSeason& s) {
         AddTestGames(s, 2, 1, 1, 1, 2);
         AddTestGames(s, 2, 1, 1, 4, 2);
       },
       {0, 0, 0, 1, 0},
       0},
      {"a game of the visitor on team 1's off day breaks it",
       [](TSeason& s) {
         AddTestGames(s, 2, 1, 1, 1, 2);
         AddTestGames(s, 2, 3, 1, 3);
         AddTestGames(s, 2, 1, 1, 4);
       },
       {2, 1, 0, 0, 0},
       0},
      {"a game of the host in between breaks it",
       [](TSeason& s) {
         AddTestGames(s, 2, 1, 1, 1, 2);
         AddTestGames(s, 3, 1, 1, 3);
         AddTestGames(s, 2, 1, 1, 4, 2);
       },
       {1, 2, 0, 0, 0},
       0},
      {"the other park starts a new series: a semi-repeater",
       [](TSeason& s) {
         AddTestGames(s, 2, 1, 1, 1, 3);
         AddTestGames(s, 1, 2, 1, 5, 3);
       },
       {0, 0, 2, 0, 0},
       1},
      {"back and forth twice: two semi-repeaters",
       [](TSeason& s) {
         AddTestGames(s, 2, 1, 1, 1, 2);
         AddTestGames(s, 1, 2, 1, 3, 1);
         AddTestGames(s, 2, 1, 1, 5, 3);
       },
       {1, 1, 1, 0, 0},
       2},
      {"another opponent in between: no semi-repeater",
       [](TSeason& s) {
         AddTestGames(s, 2, 1, 1, 1, 3);
         AddTestGames(s, 3, 1, 1, 4);
         AddTestGames(s, 1, 2, 1, 5, 3);
       },
       {1, 0, 2, 0, 0},
       0},
      {"six games are one series of 5 or more",
       [](TSeason& s) {
         AddTestGames(s, 2, 1, 1, 3, 5);
         AddTestGames(s, 2, 1, 2, 1);
       },
       {0, 0, 0, 0, 1},
       0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TSeason season = EmptySeason(3, 3, 2);
    c.build(season);
    const TSeasonQuality quality = ComputeSeasonQuality(season);
    EXPECT_EQ(quality.FSeriesMix, c.mix);
    EXPECT_EQ(TeamOf(quality, 1).FSemiRepeaters, c.semiRepeatersOfTeam1);
  }
}

TEST(SeasonQuality, DayRunsBreaksAndOffDaysCountCalendarDays) {
  // Team 1: days 5-7 of week 1, the All-Star break on days 1-3 of week 2, then days 4-7 and
  // days 1-2 of week 3 (six days in a row), then days 5-6 of week 3.
  TSeason season = EmptySeason(2, 2, 3);
  season.FAllStarWeek = 2;
  for (Integer team = 1; team <= 2; ++team) {
    for (Integer day = 1; day <= 3; ++day) {
      season.FDayTable[team][2][day] = AllStarBreakDay;
    }
  }
  AddTestGames(season, 2, 1, 1, 5, 3);
  AddTestGames(season, 1, 2, 2, 4, 4);
  AddTestGames(season, 2, 1, 3, 1, 2);
  AddTestGames(season, 1, 2, 3, 5, 2);
  const TSeasonQuality quality = ComputeSeasonQuality(season);
  const TTeamQuality& team = TeamOf(quality, 1);
  EXPECT_EQ(team.FGames, 11);
  EXPECT_EQ(team.FOffDays, 3 + 2); // the break, then days 3-4 of week 3
  EXPECT_EQ(team.FLongestBreak, 3);
  EXPECT_EQ(team.FLongestGameDayRun, 6);
  EXPECT_EQ(quality.FSeasonDays, 3 + 7 + 6);
  // Home stands and road trips count games, across off days.
  EXPECT_EQ(team.FHomeStandGames, 3);
  EXPECT_EQ(team.FRoadTripGames, 4);
  EXPECT_EQ(TeamOf(quality, 2).FRoadTripGames, 3);
  EXPECT_EQ(TeamOf(quality, 2).FHomeStandGames, 4);
  EXPECT_EQ(quality.FTeamsOver20GameDays, 0);
}

TEST(SeasonQuality, MoreThanTwentyGameDaysInARow) {
  // 20 days in a row for teams 1 and 2, 21 for teams 3 and 4 (across weeks).
  TSeason season = EmptySeason(4, 4, 4);
  for (Integer day = 0; day < 21; ++day) {
    const Integer week = day / 7 + 1;
    if (day < 20) {
      AddTestGames(season, 2, 1, week, day % 7 + 1);
    }
    AddTestGames(season, 4, 3, week, day % 7 + 1);
  }
  const TSeasonQuality quality = ComputeSeasonQuality(season);
  EXPECT_EQ(TeamOf(quality, 1).FLongestGameDayRun, 20);
  EXPECT_EQ(TeamOf(quality, 3).FLongestGameDayRun, 21);
  EXPECT_EQ(quality.FTeamsOver20GameDays, 2);
  EXPECT_EQ(quality.FSeasonDays, 21);
}

TEST(SeasonQuality, WeekendHomeGamesAreOnSaturdayAndSunday) {
  TSeason season = EmptySeason(2, 2, 2);
  AddTestGames(season, 2, 1, 1, 4, 4); // Thursday to Sunday at team 1
  AddTestGames(season, 1, 2, 2, 6, 2); // Saturday and Sunday at team 2
  AddTestGames(season, 2, 1, 2, 1, 1); // a Monday
  const TSeasonQuality quality = ComputeSeasonQuality(season);
  EXPECT_EQ(TeamOf(quality, 1).FWeekendHomeGames, 2);
  EXPECT_EQ(TeamOf(quality, 2).FWeekendHomeGames, 2);

  // The weekday follows the date, not the day's place in the week.
  season.FSeasonStart -= days{1}; // a Sunday
  const TSeasonQuality shifted = ComputeSeasonQuality(season);
  EXPECT_EQ(TeamOf(shifted, 1).FWeekendHomeGames, 1 + 1); // Saturday of week 1, Sunday of week 2
  EXPECT_EQ(TeamOf(shifted, 2).FWeekendHomeGames, 1);
}

TEST(SeasonQuality, PairsLeaguesAndTotals) {
  // Teams 1, 2 in the first league, 3, 4 in the second.
  TSeason season = EmptySeason(4, 2, 2);
  AddTestGames(season, 3, 1, 1, 1, 2);
  AddTestGames(season, 1, 3, 1, 5, 1);
  AddTestGames(season, 4, 2, 2, 2, 1);
  AddTestGames(season, 3, 4, 2, 3, 3);
  const TSeasonQuality quality = ComputeSeasonQuality(season);
  EXPECT_EQ(quality.FTeams, 4);
  EXPECT_EQ(quality.FGames, 7);
  EXPECT_EQ(quality.FSeasonDays, 7 + 5);
  EXPECT_EQ(quality.FSameLeaguePairsNeverMeeting, 1); // 1-2; 3-4 meet
  EXPECT_EQ(TeamOf(quality, 1).FInterleagueGames, 3);
  EXPECT_EQ(TeamOf(quality, 3).FInterleagueGames, 3);
  EXPECT_EQ(TeamOf(quality, 4).FInterleagueGames, 1);
  EXPECT_EQ(TeamOf(quality, 1).FHome, 2);
  EXPECT_EQ(TeamOf(quality, 1).FAway, 1);

  ASSERT_EQ(quality.FPairs.size(), 3u);
  const auto expectPair = [&](std::size_t i, Integer a, Integer b, Integer games,
                              Integer imbalance) {
    SCOPED_TRACE(i);
    EXPECT_EQ(quality.FPairs[i].FTeamA, a);
    EXPECT_EQ(quality.FPairs[i].FTeamB, b);
    EXPECT_EQ(quality.FPairs[i].FGames, games);
    EXPECT_EQ(quality.FPairs[i].FHomeImbalance, imbalance);
  };
  expectPair(0, 1, 3, 3, 1);
  expectPair(1, 2, 4, 1, 1);
  expectPair(2, 3, 4, 3, 3);

  const auto summaries = SummarizeFigures(quality);
  ASSERT_EQ(summaries.size(), TeamFigures.size() + PairFigures.size());
  EXPECT_EQ(summaries[0].FName, "games");
  EXPECT_EQ(summaries.back().FName, "pair_home_imbalance");
  EXPECT_EQ(summaries.back().FSummary.FMin, 1);
  EXPECT_EQ(summaries.back().FSummary.FMedian, 1);
  EXPECT_EQ(summaries.back().FSummary.FMax, 3);
  // games per team: 3, 1, 6, 4
  EXPECT_EQ(summaries[0].FSummary.FMin, 1);
  EXPECT_EQ(summaries[0].FSummary.FMedian, 3.5);
  EXPECT_EQ(summaries[0].FSummary.FMax, 6);
}

TEST(SeasonQuality, MedianOfAnEvenCountIsTheMeanOfTheMiddleTwo) {
  struct TCase {
    std::vector<Integer> values;
    Integer min;
    double median;
    Integer max;
  };
  const TCase cases[] = {
      {{}, 0, 0, 0},             // nothing to summarise
      {{7}, 7, 7, 7},            // one value
      {{4, 1, 3, 2}, 1, 2.5, 4}, // even count, unsorted
      {{5, 1, 9}, 1, 5, 9},      // odd count
      {{2, 2, 3, 3}, 2, 2.5, 3}, // ties
  };
  for (const TCase& c : cases) {
    const TFigureSummary summary = SummarizeFigure(c.values);
    EXPECT_EQ(summary.FMin, c.min);
    EXPECT_EQ(summary.FMedian, c.median);
    EXPECT_EQ(summary.FMax, c.max);
  }
}

// The default season, as measured when these figures were first taken: 19 of 30 teams play
// more than 20 days in a row, and weekend home games run from 18 to 34.
TEST(SeasonQuality, OfTheDefaultSeason) {
  auto generator = std::make_unique<TGenerator>();
  TSettings settings;
  TProgress silent;
  const TGenerateResult result = generator->Generate(settings, silent);
  ASSERT_TRUE(result.Solved());
  const TSeason& season = *result.Season;
  const TSeasonQuality quality = ComputeSeasonQuality(season);

  EXPECT_EQ(quality.FTeams, 30);
  EXPECT_EQ(quality.FGames, 30 * 162 / 2);
  EXPECT_EQ(quality.FTeamsOver20GameDays, 19);
  const TFigureSummary weekend = SummarizeTeamFigure(quality, &TTeamQuality::FWeekendHomeGames);
  EXPECT_EQ(weekend.FMin, 18);
  EXPECT_EQ(weekend.FMax, 34);

  // Every game stands in exactly one series and one pair. This season has no series of five
  // games or more, so the mix tells every series' length.
  EXPECT_EQ(quality.FSeriesMix[4], 0);
  Integer seriesGames = 0;
  for (std::size_t size = 0; size < 4; ++size) {
    seriesGames += static_cast<Integer>(size + 1) * quality.FSeriesMix[size];
  }
  EXPECT_EQ(seriesGames, quality.FGames);
  Integer pairGames = 0;
  for (const TPairQuality& pair : quality.FPairs) {
    pairGames += pair.FGames;
    EXPECT_EQ(pair.FGames,
              season.FVisits[pair.FTeamA][pair.FTeamB] + season.FVisits[pair.FTeamB][pair.FTeamA]);
  }
  EXPECT_EQ(pairGames, quality.FGames);
  for (const TTeamQuality& team : quality.FPerTeam) {
    EXPECT_EQ(team.FGames, 162);
    EXPECT_EQ(team.FHome + team.FAway, team.FGames);
  }
}

} // namespace
} // namespace calvora
