#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "app/settings_store.h"
#include "engine/season/settings.h"
#include "engine/weekly_search/generator.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSettings;

namespace calvora {

class TDialogs;
class TfrmAboutBox;
class TfrmProgress;

// The program's one main window: every setting of a season with its default, and the
// commands "Generate Schedule!" and "Get OOTP League Layout". It owns the generator for
// the life of the program.
class TfrmMain final : public QMainWindow {
  Q_OBJECT

public:
  // `programFolder` is where the OOTP3 template is found, and where the report goes by
  // default when the user may write there.
  TfrmMain(TDialogs& dialogs, QString programFolder, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // Remembers every setting and the window's place in `store` from now on: what it holds
  // is shown at once, and what the window shows is saved when it closes.
  void RememberSettingsIn(std::unique_ptr<QSettings> store);
  void SaveSettings();
  TWindowValues WindowValues() const;
  void SetWindowValues(const TWindowValues& values);

  // The File menu; the league file's two are in league_menu.cpp.
  void OpenLeagueFileClick();
  void SaveLeagueFileClick();
  // The exact matchups' table (matchup_menu.cpp): open one and show it, or go back to the pairs
  // the settings give.
  void OpenMatchupTableClick();
  void ClearMatchupTableClick();
  void ResetToDefaultsClick();
  // "Open Schedule...": shows a schedule file's season as a run's result (open_schedule.cpp).
  void OpenScheduleClick();

  void FormShow();
  void btnBrowseClick();
  void About2Click();
  void Button1Click();
  void Button2Click();
  // "Find Best Seed...": searches seeds from the Seed box's on; a chosen one goes there.
  void FindBestSeedClick();

  const TGenerator& Generator() const { return FGenerator; }
  TfrmAboutBox& AboutBox() { return *FAboutBox; }
  // The progress window of the last run that showed one, closed once its search ended;
  // nothing when the last run stopped at its settings.
  TfrmProgress* ProgressWindow() const { return FProgressWindow.get(); }

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void CreateMenu();
  void CreateFileMenu();
  QString DefaultReportFileName() const;
  void CreateControls(QWidget* client);
  void FitControlsToTexts(QWidget* client);
  TSettings ReadSettings() const;
  TTeamLists ReadLists() const;
  void WriteLists(const TTeamLists& lists);
  void ShowResult(const TSeason& season, const QString& reportFileName, bool ootpFilesWritten);

  TDialogs& FDialogs;
  QString FProgramFolder;
  TGenerator FGenerator;
  std::unique_ptr<TfrmProgress> FProgressWindow;
  std::unique_ptr<TfrmAboutBox> FAboutBox;
  bool FPlaced = false;
  QSize FNaturalSize; // the whole client and the menu
  std::unique_ptr<QSettings> FStore;
  TWindowValues FDefaults;
  bool FFileNameRemembered = false;

  QLineEdit* edtNumGames = nullptr;
  QLineEdit* edtSeed = nullptr;
  QDateEdit* edtStartDate = nullptr;
  std::array<QPlainTextEdit*, DivisionCount> FLists{}; // ALE ... NLW
  QRadioButton* rbBalanced = nullptr;                  // first item of rgBalanced
  QLineEdit* edtAgainstDivTeam = nullptr;
  QCheckBox* chkInterleague = nullptr;
  QLineEdit* edtInterleagueSeries = nullptr;
  QCheckBox* chkAllStarBreak = nullptr;
  QCheckBox* chkLeagueRules = nullptr;
  QLineEdit* edtFileName = nullptr;
  QCheckBox* chkStop = nullptr;
  QCheckBox* chkCreateOOTP = nullptr;
  QCheckBox* chkGames = nullptr;
  QRadioButton* rbExact = nullptr; // second item of rgGenerator, the first is the weekly search
  QString FMatchupFile;            // the exact matchups' table; empty: pairs from the settings
};

} // namespace calvora
