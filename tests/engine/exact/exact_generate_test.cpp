#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "engine/exact/exact_generate.h"
#include "engine/season/day_hash.h"
#include "engine/season/season_quality.h"
#include "exact_layouts.h"

namespace calvora {
namespace {

using test::ExactSettings;
using test::PairGames;
using test::Unbalanced;
using test::WithInterleague;

// What every pair of a layout must play: games and the most games at one park.
struct TLayoutCase {
  const char* FName;
  TSettings FSettings;
  std::function<Integer(const TSeason&, Integer, Integer)> FPairGames; // 0: not checked
};

void PrintTo(const TLayoutCase& layoutCase, std::ostream* os) { *os << layoutCase.FName; }

std::vector<TLayoutCase> LayoutCases() {
  return {
      // Two leagues of 8 without divisions: 22 games against each rival, 11 at each park.
      {"eight and eight", ExactSettings({8, 0, 0, 8, 0, 0}, 154),
       [](const TSeason& s, Integer a, Integer b) { return s.SameLeague(a, b) ? 22 : 0; }},
      // Ten and ten: 18 each.
      {"ten and ten", ExactSettings({10, 0, 0, 10, 0, 0}, 162),
       [](const TSeason& s, Integer a, Integer b) { return s.SameLeague(a, b) ? 18 : 0; }},
      // Four divisions of six, 18 against each division rival, 12 against the rest.
      {"divisions of six", Unbalanced(ExactSettings({6, 6, 0, 6, 6, 0}, 162), 18),
       [](const TSeason& s, Integer a, Integer b) {
         return !s.SameLeague(a, b) ? 0 : s.Team(a).FDivision == s.Team(b).FDivision ? 18 : 12;
       }},
      // Uneven divisions with inter-league play, in a shorter season.
      {"uneven divisions",
       WithInterleague(Unbalanced(ExactSettings({5, 5, 4, 5, 6, 5}, 120), 12), 4), nullptr},
      // Odd leagues of 9 with ten inter-league series.
      {"odd leagues", WithInterleague(ExactSettings({5, 4, 0, 3, 3, 3}, 120), 10), nullptr},
      // Leagues of nine with the least inter-league series their odd size allows.
      {"odd leagues at the least", WithInterleague(ExactSettings({5, 4, 0, 3, 3, 3}, 162), 8),
       nullptr},
      // One league of seven, short season.
      {"one odd league", ExactSettings({7, 0, 0, 0, 0, 0}, 60), nullptr},
  };
}

class ExactLayoutTest : public ::testing::TestWithParam<TLayoutCase> {};

// A season of every layout is found, keeps the rules (CheckSeason checks them for this mode),
// gives every team its games, half at home, and each pair its games with parks at most 1 apart.
TEST_P(ExactLayoutTest, MakesSeasonsThatKeepTheRules) {
  for (int seed = 1; seed <= 3; ++seed) {
    TSettings settings = GetParam().FSettings;
    settings.Seed = std::to_string(seed);
    const TGenerateResult result = GenerateExactSeason(settings, nullptr);
    ASSERT_TRUE(result.Solved()) << result.Message;
    const TSeason& season = *result.Season;
    EXPECT_EQ(CheckSeason(season), "");
    EXPECT_TRUE(season.FRules.FExactMatchups);
    const Integer teams = season.NumTeams();
    for (Integer a = 1; a <= teams; ++a) {
      EXPECT_EQ(season.FVisits[a][TotalIndex], season.FHalfGames);
      EXPECT_EQ(season.FVisits[TotalIndex][a], season.FHalfGames);
      for (Integer b = a + 1; b <= teams; ++b) {
        if (GetParam().FPairGames) {
          EXPECT_EQ(PairGames(season, a, b), GetParam().FPairGames(season, a, b)) << a << "-" << b;
        }
        const Integer games = PairGames(season, a, b);
        if (games >= 4) {
          EXPECT_LE(std::abs(season.FVisits[a][b] - season.FVisits[b][a]), 1) << a << "-" << b;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ExactLayoutTest, ::testing::ValuesIn(LayoutCases()),
                         [](const auto& layoutCase) {
                           std::string name = layoutCase.param.FName;
                           for (char& c : name)
                             if (c == ' ')
                               c = '_';
                           return name;
                         });

// Uneven divisions of 162 games with six inter-league series leave so many short series that
// the season runs past the weekly plan's weeks, as real seasons of 27 weeks did; a layout that
// fits the weekly plan's weeks keeps to them.
TEST(ExactWeeks, RunPastTheWeeklyPlanOnlyWhenTheSeriesNeedIt) {
  TSettings uneven = WithInterleague(Unbalanced(ExactSettings({5, 5, 4, 5, 6, 5}, 162), 18), 6);
  const TGenerateResult longSeason = GenerateExactSeason(uneven, nullptr);
  ASSERT_TRUE(longSeason.Solved()) << longSeason.Message;
  EXPECT_GT(longSeason.Season->FNumWeeks, MaxWeeks);
  EXPECT_LE(longSeason.Season->FNumWeeks, MaxSeasonWeeks);
  EXPECT_EQ(CheckSeason(*longSeason.Season), "");

  TSettings even = ExactSettings({10, 0, 0, 10, 0, 0}, 162);
  const TGenerateResult shortSeason = GenerateExactSeason(even, nullptr);
  ASSERT_TRUE(shortSeason.Solved()) << shortSeason.Message;
  EXPECT_LE(shortSeason.Season->FNumWeeks, MaxWeeks);
}

// Two leagues of fifteen in divisions of five: 19 games against each division rival, 7 against
// the three nearest places of each other division of the league and 6 against the rest, and 4
// against each team of the same division of the other league, so that a league's odd team out
// of a round has only five inter-league rivals.
TMatchupRows FifteenAndFifteenTable() {
  TMatchupRows rows;
  auto games = [](Integer a, Integer b) {
    const Integer league = (a - 1) / 15, division = (a - 1) % 15 / 5, place = (a - 1) % 5;
    const Integer otherLeague = (b - 1) / 15, otherDivision = (b - 1) % 15 / 5;
    if (league != otherLeague)
      return division == otherDivision ? 4 : 0;
    if (division == otherDivision)
      return 19;
    const Integer shift = ((b - 1) % 5 - place + 5) % 5;
    const bool next = (otherDivision - division + 3) % 3 == 1;
    return (next ? shift < 3 : shift == 0 || shift > 2) ? 7 : 6;
  };
  for (Integer a = 1; a <= 30; ++a)
    for (Integer b = a + 1; b <= 30; ++b)
      if (games(a, b) > 0)
        rows.push_back({0, "T" + std::to_string(a), "T" + std::to_string(b), games(a, b), {}});
  return rows;
}

TEST(ExactOddLeagues, FewInterleagueRivalsStillGiveASeason) {
  TSettings settings = ExactSettings({5, 5, 5, 5, 5, 5}, 162);
  const TMatchupRows rows = FifteenAndFifteenTable();
  const TGenerateResult result = GenerateExactSeason(settings, &rows);
  ASSERT_TRUE(result.Solved()) << result.Message;
  EXPECT_EQ(CheckSeason(*result.Season), "");
  EXPECT_EQ(PairGames(*result.Season, 1, 16), 4);
  EXPECT_EQ(PairGames(*result.Season, 1, 21), 0);
  EXPECT_EQ(PairGames(*result.Season, 1, 2), 19);
}

// Today's layout is laid in the real leagues' week: a series of three or four from Monday to
// Thursday and one from Friday to Sunday, so that most off days fall on Mondays and Thursdays; the
// search keeps stands and trips near 10 games and runs of game days near 14.
TEST(ExactWeekRounds, TodaysLayoutRestsOnMondaysAndThursdays) {
  TSettings settings = ExactSettings({5, 5, 5, 5, 5, 5}, 162);
  const TMatchupRows rows = FifteenAndFifteenTable();
  const TGenerateResult result = GenerateExactSeason(settings, &rows);
  ASSERT_TRUE(result.Solved()) << result.Message;
  const TSeason& season = *result.Season;
  Integer offDays = 0, mondaysAndThursdays = 0;
  for (Integer t = 1; t <= season.NumTeams(); ++t)
    for (Integer week = 1; week <= season.FNumWeeks; ++week)
      for (Integer day = 1; day <= 7; ++day)
        if (season.FDayTable[t][week][day] == 0) {
          ++offDays;
          mondaysAndThursdays += day == 1 || day == 4 ? 1 : 0;
        }
  EXPECT_GE(mondaysAndThursdays * 10, offDays * 7) << mondaysAndThursdays << " of " << offDays;
  const TSeasonQuality quality = ComputeSeasonQuality(season);
  for (const TTeamQuality& team : quality.FPerTeam) {
    EXPECT_LE(std::max(team.FHomeStandGames, team.FRoadTripGames), 11) << "team " << team.FTeam;
    EXPECT_LE(team.FLongestGameDayRun, 17) << "team " << team.FTeam;
  }
}

// A team of the smaller league spreads its league games over its rivals within 1, and its
// inter-league games over the other league within 1; it plays exactly the inter-league series.
TEST(ExactSpread, LeagueAndInterleagueGamesSpreadEvenly) {
  TSettings settings = WithInterleague(ExactSettings({5, 4, 0, 3, 3, 4}, 120), 6);
  const TGenerateResult result = GenerateExactSeason(settings, nullptr);
  ASSERT_TRUE(result.Solved()) << result.Message;
  const TSeason& season = *result.Season;
  for (Integer a = 1; a <= season.FNumAL; ++a) {
    Integer interleague = 0;
    for (bool sameLeague : {true, false}) {
      Integer least = 1000, most = 0;
      for (Integer b = 1; b <= season.NumTeams(); ++b)
        if (b != a && season.SameLeague(a, b) == sameLeague) {
          least = std::min(least, PairGames(season, a, b));
          most = std::max(most, PairGames(season, a, b));
          interleague += sameLeague ? 0 : PairGames(season, a, b);
        }
      EXPECT_LE(most - least, 1) << "team " << a;
    }
    EXPECT_EQ(interleague, 18) << "team " << a;
  }
}

// Equal settings give equal seasons; another seed gives another.
TEST(ExactDeterminism, EqualSeedsGiveEqualSeasons) {
  auto dayTable = [](int seed) {
    TSettings settings = ExactSettings({5, 5, 5, 5, 5, 5}, 120, seed);
    settings.Interleague = true;
    settings.InterleagueSeries = "6";
    const TGenerateResult result = GenerateExactSeason(settings, nullptr);
    EXPECT_TRUE(result.Solved()) << result.Message;
    return result.Season ? HashDayTable(result.Season->FDayTable) : 0;
  };
  EXPECT_EQ(dayTable(7), dayTable(7));
  EXPECT_NE(dayTable(7), dayTable(8));
}

} // namespace
} // namespace calvora
