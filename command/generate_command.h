#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/season/progress.h"
#include "engine/season/settings.h"
#include "engine/weekly_search/generator.h"
#include "output/exports/season_exports.h"
#include "output/files/atomic_file.h"
#include "output/files/folder_lock.h"

namespace calvora {

// How "Generate Schedule!" ended; the window and the command line map it to a box or
// to an exit code.
enum class TCommandStatus {
  Created,          // report (and export) written; Message is "<file name> file created"
  SettingsRejected, // Message is the settings check's message
  SearchFailed,     // Message is one of the driver's two failure messages
  FileError,        // Message names the file and the system's reason
  Busy,             // a run was already under way on this generator; nothing happened
  InternalError,    // the season found failed its consistency check; nothing was written
};

struct TCommandResult {
  TCommandStatus Status = TCommandStatus::Created;
  std::string Message;
  std::optional<TSeason> Season; // the season written, when Created
  bool PlanAdjusted = false;     // the season came from the mended weekly plan
};

// A file the caller formats from the season, written with the run's other files.
struct TLaterOutput {
  std::filesystem::path Path;
  std::function<std::string(const TSeason&)> Format;
};

// The whole command on one generator: checks, plan, search, finishing, report, the
// OOTP3 export when settings.CreateOOTP is set, the exports of `exports` and the caller's
// `laterOutputs`. Blank lines are removed from settings.Lists as the window does. The
// template is looked for from `programFolder`, the program's own folder (see
// FindTemplateFolder). With `makeReportFolder` the folders on the report's path are made once
// a season has been found (a command line names a path to be written; the window's file
// dialog picks one that exists); the exports' folders are always made.
//
// Every file is formatted and every name checked before anything is made; then, under the
// report folder's lock (`onLockWait` is told when another run has held it for a second) and
// after finishing a commit cut off there, every file is checked and staged, and all are
// committed as one (see TFileReplacements, whose journal lives in the report folder). A run
// that fails anywhere changes no file of a previous run and removes the folders it made.
TCommandResult RunGenerateCommand(TGenerator& generator, TSettings& settings, TProgress& progress,
                                  const std::filesystem::path& programFolder,
                                  bool makeReportFolder = false, const TExportRequest& exports = {},
                                  const TLockWaitNotice& onLockWait = {},
                                  const std::vector<TLaterOutput>& laterOutputs = {});

// The writing half of RunGenerateCommand for a season found elsewhere (a schedule read from
// a file): the report, the OOTP3 export when settings.CreateOOTP is set, `exports` and
// `laterOutputs`, checked, staged and committed as one under the report folder's lock.
TFileResult WriteSeasonFiles(const TSeason& season, const TSettings& settings,
                             const std::filesystem::path& programFolder, bool makeReportFolder,
                             const TExportRequest& exports, const TLockWaitNotice& onLockWait,
                             const std::vector<TLaterOutput>& laterOutputs);

// Completes or rolls back a commit cut off in the report folder `folder`, under its lock.
TFileResult RecoverReportFolder(const std::filesystem::path& folder,
                                const TLockWaitNotice& onLockWait, TRecovery& outcome);

} // namespace calvora
