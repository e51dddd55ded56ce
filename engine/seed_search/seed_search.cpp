#include "engine/seed_search/seed_search.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>

#include "engine/generate/generate_season.h"
#include "engine/season/integer_text.h"
#include "engine/weekly_search/generator.h"

namespace calvora {

namespace {

// How long a waiting thread sleeps before it looks at the cancel flag again: a flag set by a
// signal handler cannot wake it.
constexpr auto CancelPoll = std::chrono::milliseconds(50);

// Thrown through the generator to end a seed's search part-way once the search is cancelled.
struct TSeedCancelled {};

// The engine reports every week and every repair pass: there a cancelled search stops the
// seed under way, so that Cancel does not wait for the slowest seed's five attempts. The
// generator it leaves half-way is not used again.
class TCancellableProgress final : public TProgress {
public:
  explicit TCancellableProgress(const std::atomic<bool>& cancel) : FCancel(cancel) {}

  void SetWeek(int /*week*/) override { StopIfCancelled(); }
  void SetLeftovers(int /*progress*/) override { StopIfCancelled(); }

private:
  void StopIfCancelled() const {
    if (FCancel.load(std::memory_order_relaxed)) {
      throw TSeedCancelled{};
    }
  }

  const std::atomic<bool>& FCancel;
};

// One seed's outcome, written by the worker that ran it.
struct TSeedOutcome {
  TSearchOutcome FSearch = TSearchOutcome::NoSolution;
  bool FSettingsOk = true;
  std::string FMessage;
  TSeedRank FRank;
  std::uint64_t FHash = 0;
  std::unique_ptr<const TSeason> FSeason; // when solved
};

// A search under way. Workers take the seeds in order and run them at their own pace; each
// outcome waits in a window until every lower seed is in, and is ranked then, so that the
// ranking sees the seeds in order whatever the number of workers. A worker that runs a whole
// window ahead of the lowest seed still running waits for it: that bounds the memory.
class TSeedSearchRun {
public:
  TSeedSearchRun(const TSettings& settings, Integer firstSeed, Integer count, Integer window,
                 const std::atomic<bool>& cancel, TSeasonMaker makeSeason)
      : FSettings(settings), FMakeSeason(std::move(makeSeason)), FFirstSeed(firstSeed),
        FCount(count), FCancel(cancel), FWindow(static_cast<std::size_t>(window)),
        FRanking(RankedSeasonsKept) {}

  // Runs seeds until none is left, the search is cancelled or the settings were refused;
  // afterSeed, when given, is called after each seed (the caller's thread searching alone).
  void RunWorker(const std::function<void()>& afterSeed);

  // A worker thread is counted in before it is started, and out when it ends.
  void CountWorkerIn();
  void CountWorkerOut();
  // Calls `progress` whenever seeds have been ranked, until every worker has ended.
  void ReportUntilWorkersEnd(const std::function<void(const TSeedSearchProgress&)>& progress);

  TSeedSearchProgress Snapshot();
  TSeedSearchResult Result(bool cancelled);

private:
  std::optional<Integer> TakeSeed(); // the offset of the next seed, none when done
  // None when the search was cancelled part-way through the seed.
  std::optional<TSeedOutcome> RunSeed(TGenerator& generator, Integer seed) const;
  void StoreOutcome(Integer offset, TSeedOutcome outcome);
  void RankOutcome(TSeedOutcome& outcome);
  TSeedSearchProgress SnapshotLocked() const;

  const TSettings& FSettings;
  TSeasonMaker FMakeSeason; // empty: the generator's weekly search
  const Integer FFirstSeed;
  const Integer FCount;
  const std::atomic<bool>& FCancel;

