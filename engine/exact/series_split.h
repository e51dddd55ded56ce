#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/exact/pair_games.h"

namespace calvora {

// One series: FGames games of FVisitor at FHost's park, on consecutive days.
struct TSeriesGames {
  Integer FHost = 0;
  Integer FVisitor = 0;
  Integer FGames = 0;
};

// The series of a season: each pair's games at each park split into series of two or three games,
// as even as the count allows; a park with one game of its pair has a series of one. Where a team
// would have more than `maxSeries` series, the splits of its pairs take fewer, longer series, of
// up to four games.
std::vector<TSeriesGames> SplitIntoSeries(const TPairGames& pairs, Integer teams,
                                          Integer maxSeries);

// A team plays a series against someone else between any two against one opponent, so the
// fewest series (of four games at most) a pair's games take may exceed the most series (of two
// games) the rest of a team's games give by one at most. The first pair (team, opponent) whose
// games leave too few others for that, if any.
std::optional<std::pair<Integer, Integer>> PairWithoutSeriesBetween(const TPairGames& pairs,
                                                                    Integer teams);

// The most series of `leastGames` games or more that any team has.
Integer MostSeriesOfATeam(const std::vector<TSeriesGames>& series, Integer teams,
                          Integer leastGames = 1);

} // namespace calvora
