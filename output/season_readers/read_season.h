#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/season/season.h"
#include "engine/season/season_quality.h"
#include "engine/season/settings.h"

namespace calvora {

// One game of a schedule read from a file.
struct TReadGame {
  std::chrono::sys_days FDate{};
  Integer FVisitor = 0; // 1..N as the season numbers its teams
  Integer FHome = 0;
  Integer FDoubleheaderGame = 0; // 1 or 2 of a doubleheader the file announces; 0 a single game
  Integer FLine = 0;             // where the file holds it
};

// A schedule as a file holds it: its teams and games, and what the file tells of the season
// beyond them. Unlike TSeason it may hold two games of a team on one day and more weeks than
// a generated season has.
struct TReadSeason {
  std::string FSource;                // the file, as messages name it
  std::vector<TSeasonTeam> FTeams;    // team t at FTeams[t - 1]; the first league first
  Integer FNumAL = 0;                 // teams 1..FNumAL form the first league
  bool FDivisionsKnown = false;       // from the file or the team lists; otherwise all East
  std::vector<TReadGame> FGames;      // in date order
  std::optional<TSeasonRules> FRules; // the settings, when the file names them
  std::vector<std::chrono::sys_days> FBreakDays; // the All-Star days, when the file names them

  Integer NumTeams() const { return static_cast<Integer>(FTeams.size()); }
  const std::string& Name(Integer team) const { return FTeams[std::size_t(team - 1)].FName; }
};

// What a reader gives: the season, or a message naming the file and the line at fault.
struct TSeasonRead {
  std::optional<TReadSeason> Season;
  std::string Message;
};

// Marks two games of one visitor at one host on a day, one right after the other, as games 1
// and 2 of a doubleheader: how our CSV and JSON, which have no game number, hold one.
void NumberDoubleheaders(TReadSeason& season);

// The games as the quality figures take them.
TGameList GameListOf(const TReadSeason& season);

// The quality figures of a read season.
TSeasonQuality ComputeReadQuality(const TReadSeason& season);

// A season of the teams and, up to MaxTeams teams, their visit counts, without days: what
// the figures' table and JSON read the names from and the matchup grid its cells.
TSeason TeamsOnlySeason(const TReadSeason& season);

// The read season as a generated one (day table, visit counts, tallies, calendar), for the
// report, the grid, the exports and the team calendars. Fails with the reason when it does
// not fit one: more than MaxTeams teams, a team twice on one day other than in a doubleheader
// (two games of one visitor at one host, the second kept in FSecondGames), or more than
// MaxSeasonWeeks weeks from the Monday on or before its first game. A week whose first three days
// no team plays becomes the All-Star break when the file names none.
std::optional<TSeason> SeasonOfRead(const TReadSeason& read, std::string& whyNot);

} // namespace calvora
