/*
 * Replaces one file through a single-file TFileReplacements: stage the bytes beside it, then
 * commit.
 */
#include "output/atomic_file.h"

namespace calvora {

TFileResult ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
  TFileReplacements replacement;
  if (TFileResult staged = replacement.Stage(target, bytes); !staged) {
    // A failed stage returns before any rename, so the target stays unchanged.
    return staged;
  }
  return replacement.Commit();
}

} // namespace calvora
