/*
 * Draws the seed search's progress as one line rewritten in place. Each Show builds the line from
 * a progress snapshot, starts it with "\r" and ends it with an erase-to-end escape, so a shorter
 * line leaves no leftover text. Redraws are throttled to one per 100 ms, but the final one always
 * draws. Clear erases the line only if something was drawn.
 */
#include "cli/search_progress_bar.h"

#include <string>

namespace calvora {

namespace {

constexpr int BarWidth = 30;

std::string FormatSeconds(double seconds) {
  // Rounds to the nearest second: 89.6 s becomes 90, shown as "1 min 30 s", and 65 s is padded to
  // "1 min 05 s".
  const long whole = static_cast<long>(seconds + 0.5);
  if (whole < 60) {
    return std::to_string(whole) + " s";
  }
  const std::string secs = std::to_string(whole % 60);
  return std::to_string(whole / 60) + " min " + (secs.size() < 2 ? "0" : "") + secs + " s";
}

} // namespace

TSearchProgressBar::TSearchProgressBar(std::ostream& terminal)
    : FTerminal(terminal), FStart(std::chrono::steady_clock::now()) {}

void TSearchProgressBar::Show(const TSeedSearchProgress& progress) {
  const auto now = std::chrono::steady_clock::now();
  const bool last = progress.FSeedsDone == progress.FSeedsTotal;
  if (FDrawn && !last && now - FLastDrawn < std::chrono::milliseconds(100)) {
    return;
  }
  FLastDrawn = now;
  FDrawn = true;

  // A total of zero counts as finished, which fills the bar and avoids dividing by zero.
  const double done =
      progress.FSeedsTotal > 0 ? double(progress.FSeedsDone) / double(progress.FSeedsTotal) : 1.0;
  const int filled = static_cast<int>(done * BarWidth);
  std::string line = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(BarWidth - filled), '.') + "] " +
                     std::to_string(progress.FSeedsDone) + "/" +
                     std::to_string(progress.FSeedsTotal) + " seeds, " +
                     std::to_string(progress.FSolved) + " seasons";
  if (progress.FBest) {
    line += ", best seed " + std::to_string(progress.FBest->FSeed);
  }
  if (progress.FSeedsDone > 0) {
    const double elapsed = std::chrono::duration<double>(now - FStart).count();
    // A linear estimate: 40 seeds done in 20 s with 60 left gives 20 / 40 × 60 = 30 s.
    const double left =
        elapsed / double(progress.FSeedsDone) * double(progress.FSeedsTotal - progress.FSeedsDone);
    line += ", " + FormatSeconds(left) + " left";
  }
  FTerminal << line << "\033[K" << std::flush;
}

void TSearchProgressBar::Clear() {
  if (FDrawn) {
    FTerminal << "\r\033[K" << std::flush;
  }
}

} // namespace calvora
