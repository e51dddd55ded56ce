/*
 * Turns the engine's first team-name fault into the message the window shows. The message names
 * the list by its division and gives the line as the fault reports it.
 */
#include "app/team_name_check.h"

#include <array>

#include "engine/season/team_name.h"

namespace calvora {

const char* ListName(TDivision division) {
  static constexpr std::array<const char*, DivisionCount> Names = {"ALE", "ALC", "ALW",
                                                                   "NLE", "NLC", "NLW"};
  return Names[division];
}

std::optional<std::string> FindRefusedTeamName(const TTeamLists& lists) {
  const std::optional<TTeamNameFault> fault = FindTeamNameFault(lists);
  if (!fault) {
    return std::nullopt;
  }
  return std::string(ListName(fault->Division)) + " line " + std::to_string(fault->Line) +
         ": the team name " + fault->Fault;
}

} // namespace calvora
