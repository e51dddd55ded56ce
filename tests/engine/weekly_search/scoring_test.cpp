/*
 * Tests the generator's half-week scores, where a pairing adds three games to the visit cell
 * [visitor][host] before scoring. ScoreSpread sums, over every n×n cell including the diagonal,
 * the squared gap to the mean rounded half to even. ScorePlanDistance sums the squared gaps to a
 * target matrix. PrepareHalfWeekScore takes the sums once so that ScoreHalfWeek can give the same
 * scores. AddToScoreBase keeps those sums current as PlaceHalfWeek applies each pairing.
 */
#include "engine/weekly_search/generator.h"

#include "support/generator_access.h"
#include <gtest/gtest.h>

namespace calvora {
namespace {

// Sets only the team count and puts the first half of the teams into FNumAL; every other field
// keeps its default.
TGenerator TeamsOf(Integer n) {
  TGenerator g;
  State(g).FNumTeams = n;
  State(g).FNumAL = n / 2;
  return g;
}

TEST(Scoring, TwoTeamsOneSeries) {
  const TGenerator g = TeamsOf(2);
  const TTeamMatrix visits{};
  THalfWeekPairing pairing{};
  // A positive entry at a host's index names its visitor, so this adds 3 to cell [2][1].
  pairing[1] = 2; // team 2 visits team 1
  // Cells 0, 0, 3, 0; mean 3/4 rounds to 1.
  EXPECT_EQ(g.ScoreSpread(visits, pairing), 7);

  TTeamMatrix target{};
  target[1][2] = 3;
  target[2][1] = 3;
  // The pairing fills [2][1] to its target of 3, leaving only [1][2] short by 3: 3² = 9.
  EXPECT_EQ(g.ScorePlanDistance(visits, target, pairing), 9);
}

TEST(Scoring, AllZeroPairingScoresTheMatrixItself) {
  const TGenerator g = TeamsOf(4);
  const THalfWeekPairing none{};
  EXPECT_EQ(g.ScoreSpread(TTeamMatrix{}, none), 0);

  TTeamMatrix target{};
  target[1][2] = 3;
  target[4][3] = 5;
  target[1][1] = 2; // the diagonal counts like any cell
  // Only cells of teams 1 to 4 are scored, so this 7 adds nothing.
  target[5][1] = 7; // outside the teams: not read
  EXPECT_EQ(g.ScorePlanDistance(TTeamMatrix{}, target, none), 9 + 25 + 4);
}

// Two teams give four cells, so the mean is total / 4; the extra cases show halves going to the
// even neighbour.
TEST(Scoring, MeanRoundsHalvesToEven) {
  // Two teams, four cells, one of which holds the whole total.
  struct TCase {
    Integer total;
    TScore score;
  };
  const TCase cases[] = {
      {2, 4},   // 0.5 -> mean 0: 2^2
      {6, 28},  // 1.5 -> mean 2: 4^2 + 3 * 2^2
      {10, 76}, // 2.5 -> mean 2: 8^2 + 3 * 2^2
      {3, 7},   // 0.75 -> mean 1: 2^2 + 3 * 1^2
  };
  for (const TCase& c : cases) {
    const TGenerator g = TeamsOf(2);
    TTeamMatrix visits{};
    visits[2][1] = c.total;
    EXPECT_EQ(g.ScoreSpread(visits, THalfWeekPairing{}), c.score) << c.total;
  }
}

TEST(Scoring, IgnoresVisitorEntriesAndTheSuccessFlag) {
  const TGenerator g = TeamsOf(4);
  TTeamMatrix visits{};
  visits[3][4] = 6;
  THalfWeekPairing hostOnly{};
  hostOnly[1] = 2;
  THalfWeekPairing bothSides = hostOnly;
  // Entry 0 and the negative visitor entries (-host) are set here only to show that the scores
  // never read them.
  bothSides[0] = 1;
  bothSides[2] = -1;
  EXPECT_EQ(g.ScoreSpread(visits, hostOnly), g.ScoreSpread(visits, bothSides));
  EXPECT_EQ(g.ScorePlanDistance(visits, TTeamMatrix{}, hostOnly),
            g.ScorePlanDistance(visits, TTeamMatrix{}, bothSides));
  // The untouched [3][4] = 6 and the series in [2][1] = 3, each measured against an all-zero
  // target: 36 + 9.
  EXPECT_EQ(g.ScorePlanDistance(visits, TTeamMatrix{}, bothSides), 36 + 9);
}

// The driver scores half-weeks from sums taken once per half-week; they must agree with the
// full scores on every kind of state.
TEST(Scoring, HalfWeekScoresFromSumsEqualTheFullScores) {
  TRandomSource random;
  random.SetSeed(77);
  for (int round = 0; round < 200; ++round) {
    // An even team count chosen by the seeded source, so each round is repeatable.
    TGenerator g = TeamsOf(2 * (1 + random.Random(20)));
    // Rounds alternate between the balanced spread score and the distance to FPlanGames, so both
    // paths are compared.
    State(g).FBalanced = round % 2 == 0;
    const Integer n = State(g).FNumTeams;
    for (Integer v = 1; v <= n; ++v) {
      for (Integer h = 1; h <= n; ++h) {
        // The diagonal stays zero, as a team never visits itself.
        State(g).FVisits[v][h] = v == h ? 0 : random.Random(12);
        State(g).FPlanGames[v][h] = v == h ? 0 : random.Random(10);
      }
    }
    THalfWeekPairing pairing{};
    pairing[0] = 1;
    // Pairs neighbouring teams h and h + 1 in a random direction and leaves some pairs idle.
    for (Integer h = 1; h + 1 <= n; h += 2) {
      if (random.Random(3) != 0) {
        const bool swap = random.Random(2) != 0;
        const Integer host = swap ? h + 1 : h;
        const Integer visitor = swap ? h : h + 1;
        pairing[host] = visitor;
        pairing[visitor] = -host;
      }
    }
    const TScore full = State(g).FBalanced
                            ? g.ScoreSpread(State(g).FVisits, pairing)
                            : g.ScorePlanDistance(State(g).FVisits, State(g).FPlanGames, pairing);
    EXPECT_EQ(g.ScoreHalfWeek(g.PrepareHalfWeekScore(), pairing), full) << "round " << round;
  }
}

// The weeks keep the sums up to date from the placed pairings instead of taking them again.
TEST(Scoring, SumsKeptUpToDateEqualSumsTakenAfresh) {
  TRandomSource random;
  random.SetSeed(78);
  for (int round = 0; round < 40; ++round) {
    TGenerator g = TeamsOf(2 * (1 + random.Random(20)));
    // Puts every team in the first league.
    State(g).FNumAL = State(g).FNumTeams;
    State(g).FBalanced = round % 2 == 0;
    const Integer n = State(g).FNumTeams;
    for (Integer v = 1; v <= n; ++v) {
      for (Integer h = 1; h <= n; ++h) {
        State(g).FPlanGames[v][h] = v == h ? 0 : random.Random(10);
      }
    }
    TGenerator::TScoreBase kept = g.PrepareHalfWeekScore();
    for (Integer week = 1; week <= 4; ++week) {
      THalfWeekPairing pairing{};
      pairing[0] = 1;
      for (Integer h = 1; h + 1 <= n; h += 2) {
        if (random.Random(4) != 0) {
          // The visitor is the other member of the pair: for h = 3, host 3 gives visitor 4 and
          // host 4 gives visitor 3.
          const Integer host = h + random.Random(2);
          const Integer visitor = 2 * h + 1 - host;
          pairing[host] = visitor;
          pairing[visitor] = -host;
        }
      }
      // The kept sums are advanced with the same pairing that PlaceHalfWeek then books into the
      // generator, so they must equal sums taken afresh.
      kept = g.AddToScoreBase(kept, pairing);
      g.PlaceHalfWeek(week, 2, pairing);
      const TGenerator::TScoreBase afresh = g.PrepareHalfWeekScore();
      EXPECT_EQ(kept.Total, afresh.Total) << "round " << round << ", week " << week;
      EXPECT_EQ(kept.SumOfSquares, afresh.SumOfSquares) << "round " << round << ", week " << week;
    }
  }
}

} // namespace
} // namespace calvora
