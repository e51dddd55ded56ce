/*
 * Splits a league file's text into the six team lists, line by line, and turns the first bad
 * header or stray line into a usage error naming the file and line. ReadLeagueFile loads the bytes
 * first and reports a failed read as a file error instead. While parsing, ParseLeagueFile tracks
 * which list is being filled and which headers have been seen, so each header can be named only
 * once.
 */
#include "cli/league_file.h"

#include <array>

#include "output/file_read.h"

namespace calvora {

namespace {

// A header's position here is the index it fills in result.Lists.
constexpr std::array<std::string_view, DivisionCount> Headers = {"[ALE]", "[ALC]", "[ALW]",
                                                                 "[NLE]", "[NLC]", "[NLW]"};

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Any line bracketed at both ends counts as an attempted header, so "[XYZ]" is rejected as unknown
// rather than kept as a team line.
bool LooksLikeHeader(std::string_view line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

TLeagueFile UsageError(const std::string& fileName, int lineNumber, const std::string& what) {
  return {TLeagueFile::TStatus::UsageError,
          fileName + " line " + std::to_string(lineNumber) + ": " + what,
          {}};
}

} // namespace

TLeagueFile ParseLeagueFile(std::string_view text, const std::string& fileName) {
  TLeagueFile result;
  std::array<bool, DivisionCount> named{};
  // Stays -1 until the first header, and until then only blank lines are allowed.
  int current = -1;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // With no newline left, the rest is the last line. A file without a trailing newline still
    // yields its final line, and a trailing newline adds no empty line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    // Strips CRLF line ends, so "[ALE]\r" still matches its header.
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }

    if (LooksLikeHeader(line)) {
      int division = 0;
      while (division < DivisionCount && Headers[division] != line) {
        ++division;
      }
      if (division == DivisionCount) {
        return UsageError(fileName, lineNumber,
                          std::string("unknown list header \"") + std::string(line) + "\"");
      }
      if (named[division]) {
        return UsageError(fileName, lineNumber,
                          std::string("list ") + std::string(line) + " is named a second time");
      }
      named[division] = true;
      current = division;
    } else if (current >= 0) {
      // Blank lines inside a list are kept as they stand.
      result.Lists[current].emplace_back(line);
    } else if (!IsBlank(line)) {
      return UsageError(fileName, lineNumber,
                        std::string("\"") + std::string(line) +
                            "\" stands before the first list header");
    }
  }
  return result;
}

TLeagueFile ReadLeagueFile(const std::filesystem::path& path) {
  std::string text;
  if (TFileResult read = ReadFileBytes(path, text); !read) {
    return {TLeagueFile::TStatus::FileError, read.Message, {}};
  }
  return ParseLeagueFile(text, path.string());
}

} // namespace calvora
