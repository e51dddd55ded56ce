#include <clocale>
#include <iostream>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "cli/cli_app.h"
#include "cli/utf8_arguments.h"
#include "command/program_folder.h"

namespace {

// The search's progress bar is for a person watching, never for a log.
bool ErrorsGoToATerminal() {
#ifdef _WIN32
  return ::_isatty(::_fileno(stderr)) != 0;
#else
  return ::isatty(STDERR_FILENO) != 0;
#endif
}

} // namespace

int main(int argc, char** argv) {
  // The report's day names and short dates follow the user's LC_TIME.
  std::setlocale(LC_TIME, "");
#ifdef _WIN32
  // Messages name files in UTF-8; the console shows them as such.
  ::SetConsoleOutputCP(CP_UTF8);
#endif
  const std::vector<std::string> arguments = calvora::Utf8Arguments(argc, argv);
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) {
    pointers.push_back(argument.c_str());
  }
  return calvora::RunCli(static_cast<int>(pointers.size()), pointers.data(), std::cout, std::cerr,
                         calvora::ProgramFolder(), ErrorsGoToATerminal());
}
