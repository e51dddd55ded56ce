#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "engine/exact/exact_generate.h"
#include "exact_layouts.h"

namespace calvora {
namespace {

using test::ExactSettings;

// One refusal: the case name, which also names the test, the settings, and the message expected
// word for word.
struct TRefusal {
  const char* FCase;
  TSettings FSettings;
  const char* FMessage;
};

void PrintTo(const TRefusal& refusal, std::ostream* os) { *os << refusal.FCase; }

// Settings arrive by value, so change edits a copy; the captureless lambdas in Refusals convert to
// this function pointer.
TSettings With(TSettings settings, void (*change)(TSettings&)) {
  change(settings);
  return settings;
}

// Each case breaks one rule. List sizes add up to the team count, as 7+7+7+7+7+6 gives the 41
// teams of the fourth case.
std::vector<TRefusal> Refusals() {
  return {
      {"odd games", ExactSettings({6, 0, 0, 6, 0, 0}, 161), "# Games must be EVEN!!"},
      {"too few games", ExactSettings({6, 0, 0, 6, 0, 0}, 38),
       "# Games must be between 40 and 162!"},
      {"a league of one", ExactSettings({1, 0, 0, 6, 0, 0}, 100),
       "# Each League must have at least 2 teams!"},
      {"41 teams", ExactSettings({7, 7, 7, 7, 7, 6}, 100), "# Teams must be 40 or fewer!"},
      // An odd league with an odd number of inter-league games per team, more than its size
      // needs.
      {"odd league, odd series",
       With(ExactSettings({5, 0, 0, 5, 0, 0}, 100),
            [](TSettings& s) {
              s.Interleague = true;
              s.InterleagueSeries = "9";
            }),
       "# Inter-League Series must be EVEN when a League has an odd number of teams!"},
      // Leagues of nine: in the 26 weeks of 162 games one team of each league rests in every
      // round that has no inter-league series, and six series per team leave too many such.
      {"odd leagues, too few series",
       With(ExactSettings({5, 4, 0, 3, 3, 3}, 162),
            [](TSettings& s) {
              s.Interleague = true;
              s.InterleagueSeries = "6";
            }),
       "# Inter-League Series must be at least 8 when a League has an odd number of teams!"},
      {"odd leagues of fifteen, too few series",
       With(ExactSettings({5, 5, 5, 5, 5, 5}, 162),
            [](TSettings& s) {
              s.Interleague = true;
              s.InterleagueSeries = "4";
            }),
       "# Inter-League Series must be at least 6 when a League has an odd number of teams!"},
      {"inter-league with one league",
       With(ExactSettings({8, 0, 0, 0, 0, 0}, 100),
            [](TSettings& s) {
              s.Interleague = true;
              s.InterleagueSeries = "2";
            }),
       "# Inter-League play needs teams in both Leagues!"},
      {"more inter-league games than games",
       With(ExactSettings({6, 0, 0, 6, 0, 0}, 60),
            [](TSettings& s) {
              s.Interleague = true;
              // Twenty-one series of three games come to 63 inter-league games, more than the 60
              // of the season.
              s.InterleagueSeries = "21";
            }),
       "# Inter-League Series out of range!"},
      {"too many division games",
       With(ExactSettings({6, 6, 0, 6, 6, 0}, 100),
            [](TSettings& s) {
              // Divisions of six give each team five division rivals; 21 games against each make
              // 105, above the 100 games.
              s.Balanced = false;
              s.AgainstDivTeam = "21";
            }),
       "# Too many Games vs. division team!"},
      // Leagues of two without inter-league play: every series of a team is against the other.
      {"a league of two", ExactSettings({4, 0, 0, 2, 0, 0}, 60),
       "# T5 and T6 play 60 of their 60 games against each other, too many for series against "
       "other teams to come between theirs!"},
      {"division and inter-league games over the games",
       With(ExactSettings({4, 0, 0, 4, 0, 0}, 40),
            [](TSettings& s) {
              s.Balanced = false;
              s.AgainstDivTeam = "12";
              // Three division rivals at 12 games make 36, and two inter-league series of three
              // add 6, for 42 against 40 games.
              s.Interleague = true;
              s.InterleagueSeries = "2";
            }),
       "# Games vs. division team and Inter-League games add up to more than the Games!"},
      {"a bad seed",
       With(ExactSettings({6, 0, 0, 6, 0, 0}, 100), [](TSettings& s) { s.Seed = "x"; }),
       "'x' is not a valid integer value"},
  };
}

class ExactRefusalTest : public ::testing::TestWithParam<TRefusal> {};

// Only the refusal is checked: SettingsOk must be false and the message must match exactly,
// whatever else the result holds.
TEST_P(ExactRefusalTest, NamesTheFault) {
  TSettings settings = GetParam().FSettings;
  const TGenerateResult result = GenerateExactSeason(settings, nullptr);
  EXPECT_FALSE(result.SettingsOk);
  EXPECT_EQ(result.Message, GetParam().FMessage);
}

INSTANTIATE_TEST_SUITE_P(Settings, ExactRefusalTest, ::testing::ValuesIn(Refusals()),
                         [](const auto& refusal) {
                           std::string name = refusal.param.FCase;
                           // Test names allow only letters, digits and underscores, so every other
                           // character becomes an underscore: "odd league, odd series" becomes
                           // odd_league__odd_series.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name;
                         });

// The matchup table: four teams of one league, 12 games each.
TMatchupRows Table(std::vector<TMatchupRow> rows) {
  Integer line = 2;
  for (TMatchupRow& row : rows)
    row.FLine = line++;
  return rows;
}

// One league of four teams with 40 games each, so each team has three rivals.
TSettings FourTeams() { return ExactSettings({4, 0, 0, 0, 0, 0}, 40); }

TMatchupRows GoodRows() {
  // T1-T2 20 games (12 at T1), T3-T4 20 split evenly, and the cross pairs 10 each, T1 and T2
  // hosting 4 and 6 of theirs: every team has 20 home games.
  return Table({{0, "T1", "T2", 20, 12},
                {0, "T1", "T3", 10, 4},
                {0, "T1", "T4", 10, 4},
                {0, "T2", "T3", 10, 6},
                {0, "T2", "T4", 10, 6},
                {0, "T3", "T4", 20, {}}});
}

TEST(MatchupTable, SetsEveryPairExactly) {
  TSettings settings = FourTeams();
  const TMatchupRows rows = GoodRows();
  const TGenerateResult result = GenerateExactSeason(settings, &rows);
  ASSERT_TRUE(result.Solved()) << result.Message;
  const TSeason& season = *result.Season;
  // FVisits is indexed visitor then host: T2 plays 12 games at T1's park, the row's home games,
  // and T1 plays the other 8 at T2's.
  EXPECT_EQ(season.FVisits[2][1], 12);
  EXPECT_EQ(season.FVisits[1][2], 8);
  EXPECT_EQ(season.FVisits[4][3] + season.FVisits[3][4], 20);
  EXPECT_EQ(season.FVisits[3][1], 4);
  EXPECT_EQ(season.FVisits[4][3], 10);
}

TEST(MatchupTable, RefusalsNameTheLine) {
  struct TCase {
    const char* FCase;
    void (*FChange)(TMatchupRows&);
    const char* FMessage;
  };
  const TCase cases[] = {
      {"unknown team", [](TMatchupRows& r) { r[2].FOpponent = "XYZ"; },
       "Line 4 of the matchup table: unknown team \"XYZ\"."},
      {"pair twice", [](TMatchupRows& r) { r[5].FTeam = "T2", r[5].FOpponent = "T1"; },
       "Line 7 of the matchup table: the pair T2-T1 is listed twice (first on line 2)."},
      {"sum off", [](TMatchupRows& r) { r[1].FGames = 12; },
       "The matchup table gives T1 42 games instead of 40."},
      {"home above games", [](TMatchupRows& r) { r[0].FHomeGames = 21; },
       "Line 2 of the matchup table: impossible home split: 21 of 20 games at T1's park."},
      {"one game at a park", [](TMatchupRows& r) { r[0].FHomeGames = 19; },
       "Line 2 of the matchup table: impossible home split: 19 of 20 games at T1's park."},
      {"home games uneven", [](TMatchupRows& r) { r[0].FHomeGames = 14; },
       "The matchup table's home games cannot give every team 20 home games."},
      {"a pair with too many games",
       [](TMatchupRows& r) {
         r = Table({{0, "T1", "T2", 36, {}},
                    {0, "T1", "T3", 2, {}},
                    {0, "T1", "T4", 2, {}},
                    {0, "T2", "T3", 2, {}},
                    {0, "T2", "T4", 2, {}},
                    {0, "T3", "T4", 36, {}}});
       },
       "# T1 and T2 play 36 of their 40 games against each other, too many for series against "
       "other teams to come between theirs!"},
  };
  // Each case edits a fresh copy of GoodRows, so the changes never stack.
  for (const TCase& c : cases) {
    TSettings settings = FourTeams();
    TMatchupRows rows = GoodRows();
    c.FChange(rows);
    const TGenerateResult result = GenerateExactSeason(settings, &rows);
    EXPECT_FALSE(result.SettingsOk) << c.FCase;
    EXPECT_EQ(result.Message, c.FMessage) << c.FCase;
  }
}

} // namespace
} // namespace calvora
