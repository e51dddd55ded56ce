#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/season/settings.h"
#include "engine/season/tables.h"

namespace calvora {

// One team of a finished season.
struct TSeasonTeam {
  std::string FName;         // the abbreviation exactly as typed ("KC " keeps its blank)
  Integer FLeague = 1;       // 1 for the first league (teams 1..FNumAL), 2 for the second
  TDivision FDivision = ALE; // the list the team was typed into
};

// The settings that shaped a season, as the checks read them.
struct TSeasonRules {
  Integer FNumGames = 0; // games per team as entered
  Integer FSeed = 0;
  bool FBalanced = true;
  Integer FGamesVsDivTeam = 0;
  bool FInterleague = false;
  Integer FInterleagueSeries = 0;
  bool FAllStarBreak = true;
  bool FStopAtFirst = false;
  std::chrono::year_month_day FStartDate{};
  bool FExactMatchups = false; // made by the exact-matchup generator: CheckSeason adds its rules
};

// The second game of a doubleheader: the same visitor at the same host as the day table's
// game of that day. Only a season read from a file has them; the generators play one game a day.
struct TSecondGame {
  Integer FWeek = 0;
  Integer FDay = 0; // 1 Monday .. 7 Sunday
  Integer FVisitor = 0;
  Integer FHome = 0;
};

// A finished season as one value: what every reader of a season (report, exports, grid,
// figures, checks) takes, and nothing of the search that made it. Teams are numbered 1..N
// as everywhere else.
class TSeason {
public:
  TSeasonRules FRules;
  std::vector<TSeasonTeam> FTeams; // team t at FTeams[t - 1]
  Integer FNumAL = 0;              // teams 1..FNumAL form the first league
  Integer FNumWeeks = 0;
  Integer FHalfGames = 0;   // home games, and away games, of every team
  Integer FAllStarWeek = 0; // the week whose days 1-3 are the break; 0 without one
  TInterleagueHalves FInterleagueHalf{};
  // [team][week][day]: +v home against v, -h away at h, 0 free, AllStarBreakDay; week 0 holds
  // the tallies. Rows and weeks beyond the season are empty.
  TDayTable FDayTable{};
  // The second games of doubleheaders in date order, each beside its first game in the day
  // table. The visit counts and the week-0 tallies count them too.
  std::vector<TSecondGame> FSecondGames;
  TTeamMatrix FVisits{}; // games of v at h, [v][h], with totals in row and column 41

  // The calendar: day 1 of week 1 is FSeasonStart, a Monday.
  std::chrono::sys_days FSeasonStart{};
  std::chrono::sys_days FFirstDayOfYear{}; // 1 January of FSeasonStart's year
  bool FStartYearIsLeap = false;

  Integer NumTeams() const { return static_cast<Integer>(FTeams.size()); }
  const TSeasonTeam& Team(Integer team) const { return FTeams[static_cast<std::size_t>(team - 1)]; }
  const std::string& Name(Integer team) const { return Team(team).FName; }
  bool SameLeague(Integer a, Integer b) const { return (a <= FNumAL) == (b <= FNumAL); }

  Integer Entry(Integer team, Integer week, Integer day) const {
    return FDayTable[team][week][day];
  }
  std::chrono::sys_days Date(Integer week, Integer day) const {
    return FSeasonStart + std::chrono::days{7 * (week - 1) + (day - 1)};
  }
};

// Saturday and Sunday, the days the weekend figures count.
inline bool IsWeekend(std::chrono::sys_days date) {
  const std::chrono::weekday weekday{date};
  return weekday == std::chrono::Saturday || weekday == std::chrono::Sunday;
}

// Whether a day-table entry is a game at home, away, or the break.
inline bool IsHomeEntry(Integer entry) { return entry > 0 && entry != AllStarBreakDay; }
inline bool IsAwayEntry(Integer entry) { return entry < 0; }
inline bool IsGameEntry(Integer entry) { return entry != 0 && entry != AllStarBreakDay; }
// The opponent of a game entry.
inline Integer Opponent(Integer entry) { return entry > 0 ? entry : -entry; }

// Empty when the season is sound, else a sentence naming the first fault found: every game
// stands twice, no team plays twice a day save the second game of a doubleheader beside its
// first, every team has FHalfGames home and away games,
// the visit counts and the week-0 tallies agree with the days, break marks stand only on the
// All-Star days, and nothing stands outside the season. A season of exact matchups must also
// keep a real league's rules (CheckLeagueRules).
std::string CheckSeason(const TSeason& season);

// Empty when every team keeps a real league's rules, else a sentence naming the first team that
// does not: at most 20 days in a row, weekend home games within 2 of the league's mean, home
// stands and road trips of 13 games at most, no series followed by one against the same team at
// the other park.
std::string CheckLeagueRules(const TSeason& season);

} // namespace calvora
