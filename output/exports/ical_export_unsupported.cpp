/*
 * Gives the calendar functions for builds without libical: support is reported as absent, names
 * and calendars come back empty, and writing fails naming the folder.
 */
#include "output/exports/ical_export.h"
#include "output/files/file_error.h"

namespace calvora {

bool ICalendarSupported() { return false; }

std::vector<std::string> CalendarFileNames(const TSeason&) { return {}; }

std::vector<TCalendarFile> FormatSeasonCalendars(const TSeason&, std::chrono::sys_seconds) {
  return {};
}

TFileResult WriteSeasonCalendars(const TSeason&, const std::filesystem::path& folder,
                                 std::chrono::sys_seconds) {
  return TFileResult::Failure(FileErrorMessage("write", folder, CannotWriteCalendarsReason));
}

} // namespace calvora
