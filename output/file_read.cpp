/*
 * Reads a whole file into a string through POSIX open and read, and tests whether a path is a
 * non-folder through std::filesystem.
 */
#include "output/file_read.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "output/file_error.h"

namespace calvora {

TFileResult ReadFileBytes(const std::filesystem::path& path, std::string& bytes) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    return TFileResult::Failure(FileErrorMessage("read", path, errno));
  }
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    // A read of 0 means end of file; a read interrupted by a signal (EINTR) is retried.
    if (count == 0) {
      break;
    }
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      // errno is saved before close, which may overwrite it.
      const int errorNumber = errno;
      ::close(descriptor);
      return TFileResult::Failure(FileErrorMessage("read", path, errorNumber));
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(descriptor);
  return TFileResult::Success();
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overloads keep failures from throwing, so an unreachable path counts as not
  // found.
  return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

} // namespace calvora
