#include "output/files/file_read.h"

#include "output/files/file_error.h"

namespace calvora {

TFileResult ReadWholeFile(const std::filesystem::path& path, std::size_t limit,
                          std::string& bytes) {
  // One byte past the limit tells a file of exactly `limit` bytes from a longer one.
  if (TFileResult read = ReadFileHead(path, limit + 1, bytes); !read) {
    return read;
  }
  if (bytes.size() > limit) {
    bytes.clear();
    return TFileResult::Failure(FileErrorMessage(
        "read", path, "the file is larger than " + std::to_string(limit) + " bytes"));
  }
  return TFileResult::Success();
}

} // namespace calvora
