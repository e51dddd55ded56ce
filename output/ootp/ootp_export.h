#pragma once

#include <filesystem>
#include <string>

#include "engine/season/season.h"
#include "output/files/file_result.h"

namespace calvora {

// The name of the template whose first record starts every schedule.dat.
inline constexpr const char* OOTPTemplateFileName = "tavlo.dat";

// Everything an export writes, read and checked before the first file is written.
struct TOOTPExport {
  std::filesystem::path SchedulePath;
  std::string Schedule;
  std::filesystem::path LeaguePath; // empty when the report folder holds no league.dat
  std::string League;
};

// Empty when every division of the season fits the 10 team numbers of its list in OOTP3's
// league.dat; else the fault, naming a team of the first division over. A generated season's
// lists always fit; a season read from a file without its divisions may not.
std::string OOTPLayoutFault(const TSeason& season);

// Reads the template and league.dat, builds both files' bytes and checks that both may be
// replaced; writes nothing. A refusal names the file and the reason.
TFileResult PrepareOOTPExport(const TSeason& season, const std::string& reportFileName,
                              const std::filesystem::path& programFolder, TOOTPExport& prepared);

// Writes what PrepareOOTPExport built, schedule.dat and league.dat, as one commit (see
// TFileReplacements).
TFileResult WriteOOTPExport(const TOOTPExport& prepared);

// Writes OOTP3's schedule.dat into the report folder and, when that folder holds a
// league.dat, updates its first record. The template comes from `programFolder`.
TFileResult CreateOOTPSchedule(const TSeason& season, const std::string& reportFileName,
                               const std::filesystem::path& programFolder);

} // namespace calvora
