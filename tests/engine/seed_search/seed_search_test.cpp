#include <algorithm>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

#include "engine/generate/generate_season.h"
#include "engine/seed_search/seed_search.h"
#include "engine/weekly_search/generator.h"

namespace calvora {
namespace {

// Unbalanced seasons of 100 games: seeds 49 to 60 give some seasons, some failures, and some
// seasons that more than one seed gives.
constexpr Integer FirstMixedSeed = 49;
constexpr Integer MixedSeeds = 12;
TSettings MixedSettings() {
  TSettings settings;
  settings.Balanced = false;
  settings.NumGames = "100";
  settings.Seed = std::to_string(FirstMixedSeed);
  return settings;
}

// What the search must find: each seed run alone on a fresh generator, the seeds whose day
// tables agree taken as one season under the lowest of them, then sorted.
std::vector<TRankedSeason> RankSeedsOneByOne(const TSettings& settings, Integer firstSeed,
                                             Integer count) {
  std::vector<TRankedSeason> ranked;
  std::vector<TDayTable> tables;
  for (Integer seed = firstSeed; seed < firstSeed + count; ++seed) {
    auto generator = std::make_unique<TGenerator>();
    TSettings seedSettings = settings;
    seedSettings.Seed = std::to_string(seed);
    TProgress silent;
    const TGenerateResult result = GenerateSeason(*generator, seedSettings, silent);
    if (!result.Solved()) {
      continue;
    }
    const auto same = std::ranges::find(tables, result.Season->FDayTable);
    if (same != tables.end()) {
      ranked[std::size_t(same - tables.begin())].FOtherSeeds.push_back(seed);
    } else {
      ranked.push_back(TRankedSeason{RankSeason(seed, *result.Season), {}, 0});
      tables.push_back(result.Season->FDayTable);
    }
  }
  std::ranges::sort(ranked, RanksBefore, &TRankedSeason::FRank);
  return ranked;
}

Integer SeedsOf(const std::vector<TRankedSeason>& ranked) {
  Integer seeds = 0;
  for (const TRankedSeason& season : ranked) {
    seeds += 1 + Integer(season.FOtherSeeds.size());
  }
  return seeds;
}

// Starts the first `threads` threads asked for, then fails as a system out of threads does.
TThreadStarter StartingOnly(Integer threads) {
  auto started = std::make_shared<Integer>(0);
  return [started, threads](std::function<void()> work) {
    if (*started == threads) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    ++*started;
    return std::jthread(std::move(work));
  };
}

TEST(SeedSearch, TheRankingDoesNotDependOnTheNumberOfWorkers) {
  const TSettings settings = MixedSettings();
  const std::vector<TRankedSeason> expected =
      RankSeedsOneByOne(settings, FirstMixedSeed, MixedSeeds);
  ASSERT_GT(expected.size(), 0u);
  ASSERT_LT(SeedsOf(expected), MixedSeeds); // the range holds failures too
  ASSERT_TRUE(std::ranges::any_of(expected, [](const TRankedSeason& season) {
    return !season.FOtherSeeds.empty();
  })); // and seeds that give the same season

  const std::atomic<bool> never{false};
  for (const Integer jobs : {1, 2, 4}) {
    SCOPED_TRACE(jobs);
    TSeedSearchProgress last;
    Integer calls = 0;
    const TSeedSearchResult result = SearchSeeds(
        settings, MixedSeeds, jobs,
        [&](const TSeedSearchProgress& progress) {
          EXPECT_GE(progress.FSeedsDone, last.FSeedsDone);
          last = progress;
          ++calls;
        },
        never);
    EXPECT_EQ(result.Status, TSeedSearchResult::TStatus::Searched);
    EXPECT_EQ(result.FRanked, expected);
    EXPECT_EQ(result.FSolved, SeedsOf(expected));
    EXPECT_EQ(result.FSeedsDone, MixedSeeds);
    EXPECT_FALSE(result.FCancelled);
    EXPECT_EQ(result.FWorkersStarted, jobs);
    EXPECT_GE(calls, 1);
    EXPECT_EQ(last.FSeedsDone, MixedSeeds);
    EXPECT_EQ(last.FSolved, SeedsOf(expected));
    EXPECT_EQ(last.FRanked, expected);
    ASSERT_TRUE(last.FBest);
    EXPECT_EQ(*last.FBest, expected.front().FRank);
  }
}

// Threads the system will not give are done without; with none the caller's thread searches
// alone and reports from there.
TEST(SeedSearch, RunsOnTheThreadsThatStarted) {
  const TSettings settings = MixedSettings();
  const std::vector<TRankedSeason> expected =
      RankSeedsOneByOne(settings, FirstMixedSeed, MixedSeeds);
  const std::atomic<bool> never{false};
  for (const Integer startable : {0, 1, 3}) {
    SCOPED_TRACE(startable);
    bool reportedElsewhere = false;
    const std::thread::id caller = std::this_thread::get_id();
    const TSeedSearchResult result = SearchSeeds(
        settings, MixedSeeds, 4,
        [&](const TSeedSearchProgress&) {
          reportedElsewhere = reportedElsewhere || std::this_thread::get_id() != caller;
        },
        never, StartingOnly(startable));
    EXPECT_EQ(result.FRanked, expected);
    EXPECT_EQ(result.FSeedsDone, MixedSeeds);
    EXPECT_EQ(result.FWorkersAsked, 4);
    EXPECT_EQ(result.FWorkersStarted, startable);
    EXPECT_FALSE(reportedElsewhere);
  }
}

// No memory is taken up front for the seeds: a search of every seed from 0 starts at once
// and stops when asked.
TEST(SeedSearch, AnyNumberOfSeedsStartsAtOnceAndStopsWhenAsked) {
  TSettings settings;
  settings.Seed = "0";
  std::atomic<bool> cancel{false};
  const TSeedSearchResult result = SearchSeeds(
      settings, std::numeric_limits<Integer>::max(), 2,
      [&](const TSeedSearchProgress& progress) {
        if (progress.FSeedsDone >= 3) {
          cancel = true;
        }
      },
      cancel);
  EXPECT_EQ(result.Status, TSeedSearchResult::TStatus::Searched);
  EXPECT_TRUE(result.FCancelled);
  EXPECT_GE(result.FSeedsDone, 3);
  EXPECT_LT(result.FSeedsDone, 10);
  EXPECT_EQ(result.FSeedsTotal, std::numeric_limits<Integer>::max());
  EXPECT_FALSE(result.FRanked.empty());
}

// The first and last seeds of the range can be searched; a range past the last is refused
// (in RefusalsAndFailures).
TEST(SeedSearch, SearchesUpToTheEndsOfTheSeedRange) {
  const std::atomic<bool> never{false};
  struct TCase {
    Integer first;
    Integer count;
  };
  const Integer most = std::numeric_limits<Integer>::max();
  const Integer least = std::numeric_limits<Integer>::min();
  for (const TCase c : {TCase{most - 2, 3}, TCase{most, 1}, TCase{least, 3}}) {
    SCOPED_TRACE(c.first);
    TSettings settings;
    settings.Seed = std::to_string(c.first);
    const TSeedSearchResult result = SearchSeeds(settings, c.count, 2, {}, never);
    EXPECT_EQ(result.Status, TSeedSearchResult::TStatus::Searched) << result.FMessage;
    EXPECT_EQ(result.FSeedsDone, c.count);
    for (const TRankedSeason& season : result.FRanked) {
      EXPECT_GE(season.FRank.FSeed, c.first);
      EXPECT_LE(season.FRank.FSeed - c.first, c.count - 1);
    }
  }
}

TEST(SeedSearch, RanksByEachFigureInTurnThenTheLowerSeed) {
  const TSeedRank base{10, 2, 25, 8, 12};
  struct TCase {
    const char* name;
    TSeedRank better;
  };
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
  EXPECT_FALSE(RanksBefore(base, base));
}

TEST(SeedSearch, TheCancelFlagStopsTheSearchAndKeepsTheSeedsDone) {
  const TSettings settings; // the default season
  std::atomic<bool> cancel{true};
  TSeedSearchResult result = SearchSeeds(settings, 50, 2, {}, cancel);
  EXPECT_EQ(result.FSeedsDone, 0);
  EXPECT_TRUE(result.FCancelled);
  EXPECT_TRUE(result.FRanked.empty());

  // Cancelled once the first seeds are in: the rest are never started.
  cancel = false;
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
  EXPECT_EQ(result.FSolved, result.FSeedsDone);
  EXPECT_EQ(SeedsOf(result.FRanked), result.FSeedsDone);
  EXPECT_TRUE(std::ranges::is_sorted(result.FRanked, RanksBefore, &TRankedSeason::FRank));
}

// However the workers stood when cancelled, the search ends as a search of its first seeds.
TEST(SeedSearch, ACancelledSearchHasSearchedItsFirstSeeds) {
  const TSettings settings = MixedSettings();
  for (const Integer jobs : {2, 4}) {
    SCOPED_TRACE(jobs);
    std::atomic<bool> cancel{false};
    const TSeedSearchResult result = SearchSeeds(
        settings, MixedSeeds, jobs,
        [&](const TSeedSearchProgress& progress) {
          if (progress.FSeedsDone >= 1) {
            cancel = true;
          }
        },
        cancel);
    ASSERT_GE(result.FSeedsDone, 1);
    if (result.FSeedsDone < MixedSeeds) {
      EXPECT_TRUE(result.FCancelled);
    }
    const std::vector<TRankedSeason> expected =
        RankSeedsOneByOne(settings, FirstMixedSeed, result.FSeedsDone);
    EXPECT_EQ(result.FRanked, expected);
    EXPECT_EQ(result.FSolved, SeedsOf(expected));
  }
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
  lastSeeds.Seed = "2147483640";
  // Inter-league play in a 40-game season leaves the single games so few weeks that seeds 1 to
  // 6 give no season (about 2 seeds in 100 do).
  TSettings unsolvable;
  unsolvable.NumGames = "40";
  unsolvable.Interleague = true;
  unsolvable.Seed = "1";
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
    EXPECT_FALSE(result.Solved());
  }
  const TSeedSearchResult none = SearchSeeds(unsolvable, 6, 2, {}, never);
  EXPECT_EQ(none.FSeedsDone, 6);
  EXPECT_EQ(none.FNoSolutionMessage, SearchOutcomeMessage(TSearchOutcome::NoSolution));
}

} // namespace
} // namespace calvora
