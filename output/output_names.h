#pragma once

#include <filesystem>
#include <set>

#include "output/file_result.h"

namespace calvora {

// The files one run writes, so that no two of its outputs land on one file. Names are
// compared as the file system resolves them: "a/../b.csv" and "b.csv" are one file, and so
// are "b.csv" and "B.CSV" on Windows, whose file names ignore case.
class TOutputNames {
public:
  // Counts `path` as written, without checking: files that belong together by design.
  void Add(const std::filesystem::path& path);

  // Counts `path` as written; fails, naming it as given, when its file is counted already.
  TFileResult Take(const std::filesystem::path& path);

private:
  std::set<std::filesystem::path> FTaken;
};

} // namespace calvora
