/*
 * Scans the command line for --help, -h or --version and prints the answer to the given stream
 * before any Qt object exists. The first of these options found decides the answer; every other
 * argument is passed over here.
 */
#include "app/information_options.h"

#include <string_view>

#include "calvora_version.h"

namespace calvora {

namespace {

constexpr const char* HelpText =
    "Usage: calvora [OPTION]...\n"
    "Shows the Calvora window, which holds every setting of a baseball league's season\n"
    "schedule with its default. \"Generate Schedule!\" writes the text report (and OOTP3's\n"
    "schedule.dat when asked) and shows the games between every pair of teams.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Qt's own options, such as -platform NAME or -style NAME, are accepted as well.\n"
    "calvora-cli runs the same generator without a window.\n";

} // namespace

std::optional<int> AnswerInformationOption(int argc, const char* const* argv, std::ostream& out) {
  // Starts at 1 to skip the program's name. An argument must match in full, so "-hv" or "--help=x"
  // are not taken.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      out << HelpText;
      return 0;
    }
    if (argument == "--version") {
      out << "calvora " << ProgramVersion << '\n';
      return 0;
    }
  }
  // No information option was given, so main goes on to create the application.
  return std::nullopt;
}

} // namespace calvora
