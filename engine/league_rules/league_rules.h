#pragma once

#include "engine/season/season.h"

namespace calvora {

// Reorders a finished season so that it keeps the rules of a real league: no team plays more
// than 20 days in a row, weekend home games stay near the league's mean, home stands and road
// trips stay at 13 games or fewer, and no series is followed by a series of the same two teams
// at the other park. It moves whole half-weeks (within the ordinary and within the inter-league
// half-weeks, the All-Star days staying where they are), swaps the parks of two series of a pair
// played at each other's park, chooses which series each single game of day 4 extends, and
// then which Monday series move to Thursday. The games of every pair, the home and away totals,
// the visit counts and the tallies do not change. Seeded by the season's seed: equal seasons
// give equal results.
void ApplyLeagueRules(TSeason& season);

} // namespace calvora
