#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/season/settings.h"
#include "output/season_readers/read_season.h"

namespace calvora {

// The schedule files a season can be read from: the three Calvora writes as text.
enum class TScheduleFormat { Retrosheet, Csv, Json };

// "retrosheet", "csv" or "json".
std::optional<TScheduleFormat> ParseScheduleFormat(std::string_view name);

// The format a file's name and first bytes show: .json or a leading "{" is JSON, a first
// line starting "date," is our CSV, anything else is read as Retrosheet.
TScheduleFormat GuessScheduleFormat(const std::filesystem::path& path, std::string_view text);

// Each reader takes the file's text and the name its messages give it. With `lists`, the
// teams are the lists' (each known by its name without trailing blanks) and a team of none
// of them is refused; without, the file's own teams are taken. Every reader refuses a
// malformed line, a date out of order and an unknown team, naming the line.

// Retrosheet schedule: twelve comma-separated fields a line, the date yyyymmdd first, the
// game number ("0" single, "1"/"2" doubleheader), weekday, visitor, its league, its game
// number, home team, its league, its game number and three fields not read. The leagues are
// "AL" and "NL"; divisions only come from `lists`.
TSeasonRead ParseRetrosheetSchedule(std::string_view text, const std::string& source,
                                    const std::optional<TTeamLists>& lists);

// Our CSV (RFC 4180): the header row, then a game a row; the columns are found by the
// header's names, and date, visitor, visitor_league, home and home_league are needed.
TSeasonRead ParseCsvSchedule(std::string_view text, const std::string& source,
                             const std::optional<TTeamLists>& lists);

// Our JSON document: its teams by number, its days in order, its settings and calendar.
TSeasonRead ParseJsonSchedule(std::string_view text, const std::string& source,
                              const std::optional<TTeamLists>& lists);

// Reads `path` (at most 64 MiB) in `format`, or the format it shows.
TSeasonRead ReadScheduleFile(const std::filesystem::path& path,
                             std::optional<TScheduleFormat> format,
                             const std::optional<TTeamLists>& lists);

} // namespace calvora
