#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace calvora {

// Paths and text meet here. Inside the program every file name is UTF-8 text: as typed in
// the window or on the command line, in settings and in messages. On POSIX systems that
// text is the path's own bytes; on Windows a path is UTF-16, and the std::string
// conversions of std::filesystem::path would go through the ANSI code page, which holds
// few of the world's names. So text becomes a path, and a path text, only through these.

inline std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

} // namespace calvora
