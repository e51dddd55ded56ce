#include "command/generate_command.h"

#include <chrono>

#include "command/program_folder.h"
#include "output/atomic_file.h"
#include "output/file_error.h"
#include "output/folder_lock.h"
#include "output/ootp_export.h"
#include "output/output_names.h"
#include "output/path_text.h"
#include "output/report_folder.h"
#include "output/report_writer.h"

namespace calvora {

namespace {

TFileResult MakeReportFolder(const std::string& reportFileName) {
  const std::filesystem::path folder = ReportFolder(reportFileName);
  std::error_code error;
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, error);
  }
  if (error) {
    return TFileResult::Failure(
        FileErrorMessage("write", PathFromUtf8(reportFileName), error.value()));
  }
  return TFileResult::Success();
}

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

// Adds the files the caller writes after the command to `outputs`, failing, naming the
// file, for one already named there or twice among them.
TFileResult AddLaterOutputs(const std::vector<std::filesystem::path>& laterOutputs,
                            std::vector<std::filesystem::path>& outputs) {
  TOutputNames names;
  for (const std::filesystem::path& output : outputs) {
    names.Add(output);
  }
  for (const std::filesystem::path& later : laterOutputs) {
    if (TFileResult taken = names.Take(later); !taken) {
      return taken;
    }
    outputs.push_back(later);
  }
  return TFileResult::Success();
}

TCommandResult Ended(TCommandStatus status, std::string message = {}) {
  TCommandResult result;
  result.Status = status;
  result.Message = std::move(message);
  return result;
}

} // namespace

TCommandResult RunGenerateCommand(TGenerator& generator, TSettings& settings, TProgress& progress,
                                  const std::filesystem::path& programFolder, bool makeReportFolder,
                                  const TExportRequest& exports, const TLockWaitNotice& onLockWait,
                                  const std::vector<std::filesystem::path>& laterOutputs) {
  if (generator.IsRunning()) {
    return Ended(TCommandStatus::Busy);
  }
  const TGenerateResult generated = generator.Generate(settings, progress);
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
  const TSeason& season = *generated.Season;

  std::vector<std::filesystem::path> outputs = ReportOutputs(settings);
  if (TFileResult distinct = AddLaterOutputs(laterOutputs, outputs); !distinct) {
    return Ended(TCommandStatus::FileError, distinct.Message);
  }
  std::vector<TExportFile> exportFiles;
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  if (TFileResult prepared = PrepareExports(season, exports, outputs, now, exportFiles);
      !prepared) {
    return Ended(TCommandStatus::FileError, prepared.Message);
  }

  if (makeReportFolder) {
    if (TFileResult folder = MakeReportFolder(settings.FileName); !folder) {
      return Ended(TCommandStatus::FileError, folder.Message);
    }
  }
  if (TFileResult writable = CheckFileReplaceable(PathFromUtf8(settings.FileName)); !writable) {
    return Ended(TCommandStatus::FileError, writable.Message);
  }
  // The report and the export's two files come from one run: another run writing into
  // the same folder waits, and league.dat is read only once the lock is held. Everything
  // the export needs is checked before the report is written, so a refusal leaves all
  // three files as they were.
  TFolderLock lock;
  TOOTPExport exported;
  if (settings.CreateOOTP) {
    if (TFileResult locked = lock.Acquire(ReportFolder(settings.FileName), onLockWait); !locked) {
      return Ended(TCommandStatus::FileError, locked.Message);
    }
    if (TFileResult ready = PrepareOOTPExport(season, settings.FileName,
                                              FindTemplateFolder(programFolder), exported);
        !ready) {
      return Ended(TCommandStatus::FileError, ready.Message);
    }
  }
  if (TFileResult report = WriteReport(season, settings.FileName); !report) {
    return Ended(TCommandStatus::FileError, report.Message);
  }
  if (settings.CreateOOTP) {
    if (TFileResult written = WriteOOTPExport(exported); !written) {
      return Ended(TCommandStatus::FileError, written.Message);
    }
  }
  if (TFileResult written = WriteExports(exportFiles); !written) {
    return Ended(TCommandStatus::FileError, written.Message);
  }
  TCommandResult created = Ended(TCommandStatus::Created, settings.FileName + " file created");
  created.Season = generated.Season;
  created.PlanAdjusted = generated.PlanAdjusted;
  return created;
}

} // namespace calvora
