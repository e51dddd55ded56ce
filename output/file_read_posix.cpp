/*
 * Reads at most a given number of bytes from the head of a regular file, and classifies a path as
 * found, missing or unreachable. OpenRegularFile opens without blocking, rejects folders and other
 * non-regular files, and then restores blocking reads. TReadDescriptor owns the descriptor, so
 * every return from ReadFileHead closes it, including the failures after a successful open.
 */
#include "output/file_read.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/file_error.h"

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
// of a FIFO without a writer from waiting for one; it is cleared once the type is known.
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
    // A folder is reported as EISDIR so that its message carries the system's wording.
    return ReadFailure(path, EISDIR);
  }
  if (!S_ISREG(status.st_mode)) {
    return TFileResult::Failure(FileErrorMessage("read", path, "not a regular file"));
  }
  const int flags = ::fcntl(descriptor, F_GETFL);
  // If F_GETFL fails, the descriptor simply stays non-blocking.
  if (flags >= 0) {
    ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  }
  return TFileResult::Success();
}

} // namespace

TFileResult ReadFileHead(const std::filesystem::path& path, std::size_t limit, std::string& bytes) {
  int descriptor = -1;
  const TFileResult opened = OpenRegularFile(path, descriptor);
  // The closer is built even when the open failed; its destructor skips a negative descriptor but
  // closes one left open by a failed type check.
  const TReadDescriptor closer(descriptor);
  if (!opened) {
    return opened;
  }
  bytes.clear();
  char buffer[65536];
  while (bytes.size() < limit) {
    // Each read asks for no more than what remains under limit, so bytes never grows past limit,
    // and a limit of 0 reads nothing.
    const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
    const ssize_t count = ::read(descriptor, buffer, wanted);
    if (count == 0) {
      break;
    }
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      // errno is read while the failure is built, before the closer's close runs on return.
      return ReadFailure(path, errno);
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return TFileResult::Success();
}

TFileLookup LookUpFile(const std::filesystem::path& path) {
  struct stat status {};
  // A successful stat counts as found, whatever the type of the entry.
  if (::stat(path.c_str(), &status) == 0) {
    return {};
  }
  if (errno == ENOENT) {
    return {TFileLookup::TState::Missing, {}};
  }
  return {TFileLookup::TState::Unreachable, FileErrorMessage("read", path, errno)};
}

} // namespace calvora
