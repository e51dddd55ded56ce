#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/season/settings.h"
#include "output/files/file_result.h"

namespace calvora {

// The six team lists of a --league file: a line [ALE], [ALC], [ALW], [NLE], [NLC] or
// [NLW] starts a list, and every line after it up to the next header belongs to that
// list exactly as it stands. CR LF, LF and CR alone all end a line, and a UTF-8 byte-order
// mark at the start is skipped. A list the file does not name is empty. A name that
// CheckTeamName refuses is a usage error naming the list and the line; a blank line
// (IsBlankTeamLine), whatever control characters it holds, is kept for the run to drop, and
// may also stand before the first header. No message quotes more than 80 characters of the
// file.
struct TLeagueFile {
  enum class TStatus {
    Ok,
    UsageError, // text before the first header, an unknown or repeated header, a bad name
    FileError,  // the file could not be read (or is larger than 1 MiB)
  };
  TStatus Status = TStatus::Ok;
  std::string Message;
  TTeamLists Lists;
};

TLeagueFile ParseLeagueFile(std::string_view text, const std::string& fileName);
TLeagueFile ReadLeagueFile(const std::filesystem::path& path);

// The text of a league file with all six lists, each line as it stands, which
// ParseLeagueFile reads back as the same lists; nothing when a line cannot stand in the
// file, with `refusal` naming the list and line.
std::optional<std::string> FormatLeagueFile(const TTeamLists& lists, std::string& refusal);
// Writes the lists' league file, replacing `path` only once it is complete.
TFileResult WriteLeagueFile(const std::filesystem::path& path, const TTeamLists& lists);

} // namespace calvora
