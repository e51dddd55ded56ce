#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace calvora {

// The longest team name a list takes, in characters (UTF-8: a byte that does not continue
// a multi-byte sequence starts a character).
inline constexpr std::size_t MaxTeamNameCharacters = 64;

// The one check every way into the team lists applies to a name (typed, read from a
// --league file, imported from teams.dat): "" when the name may stand in a list, else
// why not, as a phrase that follows the name's description in a message:
//   "holds a control character"        a byte 0x00-0x1F or 0x7F (tab, CR and LF too)
//   "is longer than 64 characters"
// A name with both faults gets the first. Blank names pass: the lists drop blank lines.
// Example: "line 3: the name in list [ALE] " + CheckTeamName(name).
std::string CheckTeamName(std::string_view name);

} // namespace calvora
