#include "engine/weekly_search/matchup_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/weekly_search/generator.h"
#include "support/generator_access.h"

namespace calvora {
namespace {

// A generator holding the checked settings, ready for the plan.
TGenerator ReadyGenerator(const TSettings& typed = {}) {
  TSettings settings = typed;
  TGenerator generator;
  const TCheckResult check = generator.ReadSettings(settings);
  EXPECT_TRUE(check.Ok) << check.Message;
  return generator;
}

// The same for settings that the last checks refuse, once every field is read: the plan still
// copes with them.
TGenerator RefusedGenerator(const TSettings& typed, const std::string& message) {
  TSettings settings = typed;
  TGenerator generator;
  const TCheckResult check = generator.ReadSettings(settings);
  EXPECT_EQ(check.Message, message);
  return generator;
}

// Every cell outside the leagues' own pairs is 0, the totals are the sums of their row and
// column, and no count is negative.
void ExpectPlanShape(const TGenerator& g) {
  const TTeamMatrix& plan = State(g).FPlanGames;
  for (Integer v = 1; v <= TotalIndex; ++v)
    for (Integer h = 1; h <= TotalIndex; ++h) {
      if (v == TotalIndex || h == TotalIndex)
        continue;
      const bool ownPair =
          v <= State(g).FNumTeams && h <= State(g).FNumTeams && v != h && g.SameLeague(v, h);
      if (!ownPair) {
        EXPECT_EQ(plan[v][h], 0) << v << " at " << h;
      }
      EXPECT_GE(plan[v][h], 0) << v << " at " << h;
    }
  for (Integer t = 1; t <= MaxTeams; ++t) {
    Integer away = 0, home = 0;
    for (Integer k = 1; k <= MaxTeams; ++k) {
      away += plan[t][k];
      home += plan[k][t];
    }
    EXPECT_EQ(plan[t][TotalIndex], away) << "team " << t;
    EXPECT_EQ(plan[TotalIndex][t], home) << "team " << t;
  }
  EXPECT_EQ(plan[TotalIndex][TotalIndex], 0);
}

TEST(MatchupPlan, StartingSharesFollowTheLeagueSize) {
  struct TRow {
    Integer planGames, leagueSize, perDirection, homeAfterStart;
  };
  const TRow rows[] = {
      {148, 14, 5, 65}, {148, 16, 4, 60}, {130, 14, 5, 65}, {130, 16, 4, 60},
      {148, 2, 74, 74}, {-4, 14, 0, 0}, // many inter-league series: no share at all
      {12, 14, 0, 0},                   // a share of 0 games per pair
  };
  for (const TRow& row : rows) {
    const Integer perDirection = BalancedStartPerDirection(row.planGames, row.leagueSize);
    EXPECT_EQ(perDirection, row.perDirection) << row.planGames << "/" << row.leagueSize;
    EXPECT_EQ(perDirection * (row.leagueSize - 1), row.homeAfterStart);
  }
}

TEST(MatchupPlan, DefaultPlanFillsRoundByRoundAsExpected) {
  TGenerator g = ReadyGenerator();
  PlanStartingGames(g);
  EXPECT_EQ(State(g).FPlanGames[1][2], 5);
  EXPECT_EQ(State(g).FPlanGames[15][16], 4);
  EXPECT_EQ(State(g).FPlanGames[TotalIndex][1], 65);

  std::vector<TFillRound> rounds;
  while (auto round = PlayFillRound(g, true))
    rounds.push_back(*round);
  ASSERT_GE(rounds.size(), 4u);
  const TFillRound firstRounds[] = {{1, 2, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rounds[i].Host, firstRounds[i].Host) << "round " << i;
    EXPECT_EQ(rounds[i].Visitor, firstRounds[i].Visitor) << "round " << i;
    EXPECT_EQ(rounds[i].Partner, 0) << "round " << i;
  }
  EXPECT_EQ(rounds.size(), 14u * 9u); // nine home games for each team, one per round
  EXPECT_EQ(rounds.back().Host, 14);
  EXPECT_EQ(rounds.back().Visitor, 13);
  EXPECT_EQ(rounds.back().Partner, 12);

  while (PlayFillRound(g, false)) {
  }
  for (Integer t = 1; t <= 30; ++t) {
    EXPECT_EQ(State(g).FPlanGames[TotalIndex][t], 74) << "team " << t;
    EXPECT_EQ(State(g).FPlanGames[t][TotalIndex], 74) << "team " << t;
  }
  for (Integer v = 1; v <= 14; ++v)
    for (Integer h = 1; h <= 14; ++h)
      if (v != h) {
        EXPECT_GE(State(g).FPlanGames[v][h], 5) << v << " at " << h;
        EXPECT_LE(State(g).FPlanGames[v][h], 7) << v << " at " << h;
      }
  ExpectPlanShape(g);

  // The whole plan gives the same matrix.
  TGenerator whole = ReadyGenerator();
  whole.BuildMatchupPlan();
  EXPECT_EQ(State(whole).FPlanGames, State(g).FPlanGames);
}

TEST(MatchupPlan, WithInterleaguePlayTheSmallerLeagueIsFullAfterTheStart) {
  TSettings settings;
  settings.Interleague = true;
  TGenerator g = ReadyGenerator(settings);
  PlanStartingGames(g);
  EXPECT_FALSE(PlayFillRound(g, true)); // 13 x 5 = 65 home games already
  Integer secondLeagueRounds = 0;
  while (PlayFillRound(g, false))
    ++secondLeagueRounds;
  EXPECT_EQ(secondLeagueRounds, 16 * 5);
  for (Integer t = 1; t <= 30; ++t) {
    EXPECT_EQ(State(g).FPlanGames[TotalIndex][t], 65) << "team " << t;
    EXPECT_EQ(State(g).FPlanGames[t][TotalIndex], 65) << "team " << t;
  }
  ExpectPlanShape(g);
}

TEST(MatchupPlan, SmallAndUnbalancedLeagues) {
  {
    // A balanced league of two teams: each direction holds half the plan games.
    TSettings settings;
    settings.Lists[ALE] = {"AAA"};
    settings.Lists[ALC] = {};
    settings.Lists[ALW] = {"BBB"};
    TGenerator g = RefusedGenerator(settings, "# Each League must have at least 4 teams!");
    g.BuildMatchupPlan();
    EXPECT_EQ(State(g).FPlanGames[1][2], 74);
    EXPECT_EQ(State(g).FPlanGames[2][1], 74);
    ExpectPlanShape(g);
  }
  {
    // Unbalanced, the same two teams in different divisions: no games, and no fill.
    TSettings settings;
    settings.Balanced = false;
    settings.Lists[ALE] = {"AAA"};
    settings.Lists[ALC] = {};
    settings.Lists[ALW] = {"BBB"};
    TGenerator g = RefusedGenerator(settings, "# Each League must have at least 4 teams!");
    g.BuildMatchupPlan();
    EXPECT_EQ(State(g).FPlanGames[1][2], 0);
    EXPECT_EQ(State(g).FPlanGames[2][1], 0);
    ExpectPlanShape(g);
  }
  {
    // Unbalanced with the default 18: rivals start at 9 a direction and all end at 74.
    TSettings settings;
    settings.Balanced = false;
    TGenerator g = ReadyGenerator(settings);
    PlanStartingGames(g);
    EXPECT_EQ(State(g).FPlanGames[1][5], 9);
    EXPECT_EQ(State(g).FPlanGames[1][6], 0);
    g = ReadyGenerator(settings);
    g.BuildMatchupPlan();
    for (Integer t = 1; t <= 30; ++t) {
      EXPECT_EQ(State(g).FPlanGames[TotalIndex][t], 74) << "team " << t;
      EXPECT_EQ(State(g).FPlanGames[t][TotalIndex], 74) << "team " << t;
    }
    EXPECT_GE(State(g).FPlanGames[1][5], 9);
    ExpectPlanShape(g);
  }
  {
    // Rivals already beyond the pick limit: the fill finds no host and keeps the start.
    TSettings settings;
    settings.Balanced = false;
    settings.AgainstDivTeam = "1000";
    TGenerator g = ReadyGenerator(settings);
    g.BuildMatchupPlan();
    EXPECT_EQ(State(g).FPlanGames[1][2], 500);
    EXPECT_EQ(State(g).FPlanGames[TotalIndex][1], 2000);
    EXPECT_EQ(State(g).FPlanGames[TotalIndex][11], 1500);
    ExpectPlanShape(g);
  }
}

TEST(MatchupPlan, PickRoutinesBreakTiesAndSkipTeamsAtTheLimit) {
  TGenerator g = ReadyGenerator();
  State(g).FNumPlanGames = 148;
  EXPECT_EQ(g.FindLeastHomeTeam(true, 0), 1);
  EXPECT_EQ(g.FindLeastHomeTeam(false, 0), 15);
  EXPECT_EQ(g.FindLeastHomeTeam(true, 1), 2);
  EXPECT_EQ(g.FindLeastVisitor(true, 1), 2);
  EXPECT_EQ(g.FindLeastVisitor(false, 15), 16);
  EXPECT_EQ(g.FindLeastAwayTeam(true, 0), 14);
  EXPECT_EQ(g.FindLeastAwayTeam(true, 14), 13);
  EXPECT_EQ(g.FindLeastAwayTeam(false, 0), 30);

  State(g).FPlanGames[2][TotalIndex] = 74; // team 2 has no away games to give
  EXPECT_EQ(g.FindLeastVisitor(true, 1), 3);
  for (Integer t = 1; t <= 14; ++t) {
    State(g).FPlanGames[TotalIndex][t] = 200;
    State(g).FPlanGames[t][TotalIndex] = 200;
  }
  EXPECT_EQ(g.FindLeastHomeTeam(true, 0), 0);
  EXPECT_EQ(g.FindLeastAwayTeam(true, 0), 0);
  EXPECT_EQ(g.FindLeastVisitor(true, 1), 0);
}

// A hand-built league of teams 3 to 6 (teams 1 and 2 form the other league) whose next
// round must be an exchange in which the team below the visitor cannot be the partner.
struct TExchangeCase {
  const char* name;
  std::vector<std::array<Integer, 3>> planned; // visitor, host, games
  TFillRound expected;
};

TEST(MatchupPlan, ExchangeFindsAnotherPartnerInsideTheLeague) {
  const TExchangeCase cases[] = {
      // Visitor 3 is the first of its league: team 2 belongs to the other league.
      {"first of the league",
       {{3, 4, 1}, {3, 5, 2}, {4, 3, 2}, {4, 5, 2}, {5, 3, 2}, {5, 4, 2}},
       {6, 3, 4}},
      // The team below visitor 4 is the host itself.
      {"host below the visitor",
       {{4, 5, 2}, {4, 6, 1}, {5, 4, 2}, {5, 6, 2}, {6, 4, 2}, {6, 5, 2}},
       {3, 4, 5}},
      // Visitor 5 has no game at team 4, the team below it.
      {"no game at the team below",
       {{5, 6, 3}, {4, 5, 2}, {4, 6, 2}, {6, 4, 2}, {6, 5, 2}},
       {3, 5, 6}},
  };
  for (const TExchangeCase& c : cases) {
    TGenerator g;
    State(g).FNumAL = 2;
    State(g).FNumNL = 4;
    State(g).FNumTeams = 6;
    State(g).FNumPlanGames = 6; // three home and three away games for each team
    for (const auto& [v, h, games] : c.planned) {
      State(g).FPlanGames[v][h] += games;
      State(g).FPlanGames[v][TotalIndex] += games;
      State(g).FPlanGames[TotalIndex][h] += games;
    }
    const TTeamMatrix before = State(g).FPlanGames;
    const auto round = PlayFillRound(g, false);
    ASSERT_TRUE(round) << c.name;
    EXPECT_EQ(round->Host, c.expected.Host) << c.name;
    EXPECT_EQ(round->Visitor, c.expected.Visitor) << c.name;
    EXPECT_EQ(round->Partner, c.expected.Partner) << c.name;
    const Integer v = round->Visitor, h = round->Host, p = round->Partner;
    EXPECT_EQ(State(g).FPlanGames[v][TotalIndex], before[v][TotalIndex]) << c.name;
    EXPECT_EQ(State(g).FPlanGames[TotalIndex][p], before[TotalIndex][p]) << c.name;
    EXPECT_EQ(State(g).FPlanGames[TotalIndex][h], before[TotalIndex][h] + 1) << c.name;
    EXPECT_EQ(State(g).FPlanGames[h][TotalIndex], before[h][TotalIndex] + 1) << c.name;
    ExpectPlanShape(g);
  }
}

TEST(MatchupPlan, TinyPlanGamesStayInsideTheLeagues) {
  // 40 games with 6 inter-league series leave 8 plan games: no starting share, and the
  // fill has to exchange with whatever partner it finds.
  TSettings settings;
  settings.NumGames = "40";
  settings.Interleague = true;
  TGenerator g = ReadyGenerator(settings);
  g.BuildMatchupPlan();
  ExpectPlanShape(g);
  for (Integer t = 1; t <= 30; ++t) {
    EXPECT_LE(State(g).FPlanGames[TotalIndex][t], 4) << "team " << t;
    EXPECT_LE(State(g).FPlanGames[t][TotalIndex], 4) << "team " << t;
  }
}

} // namespace
} // namespace calvora
