#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "engine/season/season.h"
#include "engine/season/season_quality.h"

class QLabel;
class QPushButton;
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
  // The figures of a season given apart from it (one read from a file); `teams` names them.
  void ShowFigures(const TSeason& teams, const TSeasonQuality& quality);
  // Asks for another reference file; the Reference button shows once this is set.
  void SetReferenceChooser(std::function<std::optional<QString>()> chooser);
  // Takes the reference column from `file` (see season_reference.h).
  void ShowReference(const QString& file);

private:
  QLabel* lblSeasonSummary;
  QTableWidget* tblFigures;
  QTableWidget* tblTeams;
  QLabel* lblReference;
  QPushButton* btnReference;
  std::function<std::optional<QString>()> FChooseReference;
  std::vector<TNamedSummary> FSummaries;
  QString FReferenceFile;
};

// The colour of a marked figure's cell.
QColor OverTheBarColour();

} // namespace calvora
