#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/settings.h"

namespace calvora {

// The six team lists of a --league file: a line [ALE], [ALC], [ALW], [NLE], [NLC] or
// [NLW] starts a list, and every line after it up to the next header belongs to that
// list exactly as it stands, apart from a trailing CR. A list the file does not name is
// empty.
struct TLeagueFile {
  enum class TStatus {
    Ok,
    UsageError, // text before the first header, or an unknown or repeated header
    FileError,  // the file could not be read
  };
  TStatus Status = TStatus::Ok;
  std::string Message;
  TTeamLists Lists;
};

TLeagueFile ParseLeagueFile(std::string_view text, const std::string& fileName);
TLeagueFile ReadLeagueFile(const std::filesystem::path& path);

} // namespace calvora
