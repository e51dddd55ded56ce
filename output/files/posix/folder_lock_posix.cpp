#include "output/files/folder_lock.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/files/file_error.h"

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

// The lock is held on the folder itself, so that no file of one user's keeps another
// out. Where the file system cannot lock a folder, a lock file inside it serves: opened
// for reading only (which is all flock needs) and never through a link, so that one made
// by another user, whatever its mode, or a link planted in its place, changes nothing.
int OpenLockTarget(const std::filesystem::path& folder, std::filesystem::path& named) {
  const std::filesystem::path place = folder.empty() ? std::filesystem::path(".") : folder;
  named = place;
  const int descriptor = ::open(place.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    return -1;
  }
  const int error = LockFile(descriptor, LOCK_SH | LOCK_NB);
  if (error == 0 || error == EWOULDBLOCK) {
    if (error == 0) {
      LockFile(descriptor, LOCK_UN);
    }
    return descriptor;
  }
  ::close(descriptor);
  named = folder / FolderLockFileName;
  return OpenFolderLockFile(folder);
}

} // namespace

int OpenFolderLockFile(const std::filesystem::path& folder) {
  const std::filesystem::path named = folder / FolderLockFileName;
  const int file =
      ::open(named.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
  if (file >= 0) {
    ::fchmod(file, 0666); // for a file this run made; another user's is left as it is
  }
  return file;
}

TFolderLock::~TFolderLock() {
  if (FLockFile >= 0) {
    ::close(static_cast<int>(FLockFile)); // releases the lock
  }
}

TFileResult TFolderLock::Acquire(const std::filesystem::path& folder,
                                 const TLockWaitNotice& onWait) {
  std::filesystem::path lockPath;
  const int descriptor = OpenLockTarget(folder, lockPath);
  if (descriptor < 0) {
    return TFileResult::Failure(FileErrorMessage("write", lockPath, errno));
  }
  const auto giveUp = [&](int errorNumber) {
    ::close(descriptor);
    return TFileResult::Failure(FileErrorMessage("write", lockPath, errorNumber));
  };

  // Quietly at first: most waits end within the other run's few writes.
  const auto deadline = std::chrono::steady_clock::now() + QuietWait;
  int error = LockFile(descriptor, LOCK_EX | LOCK_NB);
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
