#pragma once

#include <chrono>
#include <cstdint>

#include "engine/season/random_source.h"
#include "engine/season/tables.h"
#include "engine/weekly_search/draw_policy.h"

namespace calvora {

// Counts of random draws, for the benchmark: what the picks nominally make and what
// was actually computed once settled picks skip their remaining draws.
struct TDrawCounts {
  std::uint64_t Nominal = 0;
  std::uint64_t Computed = 0;
};

// The working state of one generator: the settings as read, the season numbers, the matchup
// plan and the tables that the search fills. Fields keep the names the algorithms give them;
// tables are of fixed size (see tables.h) and indexed from 1. Only the engine's steps work on
// it.
struct TSearchState {
  TTeamMatrix FPlanGames{};    // matchup plan [v][h]
  TTeamMatrix FVisits{};       // games placed so far [v][h]
  TSeriesMatrix FSeriesLeft{}; // series codes and counts
  TDayTable FDayTable{};       // the season, day by day
  TInterleagueHalves FInterleagueHalf{};
  bool FBalanced = false;
  bool FInterleague = false;
  Integer FInterleagueSeries = 0;
  Integer FNumGames = 0;     // games per team as entered
  Integer FNumPlanGames = 0; // of them, the games the matchup plan spreads within the league
  Integer FHalfGames = 0;
  Integer FGamesVsDivTeam = 0;
  bool FWeekFailed = false;
  bool FSkipFirstHalf = false;
  Integer FOddHomeSeries = 0;
  Integer FEvenHomeSeries = 0;
  bool FAllStarBreak = false;
  Integer FNumALE = 0, FNumALC = 0, FNumALW = 0, FNumNLE = 0, FNumNLC = 0, FNumNLW = 0;
  Integer FNumAL = 0;
  Integer FNumNL = 0;
  Integer FNumTeams = 0;
  Integer FAttemptSeed = 0;
  Integer FDrawSeed = 0;
  Integer FSeed = 0;
  Integer FNumWeeks = 0;
  std::chrono::sys_days FSeasonStart{};
  std::chrono::sys_days FFirstDayOfYear{};
  bool FStartYearIsLeap = false;
  TTeamAbbList FTeamAbbs{};

  // The shared random source: seeded by the driver, continued by the repair and the off-day
  // shift.
  TRandomSource FRandom;
  TDrawPolicy FDrawPolicy = TDrawPolicy::Fast();
  TDrawCounts FDrawCounts{};

  // Teams 1..FNumAL form the first league, the rest the second.
  TTeamRange League(bool firstLeague) const {
    return firstLeague ? TTeamRange{1, FNumAL} : TTeamRange{FNumAL + 1, FNumTeams};
  }
  TTeamRange LeagueOf(Integer team) const { return League(team <= FNumAL); }
};

} // namespace calvora
