#pragma once

#include <filesystem>

namespace calvora {

// The folder of the running executable. Empty (the current folder) when the system cannot
// tell.
std::filesystem::path ProgramFolder();

// Where the OOTP3 template "tavlo.dat" is taken from: beside the program when a copy is
// there (a portable copy, or a Windows folder), else ../share/calvora from the program's
// folder (an installed program), else the program's folder, so that a missing template is
// reported where a copy would be looked for first.
std::filesystem::path FindTemplateFolder(const std::filesystem::path& programFolder);

} // namespace calvora
