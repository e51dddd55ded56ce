#include "output/text/locale_date_format.h"

namespace calvora {

// The page's module runs in the C locale, whose short dates ("4/2/2001") are those of en-US;
// this is that locale's date format, for a caller that asks for it.
std::string LocaleDateFormat() { return "%m/%d/%y"; }

} // namespace calvora
