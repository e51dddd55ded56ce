#include "engine/season/team_name.h"

#include <algorithm>

namespace calvora {

namespace {

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 sequence at the start of `text`: a lead byte followed by its
// continuation bytes. 0 when its first byte starts none (a stray continuation byte, a lead
// that no character has, a sequence cut short).
std::size_t SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  if (lead < 0x80) {
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return 0;
  }
  if (text.size() < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
      return 0;
    }
  }
  return length;
}

} // namespace

std::size_t CountTeamNameCharacters(std::string_view text) {
  std::size_t characters = 0;
  while (!text.empty()) {
    text.remove_prefix(std::max<std::size_t>(SequenceLength(text), 1));
    ++characters;
  }
  return characters;
}

bool IsBlankTeamLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
}

void RemoveBlankTeamLines(std::vector<std::string>& lines) {
  for (std::size_t i = lines.size(); i-- > 0;)
    if (IsBlankTeamLine(lines[i]))
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
}

std::string CheckTeamName(std::string_view name) {
  if (IsBlankTeamLine(name)) {
    return {};
  }
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return IsControl(static_cast<unsigned char>(c)); })) {
    return "holds a control character";
  }
  // Bytes first, so that a huge name is not walked: more than 256 bytes are always more than
  // 64 characters, as no character takes more than four.
  if (name.size() > MaxTeamNameBytes || CountTeamNameCharacters(name) > MaxTeamNameCharacters) {
    return "is longer than " + std::to_string(MaxTeamNameCharacters) + " characters";
  }
  return {};
}

std::optional<TTeamNameFault> FindTeamNameFault(const TTeamLists& lists) {
  for (int division = 0; division < DivisionCount; ++division) {
    const std::vector<std::string>& lines = lists[division];
    for (std::size_t line = 0; line < lines.size(); ++line) {
      if (std::string fault = CheckTeamName(lines[line]); !fault.empty()) {
        return TTeamNameFault{TDivision(division), line + 1, std::move(fault)};
      }
    }
  }
  return std::nullopt;
}

} // namespace calvora
