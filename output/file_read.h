#pragma once

#include <filesystem>
#include <string>

#include "output/file_result.h"

namespace calvora {

// Reads the whole file at `path` into `bytes`. On failure `bytes` is unspecified and the
// message names the file and the system's reason.
TFileResult ReadFileBytes(const std::filesystem::path& path, std::string& bytes);

// Whether a file (not a folder) is found at `path`.
bool FileExists(const std::filesystem::path& path);

} // namespace calvora
