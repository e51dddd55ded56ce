#pragma once

#include "engine/season/progress.h"
#include "engine/season/settings.h"
#include "engine/seed_search/seed_search.h"
#include "engine/weekly_search/generator.h"

namespace calvora {

// The season the settings ask for: the weekly search's, on the generator, or with
// settings.ExactMatchups the exact-matchup generator's, from the matchup table in
// settings.MatchupFile when one is named. A table that cannot be read or parsed is refused as
// a settings message.
TGenerateResult MakeSeasonOf(TGenerator& generator, TSettings& settings, TProgress& progress);

// For the seed search: the exact-matchup generator with the table read once (empty for the
// weekly search). A table that cannot be read gives every seed its message.
TSeasonMaker SeasonMakerFor(const TSettings& settings);

} // namespace calvora
