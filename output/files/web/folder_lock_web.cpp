#include "output/files/folder_lock.h"

// A page runs one generation at a time in each worker, each worker with a file system of its
// own: no other run can write into the folder, so holding it takes nothing.
namespace calvora {

TFolderLock::~TFolderLock() = default;

TFileResult TFolderLock::Acquire(const std::filesystem::path&, const TLockWaitNotice&) {
  return TFileResult::Success();
}

} // namespace calvora
