#pragma once

#include <filesystem>
#include <string>

#include "engine/season/season.h"
#include "output/files/file_result.h"

namespace calvora {

// The season as comma-separated values (RFC 4180, UTF-8, CR LF line ends): a header row,
// then one row per game in date order.
std::string FormatSeasonCsv(const TSeason& season);

// Writes FormatSeasonCsv to `path` through the crash-safe replacement.
TFileResult WriteSeasonCsv(const TSeason& season, const std::filesystem::path& path);

} // namespace calvora
