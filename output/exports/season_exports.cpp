/*
 * Formats every requested export in memory and makes sure that no two outputs share a path before
 * anything is written. PrepareExports gathers the CSV, calendar, Retrosheet and JSON files in that
 * order. StageExports makes the folders, checks the files and stages them in separate passes.
 * WriteExports commits all of them through one TFileReplacements.
 */
#include "output/exports/season_exports.h"

#include "output/exports/csv_export.h"
#include "output/exports/ical_export.h"
#include "output/exports/json_export.h"
#include "output/exports/retrosheet_export.h"
#include "output/files/atomic_file.h"
#include "output/files/file_error.h"
#include "output/files/output_names.h"
#include "output/files/path_text.h"

namespace calvora {

namespace {

TFileResult CheckDistinct(const std::vector<TExportFile>& files,
                          const std::vector<std::filesystem::path>& otherOutputs) {
  // The other outputs are registered before any export, and the first export whose path Take
  // refuses ends the check with that result.
  TOutputNames names;
  for (const std::filesystem::path& other : otherOutputs) {
    names.Add(other);
  }
  for (const TExportFile& file : files) {
    if (TFileResult taken = names.Take(file.FPath); !taken) {
      return taken;
    }
  }
  return TFileResult::Success();
}

} // namespace

TFileResult PrepareExports(const TSeason& season, const TExportRequest& request,
                           const std::vector<std::filesystem::path>& otherOutputs,
                           std::chrono::sys_seconds stamp, std::vector<TExportFile>& files) {
  std::vector<TExportFile> prepared;
  if (!request.Csv.empty()) {
    prepared.push_back({PathFromUtf8(request.Csv), FormatSeasonCsv(season)});
  }
  if (!request.ICalFolder.empty()) {
    // Without libical the request fails before any calendar is formatted, and the message names
    // the folder.
    if (!ICalendarSupported()) {
      return TFileResult::Failure(
          FileErrorMessage("write", PathFromUtf8(request.ICalFolder), CannotWriteCalendarsReason));
    }
    for (TCalendarFile& calendar : FormatSeasonCalendars(season, stamp)) {
      prepared.push_back({PathFromUtf8(request.ICalFolder) / PathFromUtf8(calendar.FFileName),
                          std::move(calendar.FText)});
    }
  }
  if (!request.Retrosheet.empty()) {
    const std::filesystem::path path = PathFromUtf8(request.Retrosheet);
    std::string text;
    // A team code that Retrosheet cannot hold fails the whole preparation here, before any file is
    // touched.
    if (TFileResult formatted = FormatSeasonRetrosheet(season, path, text); !formatted) {
      return formatted;
    }
    prepared.push_back({path, std::move(text)});
  }
  if (!request.Json.empty()) {
    prepared.push_back({PathFromUtf8(request.Json), FormatSeasonJson(season)});
  }
  if (TFileResult distinct = CheckDistinct(prepared, otherOutputs); !distinct) {
    return distinct;
  }
  // Assigned only once every check has passed, so a failure leaves the caller's vector as it was.
  files = std::move(prepared);
  return TFileResult::Success();
}

TFileResult StageExports(const std::vector<TExportFile>& files, TFileReplacements& replacements) {
  for (const TExportFile& file : files) {
    if (TFileResult made = replacements.MakeFolders(file.FPath.parent_path(), file.FPath); !made) {
      return made;
    }
  }
  // All folders are made before any file is checked, and all checks pass before the first stage,
  // so a failure in an earlier pass has staged nothing.
  for (const TExportFile& file : files) {
    if (TFileResult writable = replacements.Check(file.FPath); !writable) {
      return writable;
    }
  }
  for (const TExportFile& file : files) {
    if (TFileResult staged = replacements.Stage(file.FPath, file.FText); !staged) {
      return staged;
    }
  }
  return TFileResult::Success();
}

TFileResult WriteExports(const std::vector<TExportFile>& files) {
  TFileReplacements replacements;
  if (TFileResult staged = StageExports(files, replacements); !staged) {
    return staged;
  }
  return replacements.Commit();
}

} // namespace calvora
