#pragma once

#include <optional>

#include "engine/weekly_search/generator.h"

namespace calvora {

// The steps of TGenerator::BuildMatchupPlan, open to the tests so that the fill can be
// followed round by round.

// Games per direction for every pair of a balanced league of leagueSize teams before the
// fill; 0 when the share is not positive.
Integer BalancedStartPerDirection(Integer planGames, Integer leagueSize);

// Step 1: the starting games of both leagues (division rivals only when unbalanced).
void PlanStartingGames(TGenerator& generator);

// One round of the fill: what it added. Partner is 0 for a direct game of Visitor at Host,
// else the team that Visitor gave a game up at in an exchange.
struct TFillRound {
  Integer Host = 0;
  Integer Visitor = 0;
  Integer Partner = 0;
};

// Step 2: plays one round of the fill of a league; empty when the fill of that league ends.
std::optional<TFillRound> PlayFillRound(TGenerator& generator, bool firstLeague);

} // namespace calvora
