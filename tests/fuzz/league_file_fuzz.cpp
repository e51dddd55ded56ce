// libFuzzer target for the --league file parser.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/season/team_name.h"
#include "output/ootp/league_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const calvora::TLeagueFile league = calvora::ParseLeagueFile(text, "league.txt");
  for (const auto& list : league.Lists) {
    for (const auto& name : list) {
      if (!calvora::CheckTeamName(name).empty()) {
        __builtin_trap(); // a name the lists cannot take got through
      }
    }
  }
  // A message quotes at most 80 characters of the file around its fixed text.
  if (league.Message.size() > 500) {
    __builtin_trap();
  }
  return 0;
}
