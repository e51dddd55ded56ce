#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/season/season.h"
#include "output/files/atomic_file.h"
#include "output/files/file_result.h"

namespace calvora {

// What dates the calendars (their DTSTAMP), to the second. A run is given it, as it is given
// its random source, so that the same run can be made twice with the same stamp.
using TExportClock = std::function<std::chrono::sys_seconds()>;

inline std::chrono::sys_seconds SystemTimeNow() {
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

// The exports asked for beside the report; an empty path asks for none.
struct TExportRequest {
  std::string Csv;
  std::string ICalFolder; // gets <team>.ics for every team and league.ics
  std::string Retrosheet;
  std::string Json;
  TExportClock Clock = SystemTimeNow;

  bool Any() const {
    return !Csv.empty() || !ICalFolder.empty() || !Retrosheet.empty() || !Json.empty();
  }
};

// One file of an export, formatted and waiting to be written.
struct TExportFile {
  std::filesystem::path FPath;
  std::string FText;
};

// Formats every export asked for into `files`, so that anything that can go wrong with the
// season's contents shows before a file is touched. Fails, naming the file, when an export
// would land on another export's file or on one of `otherOutputs` (the report and the
// files written with it). `stamp` dates the calendars.
TFileResult PrepareExports(const TSeason& season, const TExportRequest& request,
                           const std::vector<std::filesystem::path>& otherOutputs,
                           std::chrono::sys_seconds stamp, std::vector<TExportFile>& files);

// Makes the missing folders, checks every file and stages them all into `replacements`,
// which the caller commits together with its other files.
TFileResult StageExports(const std::vector<TExportFile>& files, TFileReplacements& replacements);

// Makes the missing folders and writes the files all together: a failure leaves every one
// of them as it was, and no folder that it made (see TFileReplacements).
TFileResult WriteExports(const std::vector<TExportFile>& files);

} // namespace calvora
