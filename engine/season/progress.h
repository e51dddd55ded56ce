#pragma once

namespace calvora {

// What the search tells a progress display. The window and the command line implement
// it; the engine calls it and nothing else of a front end. Every call has a no-op
// default so that tests and the benchmark can run silently.
class TProgress {
public:
  virtual ~TProgress() = default;

  virtual void Open() {}                         // the search is about to start
  virtual void SetWeekMax(int /*weeks*/) {}      // the season's weeks, once per run
  virtual void SetAttempt(int /*attempt*/) {}    // the attempt under way, 1..5
  virtual void SetWeek(int /*week*/) {}          // the week being filled, 1..weeks
  virtual void SetLeftovers(int /*progress*/) {} // the repair: pass 1..50, then up to 100
  virtual void ProcessEvents() {}                // once per week: a window may repaint here
  virtual void Close() {}                        // the search has ended, solved or not
};

} // namespace calvora
