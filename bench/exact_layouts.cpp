#include "bench/exact_layouts.h"

#include <functional>

#include "engine/season/random_source.h"

namespace calvora {

TTeamLists NumberedTeamLists(const std::vector<int>& sizes) {
  TTeamLists lists;
  int team = 1;
  for (std::size_t list = 0; list < sizes.size(); ++list)
    for (int k = 0; k < sizes[list]; ++k)
      lists[list].push_back("T" + std::to_string(team++));
  return lists;
}

namespace {

TSettings Layout(const std::vector<int>& sizes, int games, int seed) {
  TSettings settings;
  settings.Lists = NumberedTeamLists(sizes);
  settings.NumGames = std::to_string(games);
  settings.Seed = std::to_string(seed);
  return settings;
}

// The rows of a table for teams numbered as NumberedTeamLists numbers them, from a rule giving
// the games of a pair (and optionally the first team's home games).
TMatchupRows TableOf(int teams, const std::function<int(int, int)>& games) {
  TMatchupRows rows;
  int line = 2;
  for (int a = 1; a <= teams; ++a)
    for (int b = a + 1; b <= teams; ++b)
      if (const int g = games(a, b); g > 0)
        rows.push_back({line++, "T" + std::to_string(a), "T" + std::to_string(b), g, {}});
  return rows;
}

// Teams 1..30 in six divisions of five: league (0 or 1), division (0..2), place (0..4).
struct TPlace {
  int League, Division, Index;
};
TPlace PlaceOf(int team) {
  const int k = team - 1;
  return {k / 15, (k % 15) / 5, k % 5};
}

// Against the two other divisions of its league a team plays 2 x `reach` rivals 7 games and
// the rest 6: in the following division the team of the same place and the next reach - 1, in
// the division before the same and the reach - 1 before.
bool IsSevenGameRival(TPlace a, TPlace b, int reach) {
  const int step = (b.Division - a.Division + 3) % 3;
  const int shift = (b.Index - a.Index + 5) % 5;
  return (step == 1 && shift < reach) || (step == 2 && (shift == 0 || shift > 5 - reach));
}

// Games of a same-league pair in the modern layouts.
int LeagueGames(int a, int b, int division, int reach) {
  const TPlace pa = PlaceOf(a), pb = PlaceOf(b);
  return pa.Division == pb.Division ? division : IsSevenGameRival(pa, pb, reach) ? 7 : 6;
}

TMatchupRows Table1977() {
  // AL: teams 1-14 in two divisions of 7, 13 in division and 12 outside; NL: teams 15-26 in two
  // of 6, 18 and 12.
  return TableOf(26, [](int a, int b) {
    const bool al = a <= 14;
    if (al != (b <= 14))
      return 0;
    const int divA = al ? (a - 1) / 7 : (a - 15) / 6;
    const int divB = al ? (b - 1) / 7 : (b - 15) / 6;
    return divA == divB ? (al ? 13 : 18) : 12;
  });
}

TMatchupRows Table2013() {
  // 19 in division, 6-7 in league, 20 inter-league: 4 against each team of the matching division.
  return TableOf(30, [](int a, int b) {
    const TPlace pa = PlaceOf(a), pb = PlaceOf(b);
    if (pa.League != pb.League)
      return pa.Division == pb.Division ? 4 : 0;
    return LeagueGames(a, b, 19, 3);
  });
}

TMatchupRows Table2023() {
  // 13 in division, 6-7 in league, 46 inter-league: 4 against the rival of the same place, 3
  // against every other team of the other league.
  return TableOf(30, [](int a, int b) {
    const TPlace pa = PlaceOf(a), pb = PlaceOf(b);
    if (pa.League != pb.League)
      return pa.Division == pb.Division && pa.Index == pb.Index ? 4 : 3;
    return LeagueGames(a, b, 13, 2);
  });
}

// A layout drawn from the seed: 6-40 teams in random lists, 40-162 games, balanced or not.
TSettings RandomLayout(int seed) {
  TRandomSource random;
  random.SetSeed(seed * 7919 + 17);
  const int teams = 6 + random.Random(35);
  std::vector<int> sizes(6, 0);
  const bool twoLeagues = random.Random(4) != 0;
  for (int t = 0; t < teams; ++t) {
    int list = random.Random(twoLeagues ? 6 : 3);
    sizes[static_cast<std::size_t>(list)] += 1;
  }
  // At least two teams in each league that has any.
  for (int league : {0, 3}) {
    int size = sizes[league] + sizes[league + 1] + sizes[league + 2];
    if (size == 1) {
      sizes[league] += 1;
      for (auto& s : sizes)
        if (&s != &sizes[league] && s > 1) {
          s -= 1;
          break;
        }
    }
  }
  TSettings settings = Layout(sizes, 40 + 2 * random.Random(62), seed);
  settings.Balanced = random.Random(2) == 0;
  settings.AgainstDivTeam = std::to_string(2 + random.Random(8));
  const bool bothLeagues = sizes[0] + sizes[1] + sizes[2] > 0 && sizes[3] + sizes[4] + sizes[5] > 0;
  settings.Interleague = bothLeagues && random.Random(2) == 0;
  settings.InterleagueSeries = std::to_string(2 * (1 + random.Random(5)));
  return settings;
}

} // namespace

std::vector<TExactBenchLayout> ExactBenchLayouts() {
  return {
      {"1904-1960 (8+8)", "1954",
       [](int s) {
         return Layout({8, 0, 0, 8, 0, 0}, 154, s);
       },
       nullptr},
      {"1962-1968 (10+10)", "",
       [](int s) {
         return Layout({10, 0, 0, 10, 0, 0}, 162, s);
       },
       nullptr},
      {"1969-1976 (unbal. 18)", "1975",
       [](int s) {
         TSettings settings = Layout({6, 6, 0, 6, 6, 0}, 162, s);
         settings.Balanced = false;
         return settings;
       },
       nullptr},
      {"1977-1992 (table)", "",
       [](int s) {
         return Layout({7, 7, 0, 6, 6, 0}, 162, s);
       },
       Table1977},
      {"2001 (il 6)", "2001",
       [](int s) {
         TSettings settings = Layout({5, 5, 4, 5, 6, 5}, 162, s);
         settings.Balanced = false;
         settings.Interleague = true;
         return settings;
       },
       nullptr},
      {"2013-2022 (table)", "2015",
       [](int s) {
         return Layout({5, 5, 5, 5, 5, 5}, 162, s);
       },
       Table2013},
      {"2023 (table)", "2023",
       [](int s) {
         return Layout({5, 5, 5, 5, 5, 5}, 162, s);
       },
       Table2023},
      {"9+9 (il 8)", "",
       [](int s) {
         TSettings settings = Layout({5, 4, 0, 3, 3, 3}, 162, s);
         settings.Interleague = true;
         settings.InterleagueSeries = "8";
         return settings;
       },
       nullptr},
      {"random", "", RandomLayout, nullptr},
  };
}

} // namespace calvora
