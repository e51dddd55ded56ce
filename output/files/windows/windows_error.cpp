/*
 * Has FormatMessageW allocate the system text, converts it to UTF-8 in two WideCharToMultiByte
 * passes, the first only measuring, and frees the buffer.
 */
#include "output/files/windows/windows_error.h"

#include <windows.h>

namespace calvora {

std::string WindowsErrorReason(unsigned long errorCode) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, errorCode, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason;
  if (length > 0) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                           nullptr, nullptr);
    reason.resize(static_cast<std::size_t>(size));
    ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), reason.data(), size, nullptr,
                          nullptr);
  }
  ::LocalFree(text);
  // Trims from the end only, so "Access is denied.\r\n" becomes "Access is denied".
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ' || reason.back() == '.')) {
    reason.pop_back();
  }
  // A code with no system text, such as 12345, becomes "Windows error 12345".
  if (reason.empty()) {
    reason = "Windows error " + std::to_string(errorCode);
  }
  return reason;
}

} // namespace calvora
