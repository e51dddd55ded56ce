/*
 * The Windows versions of ReadFileBytes and FileExists read through CreateFileW and ReadFile, and
 * each failure message carries the system's reason.
 */
#include <windows.h>

#include "output/file_error.h"
#include "output/file_read.h"
#include "output/windows_error.h"

namespace calvora {

TFileResult ReadFileBytes(const std::filesystem::path& path, std::string& bytes) {
  // The lambda reads GetLastError only when called, so it must run before any call that could
  // change the last error.
  const auto failure = [&path]() {
    return TFileResult::Failure(
        FileErrorMessage("read", path, WindowsErrorReason(::GetLastError())));
  };
  // Sharing both read and write lets the file be read while another process holds it open for
  // writing.
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return failure();
  }
  bytes.clear();
  char buffer[65536];
  for (;;) {
    DWORD count = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &count, nullptr)) {
      // The failure is built before CloseHandle, which could replace the last error.
      TFileResult result = failure();
      ::CloseHandle(file);
      return result;
    }
    // ReadFile reporting 0 bytes on success marks end of file.
    if (count == 0) {
      break;
    }
    bytes.append(buffer, count);
  }
  ::CloseHandle(file);
  return TFileResult::Success();
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overloads keep failures from throwing, so an unreachable path reads as absent.
  return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

} // namespace calvora
