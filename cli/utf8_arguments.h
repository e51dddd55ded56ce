#pragma once

#include <string>
#include <vector>

namespace calvora {

// The program's arguments as UTF-8, the text of every path and name inside the program.
// POSIX systems hand them over as they are. Windows hands main() its ANSI code page's
// text, which cannot hold every file name, so there they are read again from the wide
// command line.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

} // namespace calvora
