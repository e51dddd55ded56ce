#pragma once

#include <string>
#include <vector>

#include "engine/season/season.h"
#include "engine/season/settings.h"

namespace calvora::test {

// Team lists of the given sizes, named T1, T2, ... in team-number order.
inline TTeamLists NumberedLists(const std::vector<int>& sizes) {
  TTeamLists lists;
  int team = 1;
  for (std::size_t list = 0; list < sizes.size(); ++list)
    for (int k = 0; k < sizes[list]; ++k) {
      // Appended rather than summed: GCC 12 warns falsely (-Wrestrict) on a literal + string.
      std::string name = "T";
      name += std::to_string(team++);
      lists[list].push_back(name);
    }
  return lists;
}

// Settings of an exact-matchup season: sizes of the six lists, games, and the rest as given.
inline TSettings ExactSettings(const std::vector<int>& sizes, int games, int seed = 1) {
  TSettings settings;
  settings.Lists = NumberedLists(sizes);
  settings.NumGames = std::to_string(games);
  settings.Seed = std::to_string(seed);
  return settings;
}

// The settings with exactly `vsDivision` games against each division rival.
inline TSettings Unbalanced(TSettings settings, int vsDivision) {
  settings.Balanced = false;
  settings.AgainstDivTeam = std::to_string(vsDivision);
  return settings;
}

// The settings with `series` inter-league series per team.
inline TSettings WithInterleague(TSettings settings, int series) {
  settings.Interleague = true;
  settings.InterleagueSeries = std::to_string(series);
  return settings;
}

// The games two teams play against each other, at both parks.
inline Integer PairGames(const TSeason& season, Integer a, Integer b) {
  return season.FVisits[a][b] + season.FVisits[b][a];
}

} // namespace calvora::test
