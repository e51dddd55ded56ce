#pragma once

#include <optional>
#include <string>

#include "engine/season/settings.h"
#include "output/exports/season_exports.h"
#include "output/text/date_field.h"

namespace calvora {

// A run as the page asks for it: the settings, the report's name and the exports.
struct TWebRun {
  TSettings Settings;
  TExportRequest Exports;
  std::string QualityJson;               // the quality figures' file, empty for none
  std::optional<TDateLocale> DateLocale; // the browser's day names and short date
};

// Reads the page's settings object (the window's fields, as typed, and the six lists as
// lines). A key that is missing keeps the window's default; "dateLocale" is
// {"dayNames": [seven, Sunday first], "datePattern": "..."}, see TDateLocale.
TWebRun ReadWebRun(const std::string& json);

} // namespace calvora
