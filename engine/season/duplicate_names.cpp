/*
 * Finds team names typed on more than one line of the division lists and turns them into one
 * warning sentence. FindDuplicateNames trims each line, skips blank ones and gathers every place
 * of a name under its first sighting, then keeps only names with two or more places.
 * DuplicateNamesWarning joins those groups with PlacesText, which in turn names each place through
 * PlaceText as a list abbreviation and a line counted from 1.
 */
#include "engine/season/duplicate_names.h"

#include <array>
#include <map>
#include <string_view>

namespace calvora {

namespace {

// PlaceText indexes this by a place's division number, so its order must be the order of the
// division lists.
constexpr std::array<std::string_view, DivisionCount> ListNames = {"ALE", "ALC", "ALW",
                                                                   "NLE", "NLC", "NLW"};

// A blank, a control character or DEL: what the run trims from a line's ends.
bool IsTrimmed(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  // Every byte up to 0x20 counts, so tabs and carriage returns at a line's ends are trimmed like
  // blanks.
  return code <= 0x20 || code == 0x7F;
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && IsTrimmed(line.front())) {
    line.remove_prefix(1);
  }
  while (!line.empty() && IsTrimmed(line.back())) {
    line.remove_suffix(1);
  }
  return line;
}

std::string PlaceText(const TDuplicateName::TPlace& place) {
  return std::string(ListNames[std::size_t(place.Division)]) + " line " +
         std::to_string(place.Line);
}

// "A", "A and B", "A, B and C".
std::string PlacesText(const std::vector<TDuplicateName::TPlace>& places) {
  std::string text;
  for (std::size_t index = 0; index < places.size(); ++index) {
    if (index > 0) {
      text += index + 1 == places.size() ? " and " : ", ";
    }
    text += PlaceText(places[index]);
  }
  return text;
}

} // namespace

std::vector<TDuplicateName> FindDuplicateNames(const TTeamLists& lists) {
  std::vector<TDuplicateName> names; // every name, in the order of its first line
  std::map<std::string, std::size_t, std::less<>> indexOf;
  for (std::size_t division = 0; division < lists.size(); ++division) {
    for (std::size_t line = 0; line < lists[division].size(); ++line) {
      const std::string_view name = Trimmed(lists[division][line]);
      if (name.empty()) {
        continue;
      }
      // A repeated name finds the index of its first entry, so all its places gather in one
      // TDuplicateName, in list order.
      auto [found, added] = indexOf.try_emplace(std::string(name), names.size());
      if (added) {
        names.push_back({std::string(name), {}});
      }
      names[found->second].Places.push_back({TDivision(division), line + 1});
    }
  }
  // Single-line names are dropped only here, after every line is counted, so first-seen order
  // survives for the rest.
  std::erase_if(names, [](const TDuplicateName& name) { return name.Places.size() < 2; });
  return names;
}

std::string DuplicateNamesWarning(const TTeamLists& lists) {
  const std::vector<TDuplicateName> duplicates = FindDuplicateNames(lists);
  if (duplicates.empty()) {
    return {};
  }
  std::string text = "Team names stand on more than one line, and the report cannot tell those "
                     "teams apart: ";
  for (std::size_t index = 0; index < duplicates.size(); ++index) {
    if (index > 0) {
      // Semicolons part the names because each name's own places are already parted by commas.
      text += "; ";
    }
    text += "\"" + duplicates[index].Name + "\" on " + PlacesText(duplicates[index].Places);
  }
  return text + ".";
}

} // namespace calvora
