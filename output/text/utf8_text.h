#pragma once

#include <string>
#include <string_view>

namespace calvora {

// The text with every byte that is not part of a well-formed UTF-8 sequence replaced by
// U+FFFD. Team names come from files of any 8-bit encoding; the exports promise UTF-8.
std::string ValidUtf8(std::string_view text);

} // namespace calvora
