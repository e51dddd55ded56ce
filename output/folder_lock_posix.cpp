/*
 * Holds an exclusive flock on a lock file in the folder for the life of a TFolderLock, so runs
 * that use it take turns in that folder. Acquire opens or creates the file and polls with
 * non-blocking locks for about a second. It then reports the wait through onWait and blocks until
 * the lock is free. FLockFile keeps the descriptor, and the destructor closes it, which drops the
 * lock.
 */
#include "output/folder_lock.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "output/file_error.h"

namespace calvora {

namespace {

constexpr auto QuietWait = std::chrono::seconds(1);
constexpr auto PollInterval = std::chrono::milliseconds(50);

// flock, tried again when a signal interrupts it; 0 or the errno.
int LockFile(int descriptor, int operation) {
  while (::flock(descriptor, operation) != 0) {
    if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

} // namespace

TFolderLock::~TFolderLock() {
  if (FLockFile >= 0) {
    ::close(static_cast<int>(FLockFile)); // releases the lock
  }
}

TFileResult TFolderLock::Acquire(const std::filesystem::path& folder,
                                 const TLockWaitNotice& onWait) {
  const std::filesystem::path lockPath = folder / FolderLockFileName;
  // O_NOFOLLOW makes open fail on a symbolic link rather than lock its target; the umask may
  // further narrow mode 0666.
  const int descriptor = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (descriptor < 0) {
    return TFileResult::Failure(FileErrorMessage("write", lockPath, errno));
  }
  // A failed lock closes the descriptor before reporting, so it is not left open.
  const auto giveUp = [&](int errorNumber) {
    ::close(descriptor);
    return TFileResult::Failure(FileErrorMessage("write", lockPath, errorNumber));
  };

  // Quietly at first: most waits end within the other run's few writes.
  const auto deadline = std::chrono::steady_clock::now() + QuietWait;
  int error = LockFile(descriptor, LOCK_EX | LOCK_NB);
  // With 50 ms between tries and a one-second deadline, this gives about 20 tries before the
  // notice.
  while (error == EWOULDBLOCK && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(PollInterval);
    error = LockFile(descriptor, LOCK_EX | LOCK_NB);
  }
  if (error == EWOULDBLOCK) {
    if (onWait) {
      onWait(WaitMessage(folder));
    }
    error = LockFile(descriptor, LOCK_EX);
  }
  if (error != 0) {
    return giveUp(error);
  }
  FLockFile = descriptor;
  return TFileResult::Success();
}

} // namespace calvora
