/*
 * Checks the parallel seed search against a reference ranking that runs each seed on its own
 * generator and sorts the solved ones with RanksBefore. The same ranking, seed count and final
 * progress report must come out with 1, 2 and 4 workers, and progress reports may never go back in
 * seeds done. Other tests pin the order RanksBefore imposes, show that the cancel flag stops the
 * search while keeping the seeds already ranked, and list each refusal with its exact message.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/generator.h"
#include "engine/seed_search.h"

namespace calvora {
namespace {

// Unbalanced seasons of 100 games: seeds 1 to 12 give some seasons and some failures.
TSettings MixedSettings() {
  TSettings settings;
  settings.Balanced = false;
  settings.NumGames = "100";
  settings.Seed = "1";
  return settings;
}

// What the search must find: each seed run alone on a fresh generator, then sorted.
std::vector<TSeedRank> RankSeedsOneByOne(const TSettings& settings, Integer firstSeed,
                                         Integer count) {
  std::vector<TSeedRank> ranked;
  // Covers seeds firstSeed to firstSeed + count - 1, so (1, 12) runs seeds 1 to 12.
  for (Integer seed = firstSeed; seed < firstSeed + count; ++seed) {
    auto generator = std::make_unique<TGenerator>();
    TSettings seedSettings = settings;
    seedSettings.Seed = std::to_string(seed);
    TProgress silent;
    const TGenerateResult result = generator->Generate(seedSettings, silent);
    // A failed seed leaves no entry, so the list holds solved seeds only.
    if (result.Solved()) {
      ranked.push_back(RankSeason(seed, *result.Season));
    }
  }
  std::sort(ranked.begin(), ranked.end(), RanksBefore);
  return ranked;
}

TEST(SeedSearch, TheRankingDoesNotDependOnTheNumberOfWorkers) {
  const TSettings settings = MixedSettings();
  const std::vector<TSeedRank> expected = RankSeedsOneByOne(settings, 1, 12);
  // Between 1 and 11 solved seeds means the comparison covers both the ranking and the skipping of
  // failures.
  ASSERT_GT(expected.size(), 0u);
  ASSERT_LT(expected.size(), 12u); // the range holds failures too

  // Never set, so every run must reach all 12 seeds.
  const std::atomic<bool> never{false};
  for (const Integer jobs : {1, 2, 4}) {
    SCOPED_TRACE(jobs);
    TSeedSearchProgress last;
    Integer calls = 0;
    const TSeedSearchResult result = SearchSeeds(
        settings, 12, jobs,
        [&](const TSeedSearchProgress& progress) {
          // With several workers reports come from different threads, yet the count of seeds done
          // must never fall between two calls.
          EXPECT_GE(progress.FSeedsDone, last.FSeedsDone);
          last = progress;
          ++calls;
        },
        never);
    EXPECT_EQ(result.Status, TSeedSearchResult::TStatus::Searched);
    EXPECT_EQ(result.FRanked, expected);
    EXPECT_EQ(result.FSeedsDone, 12);
    EXPECT_FALSE(result.FCancelled);
    EXPECT_GE(calls, 1);
    EXPECT_EQ(last.FSeedsDone, 12);
    // FSolved counts solved seeds only, so it matches the size of the reference ranking rather
    // than 12.
    EXPECT_EQ(last.FSolved, static_cast<Integer>(expected.size()));
    ASSERT_TRUE(last.FBest);
    // The last report's best entry must be the head of the full ranking.
    EXPECT_EQ(*last.FBest, expected.front());
  }
}

TEST(SeedSearch, RanksByEachFigureInTurnThenTheLowerSeed) {
  // Fields after the seed are, in order, teams over 20 days, longest run, weekend spread and
  // longest road trip.
  const TSeedRank base{10, 2, 25, 8, 12};
  struct TCase {
    const char* name;
    TSeedRank better;
  };
  // Each better rank wins on one figure while losing on every later one and carrying the higher
  // seed 11, so only that figure can decide; the last case ties all figures and wins on seed 9
  // against 10.
  const TCase cases[] = {
      {"fewer teams over 20 days outweighs everything after", {11, 1, 40, 20, 30}},
      {"a shorter longest run outweighs spread and trips", {11, 2, 24, 20, 30}},
      {"a smaller weekend spread outweighs trips", {11, 2, 25, 7, 30}},
      {"a shorter longest road trip", {11, 2, 25, 8, 11}},
      {"all equal: the lower seed", {9, 2, 25, 8, 12}},
  };
  for (const TCase& c : cases) {
    EXPECT_TRUE(RanksBefore(c.better, base)) << c.name;
    EXPECT_FALSE(RanksBefore(base, c.better)) << c.name;
  }
  // A rank never comes before itself, the strict order std::sort needs.
  EXPECT_FALSE(RanksBefore(base, base));
}

TEST(SeedSearch, TheCancelFlagStopsTheSearchAndKeepsTheSeedsDone) {
  const TSettings settings; // the default season
  std::atomic<bool> cancel{true};
  // Cancelled before the start: no seed runs, so nothing is ranked.
  TSeedSearchResult result = SearchSeeds(settings, 50, 2, {}, cancel);
  EXPECT_EQ(result.FSeedsDone, 0);
  EXPECT_TRUE(result.FCancelled);
  EXPECT_TRUE(result.FRanked.empty());

  // Cancelled once the first seeds are in: the rest are never started.
  cancel = false;
  // One worker, so seeds finish one at a time and the callback sets the flag right after the
  // second.
  result = SearchSeeds(
      settings, 1000, 1,
      [&](const TSeedSearchProgress& progress) {
        if (progress.FSeedsDone >= 2) {
          cancel = true;
        }
      },
      cancel);
  EXPECT_TRUE(result.FCancelled);
  EXPECT_GE(result.FSeedsDone, 2);
  EXPECT_LT(result.FSeedsDone, 1000);
  // The test expects every seed of the default season to solve, so the ranking holds one entry per
  // finished seed.
  EXPECT_EQ(static_cast<Integer>(result.FRanked.size()), result.FSeedsDone);
  // Even a cancelled search returns its partial ranking in RanksBefore order.
  EXPECT_TRUE(std::is_sorted(result.FRanked.begin(), result.FRanked.end(), RanksBefore));
}

TEST(SeedSearch, RefusalsAndFailures) {
  const std::atomic<bool> never{false};
  struct TCase {
    const char* name;
    TSettings settings;
    Integer count;
    TSeedSearchResult::TStatus status;
    const char* message;
  };
  TSettings oddGames;
  oddGames.NumGames = "41";
  TSettings badSeed;
  badSeed.Seed = "5x";
  TSettings lastSeeds;
  // 2147483640 + 9 - 1 = 2147483648, one past the largest seed.
  lastSeeds.Seed = "2147483640";
  TSettings unsolvable = MixedSettings();
  // Unbalanced seasons of 40 games solve for none of seeds 1 to 6, so the search runs but finds
  // nothing.
  unsolvable.NumGames = "40";
  const TCase cases[] = {
      {"settings refused", oddGames, 4, TSeedSearchResult::TStatus::SettingsRejected,
       "# Games must be EVEN!!"},
      {"a seed that is no number", badSeed, 4, TSeedSearchResult::TStatus::SettingsRejected,
       "'5x' is not a valid integer value"},
      {"seeds beyond the largest", lastSeeds, 9, TSeedSearchResult::TStatus::SettingsRejected,
       "The last seed to search, 2147483640 + 9 - 1, is beyond the largest seed, 2147483647."},
      {"no seeds", TSettings{}, 0, TSeedSearchResult::TStatus::SettingsRejected,
       "The number of seeds to search must be at least 1."},
      {"no seed solves", unsolvable, 6, TSeedSearchResult::TStatus::Searched, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TSeedSearchResult result = SearchSeeds(c.settings, c.count, 2, {}, never);
    EXPECT_EQ(result.Status, c.status);
    EXPECT_EQ(result.FMessage, c.message);
    EXPECT_TRUE(result.FRanked.empty());
    // A completed search with no solved seed is not Solved, although its status is Searched and
    // its message empty.
    EXPECT_FALSE(result.Solved());
  }
  // A failed search still counts all six seeds and carries the generator's no-solution text apart
  // from FMessage.
  const TSeedSearchResult none = SearchSeeds(unsolvable, 6, 2, {}, never);
  EXPECT_EQ(none.FSeedsDone, 6);
  EXPECT_EQ(none.FNoSolutionMessage, SearchOutcomeMessage(TSearchOutcome::NoSolution));
}

} // namespace
} // namespace calvora
