#pragma once

#include <atomic>

namespace calvora {

// While one lives, Ctrl-C (SIGINT) sets Flag() instead of ending the program, so that a long
// run can stop at its next step and keep what it has; the previous handler comes back after.
class TInterruptGuard {
public:
  TInterruptGuard();
  ~TInterruptGuard();
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;

  static const std::atomic<bool>& Flag();
};

} // namespace calvora
