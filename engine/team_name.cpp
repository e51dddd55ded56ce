/*
 * Checks team names byte by byte: a name is refused for a control byte or too many UTF-8
 * characters, and FindTeamNameFault walks the lists in division then line order, reporting the
 * first refused name.
 */
#include "engine/team_name.h"

#include <algorithm>

namespace calvora {

std::string CheckTeamName(std::string_view name) {
  std::size_t characters = 0;
  for (const char byte : name) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x20 || code == 0x7F) {
      return "holds a control character";
    }
    // Counts only bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", two bytes,
    // counts once.
    characters += (code & 0xC0) != 0x80 ? 1 : 0;
  }
  if (characters > MaxTeamNameCharacters) {
    return "is longer than " + std::to_string(MaxTeamNameCharacters) + " characters";
  }
  return {};
}

bool IsBlankTeamLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
}

std::optional<TTeamNameFault> FindTeamNameFault(const TTeamLists& lists) {
  for (int division = 0; division < DivisionCount; ++division) {
    const std::vector<std::string>& lines = lists[division];
    for (std::size_t line = 0; line < lines.size(); ++line) {
      // Blank lines are passed over before the check, so a line of only tabs is let through
      // despite its control bytes.
      if (IsBlankTeamLine(lines[line])) {
        continue;
      }
      if (std::string fault = CheckTeamName(lines[line]); !fault.empty()) {
        return TTeamNameFault{TDivision(division), line + 1, std::move(fault)};
      }
    }
  }
  return std::nullopt;
}

} // namespace calvora
