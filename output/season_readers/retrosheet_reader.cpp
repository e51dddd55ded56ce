/*
 * Reads a schedule of twelve comma-separated fields per line, one game each, into a TReadSeason.
 * It checks the fields in line order: date and date order, game number, each team's game number as
 * digits, then each side's code and league. A TTeamDirectory turns each code and league into a
 * team number. The first bad line ends the read with a message naming its line; blank lines are
 * skipped but still counted.
 */
#include <string>
#include <vector>

#include "output/season_readers/read_text.h"
#include "output/season_readers/season_readers.h"
#include "output/season_readers/team_directory.h"
#include "output/text/text_columns.h"

namespace calvora {

namespace {

constexpr std::size_t FieldCount = 12;

// The fields of a line: each in double quotes (without quotes inside) or bare. Empty when
// the line is not such a list.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (true) {
    std::size_t end = 0;
    // A quoted field runs to the next quote and must be followed by a comma or the end of the
    // line.
    if (at < line.size() && line[at] == '"') {
      const std::size_t close = line.find('"', at + 1);
      if (close == std::string_view::npos) {
        return {};
      }
      fields.push_back(line.substr(at + 1, close - at - 1));
      end = close + 1;
      if (end < line.size() && line[end] != ',') {
        return {};
      }
    } else {
      // A trailing comma leaves one more empty field, because the next pass starts at the end of
      // the line.
      end = std::min(line.find(',', at), line.size());
      const std::string_view bare = line.substr(at, end - at);
      if (bare.find('"') != std::string_view::npos) {
        return {};
      }
      fields.push_back(bare);
    }
    if (end >= line.size()) {
      return fields;
    }
    at = end + 1;
    // Splitting stops once there are more fields than expected, so an overlong line is not split
    // all the way; any count other than twelve is rejected anyway.
    if (fields.size() > FieldCount) {
      return fields;
    }
  }
}

} // namespace

TSeasonRead ParseRetrosheetSchedule(std::string_view text, const std::string& source,
                                    const std::optional<TTeamLists>& lists) {
  TReadSeason season;
  season.FSource = source;
  TTeamDirectory teams(lists);
  text = WithoutEndOfFileMark(text);
  long long lineNumber = 0;
  std::optional<std::chrono::sys_days> first;
  const auto fail = [&](const std::string& what) {
    return TSeasonRead{std::nullopt, LineFault(source, lineNumber, what)};
  };
  while (!text.empty()) {
    const std::string_view line = TakeTextLine(text);
    ++lineNumber;
    if (line.empty()) {
      continue;
    }
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != FieldCount) {
      return fail("not twelve comma-separated fields: \"" + QuoteUserText(line) + "\"");
    }
    TReadGame game;
    // The count is capped so that a huge file's line number still fits in Integer.
    game.FLine = static_cast<Integer>(std::min<long long>(lineNumber, 2'000'000'000));
    const auto date = ParseCompactDate(fields[0]);
    if (!date) {
      return fail("\"" + QuoteUserText(fields[0]) + "\" is not a date yyyymmdd");
    }
    if (season.FGames.empty()) {
      first = *date;
    }
    // The first game has no previous date, so only its own date is compared with itself as the
    // first.
    if (const std::string fault = DateOrderFault(
            first, season.FGames.empty() ? std::nullopt : std::optional(season.FGames.back().FDate),
            *date, fields[0], "line");
        !fault.empty()) {
      return fail(fault);
    }
    game.FDate = *date;
    const auto number = ParseDigits(fields[1]);
    if (!number || *number > 3) {
      return fail("\"" + QuoteUserText(fields[1]) + "\" is not a game number 0 to 3");
    }
    game.FDoubleheaderGame = *number;
    // Fields 5 and 8 are each team's game number; they must be digits, but their values are not
    // used.
    for (const std::size_t i : {5u, 8u}) {
      if (!ParseDigits(fields[i])) {
        return fail("\"" + QuoteUserText(fields[i]) + "\" is not a team's game number");
      }
    }
    Integer numbers[2] = {};
    for (const std::size_t side : {0u, 1u}) {
      // Side 0 is the visitor in fields 3 and 4, and side 1 is the home team in fields 6 and 7.
      const std::string code(fields[3 + 3 * side]);
      const int league = LeagueOfCode(fields[4 + 3 * side]);
      if (code.empty()) {
        return fail("a team code is empty");
      }
      if (league == 0) {
        return fail("\"" + QuoteUserText(fields[4 + 3 * side]) + "\" is not a league AL or NL");
      }
      std::string fault;
      // Find returns 0 on failure and puts the reason in fault.
      numbers[side] = teams.Find(code, league, std::nullopt, fault);
      if (numbers[side] == 0) {
        return fail(QuoteUserText(fault));
      }
    }
    if (numbers[0] == numbers[1]) {
      return fail("the team \"" + QuoteUserText(fields[3]) + "\" plays itself");
    }
    game.FVisitor = numbers[0];
    game.FHome = numbers[1];
    season.FGames.push_back(game);
  }
  // Finish is called only after every line has been read.
  teams.Finish(season);
  return {std::move(season), {}};
}

} // namespace calvora
