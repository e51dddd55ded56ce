#pragma once

#include <string>

#include "engine/season/season_quality.h"

namespace calvora {

// The figures as text: one row per team under short headings (a legend names the figures),
// then min / median / max of every figure and the league's totals.
std::string FormatQualityTable(const TSeason& season, const TSeasonQuality& quality);

} // namespace calvora
