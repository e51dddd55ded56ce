#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/bytes.h"

namespace calvora::testing {

// OOTP3's league files as a test wants them: league.dat, the first 1048-byte record with the six
// division lists, each a run of team numbers of one byte at its offset; and teams.dat, a
// 3000-byte record per team (record 0 unused) with the abbreviation field at byte 300.
struct TOotpLeagueFiles {
  static constexpr std::size_t LeagueRecord = 1048;
  static constexpr std::size_t TeamRecord = 3000;
  static constexpr std::size_t AbbreviationAt = 300;
  static constexpr std::array<std::size_t, 6> DivisionAt{650, 660, 670, 824, 834, 844};

  std::array<std::vector<int>, 6> Divisions; // ALE, ALC, ALW, NLE, NLC, NLW
  std::map<int, std::string> Abbreviations;  // the bytes of team n's field
  std::size_t TeamRecords = 0;               // 0: up to the highest team given

  std::string LeagueFile() const {
    std::string bytes(LeagueRecord, '\0');
    for (std::size_t division = 0; division < Divisions.size(); ++division) {
      for (std::size_t i = 0; i < Divisions[division].size(); ++i) {
        bytes[DivisionAt[division] + i] = static_cast<char>(Divisions[division][i]);
      }
    }
    return bytes;
  }
  std::string TeamsFile() const {
    std::size_t records = TeamRecords;
    if (records == 0 && !Abbreviations.empty()) {
      records = static_cast<std::size_t>(Abbreviations.rbegin()->first) + 1;
    }
    std::string bytes(records * TeamRecord, '\0');
    for (const auto& [team, field] : Abbreviations) {
      const std::size_t at = static_cast<std::size_t>(team) * TeamRecord + AbbreviationAt;
      bytes.replace(at, std::min(field.size(), bytes.size() - std::min(at, bytes.size())), field);
    }
    return bytes;
  }
  void WriteTo(const std::filesystem::path& folder) const {
    WriteBytes(folder / "league.dat", LeagueFile());
    WriteBytes(folder / "teams.dat", TeamsFile());
  }
};

} // namespace calvora::testing
