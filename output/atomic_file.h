#pragma once

#include <filesystem>
#include <string_view>

#include "output/file_result.h"

namespace calvora {

// Replaces the file `target` with `bytes` in one step: the bytes go to a new file in the
// same folder, which is renamed over `target` only once it is complete and flushed. On
// any failure `target` is left as it was and the new file is removed. An existing
// target keeps its permission bits.
TFileResult ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);

} // namespace calvora
