#pragma once

#include <string>
#include <vector>

#include "engine/exact/matchup_rows.h"
#include "engine/season/settings.h"

namespace calvora {

// One row of the exact-matchup bench: a historical or made-up layout, its settings for a seed,
// and its matchup table when it has one.
struct TExactBenchLayout {
  std::string FName;
  std::string FReal; // the real season of the same layout in the reference folder, or empty
  TSettings (*FSettings)(int seed);
  TMatchupRows (*FTable)(); // nullptr: the settings decide the pairs
};

std::vector<TExactBenchLayout> ExactBenchLayouts();

// Team lists of the given sizes named T1, T2, ... in team-number order.
TTeamLists NumberedTeamLists(const std::vector<int>& sizes);

} // namespace calvora
