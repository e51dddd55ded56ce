#include "bench/coverage.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/generator.h"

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
  std::string Refusal;
};

TCoverageRow MeasureSetting(const TCoverageMode& mode, int games, bool allStarBreak, int seeds) {
  TCoverageRow row;
  for (int seed = 1; seed <= seeds; ++seed) {
    TSettings settings;
    settings.NumGames = std::to_string(games);
    settings.Balanced = mode.Balanced;
    settings.AgainstDivTeam = mode.AgainstDivTeam;
    settings.Interleague = mode.InterleagueSeries != nullptr;
    if (mode.InterleagueSeries != nullptr)
      settings.InterleagueSeries = mode.InterleagueSeries;
    settings.AllStarBreak = allStarBreak;
    settings.Seed = std::to_string(seed);
    auto generator = std::make_unique<TGenerator>();
    TProgress silent;
    const TGenerateResult result = generator->Generate(settings, silent);
    if (!result.SettingsOk) {
      row.Refusal = result.Message;
      return row; // the checks do not depend on the seed
    }
    if (result.Solved()) {
      ++row.Seasons;
      row.Adjusted += result.PlanAdjusted ? 1 : 0;
    }
    // Generate checks every season it finds and refuses an unsound one.
    row.Unsound += result.Search == TSearchOutcome::CheckFailed ? 1 : 0;
  }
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
        std::printf("  %5d  %6.0f%%  %6d  %s\n", games, 100.0 * row.Seasons / seeds, row.Adjusted,
                    any ? "yes" : "NO");
        std::fflush(stdout);
        uncovered += any ? 0 : 1;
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
