#include "output/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/file_error.h"

namespace calvora {

namespace {

// A file descriptor that is closed and, unless kept, unlinked when it goes out of scope,
// so that every early return removes the half-written file.
class TTemporaryFile {
public:
  TTemporaryFile() = default;
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  ~TTemporaryFile() {
    if (FDescriptor >= 0) {
      ::close(FDescriptor);
    }
    if (!FPath.empty() && !FKept) {
      ::unlink(FPath.c_str());
    }
  }

  // Creates a file of a fresh name beside `target`; errno tells why when it fails.
  bool Create(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string stem = ".";
    stem += target.filename().string();
    stem += ".tmp-" + std::to_string(::getpid());
    for (int tries = 0; tries < 100; ++tries) {
      const std::filesystem::path candidate =
          target.parent_path() / (stem + "-" + std::to_string(counter++));
      FDescriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (FDescriptor >= 0) {
        FPath = candidate;
        return true;
      }
      if (errno != EEXIST) {
        return false;
      }
    }
    return false;
  }

  bool WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(FDescriptor, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) {
          continue;
        }
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  bool Close() {
    const int descriptor = FDescriptor;
    FDescriptor = -1;
    return ::close(descriptor) == 0;
  }

  int Descriptor() const { return FDescriptor; }
  const std::filesystem::path& Path() const { return FPath; }
  void Keep() { FKept = true; }

private:
  int FDescriptor = -1;
  std::filesystem::path FPath;
  bool FKept = false;
};

} // namespace

TFileResult ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
  const auto failure = [&target](int errorNumber) {
    return TFileResult::Failure(FileErrorMessage("write", target, errorNumber));
  };

  TTemporaryFile temporary;
  if (!temporary.Create(target)) {
    return failure(errno);
  }
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    ::fchmod(temporary.Descriptor(), existing.st_mode & 07777);
  }
  if (!temporary.WriteAll(bytes) || ::fsync(temporary.Descriptor()) != 0) {
    return failure(errno);
  }
  if (!temporary.Close()) {
    return failure(errno);
  }
  if (::rename(temporary.Path().c_str(), target.c_str()) != 0) {
    return failure(errno);
  }
  temporary.Keep();
  return TFileResult::Success();
}

} // namespace calvora
