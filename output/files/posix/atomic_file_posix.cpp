#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/files/atomic_file_system.h"

namespace calvora::file_system {

namespace {

// How many links are followed before the chain counts as a loop, as the kernel does.
constexpr int MaxLinkDepth = 40;

TFault FaultOf(int errorNumber) {
  return {std::generic_category().message(errorNumber), errorNumber == EEXIST};
}

TFault NoFault() { return {}; }

TFault LastFault() { return FaultOf(errno); }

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

// The inode flags (immutable, append-only) of `path`, or 0 where they cannot be read.
unsigned InodeFlags(const std::filesystem::path& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    return 0;
  }
  int flags = 0;
  if (::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) != 0) {
    flags = 0;
  }
  ::close(descriptor);
  return static_cast<unsigned>(flags);
}

// Unnamed files are linked into place through /proc/self/fd.
bool CanLinkUnnamedFiles() {
  static const bool available = ::access("/proc/self/fd", X_OK) == 0;
  return available;
}

} // namespace

TFault FindTarget(const std::filesystem::path& target, TTargetFile& file) {
  if (target.empty()) {
    return FaultOf(ENOENT);
  }
  std::filesystem::path resolved;
  if (const int error = ResolveLinks(target, resolved); error != 0) {
    return FaultOf(error);
  }
  std::error_code notAbsolute;
  file.Resolved = std::filesystem::absolute(resolved, notAbsolute).lexically_normal();
  if (notAbsolute) {
    return FaultOf(notAbsolute.value());
  }
  struct stat status {};
  if (::stat(resolved.c_str(), &status) == 0) {
    file.Exists = true;
    file.Mode = status.st_mode & 07777;
    file.Owner = status.st_uid;
    file.Group = status.st_gid;
    if (S_ISDIR(status.st_mode)) {
      return FaultOf(EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
      return {"not a regular file"};
    }
    // Replacing by rename needs only the folder's permission; a read-only file is
    // refused all the same, as an editor or a save dialog would.
    if (::faccessat(AT_FDCWD, resolved.c_str(), W_OK, AT_EACCESS) != 0) {
      return LastFault();
    }
  } else if (errno != ENOENT) {
    return LastFault();
  }
  if (::faccessat(AT_FDCWD, FolderOf(resolved).c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return LastFault();
  }
  return NoFault();
}

TFault CheckRenameRights(const TTargetFile& file) {
  const std::filesystem::path folder = FolderOf(file.Resolved);
  struct stat folderStatus {};
  if (::stat(folder.c_str(), &folderStatus) != 0) {
    return LastFault();
  }
  // In a sticky folder only the file's owner, the folder's owner and root may rename over it.
  const uid_t user = ::geteuid();
  if (file.Exists && (folderStatus.st_mode & S_ISVTX) != 0 && user != 0 && file.Owner != user &&
      folderStatus.st_uid != user) {
    return FaultOf(EPERM);
  }
  constexpr unsigned Frozen = FS_IMMUTABLE_FL | FS_APPEND_FL;
  if ((InodeFlags(folder) & Frozen) != 0 || (file.Exists && (InodeFlags(file.Resolved) & Frozen))) {
    return FaultOf(EPERM);
  }
  return NoFault();
}

TNewFile::TNewFile(std::filesystem::path folder) : FFolder(std::move(folder)) {}

TNewFile::~TNewFile() {
  if (FHandle >= 0) {
    ::close(static_cast<int>(FHandle));
  }
  if (!FPath.empty() && !FKept) {
    ::unlink(FPath.c_str());
  }
}

TFault TNewFile::Write(std::string_view bytes, const TTargetFile* old, bool privateFile) {
  // Unnamed while it is written, where the file system allows, so that a killed run
  // leaves nothing behind; else under a short name that the object removes.
  int descriptor = -1;
  if (CanLinkUnnamedFiles()) {
    descriptor = ::open(FFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  }
  for (int tries = 0; descriptor < 0 && tries < 100; ++tries) {
    const std::filesystem::path candidate =
        FFolder / (".cv" + ProcessTag() + "-" + std::to_string(tries));
    descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      FPath = candidate;
    } else if (errno != EEXIST) {
      return LastFault();
    }
  }
  if (descriptor < 0) {
    return FaultOf(EEXIST);
  }
  FHandle = descriptor;
  // The owner first: a change of owner clears the set-user-ID bits that the mode then
  // puts back.
  if (old != nullptr && old->Exists) {
    if (::fchown(descriptor, static_cast<uid_t>(old->Owner), static_cast<gid_t>(old->Group)) != 0 &&
        errno != EPERM) {
      return LastFault();
    }
    if (::fchmod(descriptor, static_cast<mode_t>(old->Mode)) != 0) {
      return LastFault();
    }
  }
  if (privateFile && ::fchmod(descriptor, 0600) != 0) {
    return LastFault();
  }
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return LastFault();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return ::fsync(descriptor) == 0 ? NoFault() : LastFault();
}

TFault TNewFile::Name(const std::filesystem::path& path) {
  if (FPath.empty()) {
    const std::string self = "/proc/self/fd/" + std::to_string(FHandle);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      return LastFault();
    }
  } else if (::renameat2(AT_FDCWD, FPath.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
    // A file system without RENAME_NOREPLACE gets a link and an unlink.
    if (errno != EINVAL || ::link(FPath.c_str(), path.c_str()) != 0) {
      return LastFault();
    }
    ::unlink(FPath.c_str());
  }
  FPath = path;
  return NoFault();
}

TFault Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? NoFault() : LastFault();
}

TFault KeepOldFile(const std::filesystem::path& file, const std::filesystem::path& backup) {
  if (::link(file.c_str(), backup.c_str()) == 0) {
    return NoFault();
  }
  if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != ENOTSUP) {
    return LastFault();
  }
  // A file system without hard links (or a file that may not get one) gets a copy.
  const int source = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (source < 0) {
    return LastFault();
  }
  struct stat status {};
  const int copy =
      ::fstat(source, &status) == 0
          ? ::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777)
          : -1;
  TFault fault;
  if (copy < 0) {
    fault = LastFault();
  } else {
    off_t offset = 0;
    while (offset < status.st_size) {
      const ssize_t sent =
          ::sendfile(copy, source, &offset, static_cast<std::size_t>(status.st_size - offset));
      if (sent <= 0) {
        fault = sent < 0 ? LastFault() : FaultOf(EIO);
        break;
      }
    }
    if (!fault && ::fsync(copy) != 0) {
      fault = LastFault();
    }
    ::close(copy);
    if (fault) {
      ::unlink(backup.c_str());
    }
  }
  ::close(source);
  return fault;
}

