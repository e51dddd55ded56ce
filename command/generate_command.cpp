#include "command/generate_command.h"

#include <chrono>
#include <optional>

#include "command/program_folder.h"
#include "command/season_maker.h"
#include "output/exports/season_exports.h"
#include "output/files/atomic_file.h"
#include "output/files/file_error.h"
#include "output/files/folder_lock.h"
#include "output/files/output_names.h"
#include "output/files/path_text.h"
#include "output/files/report_folder.h"
#include "output/ootp/ootp_export.h"
#include "output/report/report_writer.h"

namespace calvora {

namespace {

// The files the report and the OOTP3 export write, which no export may take over.
std::vector<std::filesystem::path> ReportOutputs(const TSettings& settings) {
  std::vector<std::filesystem::path> outputs = {PathFromUtf8(settings.FileName)};
  if (settings.CreateOOTP) {
    const std::filesystem::path folder = ReportFolder(settings.FileName);
    outputs.push_back(folder / "schedule.dat");
    outputs.push_back(folder / "league.dat");
  }
  return outputs;
}

// Adds the files the caller formats from the season to `outputs`, failing, naming the
// file, for one already named there or twice among them.
TFileResult AddLaterOutputs(const std::vector<TLaterOutput>& laterOutputs,
                            std::vector<std::filesystem::path>& outputs) {
  TOutputNames names;
  for (const std::filesystem::path& output : outputs) {
    names.Add(output);
  }
  for (const TLaterOutput& later : laterOutputs) {
    if (TFileResult taken = names.Take(later.Path); !taken) {
      return taken;
    }
    outputs.push_back(later.Path);
  }
  return TFileResult::Success();
}

TCommandResult Ended(TCommandStatus status, std::string message = {}) {
  TCommandResult result;
  result.Status = status;
  result.Message = std::move(message);
  return result;
}

// How the command ends when the generator gives no season; nothing when it gives one.
std::optional<TCommandResult> EndWithoutSeason(const TGenerateResult& generated) {
  if (generated.Search == TSearchOutcome::Busy) {
    return Ended(TCommandStatus::Busy);
  }
  if (!generated.SettingsOk) {
    return Ended(TCommandStatus::SettingsRejected, generated.Message);
  }
  if (generated.Search == TSearchOutcome::CheckFailed) {
    return Ended(TCommandStatus::InternalError, generated.Message);
  }
  if (!generated.Solved()) {
    return Ended(TCommandStatus::SearchFailed, generated.Message);
  }
  return std::nullopt;
}

// Every file of the run, formatted, to be checked and staged together.
struct TRunFile {
  std::filesystem::path Path;
  std::string Text;
};

// The report, the OOTP3 export's files when asked for and the caller's later outputs.
TFileResult FormatRunFiles(const TSeason& season, const TSettings& settings,
                           const std::filesystem::path& programFolder,
                           const std::vector<TLaterOutput>& laterOutputs,
                           std::vector<TRunFile>& files) {
  files = {{PathFromUtf8(settings.FileName), FormatReport(season)}};
  if (settings.CreateOOTP) {
    TOOTPExport exported;
    if (TFileResult ready = PrepareOOTPExport(season, settings.FileName,
                                              FindTemplateFolder(programFolder), exported);
        !ready) {
      return ready;
    }
    files.push_back({exported.SchedulePath, std::move(exported.Schedule)});
    if (!exported.LeaguePath.empty()) {
      files.push_back({exported.LeaguePath, std::move(exported.League)});
    }
  }
  for (const TLaterOutput& later : laterOutputs) {
    files.push_back({later.Path, later.Format(season)});
  }
  return TFileResult::Success();
}

// Checks every file before staging the first, then stages them all.
TFileResult StageAll(const std::vector<TRunFile>& files, TFileReplacements& replacements) {
  for (const TRunFile& file : files) {
    if (TFileResult writable = replacements.Check(file.Path); !writable) {
      return writable;
    }
  }
  for (const TRunFile& file : files) {
    if (TFileResult staged = replacements.Stage(file.Path, file.Text); !staged) {
      return staged;
    }
  }
  return TFileResult::Success();
}

} // namespace

TFileResult RecoverReportFolder(const std::filesystem::path& folder,
                                const TLockWaitNotice& onLockWait, TRecovery& outcome) {
  TFolderLock lock;
  if (TFileResult locked = lock.Acquire(folder, onLockWait); !locked) {
    return locked;
  }
  return RecoverCommit(folder, outcome);
}

TFileResult WriteSeasonFiles(const TSeason& season, const TSettings& settings,
                             const std::filesystem::path& programFolder, bool makeReportFolder,
                             const TExportRequest& exports, const TLockWaitNotice& onLockWait,
                             const std::vector<TLaterOutput>& laterOutputs) {
  // Everything is formatted and every name checked before a folder is made.
  std::vector<std::filesystem::path> outputs = ReportOutputs(settings);
  if (TFileResult distinct = AddLaterOutputs(laterOutputs, outputs); !distinct) {
    return distinct;
  }
  std::vector<TExportFile> exportFiles;
  const auto now = exports.Clock ? exports.Clock() : SystemTimeNow();
  if (TFileResult prepared = PrepareExports(season, exports, outputs, now, exportFiles);
      !prepared) {
    return prepared;
  }

  // The files are written as one: folders made for them go again when the run fails, and
  // a commit cut off in the report folder is finished first (its journal lives there).
  const std::filesystem::path reportPath = PathFromUtf8(settings.FileName);
  const std::filesystem::path reportFolder = ReportFolder(settings.FileName);
  TFileReplacements replacements(reportFolder.empty() ? std::filesystem::path(".") : reportFolder);
  if (makeReportFolder && !reportFolder.empty()) {
    if (TFileResult made = replacements.MakeFolders(reportFolder, reportPath); !made) {
      return made;
    }
  }
  if (TFileResult writable = replacements.Check(reportPath); !writable) {
    return writable;
  }
  // The report, the export's two files and the exports come from one run: another run
  // writing into the same folder waits, and league.dat is read only once the lock is held
  // and an earlier commit is finished.
  TFolderLock lock;
  if (TFileResult locked = lock.Acquire(reportFolder, onLockWait); !locked) {
    return locked;
  }
  TRecovery recovered = TRecovery::Nothing;
  if (TFileResult recovery = RecoverCommit(reportFolder, recovered); !recovery) {
    return recovery;
  }
  std::vector<TRunFile> files;
  if (TFileResult formatted = FormatRunFiles(season, settings, programFolder, laterOutputs, files);
      !formatted) {
    return formatted;
  }
  if (TFileResult staged = StageAll(files, replacements); !staged) {
    return staged;
  }
  if (TFileResult staged = StageExports(exportFiles, replacements); !staged) {
    return staged;
  }
  if (TFileResult committed = replacements.Commit(); !committed) {
    return committed;
  }
  return TFileResult::Success();
}

TCommandResult RunGenerateCommand(TGenerator& generator, TSettings& settings, TProgress& progress,
                                  const std::filesystem::path& programFolder, bool makeReportFolder,
                                  const TExportRequest& exports, const TLockWaitNotice& onLockWait,
                                  const std::vector<TLaterOutput>& laterOutputs) {
  if (generator.IsRunning()) {
    return Ended(TCommandStatus::Busy);
  }
  const TGenerateResult generated = MakeSeasonOf(generator, settings, progress);
  if (std::optional<TCommandResult> unsolved = EndWithoutSeason(generated)) {
    return *unsolved;
  }
  const TSeason& season = *generated.Season;
  if (TFileResult written = WriteSeasonFiles(season, settings, programFolder, makeReportFolder,
                                             exports, onLockWait, laterOutputs);
      !written) {
    return Ended(TCommandStatus::FileError, written.Message);
  }
  TCommandResult created = Ended(TCommandStatus::Created, settings.FileName + " file created");
  created.Season = generated.Season;
  created.PlanAdjusted = generated.PlanAdjusted;
  return created;
}

} // namespace calvora
