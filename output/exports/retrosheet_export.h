#pragma once

#include <filesystem>
#include <string>

#include "engine/season/season.h"
#include "output/files/file_result.h"

namespace calvora {

// The season as a Retrosheet schedule file: one CR LF line of twelve comma-separated
// fields per game in date order. The format has no escapes, so a team code (the
// abbreviation without trailing blanks) must be printable ASCII without commas and
// double quotes; otherwise the result names the team and `path`, and `text` is unchanged.
TFileResult FormatSeasonRetrosheet(const TSeason& season, const std::filesystem::path& path,
                                   std::string& text);

// Writes FormatSeasonRetrosheet to `path` through the crash-safe replacement.
TFileResult WriteSeasonRetrosheet(const TSeason& season, const std::filesystem::path& path);

} // namespace calvora
