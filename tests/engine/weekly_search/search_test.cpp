/*
 * Runs the whole weekly search on a table of league shapes and settings. SettingsOf turns each row
 * into settings, and Generate runs a fresh generator under the Fast or Literal draw policy. Every
 * row must repeat exactly between two runs, and a solved season must pass CheckSeason. Chosen rows
 * must give the same season under both policies, and the fifth attempt must end as its literal
 * replay does. Progress recorders pin the attempt order, the repair gauge and the cut after pass
 * 20, and the tests also cover a refused nested run and pinned signatures.
 */
#include "engine/weekly_search/generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/season_signature.h"
#include "support/generator_access.h"

namespace calvora {
namespace {

// Team lists of the given division sizes, abbreviations T1, T2, ...
TTeamLists ListsOf(std::array<int, DivisionCount> sizes) {
  // Names run on across divisions, so sizes {2, 0, 1, …} give T1 and T2 in division 0 and T3 in
  // division 2.
  TTeamLists lists;
  int next = 1;
  for (int division = 0; division < DivisionCount; ++division) {
    for (int i = 0; i < sizes[division]; ++i) {
      lists[division].push_back("T" + std::to_string(next++));
    }
  }
  return lists;
}

// One row of settings for the search; unnamed fields keep the default league.
struct TSearchCase {
  const char* Name;
  // Games and Seed are text, as the settings take them.
  const char* Games = "162";
  bool Balanced = true;
  int InterleagueSeries = 0; // 0: inter-league play off
  bool AllStarBreak = true;
  std::array<int, DivisionCount> Divisions = {5, 5, 4, 5, 6, 5};
  const char* Seed = "5000";
  bool StopAtFirst = false;
  // Only rows marked MustSolve fail when the search ends unsolved; the others must still repeat
  // and end with an accepted outcome.
  bool MustSolve = false;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const TSearchCase& c, std::ostream* os) { *os << c.Name; }

TSettings SettingsOf(const TSearchCase& c) {
  TSettings settings;
  settings.NumGames = c.Games;
  settings.Balanced = c.Balanced;
  // The inter-league switch follows from the count, and the count is passed as text.
  settings.Interleague = c.InterleagueSeries > 0;
  settings.InterleagueSeries = std::to_string(c.InterleagueSeries);
  settings.AllStarBreak = c.AllStarBreak;
  settings.Lists = ListsOf(c.Divisions);
  settings.Seed = c.Seed;
  settings.StopAtFirst = c.StopAtFirst;
  return settings;
}

struct TRun {
  // The run owns its generator through a pointer, so returning a TRun moves only the pointer and
  // the generator stays readable through State.
  std::unique_ptr<TGenerator> generator = std::make_unique<TGenerator>();
  TGenerateResult result;
};

TRun Generate(const TSearchCase& c, bool literal = false) {
  TRun run;
  TSettings settings = SettingsOf(c);
  TProgress silent;
  // Literal computes every draw; Fast computes fewer of them.
  run.generator->SetDrawPolicy(literal ? TDrawPolicy::Literal() : TDrawPolicy::Fast());
  run.result = run.generator->Generate(settings, silent);
  return run;
}

constexpr std::array<int, DivisionCount> LeaguesOf20 = {7, 7, 6, 7, 7, 6};

// Rows cover default and unusual division sizes, empty divisions, odd series counts, runs with and
// without the break, and the largest seed.
constexpr TSearchCase SearchCases[] = {
    {.Name = "Defaults", .MustSolve = true},
    {.Name = "DefaultsStopAtFirst", .StopAtFirst = true, .MustSolve = true},
    {.Name = "SixInterleagueSeries", .InterleagueSeries = 6, .MustSolve = true},
    {.Name = "UnbalancedSixSeries",
     .Balanced = false,
     .InterleagueSeries = 6,
     .Seed = "12",
     .StopAtFirst = true,
     .MustSolve = true},
    {.Name = "Unbalanced148GamesNoBreak",
     .Games = "148",
     .Balanced = false,
     .AllStarBreak = false,
     .Seed = "-7"},
    {.Name = "OneInterleagueSeries",
     .Games = "161",
     .InterleagueSeries = 1,
     .StopAtFirst = true,
     .MustSolve = true},
    {.Name = "ThreeInterleagueSeries",
     .Games = "159",
     .InterleagueSeries = 3,
     .Seed = "31",
     .StopAtFirst = true,
     .MustSolve = true},
    {.Name = "ThreeSeriesUnbalancedNoBreak",
     .Games = "159",
     .Balanced = false,
     .InterleagueSeries = 3,
     .AllStarBreak = false,
     .Seed = "8",
     .StopAtFirst = true},
    {.Name = "TwoSeries100Games",
     .Games = "100",
     .InterleagueSeries = 2,
     .Seed = "5",
     .StopAtFirst = true},
    {.Name = "Games40", .Games = "40", .Seed = "1"},
    {.Name = "TwoLeaguesOf20",
     .InterleagueSeries = 6,
     .Divisions = LeaguesOf20,
     .Seed = "400",
     .StopAtFirst = true},
    {.Name = "TwoLeaguesOf20Unbalanced",
     .Games = "148",
     .Balanced = false,
     .Divisions = LeaguesOf20,
     .Seed = "2",
     .StopAtFirst = true},
    {.Name = "TwoLeaguesOf4",
     .Games = "100",
     .AllStarBreak = false,
     .Divisions = {1, 1, 2, 2, 0, 2},
     .Seed = "9"},
    {.Name = "TwoLeaguesOf4Interleague",
     .Games = "100",
     .InterleagueSeries = 2,
     .Divisions = {4, 0, 0, 1, 1, 2},
     .Seed = "9",
     .StopAtFirst = true},
    {.Name = "TwoLeaguesOf4Unbalanced54Games",
     .Games = "54",
     .Balanced = false,
     .Divisions = {2, 2, 0, 4, 0, 0},
     .Seed = "3"},
    {.Name = "LeaguesOf4And6OddSeries",
     .Games = "161",
     .InterleagueSeries = 1,
     .AllStarBreak = false,
     .Divisions = {2, 2, 0, 2, 2, 2},
     .Seed = "4",
     .StopAtFirst = true},
    {.Name = "TwoLeaguesOf6AllAttempts",
     .Games = "80",
     .Divisions = {2, 2, 2, 2, 2, 2},
     .Seed = "5",
     .MustSolve = true},
    {.Name = "SeedAtTheTopOfTheRange", .Seed = "2147483647", .StopAtFirst = true},
};

// The row of that name; a name not in the table is a fault of the test itself.
const TSearchCase& SearchCase(std::string_view name) {
  for (const TSearchCase& c : SearchCases) {
    if (name == c.Name) {
      return c;
    }
  }
  // A misspelt name throws while the parameter lists are built, before any test runs.
  throw std::invalid_argument("no search case " + std::string(name));
}

// gtest appends this to each test name, so case names must be plain identifiers.
std::string NameOf(const ::testing::TestParamInfo<TSearchCase>& info) { return info.param.Name; }

class SearchTable : public ::testing::TestWithParam<TSearchCase> {};

// Two runs of the same settings must agree on the outcome, the day table and the visit matrix, so
// the search depends only on the seed.
TEST_P(SearchTable, SolvedSeasonsPassTheCheckerAndRunsRepeat) {
  const TSearchCase& c = GetParam();
  const TRun first = Generate(c);
  const TRun second = Generate(c);
  ASSERT_TRUE(first.result.SettingsOk) << first.result.Message;
  EXPECT_EQ(first.result.Search, second.result.Search);
  EXPECT_EQ(State(*first.generator).FDayTable, State(*second.generator).FDayTable);
  EXPECT_EQ(State(*first.generator).FVisits, State(*second.generator).FVisits);
  if (c.MustSolve) {
    EXPECT_EQ(first.result.Search, TSearchOutcome::Solved);
  }
  if (first.result.Search == TSearchOutcome::Solved) {
    EXPECT_EQ(CheckSeason(first.generator->MakeSeason()), "");
    EXPECT_EQ(first.result.Message, "");
  } else {
    // An unsolved run must carry the standard message for its outcome, and only EarlierSolved or
    // NoSolution are accepted.
    EXPECT_EQ(first.result.Message, SearchOutcomeMessage(first.result.Search));
    EXPECT_TRUE(first.result.Search == TSearchOutcome::EarlierSolved ||
                first.result.Search == TSearchOutcome::NoSolution);
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, SearchTable, ::testing::ValuesIn(SearchCases), NameOf);

class SkippedDraws : public ::testing::TestWithParam<TSearchCase> {};

// The fast policy must reach the same outcome, day table, final seed and nominal draw count as the
// literal one. It must also compute strictly fewer draws, while the literal policy computes
// exactly the nominal count.
TEST_P(SkippedDraws, GiveTheLiteralSeasons) {
  const TRun fast = Generate(GetParam());
  const TRun literal = Generate(GetParam(), true);
  EXPECT_EQ(fast.result.Search, literal.result.Search);
  EXPECT_EQ(State(*fast.generator).FDayTable, State(*literal.generator).FDayTable);
  EXPECT_EQ(State(*fast.generator).FRandom.Seed(), State(*literal.generator).FRandom.Seed());
  EXPECT_EQ(State(*fast.generator).FDrawCounts.Nominal,
            State(*literal.generator).FDrawCounts.Nominal);
  EXPECT_EQ(State(*literal.generator).FDrawCounts.Computed,
            State(*literal.generator).FDrawCounts.Nominal);
  EXPECT_LT(State(*fast.generator).FDrawCounts.Computed,
            State(*fast.generator).FDrawCounts.Nominal);
}

// In TwoLeaguesOf6AllAttempts the fifth attempt replays the best.
INSTANTIATE_TEST_SUITE_P(Settings, SkippedDraws,
                         ::testing::Values(SearchCase("DefaultsStopAtFirst"),
                                           SearchCase("UnbalancedSixSeries"),
                                           SearchCase("OneInterleagueSeries"),
                                           SearchCase("TwoLeaguesOf4Interleague"),
                                           SearchCase("LeaguesOf4And6OddSeries"),
                                           SearchCase("TwoLeaguesOf6AllAttempts")),
                         NameOf);

class FifthAttempt : public ::testing::TestWithParam<TSearchCase> {};

// Also compares the visits, FSeriesLeft and FDrawSeed, which the fifth attempt takes over from the
// best attempt.
TEST_P(FifthAttempt, TakesTheBestAttemptAsItEndedLikeTheLiteralReplay) {
  const TRun fast = Generate(GetParam());
  const TRun literal = Generate(GetParam(), true);
  EXPECT_EQ(fast.result.Search, literal.result.Search);
  EXPECT_EQ(State(*fast.generator).FDayTable, State(*literal.generator).FDayTable);
  EXPECT_EQ(State(*fast.generator).FVisits, State(*literal.generator).FVisits);
  EXPECT_EQ(State(*fast.generator).FSeriesLeft, State(*literal.generator).FSeriesLeft);
  EXPECT_EQ(State(*fast.generator).FRandom.Seed(), State(*literal.generator).FRandom.Seed());
  EXPECT_EQ(State(*fast.generator).FDrawSeed, State(*literal.generator).FDrawSeed);
  EXPECT_EQ(State(*fast.generator).FDrawCounts.Nominal,
            State(*literal.generator).FDrawCounts.Nominal);
}

// The best attempt was completed by the repair (the defaults), or cut short and left to the
// fifth attempt to repair (six inter-league series); and an unbalanced season without the break.
INSTANTIATE_TEST_SUITE_P(Settings, FifthAttempt,
                         ::testing::Values(SearchCase("Defaults"),
                                           SearchCase("SixInterleagueSeries"),
                                           SearchCase("Unbalanced148GamesNoBreak")),
                         NameOf);

// Records each progress call. Leftovers is cleared on every SetAttempt, so it keeps only the gauge
// of the last attempt.
struct TRecordingProgress : TProgress {
  std::vector<int> Attempts;
  std::vector<int> Leftovers;
  int WeekMax = 0;
  int Weeks = 0;
  int Events = 0;
  int Closes = 0;
  void SetWeekMax(int weeks) override { WeekMax = weeks; }
  void SetAttempt(int attempt) override {
    Attempts.push_back(attempt);
    Leftovers.clear();
  }
  void SetWeek(int) override { ++Weeks; }
  void SetLeftovers(int progress) override { Leftovers.push_back(progress); }
  void ProcessEvents() override { ++Events; }
  void Close() override { ++Closes; }
};

TEST(Search, StopRuleAndProgress) {
  struct TCase {
    bool stopAtFirst;
    std::vector<int> attempts;
  };
  const TCase cases[] = {
      {true, {1}},              // attempt 1 is solved with the defaults
      {false, {1, 2, 3, 4, 5}}, // all attempts run, the fifth replays the best
  };
  for (const TCase& c : cases) {
    TGenerator g;
    TSettings settings;
    settings.StopAtFirst = c.stopAtFirst;
    TRecordingProgress progress;
    const TGenerateResult result = g.Generate(settings, progress);
    ASSERT_TRUE(result.Solved()) << result.Message;
    EXPECT_EQ(progress.Attempts, c.attempts);
    EXPECT_EQ(progress.WeekMax, 26);
    // One ProcessEvents call per week and attempt: 26 with one attempt, 130 with five.
    EXPECT_EQ(progress.Events, 26 * static_cast<int>(c.attempts.size()));
    EXPECT_EQ(progress.Closes, 1);
    // The gauge starts at 0, counts the repair passes and runs up to 100 on success.
    ASSERT_GE(progress.Leftovers.size(), 3u);
    EXPECT_EQ(progress.Leftovers.front(), 0);
    EXPECT_EQ(progress.Leftovers.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.Leftovers.begin(), progress.Leftovers.end()));
  }
}

// The repair gauge of every attempt, as a display is shown it.
struct TGaugeRecorder : TProgress {
  // Holds one gauge per attempt; SetAttempt opens a new one and SetLeftovers appends to the
  // latest.
  std::vector<std::vector<int>> Gauges;
  void SetAttempt(int) override { Gauges.emplace_back(); }
  void SetLeftovers(int progress) override { Gauges.back().push_back(progress); }
};

std::vector<int> CountUp(int from, int to) {
  std::vector<int> values;
  for (int value = from; value <= to; ++value) {
    values.push_back(value);
  }
  return values;
}

// The gauge of an attempt solved in the given pass: 0, the passes, then up to the end.
std::vector<int> GaugeSolvedInPass(int pass) {
  // The solving pass appears twice, e.g. pass 2 gives 0, 1, 2, 2, 3, …, 100.
  std::vector<int> gauge = CountUp(0, pass);
  const std::vector<int> upToTheEnd = CountUp(pass, 100);
  gauge.insert(gauge.end(), upToTheEnd.begin(), upToTheEnd.end());
  return gauge;
}

TEST(Search, OnceAnAttemptIsSolvedALaterOneIsCutShortAfterPass20) {
  // With six inter-league series attempt 1 is repaired in pass 33; attempt 2, still short after
  // pass 20, then counts as solved in pass 21. It scores best, and the fifth attempt, which
  // rebuilds it and may not be cut short, repairs it on until pass 35.
  TSettings settings = SettingsOf(SearchCase("SixInterleagueSeries"));
  TGenerator g;
  TGaugeRecorder progress;
  ASSERT_TRUE(g.Generate(settings, progress).Solved());
  // Only attempts 1, 2 and 5 are checked; the gauges of attempts 3 and 4 are not.
  ASSERT_EQ(progress.Gauges.size(), 5u);
  EXPECT_EQ(progress.Gauges[0], GaugeSolvedInPass(33));
  EXPECT_EQ(progress.Gauges[1], GaugeSolvedInPass(21));
  EXPECT_EQ(progress.Gauges[4], GaugeSolvedInPass(35));
}

TEST(Search, ASecondRunDuringARunIsRefused) {
  struct TReentrantProgress : TProgress {
    TGenerator* Generator = nullptr;
    TGenerateResult Inner;
    bool Tried = false;
    // The Tried flag makes the nested call happen once, during the first ProcessEvents of the
    // outer run.
    void ProcessEvents() override {
      if (!Tried) {
        Tried = true;
        TSettings settings;
        TProgress silent;
        Inner = Generator->Generate(settings, silent);
      }
    }
  };
  TGenerator g;
  TReentrantProgress progress;
  progress.Generator = &g;
  TSettings settings;
  settings.StopAtFirst = true;
  const TGenerateResult outer = g.Generate(settings, progress);
  // The nested run must be refused with Busy, and the outer run must still finish with a season
  // that passes CheckSeason.
  EXPECT_EQ(progress.Inner.Search, TSearchOutcome::Busy);
  ASSERT_TRUE(outer.Solved());
  EXPECT_EQ(CheckSeason(g.MakeSeason()), "");
}

TEST(Search, SignatureOfTheFixedSettings) {
  // Pinned so that every build type, sanitizers included, is seen to give the same seasons.
  EXPECT_EQ(SeasonSignature(), 0x563cd893c4d1bcbbull);
}

// Pinned in the same way as the signature above.
TEST(Search, SignatureOfTheLeagueRulesSettings) {
  EXPECT_EQ(LeagueRulesSignature(), 0x68d81bba31e1e1a5ull);
}

} // namespace
} // namespace calvora
