/*
 * Numbers teams while a schedule is parsed, then renumbers them for the season. Find gives each
 * new code the next number in the order met. With lists it checks the code against them; without,
 * it checks that a code keeps its league and division. Finish sorts the met teams, fills the
 * season's team table and rewrites each game's visitor and home through an old-to-new map. So Find
 * must have numbered every team in the games before Finish runs.
 */
#include "output/season_readers/team_directory.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace calvora {

// Only spaces are trimmed, not tabs. An all-space name gives an empty code.
std::string CodeOfName(const std::string& name) {
  const std::size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

TTeamDirectory::TTeamDirectory(const std::optional<TTeamLists>& lists) : FLists(lists) {}

Integer TTeamDirectory::Find(const std::string& code, Integer league,
                             std::optional<TDivision> division, std::string& fault,
                             const std::string* name) {
  if (const auto known = FNumbers.find(code); known != FNumbers.end()) {
    // Numbers start at 1, so number n lives at FMet[n - 1].
    const TMet& met = FMet[std::size_t(known->second - 1)];
    // With lists the lists say where a team plays, whatever the lines claim.
    if (!FLists && met.FLeague != league) {
      fault = "the team \"" + code + "\" changes its league";
      return 0;
    }
    if (!FLists && division && met.FDivision && *division != *met.FDivision) {
      fault = "the team \"" + code + "\" changes its division";
      return 0;
    }
    return known->second;
  }
  // Only new codes reach this point, so the cap counts distinct teams.
  if (FMet.size() >= MostReadTeams) {
    fault = "more than " + std::to_string(MostReadTeams) + " teams";
    return 0;
  }
  TMet met{name != nullptr ? *name : code, league, division, 0};
  if (FLists) {
    Integer order = 0;
    bool found = false;
    // order counts names through all lists in turn, so it is the team's overall place in the
    // lists, from 1. Lists before NLE give league 1, the rest league 2.
    for (Integer list = ALE; list < DivisionCount && !found; ++list) {
      for (const std::string& listed : (*FLists)[std::size_t(list)]) {
        ++order;
        if (CodeOfName(listed) == code) {
          met = {listed, list < NLE ? 1 : 2, static_cast<TDivision>(list), order};
          found = true;
          break;
        }
      }
    }
    if (!found) {
      fault = "the team \"" + code + "\" is in none of the team lists";
      return 0;
    }
  }
  FMet.push_back(met);
  const auto number = static_cast<Integer>(FMet.size());
  FNumbers.emplace(code, number);
  return number;
}

void TTeamDirectory::Finish(TReadSeason& season) const {
  // The season's order: by list place, or by league, division (unknown last) and order met.
  std::vector<std::size_t> order(FMet.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto key = [this](std::size_t i) {
    const TMet& met = FMet[i];
    // A known division is reduced mod 3. An unknown one gets 3, which sorts after every reduced
    // value.
    const Integer division = met.FDivision ? Integer(*met.FDivision) % 3 : 3;
    // The index is the last key, so ties keep the order met. Example without lists: met B (league
    // 2) then A (league 1) sorts to A, B.
    return FLists ? std::tuple(0, 0, met.FListOrder, i) : std::tuple(met.FLeague, division, 0, i);
  };
  std::stable_sort(order.begin(), order.end(),
                   [&key](std::size_t a, std::size_t b) { return key(a) < key(b); });
  // Indexed by old number; slot 0 is unused so that newNumber[old] reads directly.
  std::vector<Integer> newNumber(FMet.size() + 1, 0);
  season.FTeams.clear();
  season.FNumAL = 0;
  // Starts true only with lists or at least one team; any team of unknown division then clears it.
  season.FDivisionsKnown = FLists.has_value() || !FMet.empty();
  for (const std::size_t i : order) {
    const TMet& met = FMet[i];
    season.FDivisionsKnown = season.FDivisionsKnown && met.FDivision.has_value();
    // A team with no division is put in its league's first division, ALE or NLE.
    const TDivision division = met.FDivision ? *met.FDivision : (met.FLeague == 1 ? ALE : NLE);
    season.FTeams.push_back({met.FName, met.FLeague, division});
    newNumber[i + 1] = static_cast<Integer>(season.FTeams.size());
    if (met.FLeague == 1) {
      ++season.FNumAL;
    }
  }
  for (TReadGame& game : season.FGames) {
    game.FVisitor = newNumber[std::size_t(game.FVisitor)];
    game.FHome = newNumber[std::size_t(game.FHome)];
  }
}

} // namespace calvora
