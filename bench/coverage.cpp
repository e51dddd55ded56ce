#include "bench/coverage.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/weekly_search/generator.h"

namespace calvora {

namespace {

struct TCoverageMode {
  const char* Name;
  bool Balanced;
  const char* AgainstDivTeam;
  const char* InterleagueSeries; // nullptr: no inter-league play
};

constexpr TCoverageMode Modes[] = {
    {"balanced", true, "18", nullptr},       {"unbalanced 12", false, "12", nullptr},
    {"unbalanced 18", false, "18", nullptr}, {"inter-league 3", true, "18", "3"},
    {"inter-league 6", true, "18", "6"},
};

struct TCoverageRow {
  int Seasons = 0;  // seeds that gave a season
  int Adjusted = 0; // of them, seasons of the mended plan
  int Unsound = 0;  // seasons that fail the consistency check; never expected
  int Hinted = 0;   // failures whose message names the settings to change
  std::string Refusal;
};

TSettings CoverageSettings(const TCoverageMode& mode, int games, bool allStarBreak, int seed) {
  TSettings settings;
  settings.NumGames = std::to_string(games);
  settings.Balanced = mode.Balanced;
  settings.AgainstDivTeam = mode.AgainstDivTeam;
  settings.Interleague = mode.InterleagueSeries != nullptr;
  if (mode.InterleagueSeries != nullptr)
    settings.InterleagueSeries = mode.InterleagueSeries;
  settings.AllStarBreak = allStarBreak;
  settings.Seed = std::to_string(seed);
  return settings;
}

// The seeds of one setting are shared out among the machine's cores: each run has its own
// generator, so the counts do not depend on how they are shared.
TCoverageRow MeasureSetting(const TCoverageMode& mode, int games, bool allStarBreak, int seeds) {
  TCoverageRow row;
  {
    // The checks do not depend on the seed.
    TSettings settings = CoverageSettings(mode, games, allStarBreak, 1);
    TGenerator checker;
    if (const TCheckResult check = checker.ReadSettings(settings); !check) {
      row.Refusal = check.Message;
      return row;
    }
  }
  std::atomic<int> nextSeed{1};
  std::mutex merge;
  const auto work = [&] {
    TCoverageRow counted;
    for (int seed = nextSeed++; seed <= seeds; seed = nextSeed++) {
      TSettings settings = CoverageSettings(mode, games, allStarBreak, seed);
      auto generator = std::make_unique<TGenerator>();
      TProgress silent;
      const TGenerateResult result = generator->Generate(settings, silent);
      if (result.Solved()) {
        ++counted.Seasons;
        counted.Adjusted += result.PlanAdjusted ? 1 : 0;
      }
      // Generate checks every season it finds and refuses an unsound one.
      counted.Unsound += result.Search == TSearchOutcome::CheckFailed ? 1 : 0;
      counted.Hinted += result.SettingsHinted ? 1 : 0;
    }
    const std::lock_guard<std::mutex> lock(merge);
    row.Seasons += counted.Seasons;
    row.Adjusted += counted.Adjusted;
    row.Unsound += counted.Unsound;
    row.Hinted += counted.Hinted;
  };
  const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < workers; ++i)
    threads.emplace_back(work);
  work();
  for (std::thread& thread : threads)
    thread.join();
  return row;
}

} // namespace

int RunCoverage(int seeds) {
  std::printf(
      "Coverage: seeds 1 to %d per setting, default lists. 'seasons' is the share of seeds\n"
      "that give a season, 'mended' how many of them came from the mended plan, 'any'\n"
      "whether some seed gives one.\n",
      seeds);
  int uncovered = 0;
  int unsound = 0;
  int balancedBelowHalf = 0;
  for (const TCoverageMode& mode : Modes) {
    for (bool allStarBreak : {true, false}) {
      std::printf("\n%s, break %s\n", mode.Name, allStarBreak ? "on" : "off");
      std::printf("  games  seasons  mended  any\n");
      for (int games = 40; games <= 162; games += 2) {
        const TCoverageRow row = MeasureSetting(mode, games, allStarBreak, seeds);
        if (!row.Refusal.empty()) {
          std::printf("  %5d  %s\n", games, row.Refusal.c_str());
          continue;
        }
        const bool any = row.Seasons > 0;
        // No seed gave a season, and every seed's message named the settings to change.
        const bool told = !any && row.Hinted == seeds;
        std::printf("  %5d  %6.0f%%  %6d  %s\n", games, 100.0 * row.Seasons / seeds, row.Adjusted,
                    any    ? "yes"
                    : told ? "NO, its message names the settings to change"
                           : "NO");
        std::fflush(stdout);
        uncovered += any || told ? 0 : 1;
        unsound += row.Unsound;
        if (mode.Balanced && mode.InterleagueSeries == nullptr && 2 * row.Seasons <= seeds)
          ++balancedBelowHalf;
      }
    }
  }
  std::printf("\nSettings with neither a season nor a settings message: %d\n", uncovered);
  std::printf("Balanced settings with a season for half the seeds or fewer: %d\n",
              balancedBelowHalf);
  std::printf("Seasons that fail the consistency check: %d\n", unsound);
  return uncovered + unsound;
}

} // namespace calvora
