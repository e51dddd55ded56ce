#pragma once

#include <QColor>
#include <QDate>
#include <QWidget>

#include "engine/season/season.h"

class QComboBox;
class QGridLayout;
class QTableWidget;

namespace calvora {

// What a team does on one calendar day.
enum class TTeamDay { OutsideSeason, Home, Away, Off, AllStarBreak };

QColor TeamDayColour(TTeamDay day);

// One team's season as month calendars: each day of the season shows the opponent, at home
// or away in two colours, off days and the All-Star break in their own.
class TTeamTab final : public QWidget {
  Q_OBJECT

public:
  explicit TTeamTab(QWidget* parent = nullptr);

  void ShowSeason(const TSeason& season);
  // Shows the calendars of team `team` (1..N).
  void ShowTeam(Integer team);

  // What the shown team does on `date`, as the calendars tell it.
  TTeamDay DayOf(const QDate& date) const;
  // The text of `date`'s cell: the day of the month and the opponent, "@" before a host.
  QString DayText(const QDate& date) const;

private:
  const QTableWidget* MonthOf(const QDate& date) const;

  QComboBox* cboTeam;
  QWidget* FMonths;
  QGridLayout* FMonthGrid;
  TSeason FSeason;
  bool FHasSeason = false;
};

} // namespace calvora
