#pragma once

#include <string_view>

namespace calvora {

// The next line of `text`, which loses it and its end: CR LF, LF or CR alone.
std::string_view TakeTextLine(std::string_view& text);

} // namespace calvora
