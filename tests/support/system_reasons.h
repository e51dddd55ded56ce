#pragma once

#include <string>

#ifdef _WIN32
#include <windows.h>

#include "output/files/windows/windows_error.h"
#endif

namespace calvora::testing {

// The system's own reason in a file error message, for the errors the tests provoke:
// POSIX systems and Windows word (and number) them differently.

// A file that is not there, in a folder that is.
inline std::string MissingFileReason() {
#ifdef _WIN32
  return WindowsErrorReason(ERROR_FILE_NOT_FOUND);
#else
  return "No such file or directory";
#endif
}

// A folder on the path that is not there.
inline std::string MissingFolderReason() {
#ifdef _WIN32
  return WindowsErrorReason(ERROR_PATH_NOT_FOUND);
#else
  return "No such file or directory";
#endif
}

} // namespace calvora::testing
