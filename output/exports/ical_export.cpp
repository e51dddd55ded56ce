#include "output/exports/ical_export.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

#include <libical/ical.h>

#include "output/exports/season_games.h"
#include "output/files/atomic_file.h"
#include "output/text/utf8_text.h"

namespace calvora {

namespace {

constexpr const char* ProductId = "-//Calvora//Calvora season schedule//EN";
constexpr const char* UidDomain = "@schedule.calvora";

struct TComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using TComponent = std::unique_ptr<icalcomponent, TComponentFree>;

// FNV-1a over `text`, from the given offset basis.
std::uint64_t HashText(std::string_view text, std::uint64_t hash) {
  constexpr std::uint64_t Prime = 1099511628211ull;
  for (const char c : text) {
    hash = (hash ^ static_cast<unsigned char>(c)) * Prime;
  }
  return hash;
}

// Everything that decides the season: the rules and the teams in order. Two runs with
// the same text make the same season.
std::string SeasonIdentity(const TSeason& season) {
  const TSeasonRules& rules = season.FRules;
  std::string identity =
      std::to_string(rules.FNumGames) + ' ' + std::to_string(rules.FSeed) + ' ' +
      std::to_string(rules.FBalanced) + ' ' + std::to_string(rules.FGamesVsDivTeam) + ' ' +
      std::to_string(rules.FInterleague) + ' ' + std::to_string(rules.FInterleagueSeries) + ' ' +
      std::to_string(rules.FAllStarBreak) + ' ' + std::to_string(rules.FStopAtFirst) + ' ' +
      IsoDate(std::chrono::sys_days{rules.FStartDate});
  for (const TSeasonTeam& team : season.FTeams) {
    // The length first, so that no two lists of names run together into the same text.
    identity += '\n' + std::to_string(team.FName.size()) + ':' + team.FName + ' ' +
                std::to_string(static_cast<int>(team.FDivision));
  }
  return identity;
}

std::string GameUid(const std::string& seasonIdentity, const TSeasonGame& game) {
  const std::string key = seasonIdentity + '\n' + IsoDate(game.FDate) + ' ' +
                          std::to_string(game.FVisitor) + ' ' + std::to_string(game.FHome) +
                          // The second game of a doubleheader needs a UID of its own; every
                          // other game keeps the UID it always had.
                          (game.FDoubleheaderGame == 2 ? " 2" : "");
  char hex[40];
  std::snprintf(hex, sizeof hex, "%016llx%016llx",
                static_cast<unsigned long long>(HashText(key, 14695981039346656037ull)),
                static_cast<unsigned long long>(HashText(key, 0x6c62272e07bb0142ull)));
  return hex + std::string(UidDomain);
}

icaltimetype CalendarDate(std::chrono::sys_days date) {
  const std::chrono::year_month_day ymd{date};
  icaltimetype value = icaltime_null_date();
  value.year = static_cast<int>(ymd.year());
  value.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  value.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  return value;
}

TComponent NewCalendar(const std::string& name) {
  TComponent calendar(icalcomponent_new_vcalendar());
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(ProductId));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
  icalcomponent_add_property(calendar.get(), icalproperty_new_name(name.c_str()));
  return calendar;
}

icalcomponent* NewGameEvent(const std::string& uid, const std::string& summary,
                            std::chrono::sys_days date, icaltimetype stamp) {
  icalcomponent* event = icalcomponent_new_vevent();
  icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
  icalcomponent_add_property(event, icalproperty_new_dtstart(CalendarDate(date)));
  icalcomponent_add_property(event,
                             icalproperty_new_dtend(CalendarDate(date + std::chrono::days{1})));
  icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
  // A game on the calendar does not make its reader busy all day.
  icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  return event;
}

std::string CalendarText(icalcomponent* calendar) {
  char* text = icalcomponent_as_ical_string_r(calendar);
  std::string copy = text != nullptr ? text : "";
  std::free(text);
  return copy;
}

// The abbreviation cut down to characters that are safe in a file name anywhere.
// The longest file name, in bytes, that the calendars get: the limit of the common file
// systems (255), less room for a clash's "-<n>" and ".ics".
constexpr std::size_t MaxStemBytes = 255 - 8 - 4;

// A stem too long for the file system keeps its head, cut at a character's start, and ends
// in "~" and eight hex digits of a hash of the whole stem, so that the same team gets the
// same name in every run and two long names that share their head stay apart.
std::string FitStem(const std::string& stem) {
  if (stem.size() <= MaxStemBytes) {
    return stem;
  }
  std::uint32_t hash = 2166136261u; // FNV-1a
  for (const char c : stem) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  char tail[16];
  std::snprintf(tail, sizeof tail, "~%08x", static_cast<unsigned>(hash));
  std::size_t head = MaxStemBytes - std::strlen(tail);
  while (head > 0 && (static_cast<unsigned char>(stem[head]) & 0xC0) == 0x80) {
    --head;
  }
  return stem.substr(0, head) + tail;
}

std::string SafeFileStem(const TSeason& season, Integer team) {
  std::string stem;
  for (const char c : ValidUtf8(TeamCode(season, team))) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
    stem += safe ? c : '_';
  }
  return stem.empty() ? "team" + std::to_string(team) : FitStem(stem);
}

