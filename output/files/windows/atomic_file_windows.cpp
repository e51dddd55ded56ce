#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "output/files/atomic_file_system.h"
#include "output/files/windows/windows_error.h"

namespace calvora::file_system {

namespace {

TFault NoFault() { return {}; }

TFault FaultOf(DWORD code) {
  return {WindowsErrorReason(code), code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS};
}

TFault LastFault() { return FaultOf(::GetLastError()); }

TFault ErrnoFault(int errorNumber) { return {std::generic_category().message(errorNumber)}; }

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Closes a handle on every way out.
class THandle {
public:
  explicit THandle(HANDLE handle = INVALID_HANDLE_VALUE) : FHandle(handle) {}
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  ~THandle() { Close(); }

  HANDLE Get() const { return FHandle; }
  bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }
  void Reset(HANDLE handle) {
    Close();
    FHandle = handle;
  }
  bool Close() {
    if (!Valid()) {
      return true;
    }
    const HANDLE handle = FHandle;
    FHandle = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) != 0;
  }

private:
  HANDLE FHandle;
};

// The file a link leads to, as Windows names it after following every link on the way.
bool FinalPath(HANDLE file, std::filesystem::path& resolved) {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFinalPathNameByHandleW(
        file, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) {
      return false;
    }
    if (length < name.size()) {
      name.resize(length);
      resolved = name;
      return true;
    }
    name.resize(length);
  }
}

// A name for a temporary file, short so that a target with a name of the longest legal
// length never fails because of it.
std::wstring TemporaryName() {
  static std::atomic<unsigned> counter{0};
  return L".cv" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
}

// Creates a new file of a fresh name in `folder`.
HANDLE CreateTemporary(const std::filesystem::path& folder, DWORD flags,
                       std::filesystem::path& path) {
  for (int tries = 0; tries < 100; ++tries) {
    const std::filesystem::path candidate = folder / TemporaryName();
    const HANDLE handle =
        ::CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, flags, nullptr);
    if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
      path = candidate;
      return handle;
    }
  }
  return INVALID_HANDLE_VALUE;
}

// Whether this user may create files in `folder`: the one sure test is to create one,
// which Windows deletes again as it is closed.
TFault CheckFolderWritable(const std::filesystem::path& folder) {
  std::filesystem::path probe;
  const THandle file(CreateTemporary(
      folder, FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, probe));
  return file.Valid() ? NoFault() : LastFault();
}

} // namespace

// An existing file must be a regular file on a disk, not read-only, that this user may open
// for writing (so that neither its permissions nor another program holding it locked let
// the replacement fail later).
TFault FindTarget(const std::filesystem::path& target, TTargetFile& file) {
  if (target.empty()) {
    return FaultOf(ERROR_PATH_NOT_FOUND);
  }
  // Absolute, as ReplaceFileW is not sure to take a name relative to the current folder.
  std::error_code notAbsolute;
  file.Resolved = std::filesystem::absolute(target, notAbsolute);
  if (notAbsolute) {
    return FaultOf(ERROR_INVALID_NAME);
  }
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? CheckFolderWritable(FolderOf(file.Resolved))
                                         : FaultOf(error);
  }
  file.Exists = true;
  file.Mode = attributes;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return ErrnoFault(EISDIR);
  }
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return FaultOf(ERROR_ACCESS_DENIED);
  }
  const THandle handle(::CreateFileW(target.c_str(), GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.Valid()) {
    return LastFault();
  }
  if (::GetFileType(handle.Get()) != FILE_TYPE_DISK) {
    return {"not a regular file"};
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && !FinalPath(handle.Get(), file.Resolved)) {
    return LastFault();
  }
  return CheckFolderWritable(FolderOf(file.Resolved));
}

// Opening the file for writing in FindTarget asked all that Windows would refuse.
TFault CheckRenameRights(const TTargetFile&) { return NoFault(); }

TNewFile::TNewFile(std::filesystem::path folder) : FFolder(std::move(folder)) {}

TNewFile::~TNewFile() {
  if (FHandle != -1) {
    ::CloseHandle(reinterpret_cast<HANDLE>(FHandle));
  }
  if (!FPath.empty() && !FKept) {
    ::DeleteFileW(FPath.c_str());
  }
}

TFault TNewFile::Write(std::string_view bytes, const TTargetFile* old, bool) {
  // A plain file: one that is moved into place keeps its attributes.
  THandle file(CreateTemporary(FFolder, FILE_ATTRIBUTE_NORMAL, FPath));
  if (!file.Valid()) {
    const TFault fault = LastFault();
    FPath.clear();
    return fault;
  }
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file.Get(), bytes.data(), chunk, &written, nullptr)) {
      return LastFault();
    }
    bytes.remove_prefix(written);
  }
  if (!::FlushFileBuffers(file.Get()) || !file.Close()) {
    return LastFault();
  }
  // The old file's attributes (hidden, archive, ...): ReplaceFileW keeps them too, but not
  // every implementation of it.
  if (old != nullptr && old->Exists) {
    constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD kept = static_cast<DWORD>(old->Mode) & Kept;
    if (!::SetFileAttributesW(FPath.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL)) {
      return LastFault();
    }
  }
  return NoFault();
}

TFault TNewFile::Name(const std::filesystem::path& path) {
  if (!::MoveFileExW(FPath.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
    return LastFault();
  }
  FPath = path;
  return NoFault();
}

// A file that exists is replaced with ReplaceFileW, which gives the new file the old one's
// permissions (its ACL) and attributes; a new one, or one deleted since it was staged, is
// moved into place.
TFault Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replacing) {
  bool renamed =
      replacing && ::ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                                  REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
  if (!renamed && (!replacing || ::GetLastError() == ERROR_FILE_NOT_FOUND)) {
    renamed = ::MoveFileExW(from.c_str(), to.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }
  return renamed ? NoFault() : LastFault();
}

TFault KeepOldFile(const std::filesystem::path& file, const std::filesystem::path& backup) {
  if (::CreateHardLinkW(backup.c_str(), file.c_str(), nullptr) ||
      ::CopyFileW(file.c_str(), backup.c_str(), TRUE)) {
    return NoFault();
  }
  return LastFault();
}

TFault CreateEmptyFile(const std::filesystem::path& path) {
  const THandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_HIDDEN, nullptr));
  if (!file.Valid()) {
    return LastFault();
  }
  return NoFault();
}

TFault RemoveName(const std::filesystem::path& path) {
  if (::DeleteFileW(path.c_str())) {
    return NoFault();
  }
  const DWORD error = ::GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? NoFault()
                                                                        : FaultOf(error);
}

bool NameExists(const std::filesystem::path& path) {
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void SyncFolder(const std::filesystem::path&) {}

TFault ReadOwnFile(const std::filesystem::path& path, std::size_t limit, std::string& bytes,
                   bool& missing) {
  missing = false;
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    missing = error == ERROR_FILE_NOT_FOUND;
    return FaultOf(error);
  }
  if ((attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return {"a link, not the program's own file"};
  }
  const THandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.Valid()) {
    return LastFault();
  }
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.Get(), &size)) {
    return LastFault();
  }
  if (static_cast<unsigned long long>(size.QuadPart) > limit) {
    return ErrnoFault(EFBIG);
  }
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD count = 0;
    if (!::ReadFile(file.Get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done),
                    &count, nullptr)) {
      return LastFault();
    }
    if (count == 0) {
      return ErrnoFault(EIO);
    }
    done += count;
  }
  return NoFault();
}

std::string ProcessTag() { return std::to_string(::GetCurrentProcessId()); }

} // namespace calvora::file_system
