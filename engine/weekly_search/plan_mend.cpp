#include "engine/weekly_search/plan_mend.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/weekly_search/generator.h"

namespace calvora {

// Why some accepted settings never gave a season, measured with the default lists (seeds 1 to
// 10, four attempts each, the attempts' weeks rebuilt one by one and the leftovers then checked):
//
// - 40 games: the targets are 7 home series for odd-numbered teams and 6 for even ones, and
//   G = 20. With no plan series at 40 games every team plays every half-week, so every
//   odd-numbered team ends the weeks with 21 home games, one over G, and every even-numbered
//   team with 21 away games. The repair only adds games, so no seed can ever succeed.
// - 42, 48, 54, 60, 66, 72 and 78 games: the odd-numbered teams' home series fill G exactly
//   (7 x 3 = 21, ..., 13 x 3 = 39). Every game left over is then an even-numbered host's game
//   against an odd-numbered visitor, in a week in which that host already hosts that visitor:
//   each even-numbered team needs three such weeks, and at 42 games the weeks give them 2.9 on
//   average (43 such series among 15 even-numbered teams in seed 1's first attempt). A search
//   over all ways of placing the leftovers proves 42 and 48 unsolvable in all 40 attempts and
//   finds a completion in 7 of 40 at 54, 16 at 60 and 31 at 66; the repair itself completes
//   none at 42 to 60 and 17 of 40 at 66. The repair is the step that fails, the plan is why.
// - 46, 52, 58: equal targets 7/7, 8/8, 9/9 leave each team two home and two away games over,
//   four single games in 8 to 10 weeks. The search completes every one of the 40 attempts, the
//   repair 1, 10 and 28 of them: its host-first order and its give-up after 100 misses in a row
//   leave most unsolved. Above 64 games the weeks leave enough room and the repair copes.
// - Inter-league half-weeks cannot take a single game: at 44 games with 6 series the repair
//   completes none of 20 attempts, the search all 20.
// - Unbalanced plans add a third way to fail: the plan's division series drive the host picks
//   past the targets, and some team ends the weeks above G (with 18 games against each rival in
//   10 to 20 of 20 attempts at 40, 44-46, 50-52, 56-58 and 62-70 games). The mend cannot help
//   there; where the division games alone exceed the season the settings are refused instead.
// - The half-week draws themselves almost never fail (a few unbalanced settings, never a
//   balanced one), except in a league of two teams, which the settings check refuses.
//
// The mend therefore keeps the weekly phase and changes two things: where a team's home target
// reaches its home games, both targets become G div 3 (so every team has home and away games
// over and the leftovers can pair any two teams; a zero-margin season gains a week), and the
// leftovers are placed by a search instead of the host-first repair. With both, every attempt
// measured at the balanced settings above gives a season.

namespace {

// A single game of Visitor at Home on the Thursday of Week.
struct TExtraGame {
  Integer Home = 0;
  Integer Visitor = 0;
  Integer Week = 0;
};

constexpr Integer HomeRole = 0;
constexpr Integer AwayRole = 1;

// The nodes one call of the search may visit; a failed call leaves the next pass of the
// driver a different order to try.
constexpr long SearchNodes = 4000;

class TLeftoverSearch {
public:
  TLeftoverSearch(const TSearchState& g, const TDayTable& days, const TTeamMatrix& visits,
                  Integer startWeek)
      : FTeams(g.FNumTeams) {
    for (Integer t = 1; t <= FTeams; ++t) {
      FNeed[t][HomeRole] = g.FHalfGames - visits[TotalIndex][t];
      FNeed[t][AwayRole] = g.FHalfGames - visits[t][TotalIndex];
      if (FNeed[t][HomeRole] < 0 || FNeed[t][AwayRole] < 0)
        FOverfull = true;
    }
    // Latest weeks first, as the repair takes them, from a random week on.
    for (Integer i = 0; i < g.FNumWeeks; ++i) {
      const Integer week = (startWeek - 1 + g.FNumWeeks - i) % g.FNumWeeks + 1;
      for (Integer home = 1; home <= FTeams; ++home)
        AddCandidates(g, days, home, week);
    }
  }

