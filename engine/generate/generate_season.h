#pragma once

#include "engine/season/progress.h"
#include "engine/season/settings.h"
#include "engine/weekly_search/generator.h"

namespace calvora {

// Makes the season that the settings ask for: the weekly search, then, when the settings
// ask for a real league's rules, their reordering. Every season it hands out has passed
// CheckSeason; a reordered one is checked again, as it is a new order of days.
TGenerateResult GenerateSeason(TGenerator& generator, TSettings& settings, TProgress& progress);

} // namespace calvora
