/*
 * Searches a range of consecutive seeds by running the full generate on each seed across several
 * threads, then ranks the seeds that solved. SearchSeeds checks the seed text and range, starts
 * the worker threads and then waits on the caller's thread, reporting progress whenever the done
 * count changes. Workers claim seed offsets from a shared atomic counter, run each seed outside
 * the lock, and record the outcome under the shared mutex in a slot indexed by offset. Once every
 * worker has joined, CollectResult walks the slots in offset order, so the result does not depend
 * on which thread finished first.
 */
#include "engine/seed_search.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

#include "engine/generator.h"
#include "engine/integer_text.h"
#include "engine/season_quality.h"

namespace calvora {

namespace {

// One seed's outcome, written by the worker that ran it.
struct TSeedOutcome {
  TSearchOutcome FSearch = TSearchOutcome::NoSolution;
  bool FSettingsOk = true;
  std::string FMessage;
  TSeedRank FRank;
};

// The state the workers share with the caller's thread, all of it under FMutex.
struct TSharedSearch {
  std::mutex FMutex;
  std::condition_variable FChanged;
  std::vector<std::optional<TSeedOutcome>> FOutcomes; // by seed offset
  TSeedSearchProgress FProgress;
  Integer FWorkersRunning = 0;
  bool FAbort = false; // a seed's settings were refused: every seed's would be
};

// Each worker reuses its own generator for every seed it takes and reports to a silent TProgress.
// It stops when the offsets run out, the cancel flag is set, or a refused seed has set FAbort.
void RunWorker(const TSettings& settings, Integer firstSeed, std::atomic<Integer>& nextOffset,
               const std::atomic<bool>& cancel, TSharedSearch& shared) {
  auto generator = std::make_unique<TGenerator>();
  TProgress silent;
  const Integer count = shared.FProgress.FSeedsTotal;
  for (;;) {
    if (cancel.load()) {
      break;
    }
    // fetch_add hands each offset to exactly one worker. Each worker also claims one offset at or
    // past count before it stops, and that offset is dropped.
    const Integer offset = nextOffset.fetch_add(1);
    if (offset >= count) {
      break;
    }
    {
      std::lock_guard lock(shared.FMutex);
      if (shared.FAbort) {
        break;
      }
    }
    // This cannot overflow, because SearchSeeds refused any range whose last seed passes the
    // Integer maximum; for example, firstSeed 5 and count 3 give seeds 5, 6 and 7.
    const Integer seed = firstSeed + offset;
    TSettings seedSettings = settings;
    seedSettings.Seed = std::to_string(seed);
    const TGenerateResult result = generator->Generate(seedSettings, silent);

    TSeedOutcome outcome;
    outcome.FSearch = result.Search;
    outcome.FSettingsOk = result.SettingsOk;
    outcome.FMessage = result.Message;
    if (result.Solved()) {
      // Ranking computes the season's quality, so it runs before the lock is taken.
      outcome.FRank = RankSeason(seed, *result.Season);
    }

    std::lock_guard lock(shared.FMutex);
    TSeedSearchProgress& progress = shared.FProgress;
    ++progress.FSeedsDone;
    if (result.Solved()) {
      ++progress.FSolved;
      // The best is kept in completion order. Because RanksBefore breaks every tie by seed, the
      // final best is the same whatever the timing.
      if (!progress.FBest || RanksBefore(outcome.FRank, *progress.FBest)) {
        progress.FBest = outcome.FRank;
      }
    }
    // Seeds already under way on other workers still finish and are stored; only new seeds stop
    // starting.
    if (!result.SettingsOk) {
      shared.FAbort = true;
    }
    shared.FOutcomes[static_cast<std::size_t>(offset)] = std::move(outcome);
    shared.FChanged.notify_one();
  }
  // Reached on every exit from the loop, so the caller's wait always sees the count reach zero.
  std::lock_guard lock(shared.FMutex);
  --shared.FWorkersRunning;
  shared.FChanged.notify_one();
}

// Ranks the seeds done; the seeds' order of completion plays no part.
TSeedSearchResult CollectResult(const TSharedSearch& shared, bool cancelled) {
  TSeedSearchResult result;
  result.FSeedsTotal = shared.FProgress.FSeedsTotal;
  result.FSeedsDone = shared.FProgress.FSeedsDone;
  // A cancel that arrives after the last seed finished leaves FCancelled false.
  result.FCancelled = cancelled && result.FSeedsDone < result.FSeedsTotal;
  bool earlierSolved = false;
  for (const std::optional<TSeedOutcome>& outcome : shared.FOutcomes) {
    if (!outcome) {
      continue;
    }
    // The lowest-offset refusal wins and discards any ranking gathered so far.
    if (!outcome->FSettingsOk) {
      result.Status = TSeedSearchResult::TStatus::SettingsRejected;
      result.FMessage = outcome->FMessage;
      result.FRanked.clear();
      return result;
    }
    // Only the lowest-offset failed check's message is kept. Solved seeds are still ranked under
    // InternalError.
    if (outcome->FSearch == TSearchOutcome::CheckFailed && result.FMessage.empty()) {
      result.Status = TSeedSearchResult::TStatus::InternalError;
      result.FMessage = outcome->FMessage;
    }
    if (outcome->FSearch == TSearchOutcome::Solved) {
      result.FRanked.push_back(outcome->FRank);
    }
    earlierSolved = earlierSolved || outcome->FSearch == TSearchOutcome::EarlierSolved;
  }
  // For example, seeds 12 and 9 with equal figures sort as 9, then 12.
  std::sort(result.FRanked.begin(), result.FRanked.end(), RanksBefore);
  if (result.FRanked.empty()) {
    result.FNoSolutionMessage = SearchOutcomeMessage(earlierSolved ? TSearchOutcome::EarlierSolved
                                                                   : TSearchOutcome::NoSolution);
  }
  return result;
}

} // namespace

// Each maximum is taken over all teams. The weekend spread is the most minus the fewest weekend
// home games, so 14 and 9 give 5.
TSeedRank RankSeason(Integer seed, const TSeason& season) {
  const TSeasonQuality quality = ComputeSeasonQuality(season);
  const TFigureSummary weekend = SummarizeTeamFigure(quality, &TTeamQuality::FWeekendHomeGames);
  TSeedRank rank;
  rank.FSeed = seed;
  rank.FTeamsOver20GameDays = quality.FTeamsOver20GameDays;
  rank.FLongestGameDayRun = SummarizeTeamFigure(quality, &TTeamQuality::FLongestGameDayRun).FMax;
  rank.FWeekendHomeSpread = weekend.FMax - weekend.FMin;
  rank.FLongestRoadTrip = SummarizeTeamFigure(quality, &TTeamQuality::FRoadTripGames).FMax;
  return rank;
}

bool RanksBefore(const TSeedRank& a, const TSeedRank& b) {
  return std::tie(a.FTeamsOver20GameDays, a.FLongestGameDayRun, a.FWeekendHomeSpread,
                  a.FLongestRoadTrip,
                  a.FSeed) < std::tie(b.FTeamsOver20GameDays, b.FLongestGameDayRun,
                                      b.FWeekendHomeSpread, b.FLongestRoadTrip, b.FSeed);
}

Integer DefaultSearchJobs() {
  // hardware_concurrency returns 0 when the count is unknown; max keeps at least one job.
  return std::max(1, static_cast<Integer>(std::thread::hardware_concurrency()));
}

TSeedSearchResult SearchSeeds(const TSettings& settings, Integer count, Integer jobs,
                              const std::function<void(const TSeedSearchProgress&)>& progress,
                              const std::atomic<bool>& cancel) {
  TSeedSearchResult refused;
  refused.Status = TSeedSearchResult::TStatus::SettingsRejected;
  const std::optional<Integer> firstSeed = ParseInteger(settings.Seed);
  if (!firstSeed) {
    refused.FMessage = InvalidIntegerMessage(settings.Seed);
    return refused;
  }
  if (count < 1) {
    refused.FMessage = "The number of seeds to search must be at least 1.";
    return refused;
  }
  // The check is written as a subtraction so that it cannot overflow itself. With maximum M,
  // firstSeed M-1 and count 3, the test is M-1 > M-2, so the range is refused.
  if (*firstSeed > std::numeric_limits<Integer>::max() - (count - 1)) {
    refused.FMessage = "The last seed to search, " + std::to_string(*firstSeed) + " + " +
                       std::to_string(count) + " - 1, is beyond the largest seed, " +
                       std::to_string(std::numeric_limits<Integer>::max()) + ".";
    return refused;
  }
  // A jobs value of 0 or below means one per core, capped by the seed count; for example, count 3
  // on 8 cores gives 3 threads.
  jobs = std::min(jobs > 0 ? jobs : DefaultSearchJobs(), count);

  TSharedSearch shared;
  shared.FOutcomes.resize(static_cast<std::size_t>(count));
  shared.FProgress.FSeedsTotal = count;
  // This is set before any thread starts, so the wait below cannot see zero before the workers
  // have run.
  shared.FWorkersRunning = jobs;
  std::atomic<Integer> nextOffset{0};
  {
    // The jthreads join when this block ends, so CollectResult reads shared only after every
    // worker has finished writing.
    std::vector<std::jthread> workers;
    for (Integer job = 0; job < jobs; ++job) {
      workers.emplace_back(RunWorker, std::cref(settings), *firstSeed, std::ref(nextOffset),
                           std::cref(cancel), std::ref(shared));
    }
    // Report on this thread whenever seeds have completed, without holding up the workers.
    Integer reported = -1;
    for (;;) {
      std::unique_lock lock(shared.FMutex);
      // Several seeds may complete between wakes, so reports can skip counts. The final report is
      // sent with finished set.
      shared.FChanged.wait(lock, [&] {
        return shared.FWorkersRunning == 0 || shared.FProgress.FSeedsDone != reported;
      });
      const TSeedSearchProgress snapshot = shared.FProgress;
      const bool finished = shared.FWorkersRunning == 0;
      lock.unlock();
      reported = snapshot.FSeedsDone;
      if (progress) {
        progress(snapshot);
      }
      if (finished) {
        break;
      }
    }
  }
  return CollectResult(shared, cancel.load());
}

} // namespace calvora
