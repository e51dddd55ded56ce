#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "output/files/file_result.h"

namespace calvora {

// Runs hold an advisory lock on the report folder while they write the files that belong
// together (the report, schedule.dat, league.dat and the exports), and while they recover a
// commit cut off there. On POSIX systems the folder itself is locked, which leaves no file
// behind. Where a folder cannot be locked (and on Windows) this file inside it is: opened
// never through a link, usable by everyone who may write the folder, and left in place, as
// removing a lock file lets a third run lock a fresh one while the second still waits.
inline constexpr const char* FolderLockFileName = ".calvora.lock";

// Told once when a run has waited a second for another run's lock.
using TLockWaitNotice = std::function<void(const std::string& message)>;

// Holds the lock on a folder for the life of the object; runs in other processes (and
// other lock objects in this one) wait for it.
class TFolderLock {
public:
  TFolderLock() = default;
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  // Takes the lock on `folder` (empty: the current folder), waiting as long as another
  // holder keeps it. The message names the folder (or the lock file) when it cannot be
  // opened.
  TFileResult Acquire(const std::filesystem::path& folder, const TLockWaitNotice& onWait);

  // What the wait notice says.
  static std::string WaitMessage(const std::filesystem::path& folder);

private:
  // The open lock file: a descriptor on POSIX systems, a HANDLE on Windows; -1 when none
  // (which is also Windows' INVALID_HANDLE_VALUE).
  std::intptr_t FLockFile = -1;
};

#ifndef _WIN32
// The lock file inside `folder`, which a run locks where the folder itself cannot be locked:
// opened for reading only and never through a link. A descriptor, or -1 with errno set.
int OpenFolderLockFile(const std::filesystem::path& folder);
#endif

} // namespace calvora
