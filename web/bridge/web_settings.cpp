/*
 * Turns the page's settings JSON into a TWebRun, one field at a time. Each reader writes its field
 * only when the key is there with the right JSON type, so a wrong type keeps the default just as a
 * missing key does. Dates and the browser locale are checked whole before they replace anything.
 */
#include "web/bridge/web_settings.h"

#include <nlohmann/json.hpp>

namespace calvora {

namespace {

void ReadText(const nlohmann::json& object, const char* key, std::string& field) {
  if (object.contains(key) && object[key].is_string()) {
    field = object[key].get<std::string>();
  }
}

void ReadFlag(const nlohmann::json& object, const char* key, bool& field) {
  if (object.contains(key) && object[key].is_boolean()) {
    field = object[key].get<bool>();
  }
}

// "YYYY-MM-DD", as a date input gives it; anything else keeps the default.
void ReadDate(const nlohmann::json& object, std::chrono::year_month_day& date) {
  std::string text;
  ReadText(object, "startDate", text);
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  // Both the parse and the calendar check must pass: "2001-02-30" scans three numbers but fails
  // ok(), and an empty text scans none, so the default date stays either way.
  if (std::sscanf(text.c_str(), "%d-%u-%u", &year, &month, &day) == 3) {
    const std::chrono::year_month_day read{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    if (read.ok()) {
      date = read;
    }
  }
}

// The browser's locale as the page reads it from Intl.DateTimeFormat; without seven day names
// and a pattern the report keeps the C locale's dates.
std::optional<TDateLocale> ReadDateLocale(const nlohmann::json& object) {
  if (!object.contains("dateLocale") || !object["dateLocale"].is_object()) {
    return std::nullopt;
  }
  const nlohmann::json& locale = object["dateLocale"];
  TDateLocale read;
  ReadText(locale, "datePattern", read.FDatePattern);
  // The array must hold exactly as many names as FDayNames has slots; with any other count the
  // locale is dropped.
  const bool sevenNames = locale.contains("dayNames") && locale["dayNames"].is_array() &&
                          locale["dayNames"].size() == read.FDayNames.size();
  if (!sevenNames || read.FDatePattern.empty()) {
    return std::nullopt;
  }
  for (std::size_t day = 0; day < read.FDayNames.size(); ++day) {
    // A single name that is not a string rejects the whole locale, so the report never mixes
    // browser names with the C locale's names.
    if (!locale["dayNames"][day].is_string()) {
      return std::nullopt;
    }
    read.FDayNames[day] = locale["dayNames"][day].get<std::string>();
  }
  return read;
}

} // namespace

TWebRun ReadWebRun(const std::string& json) {
  // Parsing with exceptions turned off gives a discarded value for malformed text, which is not an
  // object, so the run falls back to every default.
  const nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
  TWebRun run;
  if (!object.is_object()) {
    return run;
  }
  TSettings& settings = run.Settings;
  ReadText(object, "games", settings.NumGames);
  ReadText(object, "seed", settings.Seed);
  ReadText(object, "divGames", settings.AgainstDivTeam);
  ReadText(object, "interleagueSeries", settings.InterleagueSeries);
  ReadFlag(object, "balanced", settings.Balanced);
  ReadFlag(object, "interleague", settings.Interleague);
  ReadFlag(object, "allStarBreak", settings.AllStarBreak);
  ReadFlag(object, "stopAtFirst", settings.StopAtFirst);
  ReadFlag(object, "createOOTP", settings.CreateOOTP);
  ReadFlag(object, "leagueRules", settings.LeagueRules);
  ReadFlag(object, "exactMatchups", settings.ExactMatchups);
  ReadText(object, "matchupFile", settings.MatchupFile);
  ReadText(object, "fileName", settings.FileName);
  ReadDate(object, settings.StartDate);
  if (object.contains("lists") && object["lists"].is_array()) {
    const nlohmann::json& lists = object["lists"];
    // Once "lists" is an array, all six divisions are cleared. A four-entry array leaves divisions
    // 4 and 5 empty, and lines that are not strings are skipped.
    for (std::size_t division = 0; division < DivisionCount; ++division) {
      settings.Lists[division].clear();
      if (division < lists.size() && lists[division].is_array()) {
        for (const nlohmann::json& line : lists[division]) {
          if (line.is_string()) {
            settings.Lists[division].push_back(line.get<std::string>());
          }
        }
      }
    }
  }
  run.DateLocale = ReadDateLocale(object);
  if (object.contains("exports") && object["exports"].is_object()) {
    const nlohmann::json& exports = object["exports"];
    // An empty string here means no export of that kind.
    ReadText(exports, "csv", run.Exports.Csv);
    ReadText(exports, "ical", run.Exports.ICalFolder);
    ReadText(exports, "retrosheet", run.Exports.Retrosheet);
    ReadText(exports, "json", run.Exports.Json);
    ReadText(exports, "qualityJson", run.QualityJson);
  }
  return run;
}

} // namespace calvora
