#include <array>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/generate/generate_season.h"
#include "engine/league_rules/league_rules.h"
#include "engine/league_rules/league_rules_cost.h"
#include "engine/season/season_quality.h"
#include "engine/weekly_search/generator.h"

namespace calvora {
namespace {

TGenerateResult Generate(const TSettings& settings) {
  auto generator = std::make_unique<TGenerator>();
  TSettings copy = settings;
  TProgress silent;
  return GenerateSeason(*generator, copy, silent);
}

// Without the rules, teams 24 and 30 never meet in this season.
TSettings UnbalancedWithAPairThatNeverMeets() {
  TSettings settings;
  settings.Balanced = false;
  settings.Seed = "11";
  return settings;
}

TSettings SmallLeague() {
  TSettings settings;
  settings.NumGames = "120";
  settings.Seed = "11";
  settings.Lists = {{{"A1", "A2", "A3"},
                     {"A4", "A5"},
                     {"A6", "A7", "A8"},
                     {"N1", "N2", "N3"},
                     {"N4", "N5", "N6"},
                     {"N7", "N8"}}};
  return settings;
}

// Every rule of the league, read from the finished season.
void ExpectTheRules(const TSeason& season) {
  const TSeasonQuality quality = ComputeSeasonQuality(season);
  Integer weekendSum = 0;
  for (const TTeamQuality& f : quality.FPerTeam)
    weekendSum += f.FWeekendHomeGames;
  const Integer n = season.NumTeams();
  for (const TTeamQuality& f : quality.FPerTeam) {
    SCOPED_TRACE("team " + std::to_string(f.FTeam));
    EXPECT_LE(f.FLongestGameDayRun, 20);
    EXPECT_LE(f.FHomeStandGames, 13);
    EXPECT_LE(f.FRoadTripGames, 13);
    EXPECT_EQ(f.FSemiRepeaters, 0);
    // Within 2 of the league's mean: |n x - sum| <= 2 n.
    EXPECT_LE(std::abs(n * f.FWeekendHomeGames - weekendSum), 2 * n) << f.FWeekendHomeGames;
  }
  EXPECT_EQ(quality.FTeamsOver20GameDays, 0);
  EXPECT_EQ(quality.FSameLeaguePairsNeverMeeting, 0);
}

struct TRulesCase {
  const char* Name;
  TSettings Settings;
  bool Teams24And30NeverMeet = false; // without the rules
};

void PrintTo(const TRulesCase& rulesCase, std::ostream* os) { *os << rulesCase.Name; }

class LeagueRulesTest : public ::testing::TestWithParam<TRulesCase> {};

// The season keeps every rule, and it is the same season in all but the order of its days:
// the same games of every pair at every park, the same tallies, break and inter-league marks.
TEST_P(LeagueRulesTest, KeepsTheRulesAndTheGames) {
  TSettings settings = GetParam().Settings;
  const TGenerateResult plain = Generate(settings);
  settings.LeagueRules = true;
  const TGenerateResult ruled = Generate(settings);
  ASSERT_TRUE(plain.Solved()) << plain.Message;
  ASSERT_TRUE(ruled.Solved()) << ruled.Message;
  const TSeason& season = *ruled.Season;
  EXPECT_EQ(CheckSeason(season), "");

  // A same-league pair that never met is made to meet by trading visitors within a half-week;
  // otherwise every pair keeps its games at every park.
  const auto gamesOf24And30 = [](const TSeason& s) {
    return s.FVisits[24][30] + s.FVisits[30][24];
  };
  const Integer neverMeeting = ComputeSeasonQuality(*plain.Season).FSameLeaguePairsNeverMeeting;
  if (GetParam().Teams24And30NeverMeet) {
    EXPECT_EQ(neverMeeting, 1);
    EXPECT_EQ(gamesOf24And30(*plain.Season), 0);
    EXPECT_GT(gamesOf24And30(season), 0);
  } else {
    EXPECT_EQ(neverMeeting, 0);
    EXPECT_EQ(season.FVisits, plain.Season->FVisits);
  }
  for (Integer t = 1; t <= season.NumTeams(); ++t) {
    EXPECT_EQ(season.FVisits[t][TotalIndex], plain.Season->FVisits[t][TotalIndex]);
    EXPECT_EQ(season.FVisits[TotalIndex][t], plain.Season->FVisits[TotalIndex][t]);
  }
  for (Integer t = 1; t <= season.NumTeams(); ++t)
    EXPECT_EQ(season.FDayTable[t][0], plain.Season->FDayTable[t][0]) << "team " << t;
  EXPECT_EQ(season.FNumWeeks, plain.Season->FNumWeeks);
  EXPECT_EQ(season.FAllStarWeek, plain.Season->FAllStarWeek);
  EXPECT_NE(season.FDayTable, plain.Season->FDayTable);

  ExpectTheRules(season);
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, LeagueRulesTest,
    ::testing::Values(TRulesCase{"Default", TSettings{}}, TRulesCase{"SmallLeague", SmallLeague()},
                      TRulesCase{"Unbalanced", UnbalancedWithAPairThatNeverMeets(), true}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// The rules hold over many seeds, not just the few above: a rule that a handful of seeds
// happen to keep would let a loosened limit through. Season lengths of 140 and 156 games give
// an odd weekend mean, 162 an even one. The sanitizer build sweeps fewer seeds.
#if defined(__SANITIZE_ADDRESS__)
constexpr int SweepSeeds = 4;
#else
constexpr int SweepSeeds = 90;
#endif

struct TSweepCase {
  const char* Name;
  const char* NumGames;
  bool Balanced;
  bool AllStarBreak;
};

void PrintTo(const TSweepCase& sweepCase, std::ostream* os) { *os << sweepCase.Name; }

class LeagueRulesSweep : public ::testing::TestWithParam<TSweepCase> {};

TEST_P(LeagueRulesSweep, EverySeedKeepsTheRules) {
  TSettings settings;
  settings.NumGames = GetParam().NumGames;
  settings.Balanced = GetParam().Balanced;
  settings.AllStarBreak = GetParam().AllStarBreak;
  settings.LeagueRules = true;
  for (int seed = 1; seed <= SweepSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    settings.Seed = std::to_string(seed);
    const TGenerateResult result = Generate(settings);
    if (!result.Solved()) {
      continue; // a few unbalanced seeds find no season in the full search: nothing to reorder
    }
    EXPECT_EQ(CheckSeason(*result.Season), "");
    ExpectTheRules(*result.Season);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LeagueRulesSweep,
                         ::testing::Values(TSweepCase{"Unbalanced", "162", false, true},
                                           TSweepCase{"UnbalancedNoBreak", "162", false, false},
                                           TSweepCase{"Games140", "140", true, true},
                                           TSweepCase{"Games156NoBreak", "156", true, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

TEST(LeagueRules, SameSeedSameSeason) {
  TSettings settings;
  settings.LeagueRules = true;
  settings.Interleague = true;
  settings.Seed = "21";
  const TGenerateResult first = Generate(settings);
  const TGenerateResult second = Generate(settings);
  ASSERT_TRUE(first.Solved()) << first.Message;
  ASSERT_TRUE(second.Solved());
  EXPECT_EQ(first.Season->FDayTable, second.Season->FDayTable);
  EXPECT_EQ(first.Season->FInterleagueHalf[9].FSecond, second.Season->FInterleagueHalf[9].FSecond);
}

// Twenty game days in a row keep the rule, a twenty-first breaks it and costs more than
// any number of days past the goal.
TEST(LeagueRules, TheTwentyFirstGameDayInARowBreaksTheRule) {
  const TRuleCost goal = GameDayRunCost(14);
  const TRuleCost twenty = GameDayRunCost(20);
  const TRuleCost twentyOne = GameDayRunCost(21);
  EXPECT_EQ(goal.Broken, 0);
  EXPECT_EQ(goal.Cost, 0);
  EXPECT_EQ(twenty.Broken, 0);
  EXPECT_EQ(twentyOne.Broken, 1);
  EXPECT_GT(twenty.Cost, GameDayRunCost(19).Cost);
  EXPECT_GT(twentyOne.Cost - twenty.Cost, 10 * (twenty.Cost - GameDayRunCost(19).Cost));
}

// A team's weeks from its series, half by half (+v at home against v, -h away at h, 0 none),
// on the usual calendar: days 5-7 hold Saturday and Sunday, day 4 is a Thursday.
std::vector<TTeamWeek> WeeksOf(std::vector<Integer> halves) {
  if (halves.size() % 2 != 0)
    halves.push_back(0);
  std::vector<TTeamWeek> weeks(halves.size() / 2);
  for (std::size_t w = 0; w < weeks.size(); ++w) {
    weeks[w].Series = {halves[2 * w], halves[2 * w + 1]};
    weeks[w].WeekendDays = {0, 2};
  }
  return weeks;
}

struct TTeamTermsCase {
  const char* Name;
  std::vector<TTeamWeek> Weeks;
  TRuleCostTerms Expected;
  Integer WeekendHomeGames;
};

void PrintTo(const TTeamTermsCase& termsCase, std::ostream* os) { *os << termsCase.Name; }

class TeamRuleTermsTest : public ::testing::TestWithParam<TTeamTermsCase> {};

TEST_P(TeamRuleTermsTest, CountsEachTermInItsUnit) {
  const TTeamRuleTerms terms = TeamRuleTerms(GetParam().Weeks);
  const TRuleCostTerms& expected = GetParam().Expected;
  EXPECT_EQ(terms.Terms.Broken, expected.Broken);
  EXPECT_EQ(terms.Terms.PastRules, expected.PastRules);
  EXPECT_EQ(terms.Terms.Clashes, expected.Clashes);
  EXPECT_EQ(terms.Terms.RunDaysPastGoal, expected.RunDaysPastGoal);
  EXPECT_EQ(terms.Terms.StandGamesPastGoal, expected.StandGamesPastGoal);
  EXPECT_EQ(terms.Terms.Repeats, expected.Repeats);
  EXPECT_EQ(terms.WeekendHomeGames, GetParam().WeekendHomeGames);
}

std::vector<TTeamWeek> WithSingleGames(std::vector<TTeamWeek> weeks, std::size_t week,
                                       std::array<Integer, 2> games) {
  weeks[week].SingleGames = games;
  return weeks;
}

// A calendar that starts on a Wednesday: days 1-3 are Wednesday to Friday, day 4 a Saturday,
// days 5-7 Sunday to Tuesday.
std::vector<TTeamWeek> FromAWednesday(std::vector<TTeamWeek> weeks) {
  for (TTeamWeek& week : weeks) {
    week.WeekendDays = {0, 1};
    week.SingleGameDayOnWeekend = true;
  }
  return weeks;
}

INSTANTIATE_TEST_SUITE_P(
    HandMadeSeasons, TeamRuleTermsTest,
    ::testing::Values(
        // 12 home games: one past the goal, within the rule.
        TTeamTermsCase{"HomeStandOf12", WeeksOf({2, 3, 4, 5, -6}), {.StandGamesPastGoal = 1}, 4},
        // 15 home games: two past the rule's 13, four past the goal.
        TTeamTermsCase{"HomeStandOf15",
                       WeeksOf({2, 3, 4, 5, 6, -7}),
                       {.Broken = 1, .PastRules = 2, .StandGamesPastGoal = 4},
                       4},
        TTeamTermsCase{"RoadTripOf15",
                       WeeksOf({-2, -3, -4, -5, -6, 7}),
                       {.Broken = 1, .PastRules = 2, .StandGamesPastGoal = 4},
                       2},
        TTeamTermsCase{"RepeatAtTheSamePark", WeeksOf({2, 2}), {.Repeats = 1}, 2},
        TTeamTermsCase{
            "SameTwoTeamsParksSwitched", WeeksOf({2, -2}), {.Broken = 1, .PastRules = 1}, 0},
        TTeamTermsCase{"TwoSingleGamesOnOneThursday",
                       WithSingleGames(WeeksOf({2, -3}), 0, {1, 1}),
                       {.Broken = 1, .Clashes = 1},
                       0},
        // 21 game days in a row: days 1-3, 4 and 5-7 of three weeks.
        TTeamTermsCase{
            "GameDayRunOf21",
            WithSingleGames(WithSingleGames(WithSingleGames(WeeksOf({2, -3, 4, -5, 6, -7}), 0,
                                                            {1, 0}),
                                            1, {1, 0}),
                            2, {1, 0}),
            {.Broken = 1, .PastRules = 1, .RunDaysPastGoal = 7},
            0},
        // The weekend is read from the calendar, not from the half of the week: the home
        // series of days 1-3 and its single game on Saturday give one weekend home game,
        // the road series of days 5-7 none.
        TTeamTermsCase{"WeekendFromACalendarStartingOnWednesday",
                       FromAWednesday(WithSingleGames(WeeksOf({2, -3}), 0, {1, 0})),
                       {},
                       1}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// Each team's weekend home games stay within 2 of the league's mean; past it, every game, or
// part of one, of the excess counts as a unit past the rule.
TEST(LeagueRuleTerms, WeekendHomeGamesWithinTheMarginOfTheMean) {
  const auto teamsWithWeekends = [](std::vector<Integer> weekends) {
    std::vector<TTeamRuleTerms> teams(weekends.size());
    for (std::size_t t = 0; t < teams.size(); ++t)
      teams[t].WeekendHomeGames = weekends[t];
    return teams;
  };
  // Mean 11.5: 9.5 to 13.5 keep the rule.
  EXPECT_EQ(LeagueRuleTerms(teamsWithWeekends({10, 11, 12, 13}), 0, 0).Broken, 0);
  // Mean 12.5: 16 is 1.5 past the margin, two units; the others keep it.
  const TRuleCostTerms over = LeagueRuleTerms(teamsWithWeekends({11, 11, 12, 16}), 0, 0);
  EXPECT_EQ(over.Broken, 1);
  EXPECT_EQ(over.PastRules, 2);
}

// The league's cost is the weighted sum of its terms: pairs that never meet are one broken
// rule however many they are, and the home-stand goal weighs as named.
TEST(LeagueRuleTerms, TheCostIsTheWeightedSumOfTheTerms) {
  const std::vector<TTeamRuleTerms> teams = {TeamRuleTerms(WeeksOf({2, 3, 4, 5, -6})),
                                             TeamRuleTerms(WeeksOf({-3, -4, -5, -6, 2}))};
  const TRuleCost cost = LeagueRuleTerms(teams, 3, 5).Total();
  EXPECT_EQ(cost.Broken, 1);
  EXPECT_EQ(cost.Cost, 3 * RuleWeight + 5 * DeviationWeight + 2 * GoalStandWeight);
}

// A season that does not read as half-week series is left as it is.
TEST(LeagueRules, LeavesASeasonOfOtherShapeAlone) {
  TSeason season;
  season.FTeams.resize(2);
  season.FNumWeeks = 1;
  season.FHalfGames = 1;
  season.FDayTable[1][1][1] = 2;
  season.FDayTable[2][1][1] = -1;
  season.FDayTable[2][1][2] = 1;
  season.FDayTable[1][1][2] = -2;
  const TSeason before = season;
  ApplyLeagueRules(season);
  EXPECT_EQ(season.FDayTable, before.FDayTable);
}

} // namespace
} // namespace calvora
