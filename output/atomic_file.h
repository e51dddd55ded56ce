#pragma once

#include <filesystem>
#include <string_view>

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

} // namespace calvora
