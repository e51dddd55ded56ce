#include "cli/interrupt.h"

#include <csignal>

namespace calvora {

namespace {

// Lock-free, so that the signal handler may set it.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) { interrupted.store(true); }

struct sigaction previousAction {};

} // namespace

TInterruptGuard::TInterruptGuard() {
  interrupted.store(false);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, nullptr, &previousAction);
  // A program started with Ctrl-C ignored (in the background of a script) keeps ignoring it.
  if (previousAction.sa_handler != SIG_IGN) {
    sigaction(SIGINT, &action, nullptr);
  }
}

TInterruptGuard::~TInterruptGuard() { sigaction(SIGINT, &previousAction, nullptr); }

const std::atomic<bool>& TInterruptGuard::Flag() { return interrupted; }

} // namespace calvora
