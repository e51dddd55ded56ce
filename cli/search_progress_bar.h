#pragma once

#include <chrono>
#include <ostream>

#include "engine/seed_search/seed_search.h"

namespace calvora {

// A one-line progress bar for a terminal: seeds done of all, seasons found, the best seed so
// far and the time left, redrawn in place at most ten times a second.
class TSearchProgressBar {
public:
  explicit TSearchProgressBar(std::ostream& terminal);
  void Show(const TSeedSearchProgress& progress);
  void Clear(); // wipes the line once the search is over

private:
  std::ostream& FTerminal;
  std::chrono::steady_clock::time_point FStart;
  std::chrono::steady_clock::time_point FLastDrawn;
  bool FDrawn = false;
};

} // namespace calvora
