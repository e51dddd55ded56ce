/*
 * Assembles file error messages piece by piece, the path converted through PathToUtf8 so that
 * Windows names keep their characters; the errno overload takes its reason from
 * std::generic_category and passes it on.
 */
#include "output/files/file_error.h"

#include <system_error>

#include "output/files/path_text.h"

namespace calvora {

std::string FileErrorMessage(std::string_view action, const std::filesystem::path& path,
                             std::string_view reason) {
  std::string message = "Cannot ";
  message += action;
  message += " \"";
  message += PathToUtf8(path);
  message += "\": ";
  message += reason;
  return message;
}

std::string FileErrorMessage(std::string_view action, const std::filesystem::path& path,
                             int errorNumber) {
  return FileErrorMessage(action, path, std::generic_category().message(errorNumber));
}

} // namespace calvora
