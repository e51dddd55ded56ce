#pragma once

namespace calvora {

// The exit codes of calvora-cli; scripts rely on them.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitSettingsRejected = 1;
inline constexpr int ExitUsageOrFileError = 2;
inline constexpr int ExitSearchFailed = 3;
// A season was found but failed its consistency check: a fault of the program, not of the
// input. Nothing was written.
inline constexpr int ExitInternalError = 4;

} // namespace calvora
