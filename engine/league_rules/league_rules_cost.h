#pragma once

#include "engine/season/season_quality.h"
#include "engine/season/tables.h"

namespace calvora {

// What a part of a season costs the league-rules search, and how many rules it breaks.
struct TRuleCost {
  TScore Cost = 0;
  Integer Broken = 0;
};

// The cost of one run of `run` game days in a row: a broken rule past the limit, a small
// cost for every day past the goal below it.
TRuleCost GameDayRunCost(Integer run);

} // namespace calvora
