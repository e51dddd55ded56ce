#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#endif
#include "output/files/path_text.h"
#include "support/bytes.h"

namespace calvora::testing {

// A fresh folder for one test, removed with everything in it when the test ends.
class TTempFolder {
public:
  TTempFolder() {
#ifdef _WIN32
    // No mkdtemp here: create_directory refuses a name that is taken.
    static unsigned counter = 0;
    for (int tries = 0; tries < 1000 && FPath.empty(); ++tries) {
      const std::filesystem::path candidate =
          std::filesystem::temp_directory_path() /
          ("calvora-" + std::to_string(::_getpid()) + "-" + std::to_string(counter++));
      std::error_code error;
      if (std::filesystem::create_directory(candidate, error)) {
        FPath = candidate;
      }
    }
    if (FPath.empty()) {
      ADD_FAILURE() << "cannot create a temporary folder";
    }
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "calvora-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot create a temporary folder";
    }
    FPath = pattern;
#endif
  }
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  std::filesystem::path operator/(std::string_view name) const { return FPath / name; }

private:
  std::filesystem::path FPath;
};

// Changes the current folder for the life of the object.
class TCurrentFolder {
public:
  explicit TCurrentFolder(const std::filesystem::path& folder)
      : FPrevious(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~TCurrentFolder() { std::filesystem::current_path(FPrevious); }
  TCurrentFolder(const TCurrentFolder&) = delete;
  TCurrentFolder& operator=(const TCurrentFolder&) = delete;

private:
  std::filesystem::path FPrevious;
};

// The names of the files in `folder`, to show that no temporary file was left behind.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(PathToUtf8(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace calvora::testing
