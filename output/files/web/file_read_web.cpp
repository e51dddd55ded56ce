/*
 * Reads the first bytes of a file, up to a limit, and tells whether a name exists, using only the
 * standard filesystem and stream libraries. Each failure is a TFileResult whose message
 * FileErrorMessage builds with the action "read".
 */
#include <algorithm>
#include <cerrno>
#include <fstream>

#include "output/files/file_error.h"
#include "output/files/file_read.h"

// The page reads only the module's in-memory files, which never block: a plain read will do.
namespace calvora {

TFileResult ReadFileHead(const std::filesystem::path& path, std::size_t limit, std::string& bytes) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // A status error also counts as not existing and is reported as ENOENT.
  if (!std::filesystem::exists(status)) {
    return TFileResult::Failure(FileErrorMessage("read", path, ENOENT));
  }
  if (std::filesystem::is_directory(status)) {
    return TFileResult::Failure(FileErrorMessage("read", path, EISDIR));
  }
  if (!std::filesystem::is_regular_file(status)) {
    return TFileResult::Failure(FileErrorMessage("read", path, "not a regular file"));
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  std::ifstream stream(path, std::ios::binary);
  if (error || !stream) {
    return TFileResult::Failure(FileErrorMessage("read", path, EIO));
  }
  // Only the head is read: a 10-byte file with limit 4 yields its first 4 bytes and success.
  bytes.assign(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)), '\0');
  stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!stream) {
    // After a failed read bytes is emptied, so no partial head is handed back.
    bytes.clear();
    return TFileResult::Failure(FileErrorMessage("read", path, EIO));
  }
  return TFileResult::Success();
}

TFileLookup LookUpFile(const std::filesystem::path& path) {
  std::error_code error;
  // Any status error falls through to Missing; only a name that exists gives the default lookup.
  if (std::filesystem::exists(std::filesystem::status(path, error))) {
    return {};
  }
  return {TFileLookup::TState::Missing, {}};
}

} // namespace calvora
