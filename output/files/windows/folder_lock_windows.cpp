#include "output/files/folder_lock.h"

#include <windows.h>

#include <chrono>
#include <thread>

#include "output/files/file_error.h"
#include "output/files/windows/windows_error.h"

namespace calvora {

namespace {

constexpr auto QuietWait = std::chrono::seconds(1);
constexpr auto PollInterval = std::chrono::milliseconds(50);

// Locks the whole lock file for this handle; with `wait` false, fails at once with
// ERROR_LOCK_VIOLATION while another handle holds it. ERROR_SUCCESS or the reason.
DWORD LockFile(HANDLE file, bool wait) {
  OVERLAPPED start{};
  const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
  return ::LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &start) ? ERROR_SUCCESS
                                                                  : ::GetLastError();
}

} // namespace

TFolderLock::~TFolderLock() {
  if (FLockFile != -1) {
    // Closing the handle releases the lock.
    ::CloseHandle(reinterpret_cast<HANDLE>(FLockFile));
  }
}

TFileResult TFolderLock::Acquire(const std::filesystem::path& folder,
                                 const TLockWaitNotice& onWait) {
  const std::filesystem::path lockPath = folder / FolderLockFileName;
  const HANDLE file = ::CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return TFileResult::Failure(
        FileErrorMessage("write", lockPath, WindowsErrorReason(::GetLastError())));
  }

  // Quietly at first: most waits end within the other run's few writes.
  const auto deadline = std::chrono::steady_clock::now() + QuietWait;
  DWORD error = LockFile(file, false);
  while (error == ERROR_LOCK_VIOLATION && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(PollInterval);
    error = LockFile(file, false);
  }
  if (error == ERROR_LOCK_VIOLATION) {
    if (onWait) {
      onWait(WaitMessage(folder));
    }
    error = LockFile(file, true);
  }
  if (error != ERROR_SUCCESS) {
    ::CloseHandle(file);
    return TFileResult::Failure(FileErrorMessage("write", lockPath, WindowsErrorReason(error)));
  }
  FLockFile = reinterpret_cast<std::intptr_t>(file);
  return TFileResult::Success();
}

} // namespace calvora
