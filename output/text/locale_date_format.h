#pragma once

#include <string>

namespace calvora {

// The LC_TIME locale's short date as a strftime format.
std::string LocaleDateFormat();

} // namespace calvora
