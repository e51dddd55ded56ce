#pragma once

#include <chrono>
#include <vector>

#include "engine/season/season.h"
#include "engine/season/settings.h"

namespace calvora {

// What the exact-matchup generator reads from the settings: the teams with their leagues and
// lists, the games, and the calendar of weeks.
struct TExactLayout {
  std::vector<TSeasonTeam> FTeams; // team t at FTeams[t - 1]
  Integer FNumAL = 0;              // teams 1..FNumAL form the first league
  Integer FGames = 0;              // games per team
  bool FBalanced = true;
  Integer FGamesVsDivTeam = 0;
  bool FInterleague = false;
  Integer FInterleagueSeries = 0;
  bool FAllStarBreak = true;
  Integer FSeed = 0;
  std::chrono::year_month_day FStartDate{};
  Integer FNumWeeks = 0;
  Integer FAllStarWeek = 0; // 0 without a break

  Integer NumTeams() const { return static_cast<Integer>(FTeams.size()); }
  Integer NumNL() const { return NumTeams() - FNumAL; }
  bool SameLeague(Integer a, Integer b) const { return (a <= FNumAL) == (b <= FNumAL); }
  bool SameDivision(Integer a, Integer b) const {
    return FTeams[static_cast<std::size_t>(a - 1)].FDivision ==
           FTeams[static_cast<std::size_t>(b - 1)].FDivision;
  }
};

// Reads and checks the settings of an exact-matchup season; removes blank lines from the
// caller's lists as the weekly search does. Odd leagues are allowed, and a league may be
// empty when the other holds every team.
TCheckResult ReadExactLayout(TSettings& settings, TExactLayout& layout);

} // namespace calvora
