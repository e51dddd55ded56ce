#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/season/season.h"
#include "output/files/file_result.h"

namespace calvora {

// Whether this build writes iCalendar files: they are made with libical, which a build may
// leave out (the Windows cross-build has none). Without it the calendar functions below
// make nothing and WriteSeasonCalendars fails with CannotWriteCalendarsReason.
bool ICalendarSupported();
inline constexpr const char* CannotWriteCalendarsReason =
    "this build of Calvora cannot write iCalendar files";

// The name of the calendar that holds every game.
inline constexpr const char* LeagueCalendarFileName = "league.ics";

// One iCalendar file to be written into the calendar folder.
struct TCalendarFile {
  std::string FFileName;
  std::string FText;
};

// The file name of each team's calendar, team t at [t - 1]: "<code>.ics" from the
// abbreviation without trailing blanks, every character but ASCII letters, digits, '-', '_'
// and non-ASCII letters replaced by '_'. Names that would clash with each other or with
// the league's calendar, letter case ignored, get "-2", "-3", ... appended. A stem longer than
// file systems allow (255 bytes for the whole name) is cut at a character's start and ends in
// "~" and eight hex digits of a hash of the whole stem, the same in every run.
std::vector<std::string> CalendarFileNames(const TSeason& season);

// Each team's calendar in team order, then the league's, as iCalendar text. Every game is an
// all-day event "VIS @ HOM" whose UID depends only on the season's rules, teams, date and
// the two teams, so that the same settings give the same UIDs. `stamp` is DTSTAMP.
std::vector<TCalendarFile> FormatSeasonCalendars(const TSeason& season,
                                                 std::chrono::sys_seconds stamp);

// Writes FormatSeasonCalendars into `folder`, which must exist, all or none of them.
TFileResult WriteSeasonCalendars(const TSeason& season, const std::filesystem::path& folder,
                                 std::chrono::sys_seconds stamp);

} // namespace calvora
