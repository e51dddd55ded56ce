// libFuzzer target for the OOTP3 layout import: the input is league.dat's first record
// followed by the start of teams.dat.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/season/team_name.h"
#include "output/ootp/league_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t LeagueRecordSize = 1048;
  if (size < LeagueRecordSize) {
    return 0;
  }
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view league = input.substr(0, LeagueRecordSize);
  // The reader never hands over more of teams.dat than the teams named need.
  const std::string_view teams = input.substr(LeagueRecordSize, calvora::TeamsBytesNeeded(league));
  const calvora::TLayoutImport layout = calvora::ParseOOTPLeagueLayout(league, teams, "teams.dat");
  for (const auto& list : layout.Lists) {
    for (const auto& name : list) {
      if (!calvora::CheckTeamName(name).empty() || name.empty()) {
        __builtin_trap(); // a name the lists cannot take got through
      }
    }
  }
  return 0;
}
