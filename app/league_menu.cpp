// The main window's File menu: the six lists to and from a league file.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "app/dialogs.h"
#include "app/file_name.h"
#include "app/look.h"
#include "app/main_window.h"
#include "app/team_name_check.h"
#include "output/ootp/league_file.h"

namespace calvora {

namespace {

// Both the open and the save dialog show .txt league files and add .txt to a name typed without a
// suffix.
constexpr const char* LeagueFilter = "League Files (*.txt)";

} // namespace

void TfrmMain::OpenLeagueFileClick() {
  // The lists are not replaced while a generator run is reading them.
  if (FGenerator.IsRunning()) {
    return;
  }
  const std::optional<QString> name =
      FDialogs.AskOpenFileName(this, TSaveFileRequest{LeagueFilter, "txt", QString()});
  if (!name) {
    return;
  }
  // Any status other than Ok leaves the lists unchanged and shows the reader's message in an error
  // box.
  const TLeagueFile file = ReadLeagueFile(ToPath(*name));
  if (file.Status != TLeagueFile::TStatus::Ok) {
    FDialogs.ShowError(this, ApplicationTitle, FromMessage(file.Message), TErrorButton::Ok);
    return;
  }
  WriteLists(file.Lists);
}

void TfrmMain::SaveLeagueFileClick() {
  const TTeamLists lists = ReadLists();
  // A refused team name stops the save before any dialog opens, so no league file is written with
  // that name.
  if (const std::optional<std::string> refusal = FindRefusedTeamName(lists)) {
    FDialogs.ShowMessage(this, QString::fromStdString(*refusal));
    return;
  }
  const std::optional<QString> name = FDialogs.AskSaveFileName(
      this, TSaveFileRequest{LeagueFilter, "txt", QDir::home().filePath("league.txt")});
  if (!name) {
    return;
  }
  if (const TFileResult written = WriteLeagueFile(ToPath(*name), lists); !written) {
    FDialogs.ShowError(this, ApplicationTitle, FromMessage(written.Message), TErrorButton::Ok);
  }
}

} // namespace calvora
