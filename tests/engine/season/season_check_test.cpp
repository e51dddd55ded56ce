/*
 * Tests CheckSeason on a two-team season booked by hand. Each case breaks one rule of the day
 * table, the visit counts or the tallies, and expects the message that names the first fault
 * found, or an empty string when there is none. Tests reach the generator's state through State(g)
 * and turn it into a season with MakeSeason before checking it.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/weekly_search/generator.h"
#include "support/day_table_fixture.h"
#include "support/generator_access.h"

namespace calvora {
namespace {

// The two-team season completed by hand, with an All-Star break in week 2 (the week after
// the middle of a two-week season of few games).
TGenerator SoundSeason() {
  TGenerator g = testing::TwoTeamSeason();
  // Team 1 hosts team 2 on days 1 to 4 of week 1, as the short-game case shows; the visit count of
  // team 2 at team 1 comes to 4.
  TGenerator::BookGames(State(g).FDayTable, State(g).FVisits, 2, 1, 1, 4, 1);
  TGenerator::BookGames(State(g).FDayTable, State(g).FVisits, 1, 2, 2, 4, 1);
  State(g).FAllStarBreak = true;
  // Break marks go in every row up to MaxTeams, not only in the two teams in play, so rows beyond
  // the season are checked as well: the Thursday case marks team 5.
  for (Integer t = 1; t <= MaxTeams; ++t)
    for (Integer d = 1; d <= 3; ++d)
      State(g).FDayTable[t][2][d] = AllStarBreakDay;
  return g;
}

TEST(CheckSeason, NamesTheFirstFault) {
  struct TCase {
    const char* name;
    std::function<void(TGenerator&)> change;
    const char* message;
  };
  const TCase cases[] = {
      {"sound", [](TGenerator&) {}, ""},
      {"the host's side missing", [](TGenerator& g) { State(g).FDayTable[1][1][1] = 0; },
       "The game at team 2, week 1, day 1 does not stand in team 1's row."},
      {"two hosts on one day",
       [](TGenerator& g) {
         // With four teams, team 3 is in play and claims to host team 2 on day 1, while team 2's
         // row still points at team 1. The fault is therefore named from team 3's side.
         State(g).FNumAL = State(g).FNumTeams = 4;
         State(g).FDayTable[3][1][1] = 2;
       },
       "The game at team 3, week 1, day 1 does not stand in team 2's row."},
      {"a game against itself", [](TGenerator& g) { State(g).FDayTable[1][1][5] = 1; },
       "A game against team 1 stands at team 1, week 1, day 5."},
      {"a team beyond the season", [](TGenerator& g) { State(g).FDayTable[1][1][5] = -3; },
       "A game against team -3 stands at team 1, week 1, day 5."},
      {"a game after the last week",
       [](TGenerator& g) {
         // Both rows agree, so only the rule against games past the last week can fire.
         State(g).FDayTable[1][3][1] = 2;
         State(g).FDayTable[2][3][1] = -1;
       },
       "A game stands outside the season at team 1, week 3, day 1."},
      {"a break on Thursday", [](TGenerator& g) { State(g).FDayTable[5][2][4] = AllStarBreakDay; },
       "A break mark stands outside the All-Star days at team 5, week 2, day 4."},
      {"break marks without a break", [](TGenerator& g) { State(g).FAllStarBreak = false; },
       "A break mark stands outside the All-Star days at team 1, week 2, day 1."},
      {"a game short",
       [](TGenerator& g) {
         // Clearing both sides keeps the rows consistent, so it is the game count that fails.
         State(g).FDayTable[1][1][4] = 0;
         State(g).FDayTable[2][1][4] = 0;
       },
       "Team 2 has 3 away games instead of 4."},
      {"a visit count off", [](TGenerator& g) { State(g).FVisits[2][1] += 1; },
       "The visit count of team 2 at team 1 is 5 but the days hold 4."},
      {"a total off", [](TGenerator& g) { State(g).FVisits[TotalIndex][2] -= 1; },
       "The visit count of team 41 at team 2 is 3 but the days hold 4."},
      {"the corner of the totals",
       [](TGenerator& g) { State(g).FVisits[TotalIndex][TotalIndex] = 8; },
       "The visit count of team 41 at team 41 is 8 but the days hold 0."},
      {"a home tally off", [](TGenerator& g) { State(g).FDayTable[2][0][TallyHome] = 3; },
       "Tally 1 of team 2 is 3 but the days hold 4."},
      {"an inter-league tally in a league game",
       [](TGenerator& g) { State(g).FDayTable[1][0][TallyInterleagueAway] = 3; },
       "Tally 4 of team 1 is 3 but the days hold 0."},
  };
  for (const TCase& c : cases) {
    // Each case starts from a fresh sound season, so only its own change is checked.
    TGenerator g = SoundSeason();
    c.change(g);
    EXPECT_EQ(CheckSeason(g.MakeSeason()), c.message) << c.name;
  }
}

TEST(CheckSeason, CountsInterleagueGamesInTheirTallies) {
  TGenerator g = SoundSeason();
  State(g).FNumAL = 1; // the two teams now belong to different leagues
  // The games are now inter-league and need inter-league tallies, and the first one missing is
  // tally 3 of team 1.
  EXPECT_EQ(CheckSeason(g.MakeSeason()), "Tally 3 of team 1 is 0 but the days hold 4.");
  // With 4 in both inter-league tallies of both teams, the check passes while the home and away
  // tallies stay unchanged. An inter-league game therefore counts in both kinds of tally.
  State(g).FDayTable[1][0][TallyInterleagueHome] = State(g).FDayTable[2][0][TallyInterleagueHome] =
      4;
  State(g).FDayTable[1][0][TallyInterleagueAway] = State(g).FDayTable[2][0][TallyInterleagueAway] =
      4;
  EXPECT_EQ(CheckSeason(g.MakeSeason()), "");
}

} // namespace
} // namespace calvora
