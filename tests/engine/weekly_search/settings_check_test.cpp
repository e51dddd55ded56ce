/*
 * Tests the checks that TGenerator::ReadSettings runs on text settings before a search, and the
 * integer parser they use. ReadSettings parses the numbers and checks them in a fixed order,
 * stopping at the first failing step with that step's message. On success it fills the generator's
 * counts and team names and clears the plan and visits tables, which the tests read through State.
 * Blank team lines are removed from the caller's lists even when the settings are then refused.
 */
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/season/integer_text.h"
#include "engine/weekly_search/generator.h"
#include "support/generator_access.h"

namespace calvora {
namespace {

// Only an optional sign followed by decimal digits is accepted: spaces, hex, exponents and doubled
// signs fail, and the range is the full 32-bit signed one.
TEST(ParseInteger, AcceptsOnlySignedDecimalDigitsThatFit32Bits) {
  struct TCase {
    const char* text;
    std::optional<Integer> value;
  };
  const TCase cases[] = {
      {"162", 162},
      {"+5", 5},
      {"-0", 0},
      {"-17", -17},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"00000000000000000000012", 12}, // leading zeros do not count towards the range
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
      {"+-1", std::nullopt},
      {"abc", std::nullopt},
  };
  // A case whose value is nullopt expects the parse to fail.
  for (const TCase& c : cases)
    EXPECT_EQ(ParseInteger(c.text), c.value) << "text '" << c.text << "'";
}

TEST(ReadSettings, DefaultsGiveThePlanGamesAndTheTeamNumbers) {
  TSettings settings;
  TGenerator generator;
  // A default TSettings holds a standard season, and the result converts to true when every check
  // passes.
  ASSERT_TRUE(generator.ReadSettings(settings));

  EXPECT_EQ(State(generator).FSeed, 5000);
  // 162 games give 148 plan games while no inter-league series are set.
  EXPECT_EQ(State(generator).FNumPlanGames, 148);
  EXPECT_EQ(State(generator).FNumGames, 162);
  EXPECT_EQ(State(generator).FInterleagueSeries, 0);
  EXPECT_EQ(State(generator).FGamesVsDivTeam, 18);
  EXPECT_TRUE(State(generator).FBalanced);
  EXPECT_TRUE(State(generator).FAllStarBreak);
  EXPECT_FALSE(State(generator).FInterleague);

  // Division sizes are counted after blank lines go; the first three lists make the first league.
  const Integer sizes[] = {State(generator).FNumALE, State(generator).FNumALC,
                           State(generator).FNumALW, State(generator).FNumNLE,
                           State(generator).FNumNLC, State(generator).FNumNLW};
  const Integer expectedSizes[] = {5, 5, 4, 5, 6, 5};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(sizes[i], expectedSizes[i]) << "list " << i;
  // 14 is 5+5+4 and 16 is 5+6+5; the team total is their sum.
  EXPECT_EQ(State(generator).FNumAL, 14);
  EXPECT_EQ(State(generator).FNumNL, 16);
  EXPECT_EQ(State(generator).FNumTeams, 30);

  // The empty fifth line of the third list is gone from the caller's lists.
  EXPECT_EQ(settings.Lists[ALW].size(), 4u);
  // Slots are numbered from 1 in list order, first league first, so slot 15 is the first team of
  // the fourth list.
  EXPECT_EQ(State(generator).FTeamAbbs[1], "BOS");
  EXPECT_EQ(State(generator).FTeamAbbs[9], "KC "); // kept as typed
  EXPECT_EQ(State(generator).FTeamAbbs[14], "TEX");
  EXPECT_EQ(State(generator).FTeamAbbs[15], "ATL");
  EXPECT_EQ(State(generator).FTeamAbbs[30], "SF ");
  // Every slot past the last team stays empty.
  for (Integer slot = 31; slot <= MaxTeams; ++slot)
    EXPECT_EQ(State(generator).FTeamAbbs[slot], "") << "slot " << slot;
}

TEST(ReadSettings, InterleagueSeriesLowerThePlanGamesOnlyWhileChecked) {
  TSettings settings;
  settings.Interleague = true;
  TGenerator generator;
  ASSERT_TRUE(generator.ReadSettings(settings));
  // Six inter-league series of three games take 18 plan games: 148 - 18 = 130.
  EXPECT_EQ(State(generator).FNumPlanGames, 130);
  EXPECT_EQ(State(generator).FInterleagueSeries, 6);

  // Unchecked again, the series count is not read and counts as 0.
  settings.Interleague = false;
  // With the box off the count is never parsed, so this text passes.
  settings.InterleagueSeries = "junk";
  ASSERT_TRUE(generator.ReadSettings(settings));
  EXPECT_EQ(State(generator).FNumPlanGames, 148);
  EXPECT_EQ(State(generator).FInterleagueSeries, 0);
}

TEST(ReadSettings, ClearsThePlanAndTheVisitsOfAnEarlierRun) {
  TGenerator generator;
  // Values left from a previous run must not carry into a new one.
  State(generator).FPlanGames[3][4] = 7;
  State(generator).FVisits[TotalIndex][2] = 9;
  TSettings settings;
  ASSERT_TRUE(generator.ReadSettings(settings));
  EXPECT_EQ(State(generator).FPlanGames, TTeamMatrix{});
  EXPECT_EQ(State(generator).FVisits, TTeamMatrix{});
}

TEST(ReadSettings, RemovesBlankLinesAndNumbersTheTeamsAfterThem) {
  TSettings settings;
  // A line of spaces, a line of control characters and an empty line all count as blank.
  settings.Lists[NLE] = {"ATL", "   ", "PHI", "\t\x7f", "", "MON", "NYN", "FLA"};
  TGenerator generator;
  ASSERT_TRUE(generator.ReadSettings(settings));
  EXPECT_EQ(settings.Lists[NLE], (std::vector<std::string>{"ATL", "PHI", "MON", "NYN", "FLA"}));
  // Blank lines take no slot, so PHI follows ATL, which sits in slot 15.
  EXPECT_EQ(State(generator).FTeamAbbs[16], "PHI");
  EXPECT_EQ(State(generator).FNumNLE, 5);
}

// Each row changes the defaults and expects the command to end with this message.
struct TRefusal {
  const char* name;
  // The change runs on a fresh default TSettings before ReadSettings is called.
  std::function<void(TSettings&)> change;
  const char* message;
};

// Appends count teams named X followed by a, b, c and so on.
void AddTeams(TSettings& settings, TDivision division, int count) {
  for (int i = 0; i < count; ++i)
    settings.Lists[division].push_back({'X', static_cast<char>('a' + i)});
}

// The rows are ordered so that pairs of faults show which check runs first: the seed before the
// games, the range and evenness before the division value, and the team limit before team
// evenness.
TEST(ReadSettings, RefusesWithTheMessageOfTheFirstFailingStep) {
  const TRefusal refusals[] = {
      {"bad seed", [](TSettings& s) { s.Seed = "abc"; }, "'abc' is not a valid integer value"},
      {"bad seed before bad games",
       [](TSettings& s) {
         // Neither value parses, and only the seed's message comes back.
         s.Seed = "1.5";
         s.NumGames = "x";
       },
       "'1.5' is not a valid integer value"},
      {"bad games", [](TSettings& s) { s.NumGames = " 162"; },
       "' 162' is not a valid integer value"},
      {"39 games", [](TSettings& s) { s.NumGames = "39"; }, "# Games must be between 40 and 162!"},
      {"163 games", [](TSettings& s) { s.NumGames = "163"; },
       "# Games must be between 40 and 162!"},
      {"range before a bad division value",
       [](TSettings& s) {
         s.NumGames = "163";
         s.AgainstDivTeam = "many";
       },
       "# Games must be between 40 and 162!"},
      {"bad series count",
       [](TSettings& s) {
         s.Interleague = true;
         // The series count is parsed only because the box is checked.
         s.InterleagueSeries = "0x10";
       },
       "'0x10' is not a valid integer value"},
      {"odd plan games",
       [](TSettings& s) {
         s.Interleague = true;
         // Five series take 15 of the 148 plan games, leaving an odd 133.
         s.InterleagueSeries = "5";
       },
       "# Games must be EVEN!!"},
      {"evenness before a bad division value",
       [](TSettings& s) {
         // 161 is odd with no series, so evenness is reported before the bad division value is
         // read.
         s.NumGames = "161";
         s.AgainstDivTeam = "many";
       },
       "# Games must be EVEN!!"},
      {"bad division value once the games pass", [](TSettings& s) { s.AgainstDivTeam = "many"; },
       "'many' is not a valid integer value"},
      {"odd league",
       [](TSettings& s) {
         // Five teams here and five in the second league's middle list make leagues of 15 and 15:
         // the total is even, but each league is odd.
         s.Lists[ALW] = {"ANA", "OAK", "SEA", "TEX", "XXX"};
         s.Lists[NLC] = {"CHN", "CIN", "HOU", "PIT", "MIL"};
       },
       "# Teams must be EVEN!!"},
      {"odd team total", [](TSettings& s) { AddTeams(s, NLW, 1); }, "# Teams must be EVEN!!"},
      {"41 teams", [](TSettings& s) { AddTeams(s, NLW, 11); }, "# Teams must be 40 or fewer!"},
      {"odd is not checked before the limit", [](TSettings& s) { AddTeams(s, ALE, 11); },
       "# Teams must be 40 or fewer!"},
      {"empty second league", [](TSettings& s) { s.Lists[NLE] = s.Lists[NLC] = s.Lists[NLW] = {}; },
       "# Each League must have teams!"},
      {"empty first league",
       [](TSettings& s) { s.Lists[ALE] = s.Lists[ALC] = s.Lists[ALW] = {" "}; },
       "# Each League must have teams!"},
      {"inter-league marks past the table, with a break",
       [](TSettings& s) {
         s.Interleague = true;
         // 48 series are refused with the break and 52 without; 46 passes among the accepted
         // cases.
         s.InterleagueSeries = "48";
       },
       "# Too many Inter-League Series for this season!"},
      {"inter-league marks past the table, without a break",
       [](TSettings& s) {
         s.Interleague = true;
         s.AllStarBreak = false;
         s.InterleagueSeries = "52";
       },
       "# Too many Inter-League Series for this season!"},
      {"series count whose plan games leave 32 bits",
       [](TSettings& s) {
         s.Interleague = true;
         // The most negative count passes the limit above, but its plan games would not fit 32
         // bits.
         s.InterleagueSeries = "-2147483648";
       },
       "# Inter-League Series out of range!"},
      {"unbalanced with a division value beyond the plan's reach",
       [](TSettings& s) {
         s.Balanced = false;
         // The division value is range-checked only when unbalanced; balanced settings accept
         // 2147483647.
         s.AgainstDivTeam = "1001";
       },
       "# Games vs. division team must be between -1000 and 1000!"},
      {"unbalanced with a large negative division value",
       [](TSettings& s) {
         s.Balanced = false;
         s.AgainstDivTeam = "-2147483648";
       },
       "# Games vs. division team must be between -1000 and 1000!"},
      {"a league of two teams",
       [](TSettings& s) {
         // The second league has two teams, though the total of 16 is even and within the limit.
         s.Lists[NLE] = {"ATL"};
         s.Lists[NLC] = {"CHN"};
         s.Lists[NLW] = {};
       },
       "# Each League must have at least 4 teams!"},
  };
  // Each row gets a fresh generator, so no earlier run shapes the result.
  for (const TRefusal& refusal : refusals) {
    TSettings settings;
    refusal.change(settings);
    TGenerator generator;
    const TCheckResult result = generator.ReadSettings(settings);
    EXPECT_FALSE(result.Ok) << refusal.name;
    EXPECT_EQ(result.Message, refusal.message) << refusal.name;
  }
}

TEST(ReadSettings, AcceptsUnusualButSoundSettings) {
  const std::pair<const char*, std::function<void(TSettings&)>> accepted[] = {
      {"40 games", [](TSettings& s) { s.NumGames = "40"; }},
      {"+162 games", [](TSettings& s) { s.NumGames = "+162"; }},
      {"161 games with one series",
       [](TSettings& s) {
         // 161 alone is refused as odd, and one three-game series changes the parity.
         s.NumGames = "161";
         s.Interleague = true;
         s.InterleagueSeries = "1";
       }},
      {"the most inter-league series the weeks hold",
       [](TSettings& s) {
         s.Interleague = true;
         // With the break, 46 passes while 48 is refused above.
         s.InterleagueSeries = "46";
       }},
      {"unequal divisions",
       [](TSettings& s) {
         // The fifth list drops to 5 and the sixth grows to 6, so the leagues stay at 14 and 16.
         s.Lists[NLC].pop_back();
         s.Lists[NLW].push_back("SEA");
       }},
      {"negative seed", [](TSettings& s) { s.Seed = "-1"; }},
      {"40 teams", [](TSettings& s) { AddTeams(s, NLW, 10); }},
      {"balanced ignores a huge division value",
       [](TSettings& s) { s.AgainstDivTeam = "2147483647"; }},
      {"unbalanced at the division value limit",
       [](TSettings& s) {
         s.Balanced = false;
         s.AgainstDivTeam = "-1000";
       }},
      // Seeds give seasons for these; the search, not the check, answers them.
      {"division games beyond the season: 5 rivals at 18 in 88 games",
       [](TSettings& s) {
         // The default 18 games against each of 5 rivals need 90, more than 88, yet the check lets
         // it through.
         s.Balanced = false;
         s.NumGames = "88";
       }},
      {"division games beyond the season: 5 rivals at 13 (6 each way) in 58 games",
       [](TSettings& s) {
         // 5 rivals at 13 need 65 of only 58 games.
         s.Balanced = false;
         s.NumGames = "58";
         s.AgainstDivTeam = "13";
       }},
      {"balanced ignores the division games", [](TSettings& s) { s.NumGames = "40"; }},
      {"leagues of four teams",
       [](TSettings& s) {
         // Two lists of two teams in the first league and one list of four in the second give four
         // teams each, the least allowed.
         s.Lists = {};
         s.Lists[ALE] = {"A1", "A2"};
         s.Lists[ALC] = {"A3", "A4"};
         s.Lists[NLW] = {"N1", "N2", "N3", "N4"};
       }},
  };
  for (const auto& [name, change] : accepted) {
    TSettings settings;
    change(settings);
    TGenerator generator;
    const TCheckResult result = generator.ReadSettings(settings);
    // The message is printed so that a refusal names its step.
    EXPECT_TRUE(result.Ok) << name << ": " << result.Message;
  }
}

TEST(ReadSettings, RefusedTeamListsStillLoseTheirBlankLines) {
  TSettings settings;
  // Two blank lines go and five teams stay, making an odd first league of 15 that is then refused.
  settings.Lists[ALW] = {"ANA", "", "OAK", "SEA", "TEX", "XXX", " "};
  TGenerator generator;
  EXPECT_FALSE(generator.ReadSettings(settings));
  EXPECT_EQ(settings.Lists[ALW], (std::vector<std::string>{"ANA", "OAK", "SEA", "TEX", "XXX"}));
}

TEST(ReadSettings, TooManyTeamsLeaveTheTeamNamesOfTheLastRun) {
  TGenerator generator;
  TSettings settings;
  ASSERT_TRUE(generator.ReadSettings(settings));
  // Eleven more teams make 41, refused by the limit, and the names and count of the first call
  // stay.
  AddTeams(settings, NLW, 11);
  EXPECT_FALSE(generator.ReadSettings(settings));
  EXPECT_EQ(State(generator).FTeamAbbs[30], "SF ");
  EXPECT_EQ(State(generator).FNumTeams, 30);
}

} // namespace
} // namespace calvora