  // The games found, or nothing when the search fails.
  std::vector<TExtraGame> Find() {
    if (FOverfull || !Search())
      return {};
    std::vector<TExtraGame> games;
    for (Integer c : FChosen)
      games.push_back(FCandidates[c]);
    return games;
  }

private:
  // Home hosts a series on days 1 to 3 or 5 to 7 of the week and the Thursday is free for
  // both; the repair pairs teams of one league only.
  void AddCandidates(const TSearchState& g, const TDayTable& days, Integer home, Integer week) {
    const auto& homeWeek = days[home][week];
    for (Integer day : {2, 5}) {
      const Integer visitor = homeWeek[day];
      if (visitor <= 0 || visitor > FTeams || (home <= g.FNumAL) != (visitor <= g.FNumAL))
        continue;
      if (day == 5 && homeWeek[2] == visitor)
        continue; // the same series twice in one week is one Thursday
      if (homeWeek[4] != 0 || days[visitor][week][4] != 0)
        continue;
      const auto c = static_cast<Integer>(FCandidates.size());
      FCandidates.push_back({home, visitor, week});
      FOfTeam[home].push_back(c);
      FOfTeam[visitor].push_back(c);
    }
  }

  bool Usable(Integer c) const {
    const TExtraGame& e = FCandidates[c];
    return FNeed[e.Home][HomeRole] > 0 && FNeed[e.Visitor][AwayRole] > 0 &&
           !FThursdayTaken[e.Home][e.Week] && !FThursdayTaken[e.Visitor][e.Week];
  }

  Integer TeamInRole(Integer c, Integer role) const {
    return role == HomeRole ? FCandidates[c].Home : FCandidates[c].Visitor;
  }

  // The weeks in which team t could still take a game in the role.
  Integer OpenWeeks(Integer t, Integer role) const {
    std::array<bool, MaxWeeks + 1> seen{};
    Integer weeks = 0;
    for (Integer c : FOfTeam[t])
      if (TeamInRole(c, role) == t && Usable(c) && !seen[FCandidates[c].Week]) {
        seen[FCandidates[c].Week] = true;
        ++weeks;
      }
    return weeks;
  }

  void Book(Integer c, Integer delta) {
    const TExtraGame& e = FCandidates[c];
    FNeed[e.Home][HomeRole] -= delta;
    FNeed[e.Visitor][AwayRole] -= delta;
    FThursdayTaken[e.Home][e.Week] = delta > 0;
    FThursdayTaken[e.Visitor][e.Week] = delta > 0;
  }

  // Takes the need with the fewest weeks to spare and tries each game that meets it.
  bool Search() {
    if (++FNodes > SearchNodes)
      return false;
    Integer team = 0;
    Integer role = HomeRole;
    Integer leastSpare = MaxWeeks + 1;
    for (Integer t = 1; t <= FTeams; ++t)
      for (Integer r : {HomeRole, AwayRole}) {
        if (FNeed[t][r] == 0)
          continue;
        const Integer spare = OpenWeeks(t, r) - FNeed[t][r];
        if (spare < leastSpare) {
          leastSpare = spare;
          team = t;
          role = r;
        }
      }
    if (team == 0)
      return true; // every need is met
    if (leastSpare < 0)
      return false;
    for (Integer c : FOfTeam[team]) {
      if (TeamInRole(c, role) != team || !Usable(c))
        continue;
      Book(c, 1);
      FChosen.push_back(c);
      if (Search())
        return true;
      FChosen.pop_back();
      Book(c, -1);
      if (FNodes > SearchNodes)
        return false;
    }
    return false;
  }

