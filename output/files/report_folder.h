#pragma once

#include <filesystem>
#include <string>

#include "output/files/path_text.h"

namespace calvora {

// The folder part of the report file name as typed: where the OOTP3 files are read and
// written. An empty folder part means the current folder.
inline std::filesystem::path ReportFolder(const std::string& reportFileName) {
  return PathFromUtf8(reportFileName).parent_path();
}

} // namespace calvora
