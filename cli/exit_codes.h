#pragma once

namespace calvora {

// The exit codes of calvora-cli; scripts rely on them.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitSettingsRejected = 1;
inline constexpr int ExitUsageOrFileError = 2;
inline constexpr int ExitSearchFailed = 3;

} // namespace calvora
