#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace calvora::file_system {

// The few steps that replacing files takes, each in the terms of the system it runs on
// (atomic_file_posix.cpp, atomic_file_windows.cpp). Staging, committing and recovering
// are built on these once, in atomic_file.cpp.

// Why a step failed, as the last part of a file error message; empty when it did not.
struct TFault {
  std::string Reason;
  bool NameTaken = false; // the step wanted a new name and found it taken

  explicit operator bool() const { return !Reason.empty(); }
};

// What a target names, as found before writing.
struct TTargetFile {
  std::filesystem::path Resolved; // the file that is replaced, links followed; absolute
  bool Exists = false;
  std::uint64_t Mode = 0; // the old file's permission bits, or its attributes on Windows
  std::uint64_t Owner = 0;
  std::uint64_t Group = 0;
};

// Finds the file that writing to `target` would change and whether this user may replace
// it: an existing target must be a regular file the user may write, and its folder must
// let the user create files.
TFault FindTarget(const std::filesystem::path& target, TTargetFile& file);

// Whether a rename may take the target's place and later be undone: a sticky folder keeps
// other users' files, and immutable or append-only files and folders refuse renames.
TFault CheckRenameRights(const TTargetFile& file);

// A new file in `folder`, written and flushed whole before it gets a name where the system
// allows, removed when the object goes unless it got a name and was kept.
class TNewFile {
public:
  explicit TNewFile(std::filesystem::path folder);
  TNewFile(const TNewFile&) = delete;
  TNewFile& operator=(const TNewFile&) = delete;
  ~TNewFile();

  // Writes `bytes` and flushes them; with `old`, the new file takes over its owner and
  // permissions (attributes on Windows). A private file is open to its owner only.
  TFault Write(std::string_view bytes, const TTargetFile* old, bool privateFile = false);
  // Gives the written file the name `path`, which must not exist yet.
  TFault Name(const std::filesystem::path& path);
  // The named file outlives the object (a commit's journal lists it).
  void Keep() { FKept = true; }

private:
  std::filesystem::path FFolder;
  std::intptr_t FHandle = -1;  // a descriptor, or a HANDLE on Windows
  std::filesystem::path FPath; // the file's name once it has one
  bool FKept = false;
};

// Puts `from` in the place of `to` in one step; `replacing` tells that `to` existed.
TFault Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replacing);

// Gives the existing file `file` a second name `backup` (a copy where links are not to be
// had), so that it outlives being replaced.
TFault KeepOldFile(const std::filesystem::path& file, const std::filesystem::path& backup);

// Creates the empty file `path`, which must not exist yet.
TFault CreateEmptyFile(const std::filesystem::path& path);

// Removes the name `path`; one that is not there is no fault.
TFault RemoveName(const std::filesystem::path& path);

bool NameExists(const std::filesystem::path& path);

// Makes the names in `folder` durable (a no-op where renames are durable on their own).
void SyncFolder(const std::filesystem::path& folder);

// Reads a small file this user made, not through a link: a planted journal is refused.
// `missing` tells that nothing has the name.
TFault ReadOwnFile(const std::filesystem::path& path, std::size_t limit, std::string& bytes,
                   bool& missing);

// A short tag of this process for temporary names.
std::string ProcessTag();

} // namespace calvora::file_system
