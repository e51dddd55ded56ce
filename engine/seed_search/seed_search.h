#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/season/settings.h"
#include "engine/seed_search/seed_search_ranking.h"
#include "engine/weekly_search/generator.h"

namespace calvora {

// How many seasons a search ranks: the best this many, each once.
constexpr std::size_t RankedSeasonsKept = 100;
// The most worker threads a search runs, whatever it is asked for: more than any machine it
// meets has cores, and each costs a generator's memory.
constexpr Integer MostSearchJobs = 256;

// A snapshot of a running search. The seeds are ranked in their order: the seeds done are
// the first FSeedsDone, and a seed finished ahead of a slower lower one waits for it.
struct TSeedSearchProgress {
  Integer FSeedsDone = 0;
  Integer FSeedsTotal = 0;
  Integer FSolved = 0;
  std::optional<TSeedRank> FBest;
  std::vector<TRankedSeason> FRanked; // the best seasons so far, best first
};

struct TSeedSearchResult {
  enum class TStatus {
    Searched,         // FRanked holds the best seasons found, possibly none
    SettingsRejected, // FMessage is the settings check's message; nothing was searched
    InternalError,    // a season failed its consistency check; FMessage says so
  };
  TStatus Status = TStatus::Searched;
  std::string FMessage;
  std::vector<TRankedSeason> FRanked; // the best RankedSeasonsKept seasons, best first
  Integer FSolved = 0;                // the seeds that gave a season
  Integer FSeedsDone = 0;             // the first FSeedsDone seeds of the range
  Integer FSeedsTotal = 0;
  bool FCancelled = false; // stopped by the cancel flag before every seed was done
  // When no seed solved: the driver's message, the "Stop after first solution" advice when
  // any seed found a season only in an earlier attempt, else "No Solution Found".
  std::string FNoSolutionMessage;
  // The worker threads asked for (capped at the seeds and MostSearchJobs) and those the
  // system started; with none started the calling thread searched alone.
  Integer FWorkersAsked = 0;
  Integer FWorkersStarted = 0;

  bool Solved() const { return Status == TStatus::Searched && !FRanked.empty(); }
};

// Starts a thread that runs `work`; throws std::system_error, as std::jthread does, when the
// system has no thread to give.
using TThreadStarter = std::function<std::jthread(std::function<void()> work)>;

// Makes the season of one seed's settings in place of the weekly search (the exact-matchup
// generator); it must be safe to call from several threads at once.
using TSeasonMaker = std::function<TGenerateResult(TSettings& settings)>;

// Runs the whole generate search for each seed from settings.Seed to settings.Seed + count - 1
// on `jobs` worker threads (0: one per core), each with its own generator, and ranks the
// seasons found. The outcome does not depend on `jobs` or on timing, unless the search is
// cancelled. Memory stays bounded however many seeds: the workers' generators, a window of
// seeds done ahead of the lowest one still running, and the ranked seasons.
// Workers that cannot be started are done without; with none the caller's thread searches.
// `cancel` is polled before each seed, while a worker waits, and at each week and repair pass
// of a seed under way; once set, the seeds under way stop and the search ends with the seeds
// from the first up to the first one not done. `progress` is called on the caller's thread,
// after seeds are ranked and once at the end; it may be empty.
TSeedSearchResult SearchSeeds(const TSettings& settings, Integer count, Integer jobs,
                              const std::function<void(const TSeedSearchProgress&)>& progress,
                              const std::atomic<bool>& cancel,
                              const TThreadStarter& startThread = {},
                              const TSeasonMaker& makeSeason = {});

// The number of worker threads `jobs` = 0 stands for.
Integer DefaultSearchJobs();

} // namespace calvora
