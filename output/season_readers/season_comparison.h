#pragma once

#include <string>

#include "engine/season/season_quality.h"

namespace calvora {

// Two seasons' figures side by side: the totals, then min / median / max of every figure,
// each with the first season's value less the second's. `nameA` and `nameB` head the columns.
std::string FormatSeasonComparison(const std::string& nameA, const TSeasonQuality& a,
                                   const std::string& nameB, const TSeasonQuality& b);

} // namespace calvora
