#pragma once

#include <optional>
#include <string>

#include "engine/season/season.h"

namespace calvora {

// How a search ended.
enum class TSearchOutcome {
  Solved,        // the last attempt made was solved
  EarlierSolved, // only an earlier attempt was solved; the replay of the best failed
  NoSolution,    // no attempt was solved
  Busy,          // a search was already running on this generator; nothing was done
  CheckFailed,   // a season was found but failed its consistency check: an internal error
};

// The message the window shows for an unsolved search (empty for Solved).
std::string SearchOutcomeMessage(TSearchOutcome outcome);

// What the engine's part of "Generate Schedule!" ended with.
struct TGenerateResult {
  bool SettingsOk = true; // false: Message is the settings check's message
  TSearchOutcome Search = TSearchOutcome::NoSolution;
  std::string Message;           // settings or search message; empty when solved
  std::optional<TSeason> Season; // the finished season, when solved
  bool PlanAdjusted = false;     // solved by the weekly search's mended plan
  bool SettingsHinted = false;   // unsolved, and Message names the settings to change

  bool Solved() const { return SettingsOk && Search == TSearchOutcome::Solved; }
};

} // namespace calvora
