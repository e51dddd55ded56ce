#pragma once

#include "engine/season/check_result.h"

namespace calvora {

// The outcome of reading or writing a file: on failure a message naming the file and
// the system's reason. The same shape as a settings check's outcome.
using TFileResult = TCheckResult;

} // namespace calvora
