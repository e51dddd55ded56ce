#pragma once

#include <QWidget>

#include "engine/season.h"

class QLabel;
class QTableWidget;

namespace calvora {

// The season's quality figures: a summary of each figure over the teams with a real
// league's figures beside it, and a sortable table of every team's figures. Figures over
// the bar a real league keeps are marked.
class TSeasonTab final : public QWidget {
  Q_OBJECT

public:
  explicit TSeasonTab(QWidget* parent = nullptr);

  void ShowSeason(const TSeason& season);

private:
  QLabel* lblSeasonSummary;
  QTableWidget* tblFigures;
  QTableWidget* tblTeams;
};

// The colour of a marked figure's cell.
QColor OverTheBarColour();

} // namespace calvora
