#pragma once

namespace calvora {

// Prints, for each mode of a 162-game season with the default lists, the figures of the seasons
// of seeds firstSeed..lastSeed beside the bars of the league rules, and the time per season.
void RunLeagueRulesBench(int firstSeed, int lastSeed, bool leagueRules);

} // namespace calvora
