/*
 * Reads and parses a matchup table. ReadMatchupTable loads the whole file through ReadWholeFile
 * and hands the bytes to ParseMatchupTable. The parser drops a byte-order mark and splits the text
 * into lines. The first non-blank line must be the header, which fixes the row width at 3 or 4.
 * Each later non-blank line is split into fields and checked, then kept with its 1-based line
 * number. The first fault stops parsing and returns a FormatError naming that line.
 */
#include "output/matchups/matchup_table_file.h"

#include <optional>
#include <vector>

#include "engine/season/integer_text.h"
#include "output/files/file_read.h"

namespace calvora {

namespace {

// Passed to ReadWholeFile, so a larger file becomes a FileError and is never parsed.
constexpr std::size_t MaxTableBytes = 1 << 20;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

// The fields of a line: split at commas outside double quotes; a quoted field loses its quotes
// and "" inside it stands for one quote. Empty when a quote is left open.
std::optional<std::vector<std::string>> SplitFields(std::string_view line) {
  // Starts with one empty field, so a line without commas yields one field and "a,,b" yields "a",
  // "" and "b".
  std::vector<std::string> fields(1);
  std::vector<bool> wasQuoted(1, false);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Inside quotes a doubled quote is one literal quote, so "a""b" gives a"b.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"' && !wasQuoted.back() && Trim(fields.back()).empty()) {
      fields.back().clear();
      quoted = true;
      wasQuoted.back() = true;
    } else if (c == ',') {
      fields.emplace_back();
      wasQuoted.push_back(false);
    } else if (!wasQuoted.back() || (c != ' ' && c != '\t')) {
      fields.back() += c;
    }
  }
  // An unclosed quote makes the whole line unusable; the caller reports it.
  if (quoted)
    return std::nullopt;
  // A quoted field keeps its blanks; blanks outside the quotes go.
  for (std::size_t k = 0; k < fields.size(); ++k)
    if (!wasQuoted[k])
      fields[k] = std::string(Trim(fields[k]));
  return fields;
}

// A CR LF pair ends one line, not two. Empty lines between breaks are kept so that indexes match
// line numbers, and a final break adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || text[i] == '\r') {
      lines.push_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
      start = i + 1;
    }
  if (start < text.size())
    lines.push_back(text.substr(start));
  return lines;
}

TMatchupTableFile Refused(std::size_t line, const std::string& what) {
  TMatchupTableFile file;
  file.Status = TMatchupTableFile::TStatus::FormatError;
  file.Message = "Line " + std::to_string(line) + " of the matchup table: " + what;
  return file;
}

} // namespace

TMatchupTableFile ParseMatchupTable(std::string_view text) {
  // Without this the header's first field would not equal "team".
  if (text.starts_with("\xEF\xBB\xBF"))
    text.remove_prefix(3);
  const std::vector<std::string_view> lines = SplitLines(text);
  TMatchupTableFile file;
  std::size_t columns = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Counts blank lines too, so messages match the line numbers an editor shows.
    const std::size_t line = k + 1;
    if (Trim(lines[k]).empty())
      continue;
    const std::optional<std::vector<std::string>> fields = SplitFields(lines[k]);
    if (!fields)
      return Refused(line, "a quote is not closed.");
    // Zero columns means no header yet. The header must match exactly, case included, after
    // trimming.
    if (columns == 0) {
      const std::vector<std::string> three = {"team", "opponent", "games"};
      const std::vector<std::string> four = {"team", "opponent", "games", "home_games"};
      if (*fields != three && *fields != four)
        return Refused(line, "the header must be team,opponent,games or "
                             "team,opponent,games,home_games.");
      columns = fields->size();
      continue;
    }
    if (fields->size() != columns)
      return Refused(line, "a row needs " + std::to_string(columns) + " fields, this one has " +
                               std::to_string(fields->size()) + ".");
    TMatchupRow row;
    row.FLine = static_cast<Integer>(line);
    row.FTeam = (*fields)[0];
    row.FOpponent = (*fields)[1];
    const std::optional<Integer> games = ParseInteger((*fields)[2]);
    if (!games || *games < 0)
      return Refused(line, "games \"" + (*fields)[2] + "\" is not a whole number of 0 or more.");
    row.FGames = *games;
    // An empty home_games field is allowed and leaves FHomeGames as the row was built.
    if (columns == 4 && !(*fields)[3].empty()) {
      const std::optional<Integer> home = ParseInteger((*fields)[3]);
      if (!home || *home < 0)
        return Refused(line,
                       "home_games \"" + (*fields)[3] + "\" is not a whole number of 0 or more.");
      row.FHomeGames = *home;
    }
    file.Rows.push_back(std::move(row));
  }
  if (columns == 0)
    return Refused(1, "the header team,opponent,games is missing.");
  return file;
}

TMatchupTableFile ReadMatchupTable(const std::filesystem::path& path) {
  std::string bytes;
  // A read failure keeps the reader's message and skips parsing.
  if (TFileResult read = ReadWholeFile(path, MaxTableBytes, bytes); !read) {
    TMatchupTableFile file;
    file.Status = TMatchupTableFile::TStatus::FileError;
    file.Message = read.Message;
    return file;
  }
  return ParseMatchupTable(bytes);
}

} // namespace calvora
