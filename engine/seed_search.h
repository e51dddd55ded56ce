#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/season.h"
#include "engine/settings.h"

namespace calvora {

// What the search ranks a solved seed by, each the smaller the better, in this order.
struct TSeedRank {
  Integer FSeed = 0;
  Integer FTeamsOver20GameDays = 0;
  Integer FLongestGameDayRun = 0; // over all teams
  Integer FWeekendHomeSpread = 0; // max - min of the teams' weekend home games
  Integer FLongestRoadTrip = 0;   // over all teams

  bool operator==(const TSeedRank&) const = default;
};

TSeedRank RankSeason(Integer seed, const TSeason& season);
// A total order: the figures in turn, then the lower seed.
bool RanksBefore(const TSeedRank& a, const TSeedRank& b);

// A snapshot of a running search.
struct TSeedSearchProgress {
  Integer FSeedsDone = 0;
  Integer FSeedsTotal = 0;
  Integer FSolved = 0;
  std::optional<TSeedRank> FBest;
};

struct TSeedSearchResult {
  enum class TStatus {
    Searched,         // FRanked holds the solved seeds, possibly none
    SettingsRejected, // FMessage is the settings check's message; nothing was searched
    InternalError,    // a season failed its consistency check; FMessage says so
  };
  TStatus Status = TStatus::Searched;
  std::string FMessage;
  std::vector<TSeedRank> FRanked; // the solved seeds, best first
  Integer FSeedsDone = 0;
  Integer FSeedsTotal = 0;
  bool FCancelled = false; // stopped by the cancel flag before every seed was done
  // When no seed solved: the driver's message, the "Stop after first solution" advice when
  // any seed found a season only in an earlier attempt, else "No Solution Found".
  std::string FNoSolutionMessage;

  bool Solved() const { return Status == TStatus::Searched && !FRanked.empty(); }
};

// Runs the whole generate search for each seed from settings.Seed to settings.Seed + count - 1
// on `jobs` worker threads (0: one per core), each with its own generator, and ranks the solved
// seeds. The outcome does not depend on `jobs` or on timing, unless the search is cancelled.
// `cancel` is read before each seed; once set, no further seed is started and the seeds done
// are ranked. `progress` is called on the caller's thread, after seeds complete and once at
// the end; it may be empty.
TSeedSearchResult SearchSeeds(const TSettings& settings, Integer count, Integer jobs,
                              const std::function<void(const TSeedSearchProgress&)>& progress,
                              const std::atomic<bool>& cancel);

// The number of worker threads `jobs` = 0 stands for.
Integer DefaultSearchJobs();

} // namespace calvora
