#include <clocale>
#include <iostream>

#include "cli/cli_app.h"
#include "command/program_folder.h"

int main(int argc, char** argv) {
  // The report's day names and short dates follow the user's LC_TIME.
  std::setlocale(LC_TIME, "");
  return calvora::RunCli(argc, argv, std::cout, std::cerr, calvora::ProgramFolder());
}
