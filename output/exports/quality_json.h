#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/season/season_quality.h"
#include "output/files/file_result.h"

namespace calvora {

// The figures as one JSON object, keys in the order the file shows them:
// {"teams", "games", "season_days", "teams_over_20_game_days",
//  "same_league_pairs_never_meeting", "series_mix": {"1".."5+"},
//  "figures": {"<name>": {"min", "median", "max"}, ...},
//  "per_team": [{"team": "<name as typed>", "<name>": n, ...}, ...]}.
// A median that is a whole number is written as an integer.
nlohmann::ordered_json QualityJson(const TSeason& season, const TSeasonQuality& quality);

// QualityJson as the file holds it: indented, with a line end.
std::string FormatQualityJson(const TSeason& season, const TSeasonQuality& quality);

// Writes QualityJson, indented, to `fileName`, replacing it only once complete.
TFileResult WriteQualityJson(const TSeason& season, const TSeasonQuality& quality,
                             const std::filesystem::path& fileName);

} // namespace calvora
