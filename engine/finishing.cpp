#include "engine/generator.h"

namespace calvora {

void TGenerator::ShiftOffDays() {}
void TGenerator::AnchorCalendar(std::chrono::year_month_day) {}

} // namespace calvora
