// Times the whole generate command with the default settings and compares it with the
// naive floor: a bare loop that makes every nominal random draw of the search.
// Usage: calvora-bench [runs] (11 by default; a profiler needs only one).
//        calvora-bench --league-rules [first last] (seeds 1-100 by default)
//        calvora-bench --search [seeds] times the seed search on one worker and on all cores.
//        calvora-bench --coverage [seeds] (100 by default): which settings give a season.
//        calvora-bench --exact [seeds [layout]] (20 seeds by default): the exact-matchup
//        generator by layout, or only the layouts whose name holds the given text.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <time.h>

#include "bench/bench_timing.h"
#include "bench/coverage.h"
#include "bench/exact_bench.h"
#include "bench/league_rules_bench.h"
#include "bench/season_signature.h"
#include "engine/seed_search/seed_search.h"
#include "engine/weekly_search/generator.h"

namespace {

using calvora::MedianOf;
using calvora::ThreadSeconds;

constexpr int DefaultRuns = 11;

// Advances the random source `draws` times with the arithmetic of a team draw.
double TimeNaiveFloor(std::uint64_t draws, std::int32_t teams) {
  calvora::TRandomSource random;
  random.SetSeed(5001);
  const double start = ThreadSeconds();
  std::int64_t sink = 0;
  for (std::uint64_t i = 0; i < draws; ++i) {
    sink += random.Random(teams) + 1;
  }
  const double seconds = ThreadSeconds() - start;
  // Keeps the loop from being optimised away.
  if (sink == 42) {
    std::printf("(naive loop checksum %" PRId64 ")\n", sink);
  }
  return seconds;
}

// One timed run of the whole command with the default settings. Kept out of line so that a
// profiler can be told to count this function alone (callgrind --toggle-collect).
[[gnu::noinline]] double TimeDefaultRun(calvora::TDrawCounts& counts,
                                        calvora::TGenerateResult& result) {
  auto generator = std::make_unique<calvora::TGenerator>();
  calvora::TSettings settings;
  calvora::TProgress silent;
  const double start = ThreadSeconds();
  result = generator->Generate(settings, silent);
  const double seconds = ThreadSeconds() - start;
  counts = generator->DrawCounts();
  return seconds;
}

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct TSearchTiming {
  double SeasonsPerSecond = 0; // seeds searched per second of wall time
  double ProcessorMsPerSeason = 0;
  calvora::Integer Solved = 0;
};

TSearchTiming TimeSeedSearch(calvora::Integer seeds, calvora::Integer jobs) {
  calvora::TSettings settings;
  settings.Seed = "1";
  const std::atomic<bool> never{false};
  const double processorStart = ProcessSeconds();
  const auto start = std::chrono::steady_clock::now();
  const calvora::TSeedSearchResult result = calvora::SearchSeeds(settings, seeds, jobs, {}, never);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double processor = ProcessSeconds() - processorStart;
  return {double(result.FSeedsDone) / wall, processor * 1e3 / double(result.FSeedsDone),
          result.FSolved};
}

// Seasons per second of the seed search over the default settings, on one worker and on
// one per core. The wall-clock ratio is what a user sees; on a machine shared with other
// work it falls short of the core count, and the processor time per season shows whether
// the workers themselves slowed down.
int RunSearchBench(calvora::Integer seeds) {
  const calvora::Integer cores = calvora::DefaultSearchJobs();
  const TSearchTiming one = TimeSeedSearch(seeds, 1);
  const TSearchTiming all = TimeSeedSearch(seeds, cores);
  std::printf("Seed search, default settings, seeds 1-%d (%d solved)\n", seeds, one.Solved);
  std::printf("  1 worker                 %10.1f seasons/s  %8.3f ms processor time each\n",
              one.SeasonsPerSecond, one.ProcessorMsPerSeason);
  std::printf("  %2d workers (all cores)   %10.1f seasons/s  %8.3f ms processor time each\n", cores,
              all.SeasonsPerSecond, all.ProcessorMsPerSeason);
  std::printf("  ratio                    %10.2f (cores: %d)\n",
              one.SeasonsPerSecond > 0 ? all.SeasonsPerSecond / one.SeasonsPerSecond : 0.0, cores);
  return 0;
}

// The benchmarks named by the first argument; nothing when it names none (a run count or
// nothing: the default season's timing).
std::optional<int> RunNamedBench(int argc, char** argv) {
  using namespace calvora;
  if (argc < 2)
    return std::nullopt;
  const std::string_view mode = argv[1];
  // --league-rules [first last]: the figures of the league rules over a range of seeds;
  // --league-rules-off the same seasons without them, for comparison.
  if (mode == "--league-rules" || mode == "--league-rules-off") {
    const int first = argc > 3 ? std::atoi(argv[2]) : 1;
    const int last = argc > 3 ? std::atoi(argv[3]) : 100;
    RunLeagueRulesBench(first, last, mode == "--league-rules");
    return 0;
  }
  if (mode == "--search")
    return RunSearchBench(argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000);
  if (mode == "--exact") {
    RunExactBench(argc > 2 ? std::max(1, std::atoi(argv[2])) : 20, argc > 3 ? argv[3] : "");
    return 0;
  }
  if (mode == "--coverage")
    return RunCoverage(argc > 2 ? std::max(1, std::atoi(argv[2])) : 100) == 0 ? 0 : 1;
  return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
  using namespace calvora;
  if (const std::optional<int> ended = RunNamedBench(argc, argv))
    return *ended;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRuns;
  // Each run of the search is followed by a run of the naive floor, so that both see the
  // same phase of a shared machine and their ratio stays comparable from run to run.
  std::vector<double> times;
  std::vector<double> floors;
  std::vector<double> ratios;
  TDrawCounts counts;
  TGenerateResult result;
  for (int run = 0; run < runs; ++run) {
    const double search = TimeDefaultRun(counts, result);
    const double floor = TimeNaiveFloor(counts.Nominal, 30);
    times.push_back(search);
    floors.push_back(floor);
    ratios.push_back(floor > 0 ? search / floor : 0.0);
  }

  std::printf("Default settings, %d runs: %s\n", runs,
              result.Solved() ? "solved" : result.Message.c_str());
  std::printf("  median time per run      %10.3f ms (processor time)\n", MedianOf(times) * 1e3);
  std::printf("  nominal random draws     %10" PRIu64 "\n", counts.Nominal);
  std::printf("  computed random draws    %10" PRIu64 " (%.1f%%)\n", counts.Computed,
              counts.Nominal > 0 ? 100.0 * double(counts.Computed) / double(counts.Nominal) : 0.0);
  std::printf("  naive floor              %10.3f ms (median)\n", MedianOf(floors) * 1e3);
  std::printf("  search / naive floor     %10.3f (median of the paired runs)\n", MedianOf(ratios));

  std::printf("Season signature           %016" PRIx64 "\n", SeasonSignature());
  std::printf("League-rules signature     %016" PRIx64 "\n", LeagueRulesSignature());

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("Peak memory                %10.1f MB\n", double(usage.ru_maxrss) / 1024.0);
  return 0;
}
