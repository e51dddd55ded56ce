#pragma once

#include <string>

namespace calvora {

// Windows' own text for a GetLastError() code, in UTF-8, without the line end and the
// full stop, so that it reads like the other reasons in a file error message.
std::string WindowsErrorReason(unsigned long errorCode);

} // namespace calvora
