#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace calvora {

// Every file error reads the same way: Cannot <action> "<path>": <reason>.
std::string FileErrorMessage(std::string_view action, const std::filesystem::path& path,
                             std::string_view reason);

// The same, with the system's reason for `errorNumber` (an errno value).
std::string FileErrorMessage(std::string_view action, const std::filesystem::path& path,
                             int errorNumber);

} // namespace calvora