// ASCII letters in lower case, whatever the locale: file systems that ignore case at least
// ignore it for these.
std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

} // namespace

bool ICalendarSupported() { return true; }

std::vector<std::string> CalendarFileNames(const TSeason& season) {
  std::set<std::string> taken = {Lowered(LeagueCalendarFileName)};
  std::vector<std::string> names;
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    const std::string stem = SafeFileStem(season, team);
    std::string name = stem + ".ics";
    for (int suffix = 2; taken.count(Lowered(name)) > 0; ++suffix) {
      name = stem + '-' + std::to_string(suffix) + ".ics";
    }
    taken.insert(Lowered(name));
    names.push_back(name);
  }
  return names;
}

std::vector<TCalendarFile> FormatSeasonCalendars(const TSeason& season,
                                                 std::chrono::sys_seconds stamp) {
  const icaltimetype dtstamp = icaltime_from_timet_with_zone(
      static_cast<time_t>(stamp.time_since_epoch().count()), 0, icaltimezone_get_utc_timezone());
  std::vector<TComponent> teamCalendars;
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    teamCalendars.push_back(NewCalendar(ValidUtf8(TeamCode(season, team)) + " games"));
  }
  TComponent league = NewCalendar("League games");

  const std::string identity = SeasonIdentity(season);
  for (const TSeasonGame& game : ListSeasonGames(season)) {
    const std::string uid = GameUid(identity, game);
    std::string summary = ValidUtf8(TeamCode(season, game.FVisitor)) + " @ " +
                          ValidUtf8(TeamCode(season, game.FHome));
    if (game.FDoubleheaderGame > 0) {
      summary += " (game " + std::to_string(game.FDoubleheaderGame) + ")";
    }
    for (const Integer team : {game.FVisitor, game.FHome}) {
      icalcomponent_add_component(teamCalendars[static_cast<std::size_t>(team - 1)].get(),
                                  NewGameEvent(uid, summary, game.FDate, dtstamp));
    }
    icalcomponent_add_component(league.get(), NewGameEvent(uid, summary, game.FDate, dtstamp));
  }

  std::vector<TCalendarFile> files;
  const std::vector<std::string> names = CalendarFileNames(season);
  for (std::size_t i = 0; i < teamCalendars.size(); ++i) {
    files.push_back({names[i], CalendarText(teamCalendars[i].get())});
  }
  files.push_back({LeagueCalendarFileName, CalendarText(league.get())});
  return files;
}

TFileResult WriteSeasonCalendars(const TSeason& season, const std::filesystem::path& folder,
                                 std::chrono::sys_seconds stamp) {
  TFileReplacements replacements;
  for (const TCalendarFile& file : FormatSeasonCalendars(season, stamp)) {
    if (TFileResult staged = replacements.Stage(folder / file.FFileName, file.FText); !staged) {
      return staged;
    }
  }
  return replacements.Commit();
}

} // namespace calvora
