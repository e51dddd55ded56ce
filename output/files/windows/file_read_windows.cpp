#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "output/files/file_error.h"
#include "output/files/file_read.h"
#include "output/files/windows/windows_error.h"

namespace calvora {

namespace {

TFileResult ReadFailure(const std::filesystem::path& path, DWORD code) {
  return TFileResult::Failure(FileErrorMessage("read", path, WindowsErrorReason(code)));
}

// Closes the file on every way out.
class TReadHandle {
public:
  explicit TReadHandle(HANDLE handle) : FHandle(handle) {}
  ~TReadHandle() {
    if (FHandle != INVALID_HANDLE_VALUE) {
      ::CloseHandle(FHandle);
    }
  }
  TReadHandle(const TReadHandle&) = delete;
  TReadHandle& operator=(const TReadHandle&) = delete;
  HANDLE Get() const { return FHandle; }

private:
  HANDLE FHandle;
};

// Opens `path` for reading, refusing anything but a file on a disk: a folder, a console,
// a pipe or a device such as NUL or COM1 never feeds or hangs a run. Other programs may
// go on reading and writing the file meanwhile, as OOTP3 may have its files open.
TFileResult OpenRegularFile(const std::filesystem::path& path, HANDLE& file) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return TFileResult::Failure(FileErrorMessage("read", path, EISDIR));
  }
  file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return ReadFailure(path, ::GetLastError());
  }
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    return TFileResult::Failure(FileErrorMessage("read", path, "not a regular file"));
  }
  return TFileResult::Success();
}

} // namespace

TFileResult ReadFileHead(const std::filesystem::path& path, std::size_t limit, std::string& bytes) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  const TFileResult opened = OpenRegularFile(path, handle);
  const TReadHandle file(handle);
  if (!opened) {
    return opened;
  }
  bytes.clear();
  char buffer[65536];
  while (bytes.size() < limit) {
    const DWORD wanted = static_cast<DWORD>(std::min(sizeof buffer, limit - bytes.size()));
    DWORD count = 0;
    if (!::ReadFile(file.Get(), buffer, wanted, &count, nullptr)) {
      return ReadFailure(path, ::GetLastError());
    }
    if (count == 0) {
      break;
    }
    bytes.append(buffer, count);
  }
  return TFileResult::Success();
}

TFileLookup LookUpFile(const std::filesystem::path& path) {
  if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return {};
  }
  // Windows tells a missing file from a missing folder on its path; both are missing.
  const DWORD error = ::GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
    return {TFileLookup::TState::Missing, {}};
  }
  return {TFileLookup::TState::Unreachable,
          FileErrorMessage("read", path, WindowsErrorReason(error))};
}

} // namespace calvora
