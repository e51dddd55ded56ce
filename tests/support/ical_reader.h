/*
 * Parses iCalendar text with libical for tests and turns each VEVENT into a TCalendarEvent: UID,
 * summary, start and end as days, whether both are date-only, and whether a DTSTAMP is set. The
 * text must parse into one VCALENDAR with no errors, or the test fails.
 */
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <libical/ical.h>

namespace calvora::testing {

// An event as libical's parser reads it back.
struct TCalendarEvent {
  std::string Uid;
  std::string Summary;
  // Start and End keep only year, month and day, as DayOf drops any time of day.
  std::chrono::sys_days Start{};
  std::chrono::sys_days End{};
  bool AllDay = false;
  bool Stamped = false;
};

struct TCalendarRead {
  std::string Name;
  std::vector<TCalendarEvent> Events;
};

inline std::chrono::sys_days DayOf(icaltimetype time) {
  return std::chrono::sys_days{std::chrono::year{time.year} /
                               std::chrono::month{static_cast<unsigned>(time.month)} /
                               std::chrono::day{static_cast<unsigned>(time.day)}};
}

inline TCalendarRead ReadCalendar(const std::string& text) {
  TCalendarRead read;
  // The deleter frees the parsed tree on every return, the early one included.
  std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar(
      icalparser_parse_string(text.c_str()), icalcomponent_free);
  EXPECT_NE(calendar, nullptr) << "libical cannot parse the calendar";
  if (!calendar) {
    // After a failed parse an empty read comes back, with the failure already recorded.
    return read;
  }
  EXPECT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
  EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0);
  if (icalproperty* name = icalcomponent_get_first_property(calendar.get(), ICAL_NAME_PROPERTY)) {
    // The calendar's NAME property, left empty when it is absent.
    read.Name = icalproperty_get_name(name);
  }
  for (icalcomponent* event =
           icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
       event != nullptr;
       event = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
    const icaltimetype start = icalcomponent_get_dtstart(event);
    const icaltimetype end = icalcomponent_get_dtend(event);
    // AllDay needs both DTSTART and DTEND to be dates; Stamped holds when DTSTAMP is not the null
    // time.
    read.Events.push_back({icalcomponent_get_uid(event), icalcomponent_get_summary(event),
                           DayOf(start), DayOf(end), start.is_date == 1 && end.is_date == 1,
                           !icaltime_is_null_time(icalcomponent_get_dtstamp(event))});
  }
  return read;
}

} // namespace calvora::testing
