/*
 * Measures the generator against the league-rule quality bars over a range of seeds for six fixed
 * modes and prints one row per mode. For each seed it takes the default settings and overrides the
 * mode's balance, inter-league and break choices and the league-rules flag. It then times
 * GenerateSeason. For each solved season it folds the per-team figures from ComputeSeasonQuality
 * into the row's totals and extremes. A season counts toward "bars" only when all of its tests
 * pass together.
 */
#include "bench/league_rules_bench.h"
#include "engine/generate/generate_season.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "engine/season/season_quality.h"
#include "engine/weekly_search/generator.h"

namespace calvora {

namespace {

// One row of the table: the settings this mode changes on top of the defaults.
struct TMode {
  const char* Name;
  bool Balanced;
  bool Interleague;
  bool AllStarBreak;
};

} // namespace

// The same seeds and modes are run whether or not `leagueRules` is set, so a run with the flag and
// a run without it give comparable rows.
void RunLeagueRulesBench(int firstSeed, int lastSeed, bool leagueRules) {
  const TMode modes[] = {
      {"balanced", true, false, true},       {"balanced, no break", true, false, false},
      {"unbalanced 18", false, false, true}, {"unbalanced 18, no break", false, false, false},
      {"inter-league 6", true, true, true},  {"inter-league 6, no break", true, true, false},
  };
  std::printf("%s, 162 games, seeds %d-%d\n", leagueRules ? "League rules" : "Without league rules",
              firstSeed, lastSeed);
  std::printf(
      "Bars: longest game-day run <= 20 (teams over 20: 0), weekend home games 24-28,\n"
      "home stand and road trip <= 13, semi-repeaters 0, same-league pairs never meeting 0;\n"
      "moonshot: median over teams of the longest game-day run <= 14. Solved >= 95.\n"
      "Columns: seasons solved, seasons meeting every bar, teams over 20 (all seasons),\n"
      "longest run (max), median run (median and max over seasons), weekend home games\n"
      "(min, max), longest home stand and road trip (max), semi-repeaters and pairs never\n"
      "meeting (all seasons), processor time per season (median, max).\n");
  std::printf("%-25s %6s %6s %4s %4s %7s %7s %5s %5s %5s %5s %5s %5s %7s %7s\n", "mode", "solved",
              "bars", ">20", "run", "medRun", "maxMed", "wkLo", "wkHi", "stand", "trip", "semi",
              "never", "ms med", "ms max");
  for (const TMode& mode : modes) {
    // wkLo starts at 999 so that the first season's minimum replaces it; a mode with no solved
    // season prints 999 there and 0 for the maxima.
    int solved = 0, barsMet = 0, over20 = 0, runMax = 0, wkLo = 999, wkHi = 0, standMax = 0,
        tripMax = 0, semis = 0, never = 0;
    std::vector<double> times, medianRuns;
    // One generator per mode, handed to GenerateSeason for each of that mode's seeds.
    auto generator = std::make_unique<TGenerator>();
    for (int seed = firstSeed; seed <= lastSeed; ++seed) {
      TSettings settings;
      settings.Seed = std::to_string(seed);
      settings.Balanced = mode.Balanced;
      settings.Interleague = mode.Interleague;
      settings.AllStarBreak = mode.AllStarBreak;
      settings.LeagueRules = leagueRules;
      TProgress silent;
      const double start = ThreadSeconds();
      const TGenerateResult result = GenerateSeason(*generator, settings, silent);
      // The time is recorded before the solved check, so unsolved seeds count in the median and
      // the max: seeds 1-100 give 100 times.
      times.push_back(ThreadSeconds() - start);
      if (!result.Solved())
        continue;
      ++solved;
      const TSeasonQuality quality = ComputeSeasonQuality(*result.Season);
      const int neverMeeting = quality.FSameLeaguePairsNeverMeeting;
      std::vector<double> runs;
      int seasonOver = 0, seasonWkLo = 999, seasonWkHi = 0, seasonStand = 0, seasonSemi = 0;
      for (const TTeamQuality& f : quality.FPerTeam) {
        runs.push_back(f.FLongestGameDayRun);
        // The comparison adds 1 for each team whose longest game-day run exceeds 20.
        seasonOver += f.FLongestGameDayRun > 20;
        runMax = std::max(runMax, f.FLongestGameDayRun);
        seasonWkLo = std::min(seasonWkLo, f.FWeekendHomeGames);
        seasonWkHi = std::max(seasonWkHi, f.FWeekendHomeGames);
        // Holds the longer of the home stand and the road trip, so the single "<= 13" bar below
        // covers both.
        seasonStand = std::max({seasonStand, f.FHomeStandGames, f.FRoadTripGames});
        standMax = std::max(standMax, f.FHomeStandGames);
        tripMax = std::max(tripMax, f.FRoadTripGames);
        seasonSemi += f.FSemiRepeaters;
      }
      over20 += seasonOver;
      wkLo = std::min(wkLo, seasonWkLo);
      wkHi = std::max(wkHi, seasonWkHi);
      semis += seasonSemi;
      never += neverMeeting;
      // Each solved season adds its median over teams; the row prints the median and the max of
      // these values.
      medianRuns.push_back(MedianOf(runs));
      // A season with no team over 20 days, weekend home games from 24 to 28 (for example 25-27),
      // no stand or trip over 13, no semi-repeaters and no same-league pair that never meets
      // counts as meeting every bar.
      if (seasonOver == 0 && seasonWkLo >= 24 && seasonWkHi <= 28 && seasonStand <= 13 &&
          seasonSemi == 0 && neverMeeting == 0)
        ++barsMet;
    }
    // Left at 0 when no season was solved, because medianRuns is then empty.
    const double medRunMax =
        medianRuns.empty() ? 0 : *std::max_element(medianRuns.begin(), medianRuns.end());
    std::printf("%-25s %6d %6d %4d %4d %7.1f %7.1f %5d %5d %5d %5d %5d %5d %7.1f %7.1f\n",
                mode.Name, solved, barsMet, over20, runMax, MedianOf(medianRuns), medRunMax, wkLo,
                wkHi, standMax, tripMax, semis, never, MedianOf(times) * 1e3,
                *std::max_element(times.begin(), times.end()) * 1e3);
    std::fflush(stdout);
  }
}

} // namespace calvora