  Integer FTeams;
  bool FOverfull = false;
  std::array<std::array<Integer, 2>, TotalIndex + 1> FNeed{};
  std::array<std::array<bool, MaxWeeks + 1>, TotalIndex + 1> FThursdayTaken{};
  std::vector<TExtraGame> FCandidates;
  std::array<std::vector<Integer>, TotalIndex + 1> FOfTeam;
  std::vector<Integer> FChosen;
  long FNodes = 0;
};

} // namespace

std::string MendedPlanFailedHint(bool balanced, bool interleague, bool allStarBreak) {
  std::vector<std::string> changes = {"more games"};
  if (!balanced)
    changes.push_back("fewer games against each division rival");
  if (interleague)
    changes.push_back("fewer inter-league series");
  if (!allStarBreak)
    changes.push_back("the All-Star break");
  std::string said = changes.front();
  for (std::size_t i = 1; i < changes.size(); ++i)
    said += (i + 1 == changes.size() ? " or " : ", ") + changes[i];
  return "These settings leave the weekly plan almost no room: " + said + " give it more.";
}

bool PlanLeavesNoRoom(const TSeasonNumbers& numbers, Integer interleagueSeries) {
  const Integer largerTarget = std::max(numbers.OddHomeSeries, numbers.EvenHomeSeries);
  if (3 * largerTarget >= numbers.HalfGames)
    return true;
  const Integer leftoverGames =
      2 * numbers.HalfGames - 3 * (numbers.OddHomeSeries + numbers.EvenHomeSeries);
  const Integer weeksForLeftovers = numbers.NumWeeks - (std::max(interleagueSeries, 0) + 1) / 2;
  return 5 * leftoverGames >= 2 * weeksForLeftovers;
}

TSeasonNumbers MendedSeasonNumbers(const TSeasonNumbers& numbers, bool allStarBreak) {
  if (3 * std::max(numbers.OddHomeSeries, numbers.EvenHomeSeries) < numbers.HalfGames)
    return numbers;
  TSeasonNumbers mended = numbers;
  const Integer series = numbers.HalfGames / 3;
  mended.OddHomeSeries = series;
  mended.EvenHomeSeries = series;
  // Equal targets fill 2 x series half-weeks: with a break, series + 1 weeks less the break
  // and the first half of week 1; without, series whole weeks.
  mended.NumWeeks = allStarBreak ? series + 1 : series;
  mended.SkipFirstHalf = allStarBreak;
  return mended;
}

bool SwitchToMendedPlan(TGenerator& g) {
  const TSeasonNumbers numbers{g.FOddHomeSeries, g.FEvenHomeSeries, g.FNumWeeks, g.FSkipFirstHalf,
                               g.FHalfGames};
  if (!PlanLeavesNoRoom(numbers, g.FInterleagueSeries))
    return false;
  const TSeasonNumbers mended = MendedSeasonNumbers(numbers, g.FAllStarBreak);
  if (mended.NumWeeks > MaxWeeks)
    return false;
  // The inter-league blocks move with the weeks and must stay within the table.
  const Integer allStarWeek = AllStarWeek(g.FNumGames, g.FAllStarBreak, mended.NumWeeks);
  if (g.FInterleague)
    for (const TInterleagueBlock& block :
         InterleagueBlocks(mended.NumWeeks, allStarWeek, g.FInterleagueSeries))
      if (block.LastWeek() > MaxWeeks)
        return false;
  g.FOddHomeSeries = mended.OddHomeSeries;
  g.FEvenHomeSeries = mended.EvenHomeSeries;
  g.FNumWeeks = mended.NumWeeks;
  g.FSkipFirstHalf = mended.SkipFirstHalf;
  g.FPlanMended = true;
  return true;
}

bool PlaceLeftoversBySearch(TGenerator& g, TDayTable& dayTable, TTeamMatrix& visits) {
  const Integer startWeek = g.FRandom.Random(g.FNumWeeks) + 1;
  TLeftoverSearch search(g, dayTable, visits, startWeek);
  const std::vector<TExtraGame> games = search.Find();
  bool complete = !games.empty();
  if (games.empty()) {
    // Nothing to place counts as complete only when every team already has its games.
    complete = true;
    for (Integer t = 1; t <= g.FNumTeams; ++t)
      if (visits[TotalIndex][t] != g.FHalfGames || visits[t][TotalIndex] != g.FHalfGames)
        complete = false;
  }
  for (const TExtraGame& e : games)
    TGenerator::BookGames(dayTable, visits, e.Visitor, e.Home, e.Week, 4, 1);
  return complete;
}

} // namespace calvora
