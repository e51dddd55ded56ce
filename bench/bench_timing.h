#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include <time.h>

namespace calvora {

// Processor time of this thread: the machine may be shared, and time spent waiting for a
// processor is not the program's.
inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The median of the values, the mean of the middle two for an even count; 0 for none.
inline double MedianOf(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace calvora
