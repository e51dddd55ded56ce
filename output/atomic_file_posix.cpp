#include "output/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/file_error.h"

namespace calvora {

namespace {

// How many links are followed before the chain counts as a loop, as the kernel does.
constexpr int MaxLinkDepth = 40;

// The errno-like code for an existing target that is neither a regular file nor a folder.
constexpr int NotARegularFile = -1;

TFileResult WriteFailure(const std::filesystem::path& target, int errorNumber) {
  if (errorNumber == NotARegularFile) {
    return TFileResult::Failure(FileErrorMessage("write", target, "not a regular file"));
  }
  return TFileResult::Failure(FileErrorMessage("write", target, errorNumber));
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// The file that writing to `path` would change: `path` itself, or the end of the chain of
// symbolic links starting there (which need not exist yet). 0, or the errno why not.
int ResolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) {
  resolved = path;
  for (int depth = 0; depth <= MaxLinkDepth; ++depth) {
    struct stat status {};
    if (::lstat(resolved.c_str(), &status) != 0) {
      return errno == ENOENT ? 0 : errno;
    }
    if (!S_ISLNK(status.st_mode)) {
      return 0;
    }
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(resolved, error);
    if (error) {
      return error.value();
    }
    resolved = next.is_absolute() ? next : FolderOf(resolved) / next;
  }
  return ELOOP;
}

// The target as found before writing.
struct TExistingFile {
  bool Exists = false;
  struct stat Status {};
};

// Whether the resolved target may be replaced by this user: 0, or the reason.
int CheckTarget(const std::filesystem::path& resolved, TExistingFile& existing) {
  if (::stat(resolved.c_str(), &existing.Status) == 0) {
    existing.Exists = true;
    if (S_ISDIR(existing.Status.st_mode)) {
      return EISDIR;
    }
    if (!S_ISREG(existing.Status.st_mode)) {
      return NotARegularFile;
    }
    // Replacing by rename needs only the folder's permission; a read-only file is
    // refused all the same, as an editor or a save dialog would.
    if (::faccessat(AT_FDCWD, resolved.c_str(), W_OK, AT_EACCESS) != 0) {
      return errno;
    }
  } else if (errno != ENOENT) {
    return errno;
  }
  if (::faccessat(AT_FDCWD, FolderOf(resolved).c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return errno;
  }
  return 0;
}

// The file that will be replaced, and whether this user may: 0, or the reason.
int FindTarget(const std::filesystem::path& target, std::filesystem::path& resolved,
               TExistingFile& existing) {
  if (target.empty()) {
    return ENOENT;
  }
  if (const int error = ResolveLinks(target, resolved); error != 0) {
    return error;
  }
  return CheckTarget(resolved, existing);
}

// Unnamed temporaries are linked into place through /proc/self/fd.
bool CanLinkUnnamedFiles() {
  static const bool available = ::access("/proc/self/fd", X_OK) == 0;
  return available;
}

// A name for a temporary file, short so that a target with a name of the longest legal
// length never fails because of it.
std::string TemporaryName() {
  static std::atomic<unsigned> counter{0};
  char name[32];
  std::snprintf(name, sizeof name, ".cv%x-%x", static_cast<unsigned>(::getpid()), counter++);
  return name;
}

// The new contents while they are written: an unnamed file where the file system offers
// one, so that a killed run leaves nothing behind; else a short-named file removed on
// every way out.
class TTemporaryFile {
public:
  explicit TTemporaryFile(std::filesystem::path folder) : FFolder(std::move(folder)) {}
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  ~TTemporaryFile() {
    if (FDescriptor >= 0) {
      ::close(FDescriptor);
    }
    if (!FNamedPath.empty()) {
      ::unlink(FNamedPath.c_str());
    }
  }

  // 0, or the errno why no temporary could be made.
  int Create() {
    if (CanLinkUnnamedFiles()) {
      FDescriptor = ::open(FFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (FDescriptor >= 0) {
        return 0;
      }
    }
    for (int tries = 0; tries < 100; ++tries) {
      const std::filesystem::path candidate = FFolder / TemporaryName();
      FDescriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (FDescriptor >= 0) {
        FNamedPath = candidate;
        return 0;
      }
      if (errno != EEXIST) {
        return errno;
      }
    }
    return EEXIST;
  }

  // Gives the new file the old one's owner, group and permission bits. The owner first:
  // a change of owner clears the set-user-ID bits that the mode then puts back.
  int TakeOver(const struct stat& old) {
    if (::fchown(FDescriptor, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
      return errno;
    }
    if (::fchmod(FDescriptor, old.st_mode & 07777) != 0) {
      return errno;
    }
    return 0;
  }

  int WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(FDescriptor, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) {
          continue;
        }
        return errno;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return ::fsync(FDescriptor) == 0 ? 0 : errno;
  }

  // Puts the file in the place of `target`: a rename, which replaces in one step.
  int Publish(const std::filesystem::path& target) {
    if (FNamedPath.empty() && LinkUnnamedFile() != 0) {
      return errno;
    }
    const int descriptor = FDescriptor;
    FDescriptor = -1;
    if (::close(descriptor) != 0) {
      return errno;
    }
    if (::rename(FNamedPath.c_str(), target.c_str()) != 0) {
      return errno;
    }
    FNamedPath.clear();
    return 0;
  }

private:
  std::filesystem::path FFolder;
  int FDescriptor = -1;
  std::filesystem::path FNamedPath; // empty while the file has no name, and once published

  // An unnamed file cannot be linked over an existing one, so it gets a name first.
  int LinkUnnamedFile() {
    const std::string self = "/proc/self/fd/" + std::to_string(FDescriptor);
    for (int tries = 0; tries < 100; ++tries) {
      const std::filesystem::path candidate = FFolder / TemporaryName();
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        FNamedPath = candidate;
        return 0;
      }
      if (errno != EEXIST) {
        return -1;
      }
    }
    errno = EEXIST;
    return -1;
  }
};

// Makes the rename durable; a folder that cannot be flushed does not undo the write.
void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::fsync(descriptor);
    ::close(descriptor);
  }
}

} // namespace

