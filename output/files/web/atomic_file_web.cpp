/*
 * Implements the staged-file operations for the page build on the standard filesystem and stream
 * libraries. FindTarget resolves and checks a target. TNewFile writes bytes under a hidden staged
 * name, and Name later moves them to a final name. The free functions rename, copy, create, remove
 * and read files. Each result is a TFault whose empty value means success. A TNewFile removes its
 * staged or named file when destroyed unless FKept is set, and the rights check and folder sync do
 * nothing here.
 */
#include <cerrno>
#include <cstring>
#include <fstream>

#include "output/files/atomic_file_system.h"

// The page keeps its files in the module's in-memory file system: one run at a time, no other
// user, no links and no disk to fill, so each step is the plain file operation.
namespace calvora::file_system {

namespace {

// An empty error code gives the empty, successful TFault; any other code gives the library's
// message.
TFault FaultOf(const std::error_code& error) { return error ? TFault{error.message()} : TFault{}; }

TFault FaultOfErrno(int errorNumber) { return {std::strerror(errorNumber)}; }

// A bare name such as "out.txt" has an empty parent, so the current folder "." stands in for it.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// The stream is checked only after close, so a failure to open, write or flush all end as the same
// EIO fault.
TFault WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  stream.close();
  return stream ? TFault{} : FaultOfErrno(EIO);
}

} // namespace

TFault FindTarget(const std::filesystem::path& target, TTargetFile& file) {
  if (target.empty()) {
    return FaultOfErrno(ENOENT);
  }
  std::error_code error;
  // Makes the path absolute, then normalizes it, so "a/../b.txt" run from /home resolves to
  // /home/b.txt.
  file.Resolved = std::filesystem::absolute(target, error).lexically_normal();
  if (error) {
    return FaultOf(error);
  }
  // A status error yields a status that does not exist, so the target is then handled as a new
  // file.
  const std::filesystem::file_status status = std::filesystem::status(file.Resolved, error);
  if (std::filesystem::exists(status)) {
    file.Exists = true;
    if (std::filesystem::is_directory(status)) {
      return FaultOfErrno(EISDIR);
    }
    if (!std::filesystem::is_regular_file(status)) {
      return {"not a regular file"};
    }
  }
  // Whether or not the file exists, its folder must already be a directory; any error here also
  // reports ENOENT.
  if (!std::filesystem::is_directory(FolderOf(file.Resolved), error)) {
    return FaultOfErrno(ENOENT);
  }
  return {};
}

// Returns success for every target.
TFault CheckRenameRights(const TTargetFile&) { return {}; }

TNewFile::TNewFile(std::filesystem::path folder) : FFolder(std::move(folder)) {}

TNewFile::~TNewFile() {
  // Removes whichever name FPath holds, staged or final, unless the file was kept.
  if (!FKept && !FPath.empty()) {
    std::error_code ignored;
    std::filesystem::remove(FPath, ignored);
  }
}

// The bytes go to a hidden name first; FHandle 0 marks that name as the file's until Name.
TFault TNewFile::Write(std::string_view bytes, const TTargetFile*, bool) {
  // Successive calls give .calvora-new-1, .calvora-new-2 and so on, so staged files of one run do
  // not collide.
  static unsigned counter = 0;
  const std::filesystem::path staged = (FFolder.empty() ? std::filesystem::path(".") : FFolder) /
                                       (".calvora-new-" + std::to_string(++counter));
  // A partly written staged file is removed, and FPath keeps its earlier value.
  if (TFault fault = WriteWhole(staged, bytes)) {
    std::error_code ignored;
    std::filesystem::remove(staged, ignored);
    return fault;
  }
  FPath = staged;
  FHandle = 0;
  return {};
}

TFault TNewFile::Name(const std::filesystem::path& path) {
  // Refuses to overwrite: any existing name, even a dangling link, yields EEXIST with the flag
  // that marks an existing name.
  if (NameExists(path)) {
    return {std::strerror(EEXIST), true};
  }
  std::error_code error;
  std::filesystem::rename(FPath, path, error);
  if (error) {
    return FaultOf(error);
  }
  // From here the destructor removes the final name unless the file is kept, and FHandle -1 ends
  // the staged state.
  FPath = path;
  FHandle = -1;
  return {};
}

// The replacing flag is ignored, because std::filesystem::rename replaces an existing file either
// way.
TFault Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return FaultOf(error);
}

TFault KeepOldFile(const std::filesystem::path& file, const std::filesystem::path& backup) {
  if (NameExists(backup)) {
    return {std::strerror(EEXIST), true};
  }
  std::error_code error;
  std::filesystem::copy_file(file, backup, error);
  return FaultOf(error);
}

TFault CreateEmptyFile(const std::filesystem::path& path) {
  if (NameExists(path)) {
    return {std::strerror(EEXIST), true};
  }
  return WriteWhole(path, {});
}

// remove reports no error for a name that is already gone, so a second removal still succeeds.
TFault RemoveName(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  return FaultOf(error);
}

bool NameExists(const std::filesystem::path& path) {
  std::error_code error;
  // symlink_status looks at the name itself, so a link counts as existing even when its target is
  // gone.
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

void SyncFolder(const std::filesystem::path&) {}

TFault ReadOwnFile(const std::filesystem::path& path, std::size_t limit, std::string& bytes,
                   bool& missing) {
  std::error_code error;
  // missing is set before any other check, so the caller can tell an absent file from a failed
  // read.
  missing = !NameExists(path);
  if (missing) {
    return FaultOfErrno(ENOENT);
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    return FaultOf(error);
  }
  // A file over the limit is refused whole rather than cut short: size 5000 with limit 4096 gives
  // EFBIG and leaves bytes untouched.
  if (size > limit) {
    return FaultOfErrno(EFBIG);
  }
  std::ifstream stream(path, std::ios::binary);
  // The buffer is sized from file_size and then filled, so a short read leaves the stream failed
  // and gives EIO.
  bytes.assign(static_cast<std::size_t>(size), '\0');
  stream.read(bytes.data(), static_cast<std::streamsize>(size));
  return stream ? TFault{} : FaultOfErrno(EIO);
}

// Every call returns the same tag.
std::string ProcessTag() { return "web"; }

} // namespace calvora::file_system
