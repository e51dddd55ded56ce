#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "output/file_result.h"

namespace calvora {

// Every file the program writes is replaced through here, in one step: the bytes go to a
// new file beside the target, which takes the target's place only once it is complete and
// flushed, so a failure or a killed run never leaves half a file in place of a good one,
// nor a stray temporary behind. The rules, on every platform:
// - a symbolic link stays; the file it points to is replaced;
// - an existing target must be a regular file the user may write (as a save dialog
//   would ask), and its folder must let the user create files;
// - the new file keeps the old one's permissions, and its owner and group where the
//   process may set them;
// - a refusal leaves the target untouched.
// Messages read: Cannot write "<target as given>": <reason>.
TFileResult ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);

// The checks of ReplaceFileContents without writing anything, so that a command writing
// several files can refuse before it writes the first.
TFileResult CheckFileReplaceable(const std::filesystem::path& target);

// Several files replaced as one: Stage checks a target as ReplaceFileContents does and
// writes its complete new file beside it, unnamed where the file system allows; Commit puts
// them all in place. While anything can still fail for the usual reasons (a full disk, a
// missing folder, no permission) no target has changed; files staged and not committed
// vanish when the object goes. Only a rename failing during Commit, which leaves the targets
// renamed before it replaced, is not undone.
class TFileReplacements {
public:
  TFileReplacements();
  TFileReplacements(const TFileReplacements&) = delete;
  TFileReplacements& operator=(const TFileReplacements&) = delete;
  ~TFileReplacements();

  TFileResult Stage(const std::filesystem::path& target, std::string_view bytes);
  TFileResult Commit();

private:
  struct TStaged;
  std::vector<std::unique_ptr<TStaged>> FStaged;
};

} // namespace calvora
