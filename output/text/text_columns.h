#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace calvora {

// Column arithmetic on UTF-8 text: a character is a byte that does not continue a
// multi-byte sequence, so a cut never splits a character. Plain ASCII counts in bytes.
inline bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

inline std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) {
    count += StartsCharacter(byte) ? 1 : 0;
  }
  return count;
}

// The first `count` characters of `text`.
inline std::string CutToCharacters(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (StartsCharacter(text[i]) && seen++ == count) {
      return std::string(text.substr(0, i));
    }
  }
  return std::string(text);
}

// User text quoted in a message: at most 80 characters, cut with "...", and no control
// character, so that neither a huge line nor an escape sequence reaches the screen.
inline std::string QuoteUserText(std::string_view text) {
  constexpr std::size_t MaxQuoted = 80;
  // Bytes that are not valid UTF-8 could make one "character" of any length.
  constexpr std::size_t MaxQuotedBytes = 4 * MaxQuoted;
  std::string quoted = CutToCharacters(text, MaxQuoted);
  if (quoted.size() > MaxQuotedBytes) {
    quoted.resize(MaxQuotedBytes);
  }
  for (char& byte : quoted) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x20 || code == 0x7F) {
      byte = '?';
    }
  }
  if (quoted.size() < text.size()) {
    quoted += "...";
  }
  return quoted;
}

} // namespace calvora
