#pragma once

#include <optional>
#include <string>

#include "engine/season/settings.h"

namespace calvora {

// The lists' names as they stand in messages: "ALE" ... "NLW".
const char* ListName(TDivision division);

// The window's refusal of the first name the engine's team-name check refuses (a control
// character would break the report's columns and OOTP3's records; so would a name too long
// for them), before a run or a save. It names the list and its line as the user sees
// them: "ALE line 2: the team name holds a control character". Lines the run drops as
// blank are let through.
std::optional<std::string> FindRefusedTeamName(const TTeamLists& lists);

} // namespace calvora
