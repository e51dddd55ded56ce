#pragma once

#include <filesystem>

namespace calvora {

// The folder of the running executable, where "tavlo.dat" is looked for. Empty (the
// current folder) when the system cannot tell.
std::filesystem::path ProgramFolder();

} // namespace calvora
