#pragma once

#include "engine/exact/exact_layout.h"
#include "engine/exact/matchup_rows.h"
#include "engine/season/settings.h"
#include "engine/season/tables.h"

namespace calvora {

// The games of every pair and where they are played: FGames[a][b] == FGames[b][a] games
// between a and b, FHome[a][b] of them at a's park.
struct TPairGames {
  TTeamMatrix FGames{};
  TTeamMatrix FHome{};
};

// The pair games that the settings ask for: in a balanced season each team's league games
// spread evenly (+-1) over its league rivals; in an unbalanced one exactly the division games
// against each division rival and the rest spread evenly; the inter-league games spread evenly
// over the other league, by single games (`unit` 1) or by whole series of three (`unit` 3).
// Every pair's games at its two parks then differ by at most 1, except
// that a pair of two or three games plays them at one park (no series of one game) wherever the
// home totals allow it.
TCheckResult PlanPairGames(const TExactLayout& layout, TPairGames& pairs, Integer unit = 1);

// The pair games of a matchup table, checked against the layout: every team named in the lists,
// each pair once, each team's games adding up to the games per team and its home games to half.
// Rows without home games get the balanced split.
TCheckResult ReadPairGames(const TExactLayout& layout, const TMatchupRows& rows, TPairGames& pairs);

// Splits each pair's games between its parks so that every team has half its games at home:
// a pair's parks differ by at most 1, or a pair of two or three games plays at one park where
// the totals allow it.
// Pairs marked in `fixed` keep the split FHome already holds.
// Where whole pairs of 2 and 3 games leave teams off half, every such pair splits into single
// games at each park, or with `splitFew` only those of the teams left off half, as few as do
// (fewer, longer series, which a calendar of many short rounds may not need).
bool SplitHomeGames(const TExactLayout& layout, TPairGames& pairs, const TTeamMatrix& fixed,
                    bool splitFew);

// Empty when the season's visits hold exactly the pair games, else the first pair that differs.
std::string CheckPairGames(const TSeason& season, const TPairGames& pairs);

} // namespace calvora
