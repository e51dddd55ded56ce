/*
 * Tests the setup steps and inner loops of the weekly search generator by writing its internal
 * state through State(g) and reading back the tables it fills. They cover the marking of
 * inter-league half-weeks and the All-Star break, turning planned games into series codes and
 * counts, filling one half-week from seeded draws under both draw policies, the unsolved-search
 * messages, and how the repair counts and ends its passes. Several tests replay the generator's
 * random draws with the same seeds to predict which draw it keeps.
 */
#include "engine/weekly_search/generator.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "support/day_table_fixture.h"
#include "support/generator_access.h"

namespace calvora {
namespace {

using TMarks = std::set<std::pair<Integer, Integer>>; // (week, first day)

// Records (week, 1) for a marked first half and (week, 5) for a marked second half, the first days
// of the two halves.
TMarks MarkedHalves(const TGenerator& g) {
  TMarks marks;
  // Scans up to MaxWeeks, so a mark placed past FNumWeeks would show too.
  for (Integer w = 1; w <= MaxWeeks; ++w) {
    if (State(g).FInterleagueHalf[w].FFirst) {
      marks.insert({w, 1});
    }
    if (State(g).FInterleagueHalf[w].FSecond) {
      marks.insert({w, 5});
    }
  }
  return marks;
}

TEST(RunSearchSetup, InterleagueBlocksStartWithASecondHalf) {
  struct TCase {
    const char* what;
    Integer weeks, series, allStarWeek;
    TMarks marks;
  };
  // With 6 series and the break in week 15, each block holds three halves starting with a second
  // half: 8 second, 9 both, then 15 second, 16 both. Without a break the second block starts in
  // week 25 div 2 + 1 = 13. With three series the second block takes two halves and the first one.
  const TCase cases[] = {
      {"26 weeks, break in week 15, 6 series",
       26,
       6,
       15,
       {{8, 5}, {9, 1}, {9, 5}, {15, 5}, {16, 1}, {16, 5}}},
      {"no break: the second block starts in week W div 2 + 1",
       25,
       4,
       0,
       {{8, 5}, {9, 1}, {13, 5}, {14, 1}}},
      {"one series: only the second block", 26, 1, 15, {{15, 5}}},
      {"three series: the longer block second", 26, 3, 15, {{8, 5}, {15, 5}, {16, 1}}},
  };
  for (const TCase& c : cases) {
    TGenerator g;
    State(g).FInterleague = true;
    State(g).FNumWeeks = c.weeks;
    State(g).FInterleagueSeries = c.series;
    g.MarkInterleagueHalves(c.allStarWeek);
    EXPECT_EQ(MarkedHalves(g), c.marks) << c.what;
  }

  // FInterleague is left false, so a series count and a break week still mark nothing.
  TGenerator off;
  State(off).FNumWeeks = 26;
  State(off).FInterleagueSeries = 6;
  off.MarkInterleagueHalves(15);
  EXPECT_TRUE(MarkedHalves(off).empty()) << "inter-league play off";
}

TEST(RunSearchSetup, AllStarBreakTakesTheFirstHalfOfItsWeekForEveryRow) {
  struct TCase {
    Integer games, weeks;
    bool wanted;
    Integer week;
  };
  // The week returned depends on the games as well as the weeks: 151 and 150 games over 24 weeks
  // give 15 and 13, and no wanted break gives 0.
  const TCase cases[] = {
      {162, 26, true, 15}, {151, 24, true, 15}, {150, 24, true, 13}, // weeks div 2 + 1
      {40, 7, true, 4},    {162, 26, false, 0},
  };
  for (const TCase& c : cases) {
    TGenerator g;
    State(g).FNumGames = c.games;
    State(g).FNumWeeks = c.weeks;
    State(g).FAllStarBreak = c.wanted;
    EXPECT_EQ(g.MarkAllStarBreak(), c.week) << c.games << " games";
    int marked = 0;
    for (const auto& team : State(g).FDayTable) {
      for (const auto& week : team) {
        for (const Integer cell : week) {
          marked += cell == AllStarBreakDay ? 1 : 0;
        }
      }
    }
    // The break fills three cells in each of 40 team rows, reaching day 3 but leaving day 4 free.
    EXPECT_EQ(marked, c.wanted ? 40 * 3 : 0) << c.games << " games";
    if (c.wanted) {
      EXPECT_EQ(State(g).FDayTable[40][c.week][3], AllStarBreakDay);
      EXPECT_EQ(State(g).FDayTable[1][c.week][4], 0);
    }
  }
}

TEST(RunSearchSetup, SeriesCodesAndCountsComeFromThePlanInWholeSeries) {
  TGenerator g;
  // Each series is a digit 3 in the code, one per three planned games, so 7 games give 33 and 2
  // give nothing.
  State(g).FPlanGames[2][1] = 7;  // two series
  State(g).FPlanGames[3][1] = 20; // six at most
  State(g).FPlanGames[1][2] = 2;  // none
  State(g).FPlanGames[40][39] = 3;
  g.BuildSeriesCodes();
  EXPECT_EQ(State(g).FSeriesLeft[2][1], 33);
  EXPECT_EQ(State(g).FSeriesLeft[3][1], 333333);
  EXPECT_EQ(State(g).FSeriesLeft[1][2], 0);
  EXPECT_EQ(State(g).FSeriesLeft[40][39], 3);
  // The ThreeGameSeries row and column hold series totals: column 1 gets 2 + 6 = 8 from rows 2 and
  // 3, and row 3 gets its 6.
  EXPECT_EQ(State(g).FSeriesLeft[ThreeGameSeries][1], 8);
  EXPECT_EQ(State(g).FSeriesLeft[2][ThreeGameSeries], 2);
  EXPECT_EQ(State(g).FSeriesLeft[3][ThreeGameSeries], 6);
  EXPECT_EQ(State(g).FSeriesLeft[ThreeGameSeries][2], 0);
  EXPECT_EQ(State(g).FSeriesLeft[ThreeGameSeries][39], 1);
  EXPECT_EQ(State(g).FSeriesLeft[41][1] + State(g).FSeriesLeft[42][1] + State(g).FSeriesLeft[44][1],
            0);
}

// Four teams of one league, nothing planned, everybody four series below target: every draw
// pairs all teams through the target picks.
TGenerator FourTeamsBelowTarget() {
  TGenerator g;
  State(g).FNumTeams = 4;
  State(g).FNumAL = 4;
  State(g).FBalanced = true;
  State(g).FOddHomeSeries = 4;
  State(g).FEvenHomeSeries = 4;
  // Draw seeds come from this: half-week (3, 5) uses 700 + 300 + k for draw k, half-week (2, 1)
  // uses 700 + 200 + k.
  State(g).FAttemptSeed = 700;
  // Only these two pairs have visits, so draws pairing them differently get different spread
  // scores.
  State(g).FVisits[2][1] = 9; // makes the draws score differently
  State(g).FVisits[4][3] = 3;
  return g;
}

TEST(FillHalfWeek, StopsAfterTheEleventhSuccessAndPlacesTheFirstBestDraw) {
  // The same result is required from the literal and the fast draw policy.
  for (bool literal : {false, true}) {
    TGenerator g = FourTeamsBelowTarget();
    g.SetDrawPolicy(literal ? TDrawPolicy::Literal() : TDrawPolicy::Fast());
    // Replay the eleven draws: the lowest score wins, the earlier of equal ones.
    TScore bestScore = 999999;
    THalfWeekPairing best{};
    for (Integer k = 1; k <= 11; ++k) {
      THalfWeekPairing pairing{};
      State(g).FRandom.SetSeed(700 + 300 + k);
      g.DrawLeaguePairs(3, 5, pairing);
      // Each replayed draw must set pairing[0] to 1 before it is scored, as every one of the
      // eleven does here.
      ASSERT_EQ(pairing[0], 1);
      const TScore score = g.ScoreSpread(State(g).FVisits, pairing);
      // Strictly lower only, so the earlier of equal scores stays the best.
      if (score < bestScore) {
        bestScore = score;
        best = pairing;
      }
    }

    ASSERT_TRUE(g.FillHalfWeek(3, 5));
    // A draw seed of 1011 shows the fill stopped after the eleventh draw instead of running on to
    // 500.
    EXPECT_EQ(State(g).FDrawSeed, 700 + 311) << "draws 12 to 500 are not tried";
    for (Integer t = 1; t <= 4; ++t) {
      // The pick lands in the second half, checked at day 6, while the first half of week 3 stays
      // empty.
      EXPECT_EQ(State(g).FDayTable[t][3][6], best[t]) << "team " << t;
      EXPECT_EQ(State(g).FDayTable[t][3][2], 0) << "team " << t;
    }
  }
}

// A draw is kept as the best only when it scores below 999999. When none does, the half-week
// is drawn again from seed 0, and the fast policy must come to the same as the literal one.
TEST(FillHalfWeek, BothPoliciesAgreeWhenNoDrawScoresBelowTheStartingBest) {
  struct TEnd {
    bool filled;
    TDayTable days;
    Integer randomSeed;
    Integer drawSeed;
  };
  const auto fill = [](TDrawPolicy policy) {
    TGenerator g = FourTeamsBelowTarget();
    // At 2000 visits every spread passes 3 million, so no draw beats the starting best of 999999.
    State(g).FVisits[2][1] = 2000; // every draw's spread is over 3 million
    g.SetDrawPolicy(policy);
    const bool filled = g.FillHalfWeek(3, 5);
    return TEnd{filled, State(g).FDayTable, State(g).FRandom.Seed(), State(g).FDrawSeed};
  };
  {
    TGenerator g = FourTeamsBelowTarget();
    State(g).FVisits[2][1] = 2000;
    THalfWeekPairing pairing{};
    State(g).FRandom.SetSeed(700 + 301);
    g.DrawLeaguePairs(3, 5, pairing);
    ASSERT_EQ(pairing[0], 1);
    ASSERT_GE(g.ScoreSpread(State(g).FVisits, pairing), 999999) << "the premise";
  }
  const TEnd literal = fill(TDrawPolicy::Literal());
  const TEnd fast = fill(TDrawPolicy::Fast());
  // Both policies must match in the filled flag, the day table and both seeds, so the fast one
  // replays the same fallback draw.
  ASSERT_TRUE(literal.filled) << "seed 0 draws a complete pairing for these teams";
  EXPECT_EQ(fast.filled, literal.filled);
  EXPECT_EQ(fast.days, literal.days);
  EXPECT_EQ(fast.randomSeed, literal.randomSeed);
  EXPECT_EQ(fast.drawSeed, literal.drawSeed);
}

TEST(FillHalfWeek, FailsWhenNoDrawCompletes) {
  TGenerator g = FourTeamsBelowTarget();
  // With no home series wanted, no draw can complete.
  State(g).FOddHomeSeries = 0;
  State(g).FEvenHomeSeries = 0;
  const TTeamMatrix visitsBefore = State(g).FVisits;
  const TDayTable daysBefore = State(g).FDayTable;
  EXPECT_FALSE(g.FillHalfWeek(2, 1));
  // All 500 draws were tried: 700 + 200 + 500 = 1400, and the failure leaves visits and days
  // untouched.
  EXPECT_EQ(State(g).FDrawSeed, 700 + 200 + 500);
  EXPECT_EQ(State(g).FVisits, visitsBefore);
  EXPECT_EQ(State(g).FDayTable, daysBefore);
}

TEST(SearchOutcomeMessage, UnsolvedSearchesHaveTheirExactMessages) {
  // A solved search carries no message.
  EXPECT_EQ(SearchOutcomeMessage(TSearchOutcome::Solved), "");
  EXPECT_EQ(SearchOutcomeMessage(TSearchOutcome::EarlierSolved),
            "Error! Please check the \"Stop after first solution..\" box and rerun!");
  EXPECT_EQ(SearchOutcomeMessage(TSearchOutcome::NoSolution),
            "Error - No Solution Found! - Try a different Rand Seed.");
}

// Keeps each value shown on the gauge, the pass numbers the repair reports.
struct TRecordingProgress : TProgress {
  std::vector<int> Leftovers;
  void SetLeftovers(int progress) override { Leftovers.push_back(progress); }
};

// Passes 1 to n, as the gauge shows them.
std::vector<int> Passes(int n) {
  std::vector<int> passes;
  for (int pass = 1; pass <= n; ++pass) {
    passes.push_back(pass);
  }
  return passes;
}

TEST(RunRepair, AnAttemptMayBeCutShortOnlyAfterPass20) {
  struct TCase {
    const char* what;
    bool mayCutShort;
    TAttemptEnd end;
    Integer pass;
    int passesShown;
  };
  // When it may cut short, the attempt ends after pass 21 and counts as solved with Pass 21;
  // otherwise it runs all 50 passes and ends exhausted with Pass 0.
  const TCase cases[] = {
      // what, may be cut short, end, pass, passes shown
      {"an earlier attempt was solved", true, TAttemptEnd::CutShort, 21, 21},
      {"the first solution or the last attempt", false, TAttemptEnd::RepairExhausted, 0, 50},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // More games wanted than the two teams' one free Thursday each can give: every pass fails.
    TGenerator g = testing::TwoTeamSeason();
    // Six games per half need more Thursdays than the two teams have free, so no pass can finish.
    State(g).FHalfGames = 6;
    const TDayTable daysBefore = State(g).FDayTable;
    TRecordingProgress display;
    TSearchProgress progress(display);
    const TAttemptResult result = g.RunRepair(progress, c.mayCutShort);
    EXPECT_EQ(result.End, c.end);
    EXPECT_EQ(result.Solved(), c.mayCutShort);
    EXPECT_EQ(result.Pass, c.pass);
    EXPECT_EQ(display.Leftovers, Passes(c.passesShown));
    EXPECT_EQ(State(g).FDayTable, daysBefore) << "a failed pass books nothing";
  }
}

TEST(RunRepair, ACompletedSeasonEndsTheRepairInItsPass) {
  TGenerator g = testing::TwoTeamSeason();
  TRecordingProgress display;
  TSearchProgress progress(display);
  // The two-team season completes in its first pass, so one pass is shown and the repair ends
  // there.
  const TAttemptResult result = g.RunRepair(progress, true);
  EXPECT_EQ(result.End, TAttemptEnd::Repaired);
  EXPECT_EQ(result.Pass, 1);
  EXPECT_EQ(display.Leftovers, Passes(1));
}

} // namespace
} // namespace calvora
