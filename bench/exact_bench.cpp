/*
 * Runs the exact-matchup generator over seeds 1 to `seeds` for each bench layout and prints one
 * summary line per layout, followed by the figures of its best season, its misses and its
 * refusals. Each seed's settings come from the layout's settings function. A layout's table, when
 * it has one, is built once and handed to every seed. Solved seasons are ranked with the seed
 * search's own ranking, and FiguresOf runs only when a season takes the lead, not for every solved
 * season.
 */
#include "bench/exact_bench.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/exact_layouts.h"
#include "engine/exact/exact_generate.h"
#include "engine/season/season_quality.h"
#include "engine/seed_search/seed_search_ranking.h"

namespace calvora {

namespace {

// The columns of the quality table, as the real seasons are measured.
struct TFigures {
  int Over20 = 0;
  double MedianRun = 0;
  int MaxRun = 0;
  int WeekendLo = 0, WeekendHi = 0;
  int Stand = 0, Trip = 0;
  int Semi = 0;      // most semi-repeaters of a team
  int Imbalance = 0; // most games more at one park of a pair
};

TFigures FiguresOf(const TSeason& season) {
  const TSeasonQuality quality = ComputeSeasonQuality(season);
  TFigures f;
  // Starts high so that the first team's count replaces it; a season with no teams leaves it at
  // 1000.
  f.WeekendLo = 1000;
  std::vector<double> runs;
  for (const TTeamQuality& t : quality.FPerTeam) {
    runs.push_back(t.FLongestGameDayRun);
    f.MaxRun = std::max(f.MaxRun, t.FLongestGameDayRun);
    f.WeekendLo = std::min(f.WeekendLo, t.FWeekendHomeGames);
    f.WeekendHi = std::max(f.WeekendHi, t.FWeekendHomeGames);
    f.Stand = std::max(f.Stand, t.FHomeStandGames);
    f.Trip = std::max(f.Trip, t.FRoadTripGames);
    f.Semi = std::max(f.Semi, t.FSemiRepeaters);
  }
  f.Over20 = quality.FTeamsOver20GameDays;
  // The median of the teams' longest game-day runs, the mean of the middle two when the number of
  // teams is even.
  f.MedianRun = MedianOf(runs);
  for (const TPairQuality& p : quality.FPairs)
    f.Imbalance = std::max(f.Imbalance, p.FHomeImbalance);
  return f;
}

void PrintFigures(const char* label, const TFigures& f) {
  std::printf("    %-10s over20 %2d  run %4.1f/%2d  weekend %2d-%2d  stand %2d  trip %2d  semi %d  "
              "imbalance %d\n",
              label, f.Over20, f.MedianRun, f.MaxRun, f.WeekendLo, f.WeekendHi, f.Stand, f.Trip,
              f.Semi, f.Imbalance);
}

// A layout in one line: the list sizes, games, and the pair rule of the settings.
std::string Describe(const TSettings& settings) {
  std::string text = "lists";
  for (const auto& list : settings.Lists)
    text += " " + std::to_string(list.size());
  text += ", " + settings.NumGames + " games, ";
  // Unbalanced layouts show their against-division setting, for example "division 18".
  text += settings.Balanced ? "balanced" : "division " + settings.AgainstDivTeam;
  if (settings.Interleague)
    text += ", inter-league " + settings.InterleagueSeries;
  return text;
}

} // namespace

void RunExactBench(int seeds, const std::string& only) {
  std::printf(
      "Exact matchups, seeds 1-%d: seasons found, processor time per season (median, max),\n"
      "and the figures of the best season as --search-seeds ranks them: teams over 20 days in a\n"
      "row, longest game-day run (median / max over teams), weekend home games (min-max),\n"
      "longest home stand and road trip, semi-repeaters (max per team), pair home imbalance\n"
      "(max).\n",
      seeds);
  for (const TExactBenchLayout& layout : ExactBenchLayouts()) {
    // Layouts whose name does not contain `only` are skipped.
    if (layout.FName.find(only) == std::string::npos)
      continue;
    int solved = 0, refused = 0;
    std::vector<double> times;
    // The best season as the seed search ranks it, the measure of `--search-seeds`.
    std::optional<TSeedRank> bestRank;
    TFigures best;
    std::vector<std::string> misses;
    std::map<std::string, std::vector<int>> refusals; // message: seeds
    // Built once per layout and passed by address to every seed; a layout without a table passes
    // nullptr, so its settings decide the pairs.
    const TMatchupRows table = layout.FTable ? layout.FTable() : TMatchupRows{};
    for (int seed = 1; seed <= seeds; ++seed) {
      TSettings settings = layout.FSettings(seed);
      const double start = ThreadSeconds();
      const TGenerateResult result =
          GenerateExactSeason(settings, layout.FTable ? &table : nullptr);
      // Every seed's time is recorded, refused and unsolved ones included, so the median and the
      // max cover all seeds.
      times.push_back(ThreadSeconds() - start);
      // Refused seeds are grouped by their message and left out of the found rate.
      if (!result.SettingsOk) {
        ++refused;
        refusals[result.Message].push_back(seed);
        continue;
      }
      if (!result.Solved()) {
        // The line describes the layout as it is built for this seed, because a random layout
        // differs from seed to seed.
        misses.push_back("seed " + std::to_string(seed) + " (" + Describe(layout.FSettings(seed)) +
                         "): " + result.Message);
        continue;
      }
      ++solved;
      const TSeedRank rank = RankSeason(seed, *result.Season);
      // The figures are recomputed only when the leader changes, so the printed figures always
      // belong to the season that ranks first.
      if (!bestRank || RanksBefore(rank, *bestRank)) {
        bestRank = rank;
        best = FiguresOf(*result.Season);
      }
    }
    // Refused seeds are left out of the rate: with 20 seeds, 4 refused and 12 solved, the line
    // shows 12/16 and 75.0%.
    const int tried = seeds - refused;
    std::printf("%-22s %4d/%-4d found (%5.1f%%)%s  %7.1f ms  %7.1f ms max\n", layout.FName.c_str(),
                solved, tried, tried > 0 ? 100.0 * solved / tried : 0.0,
                refused > 0 ? (" " + std::to_string(refused) + " refused").c_str() : "",
                MedianOf(times) * 1e3, *std::max_element(times.begin(), times.end()) * 1e3);
    // When no seed gave a season, no figures line is printed.
    if (bestRank)
      PrintFigures("best", best);
    for (const std::string& miss : misses)
      std::printf("    miss: %s\n", miss.c_str());
    // Each refusal's message once, with its first few seeds.
    for (const auto& [message, refusedSeeds] : refusals) {
      std::string seedList;
      for (std::size_t k = 0; k < refusedSeeds.size() && k < 5; ++k)
        seedList += (k > 0 ? " " : "") + std::to_string(refusedSeeds[k]);
      std::printf("    refused %zu (seeds %s%s): %s\n", refusedSeeds.size(), seedList.c_str(),
                  refusedSeeds.size() > 5 ? " ..." : "", message.c_str());
    }
    std::fflush(stdout);
  }
}

} // namespace calvora
