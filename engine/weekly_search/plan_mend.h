#pragma once

#include <string>

#include "engine/season/season_numbers.h"
#include "engine/season/tables.h"

namespace calvora {

class TGenerator;

// The mended plan: what the generator falls back on when the usual search finds no season and
// the season's numbers leave the leftover repair no room. The usual search always runs first
// and is left as it is; see plan_mend.cpp for the failures measured and why this mends them.

// The line the window and the command line show when a season came from the mended plan.
inline constexpr const char* PlanAdjustedMessage =
    "The weekly plan was adjusted: the usual plan leaves no room for this season.";

// What a run adds to its "No Solution Found" when the mended plan found nothing either: the
// settings that give the weeks more room, since another seed seldom does.
std::string MendedPlanFailedHint(bool balanced, bool interleague, bool allStarBreak);

// True when the weekly targets leave the leftover repair no room: a team's home target alone
// reaches its home games, or the single games left over take 40% or more of the weeks that
// can hold one (inter-league half-weeks cannot).
bool PlanLeavesNoRoom(const TSeasonNumbers& numbers, Integer interleagueSeries);

// The numbers of the mended plan: where a team's home target reaches its home games, equal
// targets of G div 3 series, with the weeks and the spare first half-week that equal targets
// take; otherwise the numbers unchanged.
TSeasonNumbers MendedSeasonNumbers(const TSeasonNumbers& numbers, bool allStarBreak);

// When the generator's season numbers leave no room, puts the mended numbers in their place and
// sets the repair to search; false, and nothing changed, otherwise.
bool SwitchToMendedPlan(TGenerator& g);

// The mended repair: places every team's missing single games at once by a bounded search, each
// on a Thursday next to a series of the same two teams at the same host, at most one per team
// and week. The search order starts from a random week, so that repeated calls try different
// orders. True and the tables completed, or false and the tables unchanged.
bool PlaceLeftoversBySearch(TGenerator& g, TDayTable& dayTable, TTeamMatrix& visits);

} // namespace calvora
