#pragma once

#include <QDate>
#include <QPoint>
#include <QString>
#include <array>
#include <optional>

#include "engine/season/settings.h"

class QSettings;

namespace calvora {

// What the main window shows, control by control, as it is remembered between runs.
struct TWindowValues {
  std::array<QString, DivisionCount> Lists; // ALE ... NLW, each list's text
  QString NumGames;
  QString Seed;
  QDate StartDate;
  bool Balanced = true;
  QString AgainstDivTeam;
  bool Interleague = false;
  QString InterleagueSeries;
  bool AllStarBreak = true;
  bool LeagueRules = false;
  QString FileName;
  bool StopAtFirst = false;
  bool CreateOOTP = false;
  bool ExactMatchups = false;
  QString MatchupFile;
  std::optional<QPoint> Place; // the window's top left corner on the screen

  bool operator==(const TWindowValues&) const = default;
};

void SaveWindowValues(QSettings& store, const TWindowValues& values);
// What the store holds replaces the matching values; a value missing from the store, or
// one that cannot be read as its kind, keeps the one given.
void LoadWindowValues(const QSettings& store, TWindowValues& values);

} // namespace calvora
