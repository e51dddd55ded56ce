/*
 * Defines TGenerator::ReadSettings, which answers every call with a failure message.
 */
#include "engine/generator.h"

namespace calvora {

TCheckResult TGenerator::ReadSettings(TSettings& /*settings*/) {
  return TCheckResult::Failure("not built yet");
}

} // namespace calvora
