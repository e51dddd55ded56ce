#pragma once

#include <emscripten/val.h>

#include "engine/season/progress.h"

namespace calvora {

// Hands the search's progress to a JavaScript function as (what, value): "weeks", "attempt",
// "week" or "leftovers". The worker posts each to the page, which moves its three bars.
class TWebProgress : public TProgress {
public:
  explicit TWebProgress(emscripten::val report) : FReport(std::move(report)) {}

  void SetWeekMax(int weeks) override { Tell("weeks", weeks); }
  void SetAttempt(int attempt) override { Tell("attempt", attempt); }
  void SetWeek(int week) override { Tell("week", week); }
  void SetLeftovers(int progress) override {
    // The repair gauge climbs to its end one step at a time; the page needs each tenth.
    if (progress % 10 == 0 || progress < FLastLeftovers) {
      Tell("leftovers", progress);
    }
    FLastLeftovers = progress;
  }

private:
  void Tell(const char* what, int value) {
    if (FReport.typeOf().as<std::string>() == "function") {
      FReport(std::string(what), value);
    }
  }

  emscripten::val FReport;
  int FLastLeftovers = 0;
};

} // namespace calvora
