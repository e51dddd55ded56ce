// Times the whole generate command with the default settings and compares it with the
// naive floor: a bare loop that makes every nominal random draw of the search.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <vector>

#include <sys/resource.h>

#include "bench/season_signature.h"
#include "engine/generator.h"

namespace {

using TClock = std::chrono::steady_clock;
constexpr int Runs = 7;

double SecondsSince(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Advances the random source `draws` times with the arithmetic of a team draw.
double TimeNaiveFloor(std::uint64_t draws, std::int32_t teams) {
  calvora::TRandomSource random;
  random.SetSeed(5001);
  const TClock::time_point start = TClock::now();
  std::int64_t sink = 0;
  for (std::uint64_t i = 0; i < draws; ++i) {
    sink += random.Random(teams) + 1;
  }
  const double seconds = SecondsSince(start);
  std::printf("  (naive loop checksum %" PRId64 ")\n", sink);
  return seconds;
}

} // namespace

int main() {
  using namespace calvora;
  std::vector<double> times;
  TDrawCounts counts;
  TGenerateResult result;
  for (int run = 0; run < Runs; ++run) {
    auto generator = std::make_unique<TGenerator>();
    TSettings settings;
    TProgress silent;
    const TClock::time_point start = TClock::now();
    result = generator->Generate(settings, silent);
    times.push_back(SecondsSince(start));
    counts = generator->FDrawCounts;
  }
  const double search = Median(times);

  std::printf("Default settings, %d runs: %s\n", Runs,
              result.Solved() ? "solved" : result.Message.c_str());
  std::printf("  median time per run      %10.3f ms\n", search * 1e3);
  std::printf("  nominal random draws     %10" PRIu64 "\n", counts.Nominal);
  std::printf("  computed random draws    %10" PRIu64 " (%.1f%%)\n", counts.Computed,
              counts.Nominal > 0 ? 100.0 * double(counts.Computed) / double(counts.Nominal) : 0.0);

  std::vector<double> floors;
  for (int run = 0; run < 3; ++run) {
    floors.push_back(TimeNaiveFloor(counts.Nominal, 30));
  }
  const double floor = Median(floors);
  std::printf("  naive floor              %10.3f ms\n", floor * 1e3);
  std::printf("  search / naive floor     %10.3f\n", floor > 0 ? search / floor : 0.0);

  std::printf("Season signature           %016" PRIx64 "\n", SeasonSignature());

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("Peak memory                %10.1f MB\n", double(usage.ru_maxrss) / 1024.0);
  return 0;
}
