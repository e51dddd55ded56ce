#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>

#include "output/atomic_file.h"
#include "output/file_error.h"
#include "output/windows_error.h"

namespace calvora {

namespace {

// Why a target cannot be replaced: a GetLastError() code, or one of our own reasons for
// what Windows would only call "Access is denied".
struct TRefusal {
  enum class TKind { None, Windows, Folder, NotARegularFile };
  TKind Kind = TKind::None;
  DWORD Code = ERROR_SUCCESS;

  static TRefusal None() { return {}; }
  static TRefusal LastError() { return {TKind::Windows, ::GetLastError()}; }
  static TRefusal Windows(DWORD code) { return {TKind::Windows, code}; }
  static TRefusal Folder() { return {TKind::Folder, ERROR_SUCCESS}; }
  static TRefusal NotARegularFile() { return {TKind::NotARegularFile, ERROR_SUCCESS}; }

  explicit operator bool() const { return Kind != TKind::None; }
};

TFileResult WriteFailure(const std::filesystem::path& target, const TRefusal& refusal) {
  switch (refusal.Kind) {
  case TRefusal::TKind::Folder:
    return TFileResult::Failure(FileErrorMessage("write", target, EISDIR));
  case TRefusal::TKind::NotARegularFile:
    return TFileResult::Failure(FileErrorMessage("write", target, "not a regular file"));
  default:
    return TFileResult::Failure(
        FileErrorMessage("write", target, WindowsErrorReason(refusal.Code)));
  }
}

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

// The target as found before writing.
struct TExistingFile {
  bool Exists = false;
  DWORD Attributes = 0;
};

// Finds the file that writing to `target` would change, and whether this user may replace
// it: a link is followed to its file; an existing file must be a regular file on a disk,
// not read-only, that this user may open for writing (so that neither its permissions nor
// another program holding it locked let the replacement fail later).
TRefusal FindTarget(const std::filesystem::path& target, std::filesystem::path& resolved,
                    TExistingFile& existing) {
  if (target.empty()) {
    return TRefusal::Windows(ERROR_PATH_NOT_FOUND);
  }
  // Absolute, as ReplaceFileW is not sure to take a name relative to the current folder.
  std::error_code notAbsolute;
  resolved = std::filesystem::absolute(target, notAbsolute);
  if (notAbsolute) {
    return TRefusal::Windows(ERROR_INVALID_NAME);
  }
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? TRefusal::None() : TRefusal::Windows(error);
  }
  existing.Exists = true;
  existing.Attributes = attributes;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return TRefusal::Folder();
  }
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return TRefusal::Windows(ERROR_ACCESS_DENIED);
  }
  const THandle file(::CreateFileW(target.c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    return TRefusal::LastError();
  }
  if (::GetFileType(file.Get()) != FILE_TYPE_DISK) {
    return TRefusal::NotARegularFile();
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && !FinalPath(file.Get(), resolved)) {
    return TRefusal::LastError();
  }
  return TRefusal::None();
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
TRefusal CheckFolderWritable(const std::filesystem::path& folder) {
  std::filesystem::path probe;
  const THandle file(CreateTemporary(
      folder, FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, probe));
  return file.Valid() ? TRefusal::None() : TRefusal::LastError();
}

// The new contents while they are written, in a file beside the target that is
// deleted on every way out unless it took the target's place.
class TTemporaryFile {
public:
  explicit TTemporaryFile(std::filesystem::path folder) : FFolder(std::move(folder)) {}
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  ~TTemporaryFile() {
    FFile.Close();
    if (!FPath.empty()) {
      ::DeleteFileW(FPath.c_str());
    }
  }

  TRefusal Create() {
    // A plain file: one that is moved into place keeps its attributes.
    FFile.Reset(CreateTemporary(FFolder, FILE_ATTRIBUTE_NORMAL, FPath));
    if (!FFile.Valid()) {
      const TRefusal refusal = TRefusal::LastError();
      FPath.clear();
      return refusal;
    }
    return TRefusal::None();
  }

  TRefusal WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      DWORD written = 0;
      if (!::WriteFile(FFile.Get(), bytes.data(), chunk, &written, nullptr)) {
        return TRefusal::LastError();
      }
      bytes.remove_prefix(written);
    }
    if (!::FlushFileBuffers(FFile.Get()) || !FFile.Close()) {
      return TRefusal::LastError();
    }
    return TRefusal::None();
  }

  // Gives the new file the old one's attributes (hidden, archive, ...). ReplaceFileW
  // does so too, but not every implementation of it.
  TRefusal TakeOver(DWORD attributes) {
    constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD kept = attributes & Kept;
    if (!::SetFileAttributesW(FPath.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL)) {
      return TRefusal::LastError();
    }
    return TRefusal::None();
  }

  // Puts the file in the place of `target` in one step. A file that exists is replaced
  // with ReplaceFileW, which gives the new file the old one's permissions (its ACL) and
  // attributes; a new one, or one deleted since it was staged, is moved into place.
  TRefusal Publish(const std::filesystem::path& target, bool replacing) {
    bool published =
        replacing && ::ReplaceFileW(target.c_str(), FPath.c_str(), nullptr,
                                    REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
    if (!published && (!replacing || ::GetLastError() == ERROR_FILE_NOT_FOUND)) {
      published = ::MoveFileExW(FPath.c_str(), target.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (!published) {
      return TRefusal::LastError();
    }
    FPath.clear();
    return TRefusal::None();
  }

private:
  std::filesystem::path FFolder;
  THandle FFile;
  std::filesystem::path FPath; // empty once published
};

} // namespace

TFileResult CheckFileReplaceable(const std::filesystem::path& target) {
  std::filesystem::path resolved;
  TExistingFile existing;
  TRefusal refusal = FindTarget(target, resolved, existing);
  if (!refusal) {
    refusal = CheckFolderWritable(FolderOf(resolved));
  }
  return refusal ? WriteFailure(target, refusal) : TFileResult::Success();
}

// One file written beside its target and not yet in place.
struct TFileReplacements::TStaged {
  std::filesystem::path FTarget; // as given, for messages
  std::filesystem::path FResolved;
  bool FReplacing;
  TTemporaryFile FTemporary;

  TStaged(std::filesystem::path target, std::filesystem::path resolved, bool replacing)
      : FTarget(std::move(target)), FResolved(std::move(resolved)), FReplacing(replacing),
        FTemporary(FolderOf(FResolved)) {}
};

TFileReplacements::TFileReplacements() = default;
TFileReplacements::~TFileReplacements() = default;

TFileResult TFileReplacements::Stage(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path resolved;
  TExistingFile existing;
  if (const TRefusal refusal = FindTarget(target, resolved, existing)) {
    return WriteFailure(target, refusal);
  }
  auto staged = std::make_unique<TStaged>(target, resolved, existing.Exists);
  if (const TRefusal refusal = staged->FTemporary.Create()) {
    return WriteFailure(target, refusal);
  }
  if (const TRefusal refusal = staged->FTemporary.WriteAll(bytes)) {
    return WriteFailure(target, refusal);
  }
  if (existing.Exists) {
    if (const TRefusal refusal = staged->FTemporary.TakeOver(existing.Attributes)) {
      return WriteFailure(target, refusal);
    }
  }
  FStaged.push_back(std::move(staged));
  return TFileResult::Success();
}

TFileResult TFileReplacements::Commit() {
  // Whatever is left unpublished when this returns is removed with the object.
  std::vector<std::unique_ptr<TStaged>> staged = std::move(FStaged);
  FStaged.clear();
  for (const std::unique_ptr<TStaged>& file : staged) {
    if (const TRefusal refusal = file->FTemporary.Publish(file->FResolved, file->FReplacing)) {
      return WriteFailure(file->FTarget, refusal);
    }
  }
  return TFileResult::Success();
}

} // namespace calvora
