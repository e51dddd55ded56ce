#pragma once

#include <filesystem>
#include <string>

#include "engine/season.h"
#include "output/file_result.h"

namespace calvora {

// The name of the template whose first record starts every schedule.dat.
inline constexpr const char* OOTPTemplateFileName = "tavlo.dat";

// Writes OOTP3's schedule.dat into the report folder and, when that folder holds a
// league.dat, updates its first record. The template comes from `programFolder`.
TFileResult CreateOOTPSchedule(const TSeason& season, const std::string& reportFileName,
                               const std::filesystem::path& programFolder);

} // namespace calvora
