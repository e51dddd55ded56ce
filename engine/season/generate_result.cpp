/*
 * Maps each search outcome to the text the window shows; Solved gives an empty message.
 */
#include "engine/season/generate_result.h"

namespace calvora {

std::string SearchOutcomeMessage(TSearchOutcome outcome) {
  switch (outcome) {
  case TSearchOutcome::Solved:
    return {};
  case TSearchOutcome::EarlierSolved:
    return "Error! Please check the \"Stop after first solution..\" box and rerun!";
  case TSearchOutcome::NoSolution:
    return "Error - No Solution Found! - Try a different Rand Seed.";
  case TSearchOutcome::Busy:
    return "A schedule is already being generated.";
  case TSearchOutcome::CheckFailed:
    return "Internal error: the season found failed its consistency check.";
  }
  // Reached only for a value outside the enum's five outcomes, which also gives an empty message.
  return {};
}

} // namespace calvora
