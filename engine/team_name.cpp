#include "engine/team_name.h"

namespace calvora {

std::string CheckTeamName(std::string_view name) {
  std::size_t characters = 0;
  for (const char byte : name) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x20 || code == 0x7F) {
      return "holds a control character";
    }
    characters += (code & 0xC0) != 0x80 ? 1 : 0;
  }
  if (characters > MaxTeamNameCharacters) {
    return "is longer than " + std::to_string(MaxTeamNameCharacters) + " characters";
  }
  return {};
}

} // namespace calvora
