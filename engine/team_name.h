#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/settings.h"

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

// A line the run drops from a list: no byte of it is above a blank (DEL counts as one), so
// nothing would be left once blanks and control characters are trimmed from both ends.
bool IsBlankTeamLine(std::string_view line);

// The first line of the lists, in list order, whose name CheckTeamName refuses. Lines the
// run drops as blank are let through, whatever bytes they hold.
struct TTeamNameFault {
  TDivision Division = ALE;
  std::size_t Line = 0; // counted from 1, as the user sees it
  std::string Fault;    // CheckTeamName's phrase
};
std::optional<TTeamNameFault> FindTeamNameFault(const TTeamLists& lists);

} // namespace calvora
