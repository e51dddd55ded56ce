#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/season/season.h"
#include "output/text/date_field.h" // IsoDate

namespace calvora {

// One game of a season as the exports list it.
struct TSeasonGame {
  std::chrono::sys_days FDate{};
  Integer FWeek = 0;
  Integer FDay = 0; // 1 Monday .. 7 Sunday
  Integer FVisitor = 0;
  Integer FHome = 0;
  Integer FVisitorGameNumber = 0; // the visitor's 1st, 2nd, ... game of the season
  Integer FHomeGameNumber = 0;
  Integer FSeriesGame = 0; // 1 for the first game of its series
  Integer FSeriesLength = 0;
  bool FInterleague = false;
  Integer FDoubleheaderGame = 0; // 1 or 2 of a doubleheader, 0 a single game
};

// Every game of the season in date order, the games of a day in the order of their home
// team's number, the second game of a doubleheader after its first. A series is a maximal run of
// games of one visitor at one home team in which each game is the next game of both teams; an off
// day does not end it, a game against anyone else does.
std::vector<TSeasonGame> ListSeasonGames(const TSeason& season);

// The abbreviation without its trailing blanks: "KC " is "KC". The code other programs
// know a team by.
std::string TeamCode(const TSeason& season, Integer team);

// "AL" for the first league, "NL" for the second.
std::string_view LeagueCode(const TSeason& season, Integer team);

// "East", "Central" or "West".
std::string_view DivisionName(const TSeason& season, Integer team);

// "Sun" .. "Sat", whatever the locale.
std::string_view WeekdayName(std::chrono::sys_days date);

} // namespace calvora
