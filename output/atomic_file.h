#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "output/file_result.h"

namespace calvora {

// Replaces the file `target` with `bytes` in one step: the bytes go to a new file in the
// same folder, which is renamed over `target` only once it is complete and flushed. On
// any failure `target` is left as it was and the new file is removed. An existing
// target keeps its permission bits.
TFileResult ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);

// Several files replaced as one: Stage writes each complete new file beside its target,
// Commit renames them all over their targets. While anything can still fail for the usual
// reasons (a full disk, a missing folder, no permission) no target has changed; files
// staged and not committed are removed when the object goes. Only a rename failing during
// Commit, which leaves the targets renamed before it replaced, is not undone.
class TFileReplacements {
public:
  TFileReplacements() = default;
  TFileReplacements(const TFileReplacements&) = delete;
  TFileReplacements& operator=(const TFileReplacements&) = delete;
  ~TFileReplacements();

  TFileResult Stage(const std::filesystem::path& target, std::string_view bytes);
  TFileResult Commit();

private:
  struct TStaged {
    std::filesystem::path FTarget;
    std::filesystem::path FTemporary;
  };
  std::vector<TStaged> FStaged;

  void RemoveStaged(std::size_t from);
};

} // namespace calvora
