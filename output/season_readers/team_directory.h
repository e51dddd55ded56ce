#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "output/season_readers/read_season.h"

namespace calvora {

// The most teams a schedule file may name: far more than any league, few enough that the
// figures' tables of teams by days stay small.
inline constexpr std::size_t MostReadTeams = 400;

// The teams of a file as its lines name them, numbered in the order met, and what the file
// tells of each: its league and maybe its division. Once the file is read, Finish numbers
// them as a season does: in the order of the team lists when given, otherwise the first
// league's teams first, division by division, each in the order met.
class TTeamDirectory {
public:
  // Sets up the teams of `lists` as the only ones known; without lists any code is a team.
  explicit TTeamDirectory(const std::optional<TTeamLists>& lists);

  // The number of `code` in the order met, or an empty message; else 0 and the reason:
  // a team the lists do not hold, or one whose league or division contradicts an earlier
  // line. `league` is 1 or 2; `division` may be unknown. Without lists the team is named
  // `name` when the file gives one, else its code.
  Integer Find(const std::string& code, Integer league, std::optional<TDivision> division,
               std::string& fault, const std::string* name = nullptr);

  // Numbers the teams and renumbers the games to match.
  void Finish(TReadSeason& season) const;

private:
  struct TMet {
    std::string FName;
    Integer FLeague = 1;
    std::optional<TDivision> FDivision;
    Integer FListOrder = 0; // place in the lists; 0 without lists
  };
  std::optional<TTeamLists> FLists;
  std::map<std::string, Integer> FNumbers; // code -> order met (1..)
  std::vector<TMet> FMet;
};

// The code of a team list's name: without its trailing blanks, as the exports write it.
std::string CodeOfName(const std::string& name);

} // namespace calvora
