/*
 * Builds the wait notice's text; an empty folder, meaning the current one, is shown as ".".
 */
#include "output/files/folder_lock.h"

#include "output/files/path_text.h"

namespace calvora {

std::string TFolderLock::WaitMessage(const std::filesystem::path& folder) {
  return "Waiting for another run to finish writing in \"" +
         (folder.empty() ? std::string(".") : PathToUtf8(folder)) + "\"";
}

} // namespace calvora
