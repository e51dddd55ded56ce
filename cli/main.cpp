#include <clocale>
#include <iostream>

#include <unistd.h>

#include "cli/cli_app.h"
#include "command/program_folder.h"

int main(int argc, char** argv) {
  // The report's day names and short dates follow the user's LC_TIME.
  std::setlocale(LC_TIME, "");
  // The search's progress bar is for a person watching, never for a log.
  const bool terminal = isatty(STDERR_FILENO) != 0;
  return calvora::RunCli(argc, argv, std::cout, std::cerr, calvora::ProgramFolder(), terminal);
}
