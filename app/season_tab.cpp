/*
 * Shows a season's figures in a summary line, a table of each figure's min, median and max beside
 * a reference season's, and a sortable table of each team's figures. ShowFigures fills everything
 * and keeps the summaries, so ShowReference can refill just the reference column when the file
 * changes. Values of the longest game-day run above MaxGameDayRun are tinted and given a tooltip.
 */
#include "app/season_tab.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/season_reference.h"
#include "app/table_cells.h"
#include "engine/season/season_quality.h"

namespace calvora {

namespace {

// Only the figure with this name is compared with MaxGameDayRun.
constexpr std::string_view GameDayRun = "longest_game_day_run";

// "longest_game_day_run" -> "Longest game day run".
QString FigureTitle(std::string_view name) {
  QString title = QString::fromLatin1(name.data(), qsizetype(name.size()));
  title.replace(QLatin1Char('_'), QLatin1Char(' '));
  if (!title.isEmpty()) {
    title[0] = title[0].toUpper();
  }
  return title;
}

QString MedianText(double median) {
  // Same rule as the reference column: 3.0 shows as "3" and 3.5 as "3.5".
  return QString::number(median, 'f', median == int(median) ? 0 : 1);
}

void MarkOverTheBar(QTableWidgetItem& item) {
  item.setBackground(OverTheBarColour());
  item.setToolTip(QString("More than %1 consecutive game days").arg(MaxGameDayRun));
  // Besides its colour and tooltip, a marked cell carries true under Qt::UserRole.
  item.setData(Qt::UserRole, true);
}

QTableWidget* CreateTable(QWidget* parent, const char* name, const QStringList& headings) {
  auto* table = new QTableWidget(0, int(headings.size()), parent);
  table->setObjectName(name);
  table->setHorizontalHeaderLabels(headings);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->setVisible(false);
  // Each row is one line of the font high, plus 6 pixels.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return table;
}

} // namespace

QColor OverTheBarColour() { return QColor(255, 190, 190); }

TSeasonTab::TSeasonTab(QWidget* parent) : QWidget(parent) {
  setObjectName("tabSeason");
  auto* layout = new QVBoxLayout(this);
  lblSeasonSummary = new QLabel(this);
  lblSeasonSummary->setObjectName("lblSeasonSummary");
  lblSeasonSummary->setWordWrap(true);
  layout->addWidget(lblSeasonSummary);

  // The fifth heading starts blank; ShowReference names it after the reference season.
  tblFigures = CreateTable(this, "tblFigures", {"Figure", "Min", "Median", "Max", ""});
  layout->addWidget(tblFigures, 2);

  // The reference column's source, with the notice its data comes with, and the button
  // that picks another.
  auto* referenceRow = new QHBoxLayout();
  lblReference = new QLabel(this);
  lblReference->setObjectName("lblReference");
  lblReference->setWordWrap(true);
  referenceRow->addWidget(lblReference, 1);
  btnReference = new QPushButton("Refere&nce Season...", this);
  btnReference->setObjectName("btnReference");
  // The button stays hidden until SetReferenceChooser supplies a chooser.
  btnReference->setVisible(false);
  connect(btnReference, &QPushButton::clicked, this, [this] {
    if (!FChooseReference) {
      return;
    }
    // A cancelled choice changes nothing. A chosen file becomes the run-wide current reference, so
    // Season tabs made later start with it too.
    if (const std::optional<QString> file = FChooseReference()) {
      ChooseReferenceFile(*file);
      ShowReference(*file);
    }
  });
  referenceRow->addWidget(btnReference, 0, Qt::AlignTop);
  layout->addLayout(referenceRow);

  QStringList headings{"Team"};
  for (const TTeamFigure& figure : TeamFigures) {
    headings.append(FigureTitle(figure.FName));
  }
  tblTeams = CreateTable(this, "tblTeams", headings);
  tblTeams->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  layout->addWidget(tblTeams, 3);
  // No season is shown yet and FSummaries is empty, so this sets only the heading and the label.
  ShowReference(CurrentReferenceFile());
}

void TSeasonTab::SetReferenceChooser(std::function<std::optional<QString>()> chooser) {
  FChooseReference = std::move(chooser);
  btnReference->setVisible(bool(FChooseReference));
}

void TSeasonTab::ShowReference(const QString& file) {
  FReferenceFile = file;
  const TReferenceSeason& reference = ReadReferenceSeason(file);
  // Column 4 exists because the table was created with five headings.
  tblFigures->horizontalHeaderItem(4)->setText(reference.Title + " (min / median / max)");
  // The file by its name; where it lies is in the tooltip.
  lblReference->setText(
      reference.Problem.isEmpty()
          ? QString("Reference: %1, read from %2. %3")
                .arg(reference.Title, QFileInfo(file).fileName(), RetrosheetNotice())
          : QString("No reference figures: %1").arg(reference.Problem));
  lblReference->setToolTip(file);
  // Rows follow FSummaries, so the reference column fills only after ShowFigures has run. A figure
  // the reference lacks gets an empty cell.
  for (int row = 0; row < int(FSummaries.size()); ++row) {
    const auto real = reference.Figures.find(FSummaries[std::size_t(row)].FName);
    tblFigures->setItem(row, 4, TextCell(real != reference.Figures.end() ? real->second : ""));
  }
}

void TSeasonTab::ShowSeason(const TSeason& season) {
  ShowFigures(season, ComputeSeasonQuality(season));
}

void TSeasonTab::ShowFigures(const TSeason& season, const TSeasonQuality& quality) {
  const auto& mix = quality.FSeriesMix;
  lblSeasonSummary->setText(
      QString("%1 teams, %2 games over %3 days. Teams with more than %4 consecutive game days: "
              "%5. Pairs of one league that never meet: %6. Series of 1, 2, 3, 4 and 5 or more "
              "games: %7, %8, %9, %10, %11.")
          .arg(quality.FTeams)
          .arg(quality.FGames)
          .arg(quality.FSeasonDays)
          .arg(MaxGameDayRun)
          .arg(quality.FTeamsOver20GameDays)
          .arg(quality.FSameLeaguePairsNeverMeeting)
          .arg(mix[0])
          .arg(mix[1])
          .arg(mix[2])
          .arg(mix[3])
          .arg(mix[4]));

  FSummaries = SummarizeFigures(quality);
  const std::vector<TNamedSummary>& summaries = FSummaries;
  tblFigures->setRowCount(int(summaries.size()));
  for (int row = 0; row < int(summaries.size()); ++row) {
    const TNamedSummary& summary = summaries[std::size_t(row)];
    tblFigures->setItem(row, 0, TextCell(FigureTitle(summary.FName)));
    tblFigures->setItem(row, 1, NumberCell(summary.FSummary.FMin));
    tblFigures->setItem(row, 2, TextCell(MedianText(summary.FSummary.FMedian)));
    tblFigures->item(row, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tblFigures->setItem(row, 3, NumberCell(summary.FSummary.FMax));
    // Only the game-day run is checked; its median and max are tinted separately, and its min
    // never is.
    if (summary.FName == GameDayRun) {
      if (summary.FSummary.FMedian > MaxGameDayRun) {
        MarkOverTheBar(*tblFigures->item(row, 2));
      }
      if (summary.FSummary.FMax > MaxGameDayRun) {
        MarkOverTheBar(*tblFigures->item(row, 3));
      }
    }
  }

  // Refills the reference column for the new rows, keeping whichever reference was last shown.
  ShowReference(FReferenceFile);

  // With sorting on, each setItem could move rows mid-fill and put later cells on another team's
  // row.
  tblTeams->setSortingEnabled(false);
  tblTeams->setRowCount(int(quality.FPerTeam.size()));
  for (int row = 0; row < int(quality.FPerTeam.size()); ++row) {
    const TTeamQuality& team = quality.FPerTeam[std::size_t(row)];
    tblTeams->setItem(row, 0, TextCell(QString::fromStdString(season.Name(team.FTeam))));
    for (int column = 1; column <= int(TeamFigures.size()); ++column) {
      const TTeamFigure& figure = TeamFigures[std::size_t(column - 1)];
      // FField is a member pointer into TTeamQuality; column c shows TeamFigures[c-1], so column 1
      // holds the first figure.
      QTableWidgetItem* cell = NumberCell(team.*figure.FField);
      if (figure.FName == GameDayRun && team.*figure.FField > MaxGameDayRun) {
        MarkOverTheBar(*cell);
      }
      tblTeams->setItem(row, column, cell);
    }
  }
  tblTeams->resizeColumnsToContents();
  // The rows stay in the teams' order until a heading is clicked.
  tblTeams->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  tblTeams->setSortingEnabled(true);
}

} // namespace calvora
