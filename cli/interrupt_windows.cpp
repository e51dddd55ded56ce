#include <csignal>

#include "cli/interrupt.h"

namespace calvora {

namespace {

// Lock-free, so that the handler may set it.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// The Windows C library resets a handler to the default once it has run, so it sets itself
// again for a second Ctrl-C.
extern "C" void OnInterrupt(int) {
  interrupted.store(true);
  std::signal(SIGINT, OnInterrupt);
}

void (*previousHandler)(int) = SIG_DFL;

} // namespace

TInterruptGuard::TInterruptGuard() {
  interrupted.store(false);
  previousHandler = std::signal(SIGINT, OnInterrupt);
  // A program started with Ctrl-C ignored keeps ignoring it.
  if (previousHandler == SIG_IGN) {
    std::signal(SIGINT, SIG_IGN);
  }
}

TInterruptGuard::~TInterruptGuard() { std::signal(SIGINT, previousHandler); }

const std::atomic<bool>& TInterruptGuard::Flag() { return interrupted; }

} // namespace calvora