TFileResult CheckFileReplaceable(const std::filesystem::path& target) {
  std::filesystem::path resolved;
  TExistingFile existing;
  if (const int error = FindTarget(target, resolved, existing); error != 0) {
    return WriteFailure(target, error);
  }
  return TFileResult::Success();
}

// One file written beside its target and not yet in place.
struct TFileReplacements::TStaged {
  std::filesystem::path FTarget; // as given, for messages
  std::filesystem::path FResolved;
  TTemporaryFile FTemporary;

  TStaged(std::filesystem::path target, std::filesystem::path resolved)
      : FTarget(std::move(target)), FResolved(std::move(resolved)),
        FTemporary(FolderOf(FResolved)) {}
};

TFileReplacements::TFileReplacements() = default;
TFileReplacements::~TFileReplacements() = default;

TFileResult TFileReplacements::Stage(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path resolved;
  TExistingFile existing;
  if (const int error = FindTarget(target, resolved, existing); error != 0) {
    return WriteFailure(target, error);
  }
  auto staged = std::make_unique<TStaged>(target, resolved);
  if (const int error = staged->FTemporary.Create(); error != 0) {
    return WriteFailure(target, error);
  }
  if (existing.Exists) {
    if (const int error = staged->FTemporary.TakeOver(existing.Status); error != 0) {
      return WriteFailure(target, error);
    }
  }
  if (const int error = staged->FTemporary.WriteAll(bytes); error != 0) {
    return WriteFailure(target, error);
  }
  FStaged.push_back(std::move(staged));
  return TFileResult::Success();
}

TFileResult TFileReplacements::Commit() {
  // Whatever is left unpublished when this returns is removed with the object.
  std::vector<std::unique_ptr<TStaged>> staged = std::move(FStaged);
  FStaged.clear();
  for (const std::unique_ptr<TStaged>& file : staged) {
    if (const int error = file->FTemporary.Publish(file->FResolved); error != 0) {
      return WriteFailure(file->FTarget, error);
    }
    SyncFolder(FolderOf(file->FResolved));
  }
  return TFileResult::Success();
}

} // namespace calvora
