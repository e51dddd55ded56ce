/*
 * Reads a schedule from comma-separated text: a header record names the columns, and each later
 * record becomes one game once its date, leagues, divisions and team codes are checked. TakeRecord
 * splits off one record at a time and keeps the line count, so every fault names the line its
 * record started on. Team codes are resolved through a TTeamDirectory built from the optional team
 * lists. After all rows are read, doubleheaders are numbered and the directory finishes the
 * season.
 */
#include <array>
#include <map>
#include <string>
#include <vector>

#include "output/season_readers/read_text.h"
#include "output/season_readers/season_readers.h"
#include "output/season_readers/team_directory.h"
#include "output/text/text_columns.h"

namespace calvora {

namespace {

// One record of an RFC 4180 text and the line it starts on.
struct TRecord {
  std::vector<std::string> FFields;
  long long FLine = 0;
};

// Takes the next record off `text`: fields split at commas, a quoted field may hold commas,
// doubled quotes and line breaks. Fails, with `fault` set, on a quote that is not closed or
// text after a closing quote.
bool TakeRecord(std::string_view& text, long long& line, TRecord& record, std::string& fault) {
  // The record's line is the one it starts on; line then advances past any breaks inside quoted
  // fields.
  record = {{}, line};
  std::string field;
  std::size_t at = 0;
  while (true) {
    if (at < text.size() && text[at] == '"') {
      ++at;
      while (true) {
        const std::size_t quote = text.find('"', at);
        if (quote == std::string_view::npos) {
          fault = "a quoted field is not closed";
          return false;
        }
        for (std::size_t i = at; i < quote; ++i) {
          line += text[i] == '\n' ? 1 : 0;
        }
        field.append(text.substr(at, quote - at));
        at = quote + 1;
        // A doubled quote stands for one quote and the quoted field goes on, so "a""b" yields a"b.
        if (at < text.size() && text[at] == '"') {
          field += '"';
          ++at;
          continue;
        }
        break;
      }
      // After the closing quote, only a comma, a line end or the end of the text may follow.
      if (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
        fault = "text follows a closing quote";
        return false;
      }
    } else {
      // find_first_of returns npos on the last field of the text; min turns that into the text's
      // end.
      const std::size_t end = std::min(text.find_first_of(",\r\n", at), text.size());
      field.append(text.substr(at, end - at));
      if (field.find('"') != std::string::npos) {
        fault = "a double quote stands inside a field that is not quoted";
        return false;
      }
      at = end;
    }
    record.FFields.push_back(std::move(field));
    field.clear();
    // A comma means another field of the same record follows; a trailing comma gives a last, empty
    // field.
    if (at < text.size() && text[at] == ',') {
      ++at;
      continue;
    }
    std::string_view rest = text.substr(at);
    if (!rest.empty()) {
      // Steps over the line end that closed the record and counts one line.
      TakeTextLine(rest); // the line end
      ++line;
    }
    text = rest;
    return true;
  }
}

constexpr std::array<std::string_view, 3> DivisionNames = {"East", "Central", "West"};

// The division of a league and a name "East", "Central" or "West"; none for an empty name.
bool DivisionOf(int league, std::string_view name, std::optional<TDivision>& division) {
  if (name.empty()) {
    division.reset();
    return true;
  }
  for (std::size_t i = 0; i < DivisionNames.size(); ++i) {
    if (DivisionNames[i] == name) {
      // Divisions come three per league, counted from ALE or NLE as East, Central, West; league 2
      // with "West" gives NLE + 2.
      division = static_cast<TDivision>((league == 1 ? ALE : NLE) + static_cast<int>(i));
      return true;
    }
  }
  return false;
}

} // namespace

TSeasonRead ParseCsvSchedule(std::string_view text, const std::string& source,
                             const std::optional<TTeamLists>& lists) {
  TReadSeason season;
  season.FSource = source;
  TTeamDirectory teams(lists);
  long long lineNumber = 1;
  std::optional<std::chrono::sys_days> first;
  TRecord record;
  std::string fault;
  const auto fail = [&](const std::string& what) {
    return TSeasonRead{std::nullopt, LineFault(source, record.FLine, what)};
  };
  if (!TakeRecord(text, lineNumber, record, fault)) {
    return fail(fault);
  }
  // Every later record must have exactly this many fields. A repeated header name keeps its first
  // column, because emplace does not overwrite.
  const std::size_t headerSize = record.FFields.size();
  std::map<std::string, std::size_t> column;
  for (std::size_t i = 0; i < record.FFields.size(); ++i) {
    column.emplace(record.FFields[i], i);
  }
  for (const char* needed : {"date", "visitor", "visitor_league", "home", "home_league"}) {
    if (!column.contains(needed)) {
      return fail(std::string("the header has no column \"") + needed + "\"");
    }
  }
  // Optional columns, such as the divisions, read as empty when the header lacks them.
  const auto at = [&column](const TRecord& row, const std::string& name) -> std::string_view {
    const auto found = column.find(name);
    return found == column.end() ? std::string_view()
                                 : std::string_view(row.FFields[found->second]);
  };
  while (!text.empty()) {
    if (!TakeRecord(text, lineNumber, record, fault)) {
      return fail(fault);
    }
    // An empty line parses as one empty field and is skipped.
    if (record.FFields.size() == 1 && record.FFields[0].empty()) {
      continue; // an empty line
    }
    if (record.FFields.size() != headerSize) {
      return fail(std::to_string(record.FFields.size()) + " fields where the header has " +
                  std::to_string(headerSize));
    }
    TReadGame game;
    // The line number is capped at two billion before the cast to Integer.
    game.FLine = static_cast<Integer>(std::min<long long>(record.FLine, 2'000'000'000));
    const auto date = ParseIsoDate(at(record, "date"));
    if (!date) {
      return fail("\"" + QuoteUserText(at(record, "date")) + "\" is not a date YYYY-MM-DD");
    }
    // The first game's date anchors DateOrderFault's checks against the first row and the previous
    // row.
    if (season.FGames.empty()) {
      first = *date;
    }
    if (const std::string outOfOrder = DateOrderFault(
            first, season.FGames.empty() ? std::nullopt : std::optional(season.FGames.back().FDate),
            *date, at(record, "date"), "row");
        !outOfOrder.empty()) {
      return fail(outOfOrder);
    }
    game.FDate = *date;
    Integer numbers[2] = {};
    // Index 0 holds the visitor and index 1 the home team.
    for (const std::string side : {"visitor", "home"}) {
      const std::string code(at(record, side));
      const int league = LeagueOfCode(at(record, side + "_league"));
      std::optional<TDivision> division;
      if (code.empty()) {
        return fail("a team code is empty");
      }
      if (league == 0) {
        return fail("\"" + QuoteUserText(at(record, side + "_league")) +
                    "\" is not a league AL or NL");
      }
      if (!DivisionOf(league, at(record, side + "_division"), division)) {
        return fail("\"" + QuoteUserText(at(record, side + "_division")) +
                    "\" is not a division East, Central or West");
      }
      // Find returns 0 on failure, having set fault.
      const Integer number = teams.Find(code, league, division, fault);
      if (number == 0) {
        return fail(QuoteUserText(fault));
      }
      numbers[side == "home" ? 1 : 0] = number;
    }
    if (numbers[0] == numbers[1]) {
      return fail("the team \"" + QuoteUserText(at(record, "home")) + "\" plays itself");
    }
    game.FVisitor = numbers[0];
    game.FHome = numbers[1];
    season.FGames.push_back(game);
  }
  NumberDoubleheaders(season);
  teams.Finish(season);
  return {std::move(season), {}};
}

} // namespace calvora
