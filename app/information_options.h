#pragma once

#include <optional>
#include <ostream>

namespace calvora {

// Answers --help and --version before any window is made, so that both work without a
// display. Returns the exit code when one of them was asked for; every other argument is
// left to Qt.
std::optional<int> AnswerInformationOption(int argc, const char* const* argv, std::ostream& out);

} // namespace calvora
