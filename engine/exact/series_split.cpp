#include "engine/exact/series_split.h"

#include <algorithm>

namespace calvora {

namespace {

// How many series a park's games of a pair take at least, at most, and by preference.
Integer FewestSeries(Integer games) { return (games + 3) / 4; }
Integer MostSeries(Integer games) { return games == 1 ? 1 : games / 2; }
Integer PreferredSeries(Integer games) {
  return std::clamp((games + 2) / 3, FewestSeries(games), MostSeries(games));
}

} // namespace

std::vector<TSeriesGames> SplitIntoSeries(const TPairGames& pairs, Integer teams,
                                          Integer maxSeries) {
  // count[h][v]: the series of v at h's park.
  TTeamMatrix count{};
  std::vector<Integer> ofTeam(static_cast<std::size_t>(teams + 1), 0);
  for (Integer h = 1; h <= teams; ++h)
    for (Integer v = 1; v <= teams; ++v)
      if (h != v && pairs.FHome[h][v] > 0) {
        count[h][v] = PreferredSeries(pairs.FHome[h][v]);
        ofTeam[h] += count[h][v];
        ofTeam[v] += count[h][v];
      }
  // A team over the limit merges series at the park where the series are shortest, one at a
  // time, until it is within it or nothing merges.
  for (Integer t = 1; t <= teams; ++t)
    while (ofTeam[t] > maxSeries) {
      Integer bestH = 0, bestV = 0;
      for (Integer o = 1; o <= teams; ++o)
        for (const auto& [h, v] : {std::pair{t, o}, std::pair{o, t}}) {
          if (h == v || count[h][v] <= FewestSeries(pairs.FHome[h][v]))
            continue;
          // Fewest games per series first: compare games / count by cross-multiplying.
          if (bestH == 0 ||
              pairs.FHome[h][v] * count[bestH][bestV] < pairs.FHome[bestH][bestV] * count[h][v]) {
            bestH = h;
            bestV = v;
          }
        }
      if (bestH == 0)
        break;
      --count[bestH][bestV];
      --ofTeam[bestH];
      --ofTeam[bestV];
    }
  std::vector<TSeriesGames> series;
  for (Integer h = 1; h <= teams; ++h)
    for (Integer v = 1; v <= teams; ++v)
      for (Integer i = 0; i < count[h][v]; ++i) {
        const Integer games = pairs.FHome[h][v];
        series.push_back({h, v, games / count[h][v] + (i < games % count[h][v] ? 1 : 0)});
      }
  return series;
}

std::optional<std::pair<Integer, Integer>> PairWithoutSeriesBetween(const TPairGames& pairs,
                                                                    Integer teams) {
  for (Integer a = 1; a <= teams; ++a) {
    Integer most = 0;
    for (Integer o = 1; o <= teams; ++o)
      if (o != a)
        most += MostSeries(pairs.FHome[a][o]) + MostSeries(pairs.FHome[o][a]);
    for (Integer b = 1; b <= teams; ++b) {
      if (b == a)
        continue;
      const Integer fewest = FewestSeries(pairs.FHome[a][b]) + FewestSeries(pairs.FHome[b][a]);
      const Integer between = most - MostSeries(pairs.FHome[a][b]) - MostSeries(pairs.FHome[b][a]);
      if (fewest > between + 1)
        return std::pair{a, b};
    }
  }
  return std::nullopt;
}

Integer MostSeriesOfATeam(const std::vector<TSeriesGames>& series, Integer teams,
                          Integer leastGames) {
  std::vector<Integer> ofTeam(static_cast<std::size_t>(teams + 1), 0);
  for (const TSeriesGames& s : series)
    if (s.FGames >= leastGames) {
      ++ofTeam[s.FHost];
      ++ofTeam[s.FVisitor];
    }
  return *std::max_element(ofTeam.begin(), ofTeam.end());
}

} // namespace calvora
