#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "engine/weekly_search/generator.h"
#include "support/day_table_fixture.h"
#include "support/generator_access.h"

namespace calvora {
namespace {

using testing::PlaceTestSeries;
using testing::TwoTeamSeason;

TEST(FindExtraGameWeek, TakesTheLatestWeekWhereHomeHostsVisitorWithThursdayFree) {
  // Team 1 hosts team 2 in the first half of week 1 and the second half of week 3; team 2
  // hosts team 1 in week 2. Five weeks, eight home games each.
  const auto build = [] {
    TGenerator g;
    State(g).FNumAL = 4;
    State(g).FNumTeams = 4;
    State(g).FNumWeeks = 5;
    State(g).FHalfGames = 8;
    PlaceTestSeries(g, 2, 1, 1, 1);
    PlaceTestSeries(g, 1, 2, 2, 1);
    PlaceTestSeries(g, 2, 1, 3, 5);
    return g;
  };
  struct TCase {
    const char* name;
    std::function<void(TGenerator&)> change;
    Integer visitor, home, week;
  };
  const TCase cases[] = {
      {"latest week first", [](TGenerator&) {}, 2, 1, 3},
      {"host's Thursday taken", [](TGenerator& g) { State(g).FDayTable[1][3][4] = -3; }, 2, 1, 1},
      {"visitor's Thursday taken", [](TGenerator& g) { State(g).FDayTable[2][3][4] = 4; }, 2, 1, 1},
      {"the visitor's own home weeks do not count", [](TGenerator&) {}, 1, 2, 2},
      {"home games complete", [](TGenerator& g) { State(g).FDayTable[1][0][TallyHome] = 8; }, 2, 1,
       0},
      {"away games complete", [](TGenerator& g) { State(g).FDayTable[2][0][TallyAway] = 8; }, 2, 1,
       0},
      {"no series between them", [](TGenerator&) {}, 3, 1, 0},
      {"weeks after the last are not searched", [](TGenerator& g) { State(g).FNumWeeks = 2; }, 2, 1,
       1},
  };
  for (const TCase& c : cases) {
    TGenerator g = build();
    c.change(g);
    EXPECT_EQ(g.FindExtraGameWeek(State(g).FDayTable, c.visitor, c.home), c.week) << c.name;
  }
}

TEST(BookGames, GrowsSeriesIntoRunsAndKeepsTheCounts) {
  TGenerator g = TwoTeamSeason();
  PlaceTestSeries(g, 2, 1, 2, 1); // 1 hosts 2 in both halves of week 2 now
  TGenerator::BookGames(State(g).FDayTable, State(g).FVisits, 2, 1, 1, 4, 1);
  for (Integer d = 1; d <= 4; ++d) {
    EXPECT_EQ(State(g).FDayTable[1][1][d], 2) << d;
    EXPECT_EQ(State(g).FDayTable[2][1][d], -1) << d;
  }
  EXPECT_EQ(State(g).FDayTable[1][0][TallyHome], 7);
  EXPECT_EQ(State(g).FDayTable[2][0][TallyAway], 7);
  EXPECT_EQ(State(g).FVisits[2][1], 7);
  EXPECT_EQ(State(g).FVisits[2][TotalIndex], 7);
  EXPECT_EQ(State(g).FVisits[TotalIndex][1], 7);

  // Days 5 to 7 of week 2 belong to 2 hosting 1: a Thursday game at 1 there joins the
  // first-half series only.
  TGenerator::BookGames(State(g).FDayTable, State(g).FVisits, 2, 1, 2, 4, 1);
  const Integer week2[] = {2, 2, 2, 2, -2, -2, -2};
  for (Integer d = 1; d <= 7; ++d)
    EXPECT_EQ(State(g).FDayTable[1][2][d], week2[d - 1]) << d;
  EXPECT_EQ(State(g).FDayTable[1][0][TallyInterleagueHome], 0);
}

TEST(PlaceLeftovers, CompletesTheSeasonAndWritesItBack) {
  TGenerator g = TwoTeamSeason();
  State(g).FRandom.SetSeed(5001);
  ASSERT_TRUE(g.PlaceLeftovers(State(g).FDayTable, State(g).FVisits));
  EXPECT_EQ(State(g).FDayTable[1][1][4], 2);
  EXPECT_EQ(State(g).FDayTable[2][1][4], -1);
  EXPECT_EQ(State(g).FDayTable[2][2][4], 1);
  EXPECT_EQ(State(g).FDayTable[1][2][4], -2);
  EXPECT_EQ(State(g).FVisits[1][TotalIndex], 4);
  EXPECT_EQ(State(g).FVisits[2][TotalIndex], 4);
  EXPECT_EQ(CheckSeason(g.MakeSeason()), "");
}

TEST(PlaceLeftovers, EndsFalseWithoutChangesWhenNoTeamLacksHomeGames) {
  TGenerator g = TwoTeamSeason();
  State(g).FHalfGames = 3; // every team already holds its home and away games
  State(g).FRandom.SetSeed(77);
  const TDayTable days = State(g).FDayTable;
  const TTeamMatrix visits = State(g).FVisits;
  EXPECT_FALSE(g.PlaceLeftovers(State(g).FDayTable, State(g).FVisits));
  EXPECT_EQ(State(g).FDayTable, days);
  EXPECT_EQ(State(g).FVisits, visits);
  // One pass: one draw for the host, none for the visitor.
  TRandomSource expected;
  expected.SetSeed(77);
  expected.Advance();
  EXPECT_EQ(State(g).FRandom.Seed(), expected.Seed());
}

TEST(PlaceLeftovers, GivesUpAfterAHundredMissesInARowAndKeepsTheTables) {
  // Both series of the pair stand in week 1, so the first booking takes the only Thursday
  // and the second team can never get its game.
  TGenerator g = TwoTeamSeason();
  for (Integer d = 5; d <= 7; ++d) {
    State(g).FDayTable[1][2][d] = State(g).FDayTable[2][2][d] = 0;
    State(g).FDayTable[1][1][d] = -2;
    State(g).FDayTable[2][1][d] = 1;
  }
  State(g).FRandom.SetSeed(1);
  const TDayTable days = State(g).FDayTable;
  const TTeamMatrix visits = State(g).FVisits;
  EXPECT_FALSE(g.PlaceLeftovers(State(g).FDayTable, State(g).FVisits));
  EXPECT_EQ(State(g).FDayTable, days);
  EXPECT_EQ(State(g).FVisits, visits);
  // The booking pass and the 100 misses each draw a host and a visitor.
  TRandomSource expected;
  expected.SetSeed(1);
  expected.Skip(2 * 101);
  EXPECT_EQ(State(g).FRandom.Seed(), expected.Seed());
}

TEST(PlaceLeftovers, TakesVisitorsFromTheHostsLeagueOnly) {
  // Teams 1, 2 and 3, 4 form the two leagues; team 3 alone lacks a home game. It hosts
  // team 1 of the other league early in week 1, which must not grow.
  const auto build = [](bool withLeaguePartner) {
    TGenerator g;
    State(g).FNumAL = 2;
    State(g).FNumNL = 2;
    State(g).FNumTeams = 4;
    State(g).FNumWeeks = 1;
    State(g).FHalfGames = 7;
    PlaceTestSeries(g, 1, 3, 1, 1);
    if (withLeaguePartner)
      PlaceTestSeries(g, 4, 3, 1, 5);
    // The rest of the season is elsewhere: every other total is complete.
    for (Integer t : {1, 2, 4})
      State(g).FVisits[TotalIndex][t] = 7;
    for (Integer t : {1, 2, 3})
      State(g).FVisits[t][TotalIndex] = 7;
    State(g).FVisits[4][TotalIndex] = 6;
    State(g).FVisits[TotalIndex][3] = 6;
    return g;
  };

  TGenerator alone = build(false);
  const TDayTable days = State(alone).FDayTable;
  EXPECT_FALSE(alone.PlaceLeftovers(State(alone).FDayTable, State(alone).FVisits));
  EXPECT_EQ(State(alone).FDayTable, days);

  TGenerator paired = build(true);
  ASSERT_TRUE(paired.PlaceLeftovers(State(paired).FDayTable, State(paired).FVisits));
  EXPECT_EQ(State(paired).FDayTable[3][1][4], 4);
  EXPECT_EQ(State(paired).FDayTable[4][1][4], -3);
  EXPECT_EQ(State(paired).FDayTable[1][1][4], 0);
  EXPECT_EQ(State(paired).FDayTable[3][0][TallyInterleagueHome], 3);
}

TEST(PlaceLeftovers, NeverPicksAVisitorWith99GamesAtTheHost) {
  TGenerator g = TwoTeamSeason();
  State(g).FVisits[2][1] = 99;
  EXPECT_FALSE(g.PlaceLeftovers(State(g).FDayTable, State(g).FVisits));
  EXPECT_EQ(State(g).FDayTable[1][1][4], 0);
}

// The repair the slow and obvious way: pass by pass, every pass scanning every team.
bool PlaceLeftoversPassByPass(const TGenerator& g, TRandomSource& random, TDayTable& dayTable,
                              TTeamMatrix& visits) {
  TDayTable days = dayTable;
  TTeamMatrix placed = visits;
  const Integer n = State(g).FNumTeams;
  Integer misses = 0;
  for (;;) {
    const Integer homeStart = random.Random(n) + 1;
    Integer home = 0;
    Integer largest = 0;
    for (Integer i = 0; i < n; ++i) {
      const Integer k = (homeStart - 1 + i) % n + 1;
      if (State(g).FHalfGames - placed[TotalIndex][k] > largest) {
        largest = State(g).FHalfGames - placed[TotalIndex][k];
        home = k;
      }
    }
    if (home == 0)
      return false;
    const Integer lo = home <= State(g).FNumAL ? 1 : State(g).FNumAL + 1;
    const Integer hi = home <= State(g).FNumAL ? State(g).FNumAL : n;
    const Integer size = hi - lo + 1;
    const Integer visitorStart = random.Random(size) + lo;
    Integer best = 99, visitor = 0, week = 0;
    for (Integer i = 0; i < size; ++i) {
      const Integer k = lo + (visitorStart - lo + i) % size;
      if (k != home && placed[k][home] < best) {
        if (const Integer found = g.FindExtraGameWeek(days, k, home); found != 0) {
          best = placed[k][home];
          visitor = k;
          week = found;
        }
      }
    }
    if (visitor > 0) {
      TGenerator::BookGames(days, placed, visitor, home, week, 4, 1);
      misses = 0;
    } else {
      ++misses;
    }
    bool complete = true;
    for (Integer k = 1; k <= n; ++k)
      complete = complete && placed[k][TotalIndex] == State(g).FHalfGames;
    if (complete) {
      dayTable = days;
      visits = placed;
      return true;
    }
    if (misses >= 100)
      return false;
  }
}

// Runs the repair and the pass-by-pass repair from the same state and seed; they must end alike,
// leave the same tables and the random source at the same place.
bool ExpectSameRepair(TGenerator& g, Integer seed) {
  TTeamMatrix expectedVisits = State(g).FVisits;
  TDayTable expectedDays = State(g).FDayTable;
  TRandomSource expectedRandom;
  expectedRandom.SetSeed(seed);
  const bool expected = PlaceLeftoversPassByPass(g, expectedRandom, expectedDays, expectedVisits);
  State(g).FRandom.SetSeed(seed);
  EXPECT_EQ(g.PlaceLeftovers(State(g).FDayTable, State(g).FVisits), expected);
  EXPECT_EQ(State(g).FDayTable, expectedDays);
  EXPECT_EQ(State(g).FVisits, expectedVisits);
  EXPECT_EQ(State(g).FRandom.Seed(), expectedRandom.Seed());
  return expected;
}

TEST(PlaceLeftovers, AgreesWithThePassByPassRepairOnRandomTables) {
  TRandomSource random;
  random.SetSeed(31337);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    TGenerator g;
    State(g).FNumTeams = 2 + random.Random(15);
    State(g).FNumAL = 1 + random.Random(State(g).FNumTeams - 1);
    State(g).FNumNL = State(g).FNumTeams - State(g).FNumAL;
    State(g).FNumWeeks = 1 + random.Random(8);
    // Random series in every half-week, a few Thursdays already taken, now and then a pair
    // that has met 99 times.
    for (Integer w = 1; w <= State(g).FNumWeeks; ++w) {
      for (Integer firstDay : {1, 5}) {
        for (Integer host = 1; host <= State(g).FNumTeams; ++host) {
          const Integer visitor = 1 + random.Random(State(g).FNumTeams);
          if (visitor != host && State(g).FDayTable[host][w][firstDay] == 0 &&
              State(g).FDayTable[visitor][w][firstDay] == 0)
            PlaceTestSeries(g, visitor, host, w, firstDay);
        }
      }
      if (random.Random(4) == 0)
        State(g).FDayTable[1 + random.Random(State(g).FNumTeams)][w][4] = AllStarBreakDay;
    }
    if (random.Random(3) == 0)
      State(g)
          .FVisits[1 + random.Random(State(g).FNumTeams)][1 + random.Random(State(g).FNumTeams)] =
          99;
    Integer most = 0;
    for (Integer t = 1; t <= State(g).FNumTeams; ++t)
      most = std::max({most, State(g).FVisits[TotalIndex][t], State(g).FVisits[t][TotalIndex]});
    State(g).FHalfGames = most + random.Random(4);
    ExpectSameRepair(g, random.Random(1000000));
    if (::testing::Test::HasFailure())
      return;
  }
}

TEST(PlaceLeftovers, AgreesWithThePassByPassRepairAfterRealWeeks) {
  // Weeks filled by the weekly phase, then repair calls one after another as the driver makes
  // them; most seasons are completed, some calls give up.
  Integer solved = 0;
  Integer failed = 0;
  for (const char* games : {"162", "100"}) {
    for (bool interleague : {false, true}) {
      for (Integer seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(::testing::Message()
                     << games << " games, inter-league " << interleague << ", seed " << seed);
        TSettings settings;
        settings.NumGames = games;
        settings.Interleague = interleague;
        TGenerator g;
        ASSERT_TRUE(g.ReadSettings(settings));
        g.BuildMatchupPlan();
        g.PlanWeeks();
        g.BuildSeriesCodes();
        g.MarkInterleagueHalves(g.MarkAllStarBreak());
        State(g).FAttemptSeed = 1000 * seed;
        TProgress display;
        TSearchProgress silent(display);
        if (!g.FillWeeks(silent))
          continue;
        for (Integer call = 1; call <= 10; ++call) {
          if (ExpectSameRepair(g, 7919 * seed + call)) {
            ++solved;
            break;
          }
          ++failed;
        }
        if (::testing::Test::HasFailure())
          return;
      }
    }
  }
  EXPECT_GT(solved, 0);
  EXPECT_GT(failed, 0);
}

} // namespace
} // namespace calvora
