#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/season/tables.h"

namespace calvora {

// Reads a whole decimal number as the window's number fields take it: an optional sign
// (+ or -) followed by one or more decimal digits, and nothing else (no blanks, no hex, no
// exponent). Empty when the text is not such a number or does not fit 32 bits.
std::optional<Integer> ParseInteger(std::string_view text);

// The message for a number field whose text ParseInteger refuses.
std::string InvalidIntegerMessage(std::string_view text);

} // namespace calvora
