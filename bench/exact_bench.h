#pragma once

#include <string>

namespace calvora {

// Prints, for each layout of the exact-matchup bench, how many of seeds 1..seeds give a season,
// the processor time per season, and the figures of the best season beside those of the real
// season of the same layout. Only the layouts whose name holds `only`.
void RunExactBench(int seeds, const std::string& only);

} // namespace calvora
