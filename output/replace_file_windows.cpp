#include <windows.h>

#include <atomic>
#include <string>

#include "output/atomic_file.h"
#include "output/file_error.h"
#include "output/windows_error.h"

namespace calvora {

namespace {

// A new file beside the target, closed and, unless kept, deleted when it goes out of
// scope, so that every early return removes the half-written file.
class TTemporaryFile {
public:
  TTemporaryFile() = default;
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  ~TTemporaryFile() {
    Close();
    if (!FPath.empty() && !FKept) {
      ::DeleteFileW(FPath.c_str());
    }
  }

  // Creates a file of a fresh name beside `target`; GetLastError() tells why when it fails.
  bool Create(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    const std::wstring stem =
        L"." + target.filename().wstring() + L".tmp-" + std::to_wstring(::GetCurrentProcessId());
    for (int tries = 0; tries < 100; ++tries) {
      const std::filesystem::path candidate =
          target.parent_path() / (stem + L"-" + std::to_wstring(counter++));
      FHandle = ::CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
      if (FHandle != INVALID_HANDLE_VALUE) {
        FPath = candidate;
        return true;
      }
      if (::GetLastError() != ERROR_FILE_EXISTS) {
        return false;
      }
    }
    return false;
  }

  bool WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      DWORD written = 0;
      if (!::WriteFile(FHandle, bytes.data(), chunk, &written, nullptr)) {
        return false;
      }
      bytes.remove_prefix(written);
    }
    return ::FlushFileBuffers(FHandle) != 0;
  }

  bool Close() {
    if (FHandle == INVALID_HANDLE_VALUE) {
      return true;
    }
    const HANDLE handle = FHandle;
    FHandle = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) != 0;
  }

  const std::filesystem::path& Path() const { return FPath; }
  void Keep() { FKept = true; }

private:
  HANDLE FHandle = INVALID_HANDLE_VALUE;
  std::filesystem::path FPath;
  bool FKept = false;
};

} // namespace

// Windows cannot rename over a file that exists with rename(); MoveFileExW with
// MOVEFILE_REPLACE_EXISTING does, in one step on the same volume.
TFileResult ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
  const auto failure = [&target]() {
    return TFileResult::Failure(
        FileErrorMessage("write", target, WindowsErrorReason(::GetLastError())));
  };

  TTemporaryFile temporary;
  if (!temporary.Create(target) || !temporary.WriteAll(bytes) || !temporary.Close()) {
    return failure();
  }
  if (!::MoveFileExW(temporary.Path().c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return failure();
  }
  temporary.Keep();
  return TFileResult::Success();
}

} // namespace calvora
