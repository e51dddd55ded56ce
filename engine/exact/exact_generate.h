#pragma once

#include "engine/exact/matchup_rows.h"
#include "engine/season/generate_result.h"
#include "engine/season/settings.h"

namespace calvora {

// The exact-matchup generator's front door: reads the settings (and the matchup table, when
// one is given), works out every pair's games and their parks, splits them into series, places
// the series in rounds of two to four days and lays out the days. Every season it hands out keeps a
// real league's rules (CheckSeason checks them) and plays exactly the pair games asked for. Seeded
// by the settings' seed: equal settings and table give equal seasons. Removes blank lines from the
// caller's lists as the weekly search does.
TGenerateResult GenerateExactSeason(TSettings& settings, const TMatchupRows* table);

} // namespace calvora
