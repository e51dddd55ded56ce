/*
 * Saves the main window's remembered values to a QSettings store and loads them back. VisitValues
 * lists every value with its key once, and both directions go through it, so a key added there is
 * both saved and loaded. ReadValue decides whether a stored value may replace the one already
 * held. The window place is written and read outside that list because it is optional.
 */
#include "app/settings_store.h"

#include <QSettings>
#include <type_traits>

namespace calvora {

namespace {

// The keys follow the order of the Lists array, so each division's list gets its own key.
constexpr std::array<const char*, DivisionCount> ListKeys = {"lists/ALE", "lists/ALC", "lists/ALW",
                                                             "lists/NLE", "lists/NLC", "lists/NLW"};

// Each remembered value and its key, so that saving and loading cannot drift apart.
template <typename TVisit> void VisitValues(TWindowValues& values, TVisit&& visit) {
  for (int division = 0; division < DivisionCount; ++division) {
    visit(ListKeys[division], values.Lists[division]);
  }
  visit("numGames", values.NumGames);
  visit("seed", values.Seed);
  visit("startDate", values.StartDate);
  visit("balanced", values.Balanced);
  visit("againstDivTeam", values.AgainstDivTeam);
  visit("interleague", values.Interleague);
  visit("interleagueSeries", values.InterleagueSeries);
  visit("allStarBreak", values.AllStarBreak);
  visit("leagueRules", values.LeagueRules);
  visit("fileName", values.FileName);
  visit("stopAtFirst", values.StopAtFirst);
  visit("createOOTP", values.CreateOOTP);
  visit("exactMatchups", values.ExactMatchups);
  visit("matchupFile", values.MatchupFile);
}

constexpr const char* PlaceKey = "window/place";

template <typename T> bool ReadValue(const QVariant& stored, T& value) {
  if (!stored.isValid() || !stored.canConvert<T>()) {
    return false;
  }
  T converted = stored.value<T>();
  // A date is stored as ISO text. Parsing it as ISO and refusing an invalid result keeps a mangled
  // entry from replacing the date already held.
  if constexpr (std::is_same_v<T, QDate>) {
    converted = QDate::fromString(stored.toString(), Qt::ISODate);
    if (!converted.isValid()) {
      return false;
    }
  }
  if constexpr (std::is_same_v<T, bool>) {
    // An ini file hands back text; only its two words are a choice.
    const QString text = stored.toString();
    // QVariant reads any other text as some bool, so a typo such as "yes" would quietly become a
    // choice. Such text is refused and the held value is kept.
    if (stored.typeId() == QMetaType::QString && text != "true" && text != "false") {
      return false;
    }
  }
  value = converted;
  return true;
}

} // namespace

void SaveWindowValues(QSettings& store, const TWindowValues& values) {
  // VisitValues takes its values by non-const reference, so it walks a copy.
  TWindowValues copy = values;
  VisitValues(copy, [&store](const char* key, const auto& value) {
    // Dates are kept as text a person can read and mend.
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QDate>) {
      store.setValue(key, value.toString(Qt::ISODate));
    } else {
      store.setValue(key, value);
    }
  });
  if (values.Place) {
    store.setValue(PlaceKey, *values.Place);
  }
  store.sync();
}

void LoadWindowValues(const QSettings& store, TWindowValues& values) {
  VisitValues(values,
              [&store](const char* key, auto& value) { ReadValue(store.value(key), value); });
  QPoint place;
  if (ReadValue(store.value(PlaceKey), place)) {
    values.Place = place;
  }
}

} // namespace calvora
