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
  // empty: no pair is checked. A pair that meets but has no entry is a fault too.
  std::map<std::pair<std::string, std::string>, Integer> FPairGames;
  // Of those games, the ones at the park of the pair's first (lower) code, where the table
  // gives them.
  std::map<std::pair<std::string, std::string>, Integer> FPairHomeGames;
  bool FLeagueRules = false; // the rules of --league-rules
};

// Every fault of the season, each a line of its own, in the order: days, teams, pairs,
// league rules. A team playing twice on a day is a fault unless the file announces the two
// games as a doubleheader of the same two teams.
std::vector<std::string> CheckReadSeason(const TReadSeason& season, const TCheckRules& rules);

} // namespace calvora
