#pragma once

#include <filesystem>
#include <string>

#include <QString>

#include "output/files/path_text.h"

namespace calvora {

// File names and the messages that name them pass between the window and the command
// path as UTF-8 text on every system (see output/files/path_text.h). QFile::encodeName and
// decodeName would use Windows' ANSI code page there, which holds few of the world's names.

inline std::string ToFileName(const QString& name) { return name.toStdString(); }

inline std::filesystem::path ToPath(const QString& name) {
  return PathFromUtf8(name.toStdString());
}

inline QString FromPath(const std::filesystem::path& path) {
  return QString::fromStdString(PathToUtf8(path));
}

// A message of the command path, which may name a file.
inline QString FromMessage(const std::string& message) { return QString::fromStdString(message); }

} // namespace calvora
