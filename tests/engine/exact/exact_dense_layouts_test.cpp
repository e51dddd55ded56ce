#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/exact/exact_generate.h"
#include "exact_layouts.h"

namespace calvora {
namespace {

using test::ExactSettings;
using test::PairGames;
using test::Unbalanced;
using test::WithInterleague;

// Layouts whose calendars and splits are hard to place: odd leagues with few inter-league
// series, leagues of many short series, large divisions, a league of three.
struct TDenseCase {
  const char* FName;
  TSettings FSettings;
};

void PrintTo(const TDenseCase& denseCase, std::ostream* os) { *os << denseCase.FName; }

std::vector<TDenseCase> DenseCases() {
  return {
      {"odd leagues of eleven", WithInterleague(ExactSettings({3, 7, 1, 1, 6, 4}, 120, 26), 4)},
      {"odd leagues of thirteen",
       WithInterleague(Unbalanced(ExactSettings({7, 2, 4, 1, 7, 5}, 120, 856), 5), 6)},
      {"nine and thirteen",
       WithInterleague(Unbalanced(ExactSettings({3, 3, 3, 5, 3, 5}, 132, 914), 3), 8)},
      {"one league of 28", Unbalanced(ExactSettings({7, 11, 10, 0, 0, 0}, 120, 173), 6)},
      {"forty teams", Unbalanced(ExactSettings({7, 5, 6, 9, 8, 5}, 114, 459), 4)},
      // Pairs of two games in divisions of ten and eleven, where whole pairs at one park leave
      // some teams off half their games at home.
      {"divisions of ten and eleven",
       Unbalanced(ExactSettings({10, 11, 11, 0, 0, 0}, 104, 565), 6)},
      {"forty in one league", Unbalanced(ExactSettings({17, 12, 11, 0, 0, 0}, 146, 690), 6)},
      // Leagues of many short series: they need more rounds to spare than the weeks of three-day
      // rounds hold.
      {"thirty seven in one league", Unbalanced(ExactSettings({15, 10, 12, 0, 0, 0}, 160, 276), 6)},
      {"sixteen and twenty four",
       WithInterleague(Unbalanced(ExactSettings({4, 7, 5, 10, 7, 7}, 116, 463), 2), 8)},
      {"a league of three", ExactSettings({2, 3, 2, 0, 1, 2}, 64, 837)},
  };
}

// The pair rules of the settings: each team plays its games, half at home; exactly the division
// games against each division rival in an unbalanced season, and in a balanced one its league
// games spread within 1 (uneven divisions may leave no such spread of the rest); the smaller
// league's teams exactly the inter-league games; and every pair's parks within 1 from four games
// on.
void ExpectPairRules(const TSeason& season, const TSettings& settings) {
  const Integer teams = season.NumTeams();
  const Integer games = std::stoi(settings.NumGames);
  const bool alSmaller = season.FNumAL <= teams - season.FNumAL;
  for (Integer a = 1; a <= teams; ++a) {
    EXPECT_EQ(season.FVisits[a][TotalIndex], games / 2) << "team " << a;
    EXPECT_EQ(season.FVisits[TotalIndex][a], games / 2) << "team " << a;
    Integer least = games, most = 0, interleague = 0;
    for (Integer b = 1; b <= teams; ++b) {
      if (b == a)
        continue;
      const Integer pair = PairGames(season, a, b);
      if (pair >= 4) {
        EXPECT_LE(std::abs(season.FVisits[a][b] - season.FVisits[b][a]), 1) << a << "-" << b;
      }
      if (!season.SameLeague(a, b)) {
        interleague += pair;
      } else if (!settings.Balanced && season.Team(a).FDivision == season.Team(b).FDivision) {
        EXPECT_EQ(pair, std::stoi(settings.AgainstDivTeam)) << a << "-" << b;
      } else {
        least = std::min(least, pair);
        most = std::max(most, pair);
      }
    }
    if (settings.Balanced) {
      EXPECT_LE(most, least + 1) << "team " << a;
    }
    if (settings.Interleague && (a <= season.FNumAL) == alSmaller) {
      EXPECT_EQ(interleague, 3 * std::stoi(settings.InterleagueSeries)) << "team " << a;
    }
  }
}

class ExactDenseLayoutTest : public ::testing::TestWithParam<TDenseCase> {};

TEST_P(ExactDenseLayoutTest, GivesASeasonThatKeepsTheRulesAndThePairs) {
  TSettings settings = GetParam().FSettings;
  const TGenerateResult result = GenerateExactSeason(settings, nullptr);
  ASSERT_TRUE(result.Solved()) << result.Message;
  EXPECT_EQ(CheckSeason(*result.Season), "");
  ExpectPairRules(*result.Season, settings);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ExactDenseLayoutTest, ::testing::ValuesIn(DenseCases()),
                         [](const auto& denseCase) {
                           std::string name = denseCase.param.FName;
                           for (char& c : name)
                             if (c == ' ')
                               c = '_';
                           return name;
                         });

} // namespace
} // namespace calvora
