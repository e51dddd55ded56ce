/*
 * Normalizes output paths and records the forms already claimed; Take refuses a path whose
 * normalized form an earlier Add or Take recorded.
 */
#include "output/output_names.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "output/file_error.h"

namespace calvora {

namespace {

std::filesystem::path ResolvedPath(const std::filesystem::path& path) {
  std::error_code error;
  // When weakly_canonical fails, this falls back to the absolute path with dot segments dropped
  // lexically.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  if (error) {
    resolved = std::filesystem::absolute(path, error).lexically_normal();
  }
#ifdef _WIN32
  // Lowercasing makes names that differ only in case resolve alike.
  std::wstring text = resolved.wstring();
  std::transform(text.begin(), text.end(), text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  resolved = text;
#endif
  return resolved;
}

} // namespace

void TOutputNames::Add(const std::filesystem::path& path) { FTaken.insert(ResolvedPath(path)); }

TFileResult TOutputNames::Take(const std::filesystem::path& path) {
  if (!FTaken.insert(ResolvedPath(path)).second) {
    return TFileResult::Failure(
        FileErrorMessage("write", path, "the file is named for two outputs"));
  }
  return TFileResult::Success();
}

} // namespace calvora
