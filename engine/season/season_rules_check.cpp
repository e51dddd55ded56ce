/*
 * Computes the season's quality figures once, sums every team's weekend home games, then checks
 * the teams in order and returns the first rule broken as a sentence. Per team, the checks run in
 * this order: game-day run, home stand, road trip, semi-repeaters, weekend home games.
 */
#include <cstdlib>
#include <string>

#include "engine/season/season.h"
#include "engine/season/season_quality.h"

namespace calvora {

namespace {

// Longest home stand or road trip allowed, in games: 13 passes, 14 fails.
constexpr Integer MaxStandGames = 13;
constexpr Integer WeekendMargin = 2;

std::string TeamFault(const TSeason& season, Integer team, const std::string& what) {
  return "Team " + std::to_string(team) + " (" + season.Name(team) + ") " + what + ".";
}

} // namespace

std::string CheckLeagueRules(const TSeason& season) {
  const TSeasonQuality quality = ComputeSeasonQuality(season);
  const Integer teams = season.NumTeams();
  // The sum stands for the mean; e.g. 30 teams totalling 600 give a mean of 20, so 22 passes
  // (|660-600| = 60) and 23 fails (90 > 60).
  Integer weekendTotal = 0;
  for (const TTeamQuality& team : quality.FPerTeam)
    weekendTotal += team.FWeekendHomeGames;
  for (const TTeamQuality& team : quality.FPerTeam) {
    using std::to_string;
    if (team.FLongestGameDayRun > MaxGameDayRun)
      return TeamFault(season, team.FTeam,
                       "plays " + to_string(team.FLongestGameDayRun) + " days in a row");
    if (team.FHomeStandGames > MaxStandGames)
      return TeamFault(season, team.FTeam,
                       "has a home stand of " + to_string(team.FHomeStandGames) + " games");
    if (team.FRoadTripGames > MaxStandGames)
      return TeamFault(season, team.FTeam,
                       "has a road trip of " + to_string(team.FRoadTripGames) + " games");
    if (team.FSemiRepeaters > 0)
      return TeamFault(season, team.FTeam,
                       "plays a series straight after one against the same team at the other "
                       "park");
    // Compared in whole numbers: teams x games against the league's total.
    if (std::abs(team.FWeekendHomeGames * teams - weekendTotal) > WeekendMargin * teams)
      return TeamFault(season, team.FTeam,
                       "has " + to_string(team.FWeekendHomeGames) +
                           " weekend home games, more than 2 from the league's mean");
  }
  // An empty string means no team breaks any rule.
  return "";
}

} // namespace calvora
