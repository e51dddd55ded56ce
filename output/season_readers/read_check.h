#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "output/season_readers/read_season.h"

namespace calvora {

// What a read season is checked against.
struct TCheckRules {
  Integer FGames = 0;        // games per team (as --games); 0: not checked
  bool FAllStarBreak = true; // with FGames, says how many of them are home games
  // The games of pairs of teams by their codes, the lower code first (a matchups table);
  // empty: no pair is checked.
  std::map<std::pair<std::string, std::string>, Integer> FPairGames;
  bool FLeagueRules = false; // the rules of --league-rules
};

// Every fault of the season, each a line of its own, in the order: days, teams, pairs,
// league rules. A team playing twice on a day is a fault unless the file announces the two
// games as a doubleheader of the same two teams.
std::vector<std::string> CheckReadSeason(const TReadSeason& season, const TCheckRules& rules);

} // namespace calvora
