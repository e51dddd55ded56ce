/*
 * Keeps the resolved names of a run's outputs in one list: Add and Take both store a path as
 * ResolvedPath gives it, and Take refuses one that Counted matches by name or by file identity.
 */
#include "output/files/output_names.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "output/files/file_error.h"

namespace calvora {

std::filesystem::path TOutputNames::ResolvedPath(const std::filesystem::path& path) {
  std::error_code error;
  // Absolute first: weakly_canonical leaves a relative name whose first part does not
  // exist as it was typed.
  std::filesystem::path resolved = std::filesystem::absolute(path, error);
  // A path that cannot be made absolute is kept as given, and still normalized.
  if (error) {
    resolved = path;
  }
  resolved = resolved.lexically_normal();
  // On an error the lexical form stands.
  if (std::filesystem::path canonical = std::filesystem::weakly_canonical(resolved, error);
      !error) {
    resolved = canonical.lexically_normal();
  }
#ifdef _WIN32
  std::wstring text = resolved.wstring();
  std::transform(text.begin(), text.end(), text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  resolved = text;
#endif
  return resolved;
}

bool TOutputNames::Counted(const std::filesystem::path& resolved) const {
  for (const std::filesystem::path& taken : FTaken) {
    std::error_code different;
    // When the two are not both existing files, equivalent gives no match, so a name not yet
    // written matches only by its text.
    if (taken == resolved || std::filesystem::equivalent(taken, resolved, different)) {
      return true;
    }
  }
  return false;
}

void TOutputNames::Add(const std::filesystem::path& path) { FTaken.push_back(ResolvedPath(path)); }

TFileResult TOutputNames::Take(const std::filesystem::path& path) {
  std::filesystem::path resolved = ResolvedPath(path);
  if (Counted(resolved)) {
    return TFileResult::Failure(
        FileErrorMessage("write", path, "the file is named for two outputs"));
  }
  FTaken.push_back(std::move(resolved));
  return TFileResult::Success();
}

} // namespace calvora