  std::mutex FMutex;
  std::condition_variable FChanged; // to the caller's thread: seeds done, workers ended
  std::condition_variable FRoom;    // to the workers: the window moved on
  Integer FNextOffset = 0;
  Integer FRankedOffsets = 0; // the seeds below this offset are ranked
  const std::size_t FWindow;
  std::vector<std::optional<TSeedOutcome>> FWaiting =
      std::vector<std::optional<TSeedOutcome>>(FWindow);
  Integer FSolved = 0;
  Integer FWorkersRunning = 0;
  bool FSettingsRefused = false; // every seed's settings would be: no further seed starts
  std::optional<std::string> FRefusal;
  std::string FCheckFailure;
  bool FEarlierSolved = false;
  TSeasonRanking FRanking;
};

void TSeedSearchRun::RunWorker(const std::function<void()>& afterSeed) {
  auto generator = std::make_unique<TGenerator>();
  while (const std::optional<Integer> offset = TakeSeed()) {
    std::optional<TSeedOutcome> outcome = RunSeed(*generator, FFirstSeed + *offset);
    if (!outcome) {
      return;
    }
    StoreOutcome(*offset, std::move(*outcome));
    if (afterSeed) {
      afterSeed();
    }
  }
}

std::optional<Integer> TSeedSearchRun::TakeSeed() {
  std::unique_lock lock(FMutex);
  for (;;) {
    if (FCancel.load() || FSettingsRefused || FNextOffset >= FCount) {
      return std::nullopt;
    }
    if (static_cast<std::size_t>(FNextOffset - FRankedOffsets) < FWindow) {
      return FNextOffset++;
    }
    FRoom.wait_for(lock, CancelPoll);
  }
}

std::optional<TSeedOutcome> TSeedSearchRun::RunSeed(TGenerator& generator, Integer seed) const {
  TSettings seedSettings = FSettings;
  seedSettings.Seed = std::to_string(seed);
  TCancellableProgress progress(FCancel);
  TGenerateResult result;
  try {
    result =
        FMakeSeason ? FMakeSeason(seedSettings) : GenerateSeason(generator, seedSettings, progress);
  } catch (const TSeedCancelled&) {
    return std::nullopt;
  }
  TSeedOutcome outcome;
  outcome.FSearch = result.Search;
  outcome.FSettingsOk = result.SettingsOk;
  outcome.FMessage = std::move(result.Message);
  if (result.Solved()) {
    outcome.FRank = RankSeason(seed, *result.Season);
    outcome.FHash = SeasonHash(*result.Season);
    outcome.FSeason = std::make_unique<const TSeason>(std::move(*result.Season));
  }
  return outcome;
}

void TSeedSearchRun::StoreOutcome(Integer offset, TSeedOutcome outcome) {
  std::lock_guard lock(FMutex);
  if (!outcome.FSettingsOk) {
    FSettingsRefused = true;
  }
  FWaiting[static_cast<std::size_t>(offset) % FWindow] = std::move(outcome);
  bool ranked = false;
  for (;;) {
    std::optional<TSeedOutcome>& next =
        FWaiting[static_cast<std::size_t>(FRankedOffsets) % FWindow];
    if (!next) {
      break;
    }
    RankOutcome(*next);
    next.reset();
    ++FRankedOffsets;
    ranked = true;
  }
  if (ranked) {
    FRoom.notify_all();
    FChanged.notify_one();
  }
}

// In seed order: the first refusal and the first failed check are those of the lowest seed.
void TSeedSearchRun::RankOutcome(TSeedOutcome& outcome) {
  if (!outcome.FSettingsOk && !FRefusal) {
    FRefusal = outcome.FMessage;
  }
  if (outcome.FSearch == TSearchOutcome::CheckFailed && FCheckFailure.empty()) {
    FCheckFailure = outcome.FMessage;
  }
  FEarlierSolved = FEarlierSolved || outcome.FSearch == TSearchOutcome::EarlierSolved;
  if (outcome.FSeason) {
    ++FSolved;
    FRanking.AddSeason(outcome.FRank, outcome.FHash, std::move(outcome.FSeason));
  }
}

void TSeedSearchRun::CountWorkerIn() {
  std::lock_guard lock(FMutex);
  ++FWorkersRunning;
}

void TSeedSearchRun::CountWorkerOut() {
  std::lock_guard lock(FMutex);
  --FWorkersRunning;
  FChanged.notify_one();
}

void TSeedSearchRun::ReportUntilWorkersEnd(
    const std::function<void(const TSeedSearchProgress&)>& progress) {
  Integer reported = -1;
  for (;;) {
    std::unique_lock lock(FMutex);
    FChanged.wait(lock, [&] { return FWorkersRunning == 0 || FRankedOffsets != reported; });
    const bool finished = FWorkersRunning == 0;
    reported = FRankedOffsets;
    if (progress) {
      // The copy is made under the lock, the call without it, so as not to hold up the workers.
      const TSeedSearchProgress snapshot = SnapshotLocked();
      lock.unlock();
      progress(snapshot);
    }
    if (finished) {
      return;
    }
  }
}

TSeedSearchProgress TSeedSearchRun::Snapshot() {
  std::lock_guard lock(FMutex);
  return SnapshotLocked();
}

TSeedSearchProgress TSeedSearchRun::SnapshotLocked() const {
  TSeedSearchProgress progress;
  progress.FSeedsDone = FRankedOffsets;
  progress.FSeedsTotal = FCount;
  progress.FSolved = FSolved;
  progress.FBest = FRanking.Best();
  progress.FRanked = FRanking.Ranked();
  return progress;
}

TSeedSearchResult TSeedSearchRun::Result(bool cancelled) {
  std::lock_guard lock(FMutex);
  TSeedSearchResult result;
  // The seeds ranked: those from the first up to one that a cancel stopped part-way. Seeds
  // finished beyond it are left out, so that a cancelled search has searched a range.
  result.FSeedsTotal = FCount;
  result.FSeedsDone = FRankedOffsets;
  result.FCancelled = cancelled && FRankedOffsets < FCount;
  if (FRefusal) {
    result.Status = TSeedSearchResult::TStatus::SettingsRejected;
    result.FMessage = *FRefusal;
    return result;
  }
  if (!FCheckFailure.empty()) {
    result.Status = TSeedSearchResult::TStatus::InternalError;
    result.FMessage = FCheckFailure;
  }
  result.FSolved = FSolved;
  result.FRanked = FRanking.Ranked();
  if (result.FRanked.empty()) {
    result.FNoSolutionMessage = SearchOutcomeMessage(FEarlierSolved ? TSearchOutcome::EarlierSolved
                                                                    : TSearchOutcome::NoSolution);
  }
  return result;
}

std::jthread StartThread(std::function<void()> work) { return std::jthread(std::move(work)); }

} // namespace

Integer DefaultSearchJobs() {
  return std::max(1, static_cast<Integer>(std::thread::hardware_concurrency()));
}

TSeedSearchResult SearchSeeds(const TSettings& settings, Integer count, Integer jobs,
                              const std::function<void(const TSeedSearchProgress&)>& progress,
                              const std::atomic<bool>& cancel, const TThreadStarter& startThread,
                              const TSeasonMaker& makeSeason) {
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
  if (*firstSeed > std::numeric_limits<Integer>::max() - (count - 1)) {
    refused.FMessage = "The last seed to search, " + std::to_string(*firstSeed) + " + " +
                       std::to_string(count) + " - 1, is beyond the largest seed, " +
                       std::to_string(std::numeric_limits<Integer>::max()) + ".";
    return refused;
  }
  jobs = std::min({jobs > 0 ? jobs : DefaultSearchJobs(), count, MostSearchJobs});

  // A few seeds per worker ahead of the slowest keep the workers busy past a slow seed.
  TSeedSearchRun run(settings, *firstSeed, count, 32 + 4 * jobs, cancel, makeSeason);
  const TThreadStarter start = startThread ? startThread : TThreadStarter(StartThread);
  Integer started = 0;
  {
    std::vector<std::jthread> workers;
    workers.reserve(static_cast<std::size_t>(jobs));
    for (; started < jobs; ++started) {
      run.CountWorkerIn();
      try {
        workers.push_back(start([&run] {
          run.RunWorker({});
          run.CountWorkerOut();
        }));
      } catch (const std::system_error&) {
        run.CountWorkerOut();
        break;
      }
    }
    if (started == 0) {
      run.RunWorker([&] {
        if (progress) {
          progress(run.Snapshot());
        }
      });
    }
    run.ReportUntilWorkersEnd(progress);
  }
  TSeedSearchResult result = run.Result(cancel.load());
  result.FWorkersAsked = jobs;
  result.FWorkersStarted = started;
  return result;
}

} // namespace calvora
