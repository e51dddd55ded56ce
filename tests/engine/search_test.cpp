#include "engine/generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bench/season_signature.h"
#include "support/generator_access.h"

namespace calvora {
namespace {

// Team lists of the given division sizes, abbreviations T1, T2, ...
TTeamLists ListsOf(std::array<int, DivisionCount> sizes) {
  TTeamLists lists;
  int next = 1;
  for (int division = 0; division < DivisionCount; ++division) {
    for (int i = 0; i < sizes[division]; ++i) {
      lists[division].push_back("T" + std::to_string(next++));
    }
  }
  return lists;
}

struct TSearchCase {
  const char* what;
  const char* games;
  bool balanced;
  int interleagueSeries; // 0: inter-league play off
  bool allStarBreak;
  std::array<int, DivisionCount> divisions;
  const char* seed;
  bool stopAtFirst;
  bool mustSolve;
};

TSettings SettingsOf(const TSearchCase& c) {
  TSettings settings;
  settings.NumGames = c.games;
  settings.Balanced = c.balanced;
  settings.Interleague = c.interleagueSeries > 0;
  settings.InterleagueSeries = std::to_string(c.interleagueSeries);
  settings.AllStarBreak = c.allStarBreak;
  settings.Lists = ListsOf(c.divisions);
  settings.Seed = c.seed;
  settings.StopAtFirst = c.stopAtFirst;
  return settings;
}

struct TRun {
  std::unique_ptr<TGenerator> generator = std::make_unique<TGenerator>();
  TGenerateResult result;
};

TRun Generate(const TSearchCase& c, bool literal = false) {
  TRun run;
  TSettings settings = SettingsOf(c);
  TProgress silent;
  run.generator->SetDrawPolicy(literal ? TDrawPolicy::Literal() : TDrawPolicy::Fast());
  run.result = run.generator->Generate(settings, silent);
  return run;
}

const TSearchCase SearchCases[] = {
    // what, games, balanced, inter-league series, break, divisions, seed, stop, must solve
    {"defaults", "162", true, 0, true, {5, 5, 4, 5, 6, 5}, "5000", false, true},
    {"defaults, stop at first", "162", true, 0, true, {5, 5, 4, 5, 6, 5}, "5000", true, true},
    {"six inter-league series", "162", true, 6, true, {5, 5, 4, 5, 6, 5}, "5000", false, true},
    {"unbalanced, six series", "162", false, 6, true, {5, 5, 4, 5, 6, 5}, "12", true, true},
    {"unbalanced, no break", "148", false, 0, false, {5, 5, 4, 5, 6, 5}, "-7", false, false},
    {"one inter-league series", "161", true, 1, true, {5, 5, 4, 5, 6, 5}, "5000", true, true},
    {"three inter-league series", "159", true, 3, true, {5, 5, 4, 5, 6, 5}, "31", true, true},
    {"three series, no break", "159", false, 3, false, {5, 5, 4, 5, 6, 5}, "8", true, false},
    {"two series, 100 games", "100", true, 2, true, {5, 5, 4, 5, 6, 5}, "5", true, false},
    {"40 games", "40", true, 0, true, {5, 5, 4, 5, 6, 5}, "1", false, false},
    {"two leagues of 20", "162", true, 6, true, {7, 7, 6, 7, 7, 6}, "400", true, false},
    {"two leagues of 20, unbalanced", "148", false, 0, true, {7, 7, 6, 7, 7, 6}, "2", true, false},
    {"two leagues of 4", "100", true, 0, false, {1, 1, 2, 2, 0, 2}, "9", false, false},
    {"two leagues of 4, inter-league", "100", true, 2, true, {4, 0, 0, 1, 1, 2}, "9", true, false},
    {"two leagues of 4", "54", false, 0, true, {2, 2, 0, 4, 0, 0}, "3", false, false},
    {"leagues of 4 and 6, odd series", "161", true, 1, false, {2, 2, 0, 2, 2, 2}, "4", true, false},
    {"two leagues of 6, all attempts", "80", true, 0, true, {2, 2, 2, 2, 2, 2}, "5", false, true},
    {"seed at the top of the range",
     "162",
     true,
     0,
     true,
     {5, 5, 4, 5, 6, 5},
     "2147483647",
     true,
     false},
};

TEST(Search, SolvedSeasonsPassTheCheckerAndRunsRepeat) {
  for (const TSearchCase& c : SearchCases) {
    SCOPED_TRACE(c.what);
    const TRun first = Generate(c);
    const TRun second = Generate(c);
    ASSERT_TRUE(first.result.SettingsOk) << first.result.Message;
    EXPECT_EQ(first.result.Search, second.result.Search);
    EXPECT_EQ(State(*first.generator).FDayTable, State(*second.generator).FDayTable);
    EXPECT_EQ(State(*first.generator).FVisits, State(*second.generator).FVisits);
    if (c.mustSolve) {
      EXPECT_EQ(first.result.Search, TSearchOutcome::Solved);
    }
    if (first.result.Search == TSearchOutcome::Solved) {
      EXPECT_EQ(CheckSeason(first.generator->MakeSeason()), "");
      EXPECT_EQ(first.result.Message, "");
    } else {
      EXPECT_EQ(first.result.Message, SearchOutcomeMessage(first.result.Search));
      EXPECT_TRUE(first.result.Search == TSearchOutcome::EarlierSolved ||
                  first.result.Search == TSearchOutcome::NoSolution);
    }
  }
}

TEST(Search, SkippingSettledDrawsGivesTheLiteralSeasons) {
  const TSearchCase cases[] = {
      SearchCases[1],  // defaults, stop at first
      SearchCases[3],  // unbalanced, six series
      SearchCases[5],  // one inter-league series
      SearchCases[13], // two leagues of 4, inter-league
      SearchCases[15], // leagues of 4 and 6
      SearchCases[16], // two leagues of 6: the fifth attempt replays the best
  };
  for (const TSearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TRun fast = Generate(c);
    const TRun literal = Generate(c, true);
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
}

TEST(Search, TheFifthAttemptTakesTheBestAttemptAsItEndedLikeTheLiteralReplay) {
  // The best attempt was completed by the repair, or cut short and left to the fifth attempt
  // to repair.
  const TSearchCase cases[] = {
      SearchCases[0], // defaults: completed by the repair
      SearchCases[2], // six inter-league series: cut short
      SearchCases[4], // unbalanced, no break
  };
  for (const TSearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TRun fast = Generate(c);
    const TRun literal = Generate(c, true);
    EXPECT_EQ(fast.result.Search, literal.result.Search);
    EXPECT_EQ(State(*fast.generator).FDayTable, State(*literal.generator).FDayTable);
    EXPECT_EQ(State(*fast.generator).FVisits, State(*literal.generator).FVisits);
    EXPECT_EQ(State(*fast.generator).FSeriesLeft, State(*literal.generator).FSeriesLeft);
    EXPECT_EQ(State(*fast.generator).FRandom.Seed(), State(*literal.generator).FRandom.Seed());
    EXPECT_EQ(State(*fast.generator).FDrawSeed, State(*literal.generator).FDrawSeed);
    EXPECT_EQ(State(*fast.generator).FDrawCounts.Nominal,
              State(*literal.generator).FDrawCounts.Nominal);
  }
}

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
  std::vector<int> gauge = CountUp(0, pass);
  const std::vector<int> upToTheEnd = CountUp(pass, 100);
  gauge.insert(gauge.end(), upToTheEnd.begin(), upToTheEnd.end());
  return gauge;
}

TEST(Search, OnceAnAttemptIsSolvedALaterOneIsCutShortAfterPass20) {
  // With six inter-league series attempt 1 is repaired in pass 33; attempt 2, still short after
  // pass 20, then counts as solved in pass 21. It scores best, and the fifth attempt, which
  // rebuilds it and may not be cut short, repairs it on until pass 35.
  TSettings settings = SettingsOf(SearchCases[2]);
  TGenerator g;
  TGaugeRecorder progress;
  ASSERT_TRUE(g.Generate(settings, progress).Solved());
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
  EXPECT_EQ(progress.Inner.Search, TSearchOutcome::Busy);
  ASSERT_TRUE(outer.Solved());
  EXPECT_EQ(CheckSeason(g.MakeSeason()), "");
}

TEST(Search, SignatureOfTheFixedSettings) {
  // Pinned so that every build type, sanitizers included, is seen to give the same seasons.
  EXPECT_EQ(SeasonSignature(), 0x563cd893c4d1bcbbull);
}

TEST(Search, SignatureOfTheLeagueRulesSettings) {
  EXPECT_EQ(LeagueRulesSignature(), 0x68d81bba31e1e1a5ull);
}

} // namespace
} // namespace calvora
