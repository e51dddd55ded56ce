#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/exact/matchup_rows.h"

namespace calvora {

// A matchup table file: comma-separated values with the header team,opponent,games and an
// optional fourth column home_games (the games at the first team's park), then one row per
// pair. Blanks around a field are ignored and a field may stand in double quotes; CR LF, LF
// and CR all end a line, blank lines are skipped and a UTF-8 byte-order mark is skipped. The
// rows keep their line numbers, so that the checks of the teams and sums (ReadPairGames) can
// name the line.
struct TMatchupTableFile {
  enum class TStatus {
    Ok,
    FormatError, // a bad header, a row of the wrong width or a count that is no whole number
    FileError,   // the file could not be read (or is larger than 1 MiB)
  };
  TStatus Status = TStatus::Ok;
  std::string Message;
  TMatchupRows Rows;

  bool Ok() const { return Status == TStatus::Ok; }
};

TMatchupTableFile ParseMatchupTable(std::string_view text);
TMatchupTableFile ReadMatchupTable(const std::filesystem::path& path);

} // namespace calvora
