#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

#include "output/files/file_result.h"

namespace calvora {

// Every reader of the program goes through here. A path is opened without blocking and
// refused unless it names a regular file, so that a FIFO, a device or a folder never
// hangs a run or feeds it endless bytes; no more is read than the caller's format needs.
// Messages read: Cannot read "<path>": <reason>.

// A file that gives no data for this long (a kernel file that waits for events) is
// given up with StalledFileReason.
inline constexpr std::chrono::seconds StalledReadTimeout{2};
inline constexpr const char* StalledFileReason = "the file gave no data for 2 seconds";

// Reads at most `limit` bytes from the start of the file into `bytes`; fewer when the
// file is shorter.
TFileResult ReadFileHead(const std::filesystem::path& path, std::size_t limit, std::string& bytes);

// Reads the whole file into `bytes`, refusing a file of more than `limit` bytes.
TFileResult ReadWholeFile(const std::filesystem::path& path, std::size_t limit, std::string& bytes);

// What is found at a path before it is read.
struct TFileLookup {
  enum class TState {
    Present,     // something exists there (whether it can be read is the reader's matter)
    Missing,     // nothing exists there: the system said ENOENT
    Unreachable, // the system cannot tell (no search permission, a link loop, ...)
  };
  TState State = TState::Present;
  std::string Message; // when Unreachable: Cannot read "<path>": <the system's reason>
};

TFileLookup LookUpFile(const std::filesystem::path& path);

} // namespace calvora
