#pragma once

#include <string>

#include "engine/settings.h"

namespace calvora {

// The six team lists read from OOTP3's league.dat and teams.dat in the report folder.
struct TLayoutImport {
  enum class TStatus {
    Ok,        // Lists holds the six lists
    Missing,   // a file does not exist (ENOENT); Message is "<path> does not exist! "
    ReadError, // a file cannot be reached or read, or holds a team the lists cannot take;
               // Message names the file and the reason
  };
  TStatus Status = TStatus::Ok;
  std::string Message;
  TTeamLists Lists;
};

// Reads everything first; the caller replaces its lists only when Status is Ok.
TLayoutImport ReadOOTPLeagueLayout(const std::string& reportFileName);

} // namespace calvora
