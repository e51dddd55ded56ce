#include "output/exports/retrosheet_export.h"

#include <algorithm>
#include <chrono>

#include "output/exports/season_games.h"
#include "output/files/atomic_file.h"
#include "output/files/file_error.h"

namespace calvora {

namespace {

bool IsRetrosheetCode(const std::string& code) {
  return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
    return c >= ' ' && c <= '~' && c != ',' && c != '"';
  });
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

// yyyymmdd.
std::string CompactDate(std::chrono::sys_days date) {
  std::string iso = IsoDate(date);
  iso.erase(std::remove(iso.begin(), iso.end(), '-'), iso.end());
  return iso;
}

// Night games on weekdays, day games at the weekend.
std::string_view DayOrNight(const TSeasonGame& game) { return game.FDay <= 5 ? "N" : "D"; }

} // namespace

TFileResult FormatSeasonRetrosheet(const TSeason& season, const std::filesystem::path& path,
                                   std::string& text) {
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    if (!IsRetrosheetCode(TeamCode(season, team))) {
      return TFileResult::Failure(FileErrorMessage(
          "write", path,
          "the team \"" + season.Name(team) +
              "\" cannot be written as a Retrosheet team code (printable ASCII without "
              "commas or double quotes)"));
    }
  }
  std::string lines;
  for (const TSeasonGame& game : ListSeasonGames(season)) {
    // Date, game number (0 a single game, 1 or 2 of a doubleheader), weekday, the visitor
    // with its league and game number, the home team likewise, day or night, and the two
    // fields of games put off.
    lines += Quoted(CompactDate(game.FDate)) + ',' +
             Quoted(std::to_string(game.FDoubleheaderGame)) + ',' +
             Quoted(WeekdayName(game.FDate)) + ',';
    lines += Quoted(TeamCode(season, game.FVisitor)) + ',' +
             Quoted(LeagueCode(season, game.FVisitor)) + ',' +
             std::to_string(game.FVisitorGameNumber) + ',';
    lines += Quoted(TeamCode(season, game.FHome)) + ',' + Quoted(LeagueCode(season, game.FHome)) +
             ',' + std::to_string(game.FHomeGameNumber) + ',';
    lines += Quoted(DayOrNight(game)) + ",\"\",\"\"\r\n";
  }
  text = std::move(lines);
  return TFileResult::Success();
}

TFileResult WriteSeasonRetrosheet(const TSeason& season, const std::filesystem::path& path) {
  std::string text;
  if (TFileResult formatted = FormatSeasonRetrosheet(season, path, text); !formatted) {
    return formatted;
  }
  return ReplaceFileContents(path, text);
}

} // namespace calvora
