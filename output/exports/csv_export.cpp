/*
 * Turns a season into comma-separated text: a fixed header, then one row per game from
 * ListSeasonGames, every row ending in CR LF. AppendRow joins each row's fields, and AppendField
 * quotes a field only when it must. WriteSeasonCsv finishes the whole text before handing it to
 * ReplaceFileContents.
 */
#include "output/exports/csv_export.h"

#include <initializer_list>
#include <string_view>

#include "output/exports/season_games.h"
#include "output/files/atomic_file.h"
#include "output/text/utf8_text.h"

namespace calvora {

namespace {

constexpr std::string_view Header =
    "date,day,visitor,visitor_league,visitor_division,home,home_league,home_division,"
    "visitor_game,home_game,series_game,series_length,interleague";

// A field in double quotes, its quotes doubled, when it holds a comma, a quote or a line
// break; otherwise as it is.
void AppendField(std::string& row, std::string_view field) {
  // A field with no comma, quote, CR or LF goes in as it is, so an empty field stays empty rather
  // than becoming "".
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    row += field;
    return;
  }
  row += '"';
  for (const char c : field) {
    // Each quote is doubled: a"b is written as "a""b".
    if (c == '"') {
      row += '"';
    }
    row += c;
  }
  row += '"';
}

void AppendRow(std::string& text, std::initializer_list<std::string_view> fields) {
  bool first = true;
  for (const std::string_view field : fields) {
    // The comma goes before every field but the first, so no row ends in a comma.
    if (!first) {
      text += ',';
    }
    first = false;
    AppendField(text, field);
  }
  text += "\r\n";
}

} // namespace

std::string FormatSeasonCsv(const TSeason& season) {
  std::string text;
  text += Header;
  text += "\r\n";
  for (const TSeasonGame& game : ListSeasonGames(season)) {
    const Integer v = game.FVisitor;
    const Integer h = game.FHome;
    // Only the team codes pass through ValidUtf8; league and division names go in as they come.
    AppendRow(text, {IsoDate(game.FDate), WeekdayName(game.FDate), ValidUtf8(TeamCode(season, v)),
                     LeagueCode(season, v), DivisionName(season, v), ValidUtf8(TeamCode(season, h)),
                     LeagueCode(season, h), DivisionName(season, h),
                     std::to_string(game.FVisitorGameNumber), std::to_string(game.FHomeGameNumber),
                     std::to_string(game.FSeriesGame), std::to_string(game.FSeriesLength),
                     game.FInterleague ? "true" : "false"});
  }
  return text;
}

TFileResult WriteSeasonCsv(const TSeason& season, const std::filesystem::path& path) {
  return ReplaceFileContents(path, FormatSeasonCsv(season));
}

} // namespace calvora
