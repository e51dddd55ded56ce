#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/text/text_lines.h"

namespace calvora {

// The pieces the season readers share: lines, fields, dates and the messages naming a line.

// `text` without the DOS end-of-file mark (0x1A) and what follows it, which old schedule
// files end with.
std::string_view WithoutEndOfFileMark(std::string_view text);

// "Cannot read "<source>": line <n>: <what>".
std::string LineFault(const std::string& source, long long line, const std::string& what);

// A whole number of at most nine decimal digits.
std::optional<int> ParseDigits(std::string_view text);

// yyyymmdd or yyyy-mm-dd, a real date from 1800 to 2200.
std::optional<std::chrono::sys_days> ParseCompactDate(std::string_view text);
std::optional<std::chrono::sys_days> ParseIsoDate(std::string_view text);

// Empty when `date` may follow `previous` (the date of the line above, if any) in a season
// that began on `first`; otherwise the fault: a date before the one above, or a season of
// more than a year. `what` names the line ("line" or "row").
std::string DateOrderFault(std::optional<std::chrono::sys_days> first,
                           std::optional<std::chrono::sys_days> previous,
                           std::chrono::sys_days date, std::string_view dateText,
                           std::string_view what);

// "AL" is the first league, "NL" the second; anything else 0.
int LeagueOfCode(std::string_view code);

} // namespace calvora
