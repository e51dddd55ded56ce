#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/season/settings.h"

namespace calvora {

// OOTP3's league.dat lists at most this many teams in each of its six divisions.
inline constexpr std::size_t OOTPTeamsPerDivision = 10;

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

// The bytes of teams.dat that the teams named in league.dat's first record need.
std::size_t TeamsBytesNeeded(std::string_view leagueRecord);

// The lists from league.dat's first record (at least 1048 bytes) and the start of
// teams.dat; `teamsPath` names teams.dat in messages. Status is Ok or ReadError.
TLayoutImport ParseOOTPLeagueLayout(std::string_view leagueRecord, std::string_view teams,
                                    const std::filesystem::path& teamsPath);

// Reads everything first; the caller replaces its lists only when Status is Ok.
TLayoutImport ReadOOTPLeagueLayout(const std::string& reportFileName);

} // namespace calvora
