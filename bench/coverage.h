#pragma once

namespace calvora {

// The coverage sweep: for every even number of games from 40 to 162, the modes balanced,
// unbalanced 12 and 18, and inter-league 3 and 6, with the break on and off and the default
// lists, prints the share of seeds 1 to `seeds` that give a season, how many of those needed
// the mended plan, and whether any seed gives one. Every season is put through CheckSeason.
// Returns the number of settings that give neither a season for any seed nor a settings
// message, plus the number of seasons that fail the check.
int RunCoverage(int seeds);

} // namespace calvora
