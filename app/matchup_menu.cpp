// The main window's File menu: the matchup table of the exact matchups.
#include <QRadioButton>
#include <QString>

#include "app/dialogs.h"
#include "app/file_name.h"
#include "app/look.h"
#include "app/main_window.h"
#include "output/matchups/matchup_table_file.h"

namespace calvora {

namespace {

constexpr const char* MatchupFilter = "Matchup Tables (*.csv)";

// The table as the exact matchups will use it: a line per pair, with its home games when set.
QString DescribeTable(const QString& fileName, const TMatchupRows& rows) {
  QString text = "Exact matchups will use " + fileName + ":\n\n";
  for (const TMatchupRow& row : rows) {
    text += QString::fromStdString(row.FTeam) + " - " + QString::fromStdString(row.FOpponent) +
            ": " + QString::number(row.FGames) + " games";
    if (row.FHomeGames)
      text += ", " + QString::number(*row.FHomeGames) + " at " + QString::fromStdString(row.FTeam);
    text += "\n";
  }
  return text;
}

} // namespace

void TfrmMain::OpenMatchupTableClick() {
  if (FGenerator.IsRunning()) {
    return;
  }
  const std::optional<QString> name =
      FDialogs.AskOpenFileName(this, TSaveFileRequest{MatchupFilter, "csv", QString()});
  if (!name) {
    return;
  }
  const TMatchupTableFile table = ReadMatchupTable(ToPath(*name));
  if (!table.Ok()) {
    FDialogs.ShowError(this, ApplicationTitle, FromMessage(table.Message), TErrorButton::Ok);
    return;
  }
  FMatchupFile = *name;
  rbExact->setChecked(true);
  FDialogs.ShowMessage(this, DescribeTable(*name, table.Rows));
}

void TfrmMain::ClearMatchupTableClick() {
  FMatchupFile.clear();
  FDialogs.ShowMessage(this, "Exact matchups will take the pairs' games from the settings.");
}

} // namespace calvora
