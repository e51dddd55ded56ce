/*
 * Reads and writes the six team lists of a league file. ReadLeagueFile loads at most 1 MiB, and
 * ParseLeagueFile walks the lines, tracking the list the last header opened. FormatLeagueFile
 * writes the lists back, refusing any line that would not parse back unchanged. WriteLeagueFile
 * formats first and touches the file only when that succeeds.
 */
#include "output/ootp/league_file.h"

#include <array>

#include "engine/season/team_name.h"
#include "output/files/atomic_file.h"
#include "output/files/file_read.h"
#include "output/files/path_text.h"
#include "output/text/text_columns.h"
#include "output/text/text_lines.h"

namespace calvora {

namespace {

// The index of a header is its list's index, for both parsing and formatting, so reordering these
// reorders the lists.
constexpr std::array<std::string_view, DivisionCount> Headers = {"[ALE]", "[ALC]", "[ALW]",
                                                                 "[NLE]", "[NLC]", "[NLW]"};

// Far more than six lists of teams ever need; a larger file is refused unread.
constexpr std::size_t LeagueFileLimit = 1u << 20;

// Any bracketed line counts as a header, so "[XYZ]" is an unknown header rather than a team name.
bool LooksLikeHeader(std::string_view line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

TLeagueFile UsageError(const std::string& fileName, int lineNumber, const std::string& what) {
  return {TLeagueFile::TStatus::UsageError,
          fileName + " line " + std::to_string(lineNumber) + ": " + what,
          {}};
}

// Wraps QuoteUserText's output in double quotes for messages.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted += QuoteUserText(text);
  quoted += '"';
  return quoted;
}

} // namespace

TLeagueFile ParseLeagueFile(std::string_view text, const std::string& fileName) {
  constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(ByteOrderMark)) {
    text.remove_prefix(ByteOrderMark.size());
  }
  TLeagueFile result;
  // named catches a repeated header. current stays -1 until the first header.
  std::array<bool, DivisionCount> named{};
  int current = -1;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::string_view line = TakeTextLine(text);
    ++lineNumber;

    if (LooksLikeHeader(line)) {
      int division = 0;
      // Linear search; division ends at DivisionCount when no header matches.
      while (division < DivisionCount && Headers[division] != line) {
        ++division;
      }
      if (division == DivisionCount) {
        return UsageError(fileName, lineNumber, "unknown list header " + Quoted(line));
      }
      if (named[division]) {
        return UsageError(fileName, lineNumber,
                          std::string("list ") + std::string(line) + " is named a second time");
      }
      named[division] = true;
      current = division;
    } else if (current >= 0) {
      // A blank line stays in its list as the window keeps one; the run drops it.
      if (const std::string fault = CheckTeamName(line); !fault.empty()) {
        return UsageError(fileName, lineNumber,
                          "the name in list " + std::string(Headers[current]) + " " + fault);
      }
      result.Lists[current].emplace_back(line);
    } else if (!IsBlankTeamLine(line)) {
      return UsageError(fileName, lineNumber,
                        Quoted(line) + " stands before the first list header");
    }
  }
  // A list whose header never appears stays empty.
  return result;
}

TLeagueFile ReadLeagueFile(const std::filesystem::path& path) {
  std::string text;
  if (TFileResult read = ReadWholeFile(path, LeagueFileLimit, text); !read) {
    return {TLeagueFile::TStatus::FileError, read.Message, {}};
  }
  // The UTF-8 form of the path names the file in every message.
  return ParseLeagueFile(text, PathToUtf8(path));
}

std::optional<std::string> FormatLeagueFile(const TTeamLists& lists, std::string& refusal) {
  std::string text;
  // Every header is written, even for an empty list, so reading the text back gives the same six
  // lists.
  for (int division = 0; division < DivisionCount; ++division) {
    text += std::string(Headers[division]) + '\n';
    int lineNumber = 0;
    for (const std::string& line : lists[division]) {
      ++lineNumber;
      // A header would start another list, a line break another line, and a final CR is
      // dropped on reading: such a line would not come back as it went.
      if (LooksLikeHeader(line) || line.find('\n') != std::string::npos || line.ends_with('\r')) {
        refusal = std::string(Headers[division]) + " line " + std::to_string(lineNumber) + ": \"" +
                  line + "\" cannot be kept in a league file";
        return std::nullopt;
      }
      // Every line, the last included, ends in '\n'.
      text += line + '\n';
    }
  }
  return text;
}

TFileResult WriteLeagueFile(const std::filesystem::path& path, const TTeamLists& lists) {
  std::string refusal;
  const std::optional<std::string> text = FormatLeagueFile(lists, refusal);
  if (!text) {
    return TFileResult::Failure(refusal);
  }
  // Reached only when every line could be kept, so a refusal leaves the existing file untouched.
  return ReplaceFileContents(path, *text);
}

} // namespace calvora
