#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/season/tables.h"

namespace calvora {

// One row of a matchup table as read from its file: the games of a pair, and optionally how
// many of them are at the first team's park. FLine is the file's line, counted from 1.
struct TMatchupRow {
  Integer FLine = 0;
  std::string FTeam;
  std::string FOpponent;
  Integer FGames = 0;
  std::optional<Integer> FHomeGames;
};

using TMatchupRows = std::vector<TMatchupRow>;

} // namespace calvora
