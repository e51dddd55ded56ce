/*
 * Tests the mending of a season plan whose series targets or leftover games leave no room in the
 * weeks. PlanLeavesNoRoom judges the usual numbers from PlanSeasonNumbers. MendedSeasonNumbers
 * turns a plan whose target fills the home games into equal targets, and Generate reports
 * PlanAdjusted when it used such a plan. The last two tests call PlaceLeftoversBySearch on a small
 * generator built by hand. They use State(...) to set the team count, weeks and half-game target,
 * then book games with BookGames before the search.
 */
#include "engine/weekly_search/plan_mend.h"

#include <gtest/gtest.h>

#include "support/generator_access.h"

#include <memory>
#include <string>

#include "engine/weekly_search/generator.h"

namespace calvora {
namespace {

// Each row gives the season length, the break flag, the inter-league series count and the expected
// verdict, with the text printed on failure. Per the row texts, 44 games with 2 leftovers fit in 8
// weeks, but with six inter-league series only 5 weeks can take one, so the same count has no
// room.
TEST(PlanMend, NoRoomWhenATargetFillsTheHomeGamesOrTheLeftoversCrowdTheWeeks) {
  struct TCase {
    const char* what;
    Integer games;
    bool allStarBreak;
    Integer interleagueSeries;
    bool noRoom;
  };
  const TCase cases[] = {
      {"40: 7 home series hold 21 games, one over 20", 40, true, 0, true},
      {"42: 7 home series fill 21 exactly", 42, true, 0, true},
      {"60 without a break: 10 series fill 30", 60, false, 0, true},
      {"78: 13 series fill 39", 78, true, 0, true},
      {"46: 4 games left over in 8 weeks", 46, true, 0, true},
      {"58: 4 games left over in 10 weeks", 58, true, 0, true},
      {"44: 2 games left over in 8 weeks", 44, true, 0, false},
      {"44 with 6 series: 2 games in the 5 weeks that can hold one", 44, true, 6, true},
      {"64: 4 games left over in 11 weeks", 64, true, 0, false},
      {"80: one home game over for odd teams", 80, true, 0, false},
      {"162", 162, true, 0, false},
      {"162 without a break", 162, false, 0, false},
  };
  for (const TCase& c : cases) {
    // The verdict is taken on the exact numbers the usual plan would start from, not on values
    // built for the test.
    const TSeasonNumbers numbers = PlanSeasonNumbers(c.games, c.allStarBreak);
    EXPECT_EQ(PlanLeavesNoRoom(numbers, c.interleagueSeries), c.noRoom) << c.what;
  }
}

TEST(PlanMend, MendedNumbersGiveEqualTargetsOnlyWhereATargetFillsTheHomeGames) {
  struct TCase {
    Integer games;
    bool allStarBreak;
    Integer targets, weeks;
    bool skipFirstHalf;
  };
  const TCase cases[] = {
      {40, true, 6, 7, true},   // 2 home and 2 away games left over per team
      {40, false, 6, 6, false}, // without a break: six whole weeks
      {42, true, 7, 8, true},   // no game left over; one week more than the usual plan
      {72, false, 12, 12, false},
  };
  // For 40 games with the break, the usual targets of 7 series give 21 home games against 20
  // wanted. The mended plan gives 6 series each (18 games, 2 left over) over 7 weeks, and
  // HalfGames must stay games / 2 in every row.
  for (const TCase& c : cases) {
    const TSeasonNumbers mended =
        MendedSeasonNumbers(PlanSeasonNumbers(c.games, c.allStarBreak), c.allStarBreak);
    EXPECT_EQ(mended.OddHomeSeries, c.targets) << c.games;
    EXPECT_EQ(mended.EvenHomeSeries, c.targets) << c.games;
    EXPECT_EQ(mended.NumWeeks, c.weeks) << c.games;
    EXPECT_EQ(mended.SkipFirstHalf, c.skipFirstHalf) << c.games;
    EXPECT_EQ(mended.HalfGames, c.games / 2) << c.games;
  }
  // With room for a home game over, the numbers stay as they are.
  const TSeasonNumbers usual = PlanSeasonNumbers(46, true);
  const TSeasonNumbers kept = MendedSeasonNumbers(usual, true);
  EXPECT_EQ(kept.OddHomeSeries, usual.OddHomeSeries);
  EXPECT_EQ(kept.EvenHomeSeries, usual.EvenHomeSeries);
  EXPECT_EQ(kept.NumWeeks, usual.NumWeeks);
  EXPECT_EQ(kept.SkipFirstHalf, usual.SkipFirstHalf);
}

// Each setting runs through the whole generator with seed "1" and must come out solved, marked
// PlanAdjusted, with an empty message and the mended week count, and must pass CheckSeason.
TEST(PlanMend, SettingsThatNeverGaveASeasonGiveAMendedOne) {
  struct TCase {
    const char* what;
    const char* games;
    bool allStarBreak;
    bool interleague;
    Integer weeks; // of the mended plan
  };
  const TCase cases[] = {
      {"40 games: the usual targets overfill the home games", "40", true, false, 7},
      {"42 games without a break: zero margin", "42", false, false, 7},
      {"48 games with six inter-league series", "48", true, true, 9},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TSettings settings;
    settings.NumGames = c.games;
    settings.AllStarBreak = c.allStarBreak;
    settings.Interleague = c.interleague;
    settings.Seed = "1";
    auto g = std::make_unique<TGenerator>();
    TProgress silent;
    const TGenerateResult result = g->Generate(settings, silent);
    ASSERT_TRUE(result.Solved()) << result.Message;
    EXPECT_TRUE(result.PlanAdjusted);
    EXPECT_EQ(result.Message, "");
    EXPECT_EQ(State(*g).FNumWeeks, c.weeks);
    EXPECT_EQ(CheckSeason(g->MakeSeason()), "");
    const Integer half = std::stoi(c.games) / 2;
    // The TotalIndex row and column hold each team's totals; both must equal half the season, e.g.
    // 24 for "48".
    for (Integer t = 1; t <= State(*g).FNumTeams; ++t) {
      EXPECT_EQ(State(*g).FVisits[TotalIndex][t], half) << "team " << t;
      EXPECT_EQ(State(*g).FVisits[t][TotalIndex], half) << "team " << t;
    }
  }
}

// The default settings solve on the usual 26-week plan, so neither the result nor the generator's
// FPlanMended flag may show a mend.
TEST(PlanMend, ASeasonTheUsualSearchFindsIsNotAdjusted) {
  TSettings settings;
  settings.StopAtFirst = true;
  auto g = std::make_unique<TGenerator>();
  TProgress silent;
  const TGenerateResult result = g->Generate(settings, silent);
  ASSERT_TRUE(result.Solved());
  EXPECT_FALSE(result.PlanAdjusted);
  EXPECT_FALSE(g->FPlanMended);
  EXPECT_EQ(State(*g).FNumWeeks, 26);
}

// Four teams in one league, two weeks and a target of three home games each.
TEST(PlanMend, TheSearchLeavesTheTablesAloneWhenATeamHasTooManyGames) {
  TGenerator g;
  State(g).FNumTeams = 4;
  State(g).FNumAL = 4;
  State(g).FNumNL = 0;
  State(g).FNumWeeks = 2;
  State(g).FHalfGames = 3;
  // Team 1 hosts team 2 in both weeks: six home games where three are wanted.
  for (Integer w = 1; w <= 2; ++w)
    TGenerator::BookGames(State(g).FDayTable, State(g).FVisits, 2, 1, w, 1, 3);
  // Copies taken before the search let the test prove that a failing search restores both tables
  // exactly.
  const TDayTable days = State(g).FDayTable;
  const TTeamMatrix visits = State(g).FVisits;
  State(g).FRandom.SetSeed(7);
  // Team 1 already has six home games, so no placement of leftovers can meet the target and the
  // search must return false.
  EXPECT_FALSE(PlaceLeftoversBySearch(g, State(g).FDayTable, State(g).FVisits));
  EXPECT_EQ(State(g).FDayTable, days);
  EXPECT_EQ(State(g).FVisits, visits);
}

// A target of 7 against the 6 home and 6 away games booked leaves one of each per team.
TEST(PlanMend, TheSearchPlacesEveryLeftoverBesideASeriesOfTheSamePair) {
  // Four teams, two weeks: 1 hosts 2 and 3 hosts 4 in the first halves, 2 hosts 1 and 4 hosts 3
  // in the second halves. Each team then lacks one home and one away game, which only the two
  // Thursdays can hold, one per team and week.
  TGenerator g;
  State(g).FNumTeams = 4;
  State(g).FNumAL = 4;
  State(g).FNumWeeks = 2;
  State(g).FHalfGames = 7;
  for (Integer w = 1; w <= 2; ++w) {
    // The booked blocks are days 1–3 and 5–7 of each week, so day 4 is the only free day.
    TGenerator::BookGames(State(g).FDayTable, State(g).FVisits, 2, 1, w, 1, 3);
    TGenerator::BookGames(State(g).FDayTable, State(g).FVisits, 4, 3, w, 1, 3);
    TGenerator::BookGames(State(g).FDayTable, State(g).FVisits, 1, 2, w, 5, 3);
    TGenerator::BookGames(State(g).FDayTable, State(g).FVisits, 3, 4, w, 5, 3);
  }
  State(g).FRandom.SetSeed(3);
  // The seed is fixed so the random order of the search, and so its outcome, is the same on every
  // run.
  ASSERT_TRUE(PlaceLeftoversBySearch(g, State(g).FDayTable, State(g).FVisits));
  EXPECT_EQ(CheckSeason(g.MakeSeason()), "");
  // Two leftovers per team and one free day per week mean every team must play on day 4 in both
  // weeks.
  for (Integer t = 1; t <= 4; ++t)
    for (Integer w = 1; w <= 2; ++w)
      EXPECT_NE(State(g).FDayTable[t][w][4], 0) << "team " << t << " week " << w;
}

} // namespace
} // namespace calvora
