#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/season/settings.h"

namespace calvora {

// A team name that stands on more than one line of the lists. The run takes every line as
// a team of its own, as it always has, but the report cannot tell such teams apart
// ("BOS @ BOS"), so the window and the command line warn before they run.
struct TDuplicateName {
  struct TPlace {
    TDivision Division = ALE;
    std::size_t Line = 0; // counted from 1, as the user sees it
  };
  std::string Name;           // blanks at both ends trimmed
  std::vector<TPlace> Places; // every line it stands on, in list order
};

// The names that stand more than once, in the order of their first lines. Names are
// compared with blanks and control characters trimmed from both ends ("KC" and "KC " are
// one name in the report); blank lines, which the run drops, are no names.
std::vector<TDuplicateName> FindDuplicateNames(const TTeamLists& lists);

// The warning for the names FindDuplicateNames finds, one sentence naming every name with
// its lists and lines; "" when there are none. Example:
//   Team names stand on more than one line, and the report cannot tell those teams
//   apart: "BOS" on ALE line 1 and ALE line 3.
std::string DuplicateNamesWarning(const TTeamLists& lists);

} // namespace calvora
