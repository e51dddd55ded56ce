#pragma once

#include <filesystem>
#include <vector>

#include "output/files/file_result.h"

namespace calvora {

// The files one run writes, so that no two of its outputs land on one file. Names are
// compared as the file system resolves them: made absolute and lexically normal, through
// every link that exists ("a/../b.csv", "./b.csv" and "$PWD/b.csv" are all "b.csv"), and
// letter case ignored on Windows, whose file names ignore it. Files that exist are
// compared as files as well, so that a hard link to another output is caught.
class TOutputNames {
public:
  // Counts `path` as written, without checking: files that belong together by design.
  void Add(const std::filesystem::path& path);

  // Counts `path` as written; fails, naming it as given, when its file is counted already.
  TFileResult Take(const std::filesystem::path& path);

  // The name the file system gives `path`, as compared here.
  static std::filesystem::path ResolvedPath(const std::filesystem::path& path);

private:
  std::vector<std::filesystem::path> FTaken; // resolved

  bool Counted(const std::filesystem::path& resolved) const;
};

} // namespace calvora
