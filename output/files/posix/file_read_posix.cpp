#include "output/files/file_read.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

#include <poll.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/files/file_error.h"

namespace calvora {

namespace {

TFileResult ReadFailure(const std::filesystem::path& path, int errorNumber) {
  return TFileResult::Failure(FileErrorMessage("read", path, errorNumber));
}

// Closes a descriptor on every way out.
class TReadDescriptor {
public:
  explicit TReadDescriptor(int descriptor) : FDescriptor(descriptor) {}
  ~TReadDescriptor() {
    if (FDescriptor >= 0) {
      ::close(FDescriptor);
    }
  }
  TReadDescriptor(const TReadDescriptor&) = delete;
  TReadDescriptor& operator=(const TReadDescriptor&) = delete;
  int Get() const { return FDescriptor; }

private:
  int FDescriptor;
};

// Opens `path` for reading and makes sure it is a regular file. O_NONBLOCK keeps the open
// of a FIFO without a writer from waiting for one, and stays: a "regular" file of the
// kernel's that has nothing to give (/proc/kmsg) then says so instead of hanging the read.
TFileResult OpenRegularFile(const std::filesystem::path& path, int& descriptor) {
  descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    return ReadFailure(path, errno);
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    return ReadFailure(path, errno);
  }
  if (S_ISDIR(status.st_mode)) {
    return ReadFailure(path, EISDIR);
  }
  if (!S_ISREG(status.st_mode)) {
    return TFileResult::Failure(FileErrorMessage("read", path, "not a regular file"));
  }
  return TFileResult::Success();
}

// Waits up to StalledReadTimeout for `descriptor` to have data; false when none came.
bool WaitForData(int descriptor) {
  const auto deadline = std::chrono::steady_clock::now() + StalledReadTimeout;
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return false;
    }
    pollfd wanted{descriptor, POLLIN, 0};
    const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
    if (ready > 0) {
      return true;
    }
    if (ready == 0 || errno != EINTR) {
      return false;
    }
  }
}

} // namespace

TFileResult ReadFileHead(const std::filesystem::path& path, std::size_t limit, std::string& bytes) {
  int descriptor = -1;
  const TFileResult opened = OpenRegularFile(path, descriptor);
  const TReadDescriptor closer(descriptor);
  if (!opened) {
    return opened;
  }
  bytes.clear();
  char buffer[65536];
  while (bytes.size() < limit) {
    const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
    const ssize_t count = ::read(descriptor, buffer, wanted);
    if (count == 0) {
      break;
    }
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      if (errno == EAGAIN && WaitForData(descriptor)) {
        continue;
      }
      if (errno == EAGAIN) {
        return TFileResult::Failure(FileErrorMessage("read", path, StalledFileReason));
      }
      return ReadFailure(path, errno);
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return TFileResult::Success();
}

TFileLookup LookUpFile(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    return {};
  }
  if (errno == ENOENT) {
    return {TFileLookup::TState::Missing, {}};
  }
  return {TFileLookup::TState::Unreachable, FileErrorMessage("read", path, errno)};
}

} // namespace calvora