TFault CreateEmptyFile(const std::filesystem::path& path) {
  const int descriptor =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) {
    return LastFault();
  }
  ::close(descriptor);
  return NoFault();
}

TFault RemoveName(const std::filesystem::path& path) {
  return ::unlink(path.c_str()) == 0 || errno == ENOENT ? NoFault() : LastFault();
}

bool NameExists(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::fsync(descriptor);
    ::close(descriptor);
  }
}

TFault ReadOwnFile(const std::filesystem::path& path, std::size_t limit, std::string& bytes,
                   bool& missing) {
  missing = false;
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    missing = errno == ENOENT;
    return errno == ELOOP ? TFault{"a link, not the program's own file"} : LastFault();
  }
  struct stat status {};
  TFault fault;
  if (::fstat(descriptor, &status) != 0) {
    fault = LastFault();
  } else if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
             (status.st_mode & 022) != 0) {
    fault = {"not a file this user made"};
  } else if (static_cast<std::size_t>(status.st_size) > limit) {
    fault = FaultOf(EFBIG);
  } else {
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t count = ::read(descriptor, bytes.data() + done, bytes.size() - done);
      if (count < 0 && errno == EINTR) {
        continue;
      }
      if (count <= 0) {
        fault = count < 0 ? LastFault() : FaultOf(EIO);
        break;
      }
      done += static_cast<std::size_t>(count);
    }
  }
  ::close(descriptor);
  return fault;
}

std::string ProcessTag() {
  char tag[16];
  std::snprintf(tag, sizeof tag, "%x", static_cast<unsigned>(::getpid()));
  return tag;
}

} // namespace calvora::file_system
