#pragma once

#include <filesystem>
#include <string>

#include "engine/season/season.h"
#include "output/files/file_result.h"

namespace calvora {

// The whole season as one JSON document: the settings and seed that shaped it, its
// calendar, the teams, every game day and the quality figures. The layout is in the README.
std::string FormatSeasonJson(const TSeason& season);

// Writes FormatSeasonJson to `path` through the crash-safe replacement.
TFileResult WriteSeasonJson(const TSeason& season, const std::filesystem::path& path);

} // namespace calvora
