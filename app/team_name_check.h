#pragma once

#include <optional>
#include <string>

#include "engine/settings.h"

namespace calvora {

// The lists' names as they stand in messages: "ALE" ... "NLW".
const char* ListName(TDivision division);

// A team name with a control character (a byte 0x00-0x1F or 0x7F) would break the
// report's columns and OOTP3's records, so such a line is refused before a run. Lines that
// the run drops as blank are let through. The message names the first offending list and
// its line, counted from 1 as the user sees it: "ALE line 2: the team name holds a
// control character".
std::optional<std::string> FindControlCharacterName(const TTeamLists& lists);

} // namespace calvora
