#include "command/generate_command.h"

#include <chrono>

#include "command/program_folder.h"
#include "output/atomic_file.h"
#include "output/file_error.h"
#include "output/folder_lock.h"
#include "output/ootp_export.h"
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

} // namespace

TCommandResult RunGenerateCommand(TGenerator& generator, TSettings& settings, TProgress& progress,
                                  const std::filesystem::path& programFolder, bool makeReportFolder,
                                  const TExportRequest& exports,
                                  const TLockWaitNotice& onLockWait) {
  if (generator.IsRunning()) {
    return {TCommandStatus::Busy, {}};
  }
  const TGenerateResult generated = generator.Generate(settings, progress);
  if (generated.Search == TSearchOutcome::Busy) {
    return {TCommandStatus::Busy, {}};
  }
  if (!generated.SettingsOk) {
    return {TCommandStatus::SettingsRejected, generated.Message};
  }
  if (generated.Search == TSearchOutcome::CheckFailed) {
    return {TCommandStatus::InternalError, generated.Message};
  }
  if (!generated.Solved()) {
    return {TCommandStatus::SearchFailed, generated.Message};
  }
  const TSeason& season = *generated.Season;

  std::vector<TExportFile> exportFiles;
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  if (TFileResult prepared =
          PrepareExports(season, exports, ReportOutputs(settings), now, exportFiles);
      !prepared) {
    return {TCommandStatus::FileError, prepared.Message};
  }

  if (makeReportFolder) {
    if (TFileResult folder = MakeReportFolder(settings.FileName); !folder) {
      return {TCommandStatus::FileError, folder.Message};
    }
  }
  if (TFileResult writable = CheckFileReplaceable(PathFromUtf8(settings.FileName)); !writable) {
    return {TCommandStatus::FileError, writable.Message};
  }
  // The report and the export's two files come from one run: another run writing into
  // the same folder waits, and league.dat is read only once the lock is held. Everything
  // the export needs is checked before the report is written, so a refusal leaves all
  // three files as they were.
  TFolderLock lock;
  TOOTPExport exported;
  if (settings.CreateOOTP) {
    if (TFileResult locked = lock.Acquire(ReportFolder(settings.FileName), onLockWait); !locked) {
      return {TCommandStatus::FileError, locked.Message};
    }
    if (TFileResult ready = PrepareOOTPExport(season, settings.FileName,
                                              FindTemplateFolder(programFolder), exported);
        !ready) {
      return {TCommandStatus::FileError, ready.Message};
    }
  }
  if (TFileResult report = WriteReport(season, settings.FileName); !report) {
    return {TCommandStatus::FileError, report.Message};
  }
  if (settings.CreateOOTP) {
    if (TFileResult written = WriteOOTPExport(exported); !written) {
      return {TCommandStatus::FileError, written.Message};
    }
  }
  if (TFileResult written = WriteExports(exportFiles); !written) {
    return {TCommandStatus::FileError, written.Message};
  }
  return {TCommandStatus::Created, settings.FileName + " file created", generated.Season,
          generated.PlanAdjusted};
}

} // namespace calvora
