/*
 * Returns main()'s arguments as given, each copied into a string.
 */
#include "cli/utf8_arguments.h"

namespace calvora {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

} // namespace calvora
