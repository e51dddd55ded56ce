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

TFileReplacements::~TFileReplacements() { RemoveStaged(0); }

void TFileReplacements::RemoveStaged(std::size_t from) {
  for (std::size_t i = from; i < FStaged.size(); ++i) {
    ::unlink(FStaged[i].FTemporary.c_str());
  }
  FStaged.resize(from);
}

TFileResult TFileReplacements::Stage(const std::filesystem::path& target, std::string_view bytes) {
  const auto failure = [&target](int errorNumber) {
    return TFileResult::Failure(FileErrorMessage("write", target, errorNumber));
  };

  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  // The rename would refuse a folder only at commit time, after other targets changed.
  if (exists && S_ISDIR(existing.st_mode)) {
    return failure(EISDIR);
  }
  TTemporaryFile temporary;
  if (!temporary.Create(target)) {
    return failure(errno);
  }
  if (exists && S_ISREG(existing.st_mode)) {
    ::fchmod(temporary.Descriptor(), existing.st_mode & 07777);
  }
  if (!temporary.WriteAll(bytes) || ::fsync(temporary.Descriptor()) != 0) {
    return failure(errno);
  }
  if (!temporary.Close()) {
    return failure(errno);
  }
  FStaged.push_back({target, temporary.Path()});
  temporary.Keep();
  return TFileResult::Success();
}

TFileResult TFileReplacements::Commit() {
  for (std::size_t i = 0; i < FStaged.size(); ++i) {
    if (::rename(FStaged[i].FTemporary.c_str(), FStaged[i].FTarget.c_str()) != 0) {
      const int errorNumber = errno;
      const std::filesystem::path target = FStaged[i].FTarget;
      RemoveStaged(i);
      return TFileResult::Failure(FileErrorMessage("write", target, errorNumber));
    }
  }
  FStaged.clear();
  return TFileResult::Success();
}

TFileResult ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
  TFileReplacements replacement;
  if (TFileResult staged = replacement.Stage(target, bytes); !staged) {
    return staged;
  }
  return replacement.Commit();
}

} // namespace calvora
