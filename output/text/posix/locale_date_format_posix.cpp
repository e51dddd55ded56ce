/*
 * Takes the LC_TIME locale's short-date format from nl_langinfo(D_FMT).
 */
#include <langinfo.h>

#include "output/text/locale_date_format.h"

namespace calvora {

std::string LocaleDateFormat() { return nl_langinfo(D_FMT); }

} // namespace calvora
