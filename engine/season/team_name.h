#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/season/settings.h"

namespace calvora {

// The longest team name a list takes, in characters. A well-formed UTF-8 sequence is one
// character and so is every byte that is not part of one, so a name also holds at most
// 4 x 64 = 256 bytes, whatever its bytes are.
inline constexpr std::size_t MaxTeamNameCharacters = 64;
inline constexpr std::size_t MaxTeamNameBytes = 4 * MaxTeamNameCharacters;

// The characters of `text` as CheckTeamName counts them: each well-formed UTF-8 sequence
// and each byte outside one counts once.
std::size_t CountTeamNameCharacters(std::string_view text);

// A line the run drops from a list: nothing is left of it once blanks and control
// characters are trimmed from both ends, that is no byte of it is above a blank (DEL counts
// as a control character).
bool IsBlankTeamLine(std::string_view line);

// Removes the blank lines (IsBlankTeamLine) from a list, leaving the others as typed ("KC "
// keeps its blank).
void RemoveBlankTeamLines(std::vector<std::string>& lines);

// The one check every way into the team lists applies to a line (typed, read from a
// --league file, imported from teams.dat): "" when the line may stand in a list, else why
// not, as a phrase that follows the name's description in a message:
//   "holds a control character"        a byte 0x00-0x1F or 0x7F (tab, CR and LF too)
//   "is longer than 64 characters"
// A blank line passes whatever it holds: the run drops it (IsBlankTeamLine). A name with
// both faults gets the first.
// Example: "line 3: the name in list [ALE] " + CheckTeamName(name).
std::string CheckTeamName(std::string_view name);

// The first line of the lists, in list order, whose name CheckTeamName refuses.
struct TTeamNameFault {
  TDivision Division = ALE;
  std::size_t Line = 0; // counted from 1, as the user sees it
  std::string Fault;    // CheckTeamName's phrase
};
std::optional<TTeamNameFault> FindTeamNameFault(const TTeamLists& lists);

} // namespace calvora
