#include "app/team_name_check.h"

#include <algorithm>
#include <array>

namespace calvora {

namespace {

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// Blank as the settings check sees it: no byte above a blank, DEL counting as one.
bool IsBlank(const std::string& line) {
  return std::all_of(line.begin(), line.end(),
                     [](unsigned char byte) { return byte <= 0x20 || byte == 0x7F; });
}

} // namespace

const char* ListName(TDivision division) {
  static constexpr std::array<const char*, DivisionCount> Names = {"ALE", "ALC", "ALW",
                                                                   "NLE", "NLC", "NLW"};
  return Names[division];
}

std::optional<std::string> FindControlCharacterName(const TTeamLists& lists) {
  for (int division = 0; division < DivisionCount; ++division) {
    const std::vector<std::string>& lines = lists[division];
    for (std::size_t line = 0; line < lines.size(); ++line) {
      const std::string& name = lines[line];
      if (!IsBlank(name) && std::any_of(name.begin(), name.end(), IsControl)) {
        return std::string(ListName(TDivision(division))) + " line " + std::to_string(line + 1) +
               ": the team name holds a control character";
      }
    }
  }
  return std::nullopt;
}

} // namespace calvora
