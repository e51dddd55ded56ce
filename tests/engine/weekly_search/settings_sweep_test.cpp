/*
 * Runs the whole weekly pipeline on settings that pass the checks but sit at their edges, and
 * checks that every table stays zero outside the season's teams and weeks. Each case reads its
 * settings, builds the matchup plan and plans the weeks. It then books a fixed pattern of series,
 * reseeds the random source from the settings' seed and lets PlaceLeftovers and ShiftOffDays work
 * on it. The bound checks run after planning and again after repair, and a repaired season must
 * also pass CheckSeason.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/weekly_search/generator.h"
#include "support/generator_access.h"

namespace calvora {
namespace {

// Unusual settings that the checks accept. Each must plan and repair without writing
// outside the rows, columns and weeks of its season (the sanitizer build runs this too).
struct TSweepCase {
  const char* name;
  std::function<void(TSettings&)> change;
};

// The list is cleared first, and names are T plus two letters, distinct for up to 26 times 26
// entries.
void FillList(std::vector<std::string>& list, int count) {
  list.clear();
  for (int i = 0; i < count; ++i)
    list.push_back({'T', static_cast<char>('A' + i / 26), static_cast<char>('a' + i % 26)});
}

const TSweepCase SweepCases[] = {
    {"defaults", [](TSettings&) {}},
    {"two leagues of four teams",
     [](TSettings& s) {
       // The lists are emptied and then refilled with four teams a league, spread unevenly over
       // the divisions.
       s.Lists = {};
       s.Lists[ALE] = {"A1"};
       s.Lists[ALW] = {"A2", "A3", "A4"};
       s.Lists[NLC] = {"N1", "N2", "N3", "N4"};
     }},
    {"four-team leagues, unbalanced",
     [](TSettings& s) {
       s.Balanced = false;
       s.Lists = {};
       s.Lists[ALE] = {"A1"};
       s.Lists[ALW] = {"A2", "A3", "A4"};
       s.Lists[NLC] = {"N1", "N2", "N3", "N4"};
     }},
    {"empty divisions",
     [](TSettings& s) {
       // ALE grows to 6 and the rest of the first league empties, while the second league keeps
       // only its 6-team middle list.
       s.Lists[ALC].clear();
       s.Lists[ALW].clear();
       s.Lists[NLE].clear();
       s.Lists[NLW].clear();
       s.Lists[ALE].push_back("XXX");
     }},
    {"unbalanced, division games filling the season",
     [](TSettings& s) {
       s.Balanced = false;
       // In the six-team division, 5 rivals at 32 make 160 of the 162 games.
       s.AgainstDivTeam = "32";
     }},
    {"unbalanced, most negative division value",
     [](TSettings& s) {
       s.Balanced = false;
       s.AgainstDivTeam = "-1000";
     }},
    {"unbalanced, negative value in one big division",
     [](TSettings& s) {
       s.Balanced = false;
       s.AgainstDivTeam = "-1000";
       s.Lists = {};
       // One 36-team list and a second league of 4 give the 40-team limit.
       FillList(s.Lists[ALE], 36);
       FillList(s.Lists[NLE], 4);
     }},
    {"40 games, 10 inter-league series",
     [](TSettings& s) {
       s.NumGames = "40";
       s.Interleague = true;
       // 10 series take 30 games from a 40-game season.
       s.InterleagueSeries = "10";
     }},
    {"40 games, 10 inter-league series, no break",
     [](TSettings& s) {
       s.NumGames = "40";
       s.Interleague = true;
       s.InterleagueSeries = "10";
       s.AllStarBreak = false;
     }},
    {"40 games, 6 inter-league series, unbalanced",
     [](TSettings& s) {
       s.NumGames = "40";
       s.Interleague = true;
       s.Balanced = false;
       s.AgainstDivTeam = "8";
     }},
    {"most inter-league series",
     [](TSettings& s) {
       s.Interleague = true;
       s.InterleagueSeries = "46";
     }},
    {"negative inter-league series",
     [](TSettings& s) {
       s.Interleague = true;
       s.InterleagueSeries = "-1000";
     }},
    {"negative inter-league series, unbalanced",
     [](TSettings& s) {
       s.Interleague = true;
       s.Balanced = false;
       // At three games a series this count raises the plan games by 2100000000, still within 32
       // bits.
       s.InterleagueSeries = "-700000000";
     }},
    {"40 teams, 40 games",
     [](TSettings& s) {
       s.NumGames = "40";
       // Six teams in each list, then eight in the first list of each league: 20 per league, 40 in
       // all.
       for (auto& list : s.Lists)
         FillList(list, 6);
       FillList(s.Lists[ALE], 8);
       FillList(s.Lists[NLE], 8);
     }},
    {"161 games, one series",
     [](TSettings& s) {
       s.NumGames = "161";
       s.Interleague = true;
       s.InterleagueSeries = "1";
     }},
};

// Pairs neighbours of each league in both halves of every week, hosts alternating, so that
// the repair has series to grow.
void PlaceNeighbourSeries(TGenerator& g) {
  // The first league runs from 1 to FNumAL and the second on to FNumTeams.
  const Integer leagueStarts[] = {1, State(g).FNumAL + 1};
  const Integer leagueEnds[] = {State(g).FNumAL, State(g).FNumTeams};
  for (int league = 0; league < 2; ++league)
    for (Integer a = leagueStarts[league]; a + 1 <= leagueEnds[league]; a += 2)
      for (Integer w = 1; w <= State(g).FNumWeeks; ++w) {
        // Each pair gets a three-game series on days 1 to 3 and the reverse one on days 5 to 7, in
        // every week.
        TGenerator::BookGames(State(g).FDayTable, State(g).FVisits, a, a + 1, w, 1, 3);
        TGenerator::BookGames(State(g).FDayTable, State(g).FVisits, a + 1, a, w, 5, 3);
      }
}

void ExpectNothingOutsideTheSeason(const TGenerator& g, const std::string& name) {
  // Besides the teams, only row and column TotalIndex may hold numbers, and not their shared
  // corner.
  const Integer n = State(g).FNumTeams;
  for (Integer a = 1; a <= TotalIndex; ++a)
    for (Integer b = 1; b <= TotalIndex; ++b) {
      const bool inside = (a <= n || a == TotalIndex) && (b <= n || b == TotalIndex) &&
                          !(a == TotalIndex && b == TotalIndex);
      if (!inside) {
        ASSERT_EQ(State(g).FPlanGames[a][b], 0) << name << " plan " << a << "," << b;
        ASSERT_EQ(State(g).FVisits[a][b], 0) << name << " visits " << a << "," << b;
      }
      // Plan entries must be zero on the diagonal and between leagues.
      if (a < TotalIndex && b < TotalIndex && (a == b || !g.SameLeague(a, b))) {
        ASSERT_EQ(State(g).FPlanGames[a][b], 0) << name << " plan " << a << "," << b;
      }
      // Visits must never be negative anywhere.
      ASSERT_GE(State(g).FVisits[a][b], 0) << name << " visits " << a << "," << b;
    }
  for (Integer t = 1; t <= TotalIndex; ++t)
    for (Integer w = 0; w <= MaxWeeks; ++w)
      for (Integer d = 1; d <= 7; ++d)
        if (t > n || w > State(g).FNumWeeks) {
          ASSERT_EQ(State(g).FDayTable[t][w][d], 0) << name << " day " << t << "," << w << "," << d;
        }
  for (Integer slot = n + 1; slot <= MaxTeams; ++slot)
    ASSERT_EQ(State(g).FTeamAbbs[slot], "") << name;
}

TEST(SettingsSweep, UnusualSettingsStayInsideTheTables) {
  for (const TSweepCase& c : SweepCases) {
    TSettings settings;
    c.change(settings);
    TGenerator g;
    const TCheckResult check = g.ReadSettings(settings);
    // Each case must pass the checks, or the later steps would go untested.
    ASSERT_TRUE(check.Ok) << c.name << ": " << check.Message;
    g.BuildMatchupPlan();
    g.PlanWeeks();
    // PlanWeeks must choose a week count that fits the table.
    ASSERT_GE(State(g).FNumWeeks, 1) << c.name;
    ASSERT_LE(State(g).FNumWeeks, MaxWeeks) << c.name;
    // An unbalanced season with a negative division value may plan negative games, so the sign
    // check is skipped only then.
    if (State(g).FGamesVsDivTeam >= 0 || State(g).FBalanced) {
      for (Integer v = 1; v <= TotalIndex; ++v)
        for (Integer h = 1; h <= TotalIndex; ++h)
          ASSERT_GE(State(g).FPlanGames[v][h], 0) << c.name << " plan " << v << "," << h;
    }
    ExpectNothingOutsideTheSeason(g, c.name);

    PlaceNeighbourSeries(g);
    // Reseeding makes the repair repeatable from the settings' seed.
    State(g).FRandom.SetSeed(State(g).FSeed);
    // The repair may fail; the bound checks run either way, but only a repaired season goes to
    // CheckSeason.
    const bool repaired = g.PlaceLeftovers(State(g).FDayTable, State(g).FVisits);
    g.ShiftOffDays();
    ExpectNothingOutsideTheSeason(g, c.name);
    if (repaired) {
      EXPECT_EQ(CheckSeason(g.MakeSeason()), "") << c.name;
    }
  }
}

} // namespace
} // namespace calvora
