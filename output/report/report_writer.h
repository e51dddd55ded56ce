#pragma once

#include <string>

#include "engine/season/season.h"
#include "output/files/file_result.h"

namespace calvora {

// Writes the plain-text report of a finished season to `fileName`. The file is written
// beside its final place and renamed over it only when complete, so a failure never
// leaves half a report in place of the previous one.
TFileResult WriteReport(const TSeason& season, const std::string& fileName);

// The report's text, for a caller that writes it together with other files.
std::string FormatReport(const TSeason& season);

} // namespace calvora
