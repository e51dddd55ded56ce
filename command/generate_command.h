#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/generator.h"
#include "engine/progress.h"
#include "engine/settings.h"
#include "output/folder_lock.h"
#include "output/season_exports.h"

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

// The whole command on one generator: checks, plan, search, finishing, report, the
// OOTP3 export when settings.CreateOOTP is set, and the exports of `exports`. Blank lines
// are removed from settings.Lists as the window does. The template is looked for
// from `programFolder`, the program's own folder (see FindTemplateFolder). With `makeReportFolder`
// the folders on the report's path are made once a season has been found (a command line names a
// path to be written; the window's file dialog picks one that exists); the exports' folders are
// always made. The exports are formatted before the report is written and written only after it and
// the OOTP3 files succeeded, all together: a run that fails writes none of them.
// With the OOTP3 export, the files are written under the report folder's lock;
// `onLockWait` is told when another run has held it for a second. `laterOutputs` are the
// files the caller writes from the season afterwards: a run where one of them shares a name
// with another output, or an export with one of them, fails before anything is written.
TCommandResult RunGenerateCommand(TGenerator& generator, TSettings& settings, TProgress& progress,
                                  const std::filesystem::path& programFolder,
                                  bool makeReportFolder = false, const TExportRequest& exports = {},
                                  const TLockWaitNotice& onLockWait = {},
                                  const std::vector<std::filesystem::path>& laterOutputs = {});

} // namespace calvora
