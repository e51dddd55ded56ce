// Renders the program's windows to PNG files: the main window, the progress window during a
// default run, the result window's tabs after it and the about box.
// Usage: calvora_screenshots <folder>   (run on an X server, as scripts/screenshots does)
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/dialogs.h"
#include "app/look.h"
#include "app/main_window.h"
#include "app/progress_window.h"
#include "app/seed_search_dialog.h"

namespace {

using calvora::TErrorButton;
using calvora::TSaveFileRequest;

bool SaveImage(QWidget& window, const QString& folder, const QString& name) {
  const QString path = QDir(folder).filePath(name + ".png");
  if (!window.grab().save(path)) {
    std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// Instead of waiting for a person, every modal window is pictured and closed.
class TPicturingDialogs final : public calvora::TDialogs {
public:
  explicit TPicturingDialogs(QString folder) : FFolder(std::move(folder)) {}

  void ShowMessage(QWidget*, const QString& text) override { Report(text); }
  void ShowError(QWidget*, const QString&, const QString& text, TErrorButton) override {
    Report(text);
  }
  bool ShowMessageWithOffer(QWidget*, const QString& text, const QString&) override {
    Report(text);
    return false;
  }
  bool AskConfirmation(QWidget*, const QString& text, const QString&) override {
    Report(text);
    return false;
  }
  std::optional<QString> AskSaveFileName(QWidget*, const TSaveFileRequest&) override {
    return std::nullopt;
  }
  std::optional<QString> AskOpenFileName(QWidget*, const TSaveFileRequest&) override {
    return std::nullopt;
  }
  std::optional<QString> AskFolder(QWidget*, const QString&, const QString&) override {
    return std::nullopt;
  }
  bool OpenExternally(const QUrl&) override { return false; }
  void ShowModal(QDialog& window) override {
    window.show();
    QApplication::processEvents();
    if (window.objectName() == "frmOutput") {
      PictureTabs(window);
    } else if (window.objectName() == "frmSeedSearch") {
      PictureSeedSearch(window);
    } else {
      Save(window, "about_box");
    }
    window.hide();
  }

  QStringList FSaved;
  QStringList FMessages;

private:
  void Save(QWidget& window, const QString& name) {
    FSaved.append(SaveImage(window, FFolder, name) ? name : QString());
  }
  // The grid, the season's figures and a team's calendar, one picture each.
  void PictureTabs(QDialog& window) {
    auto* tabs = window.findChild<QTabWidget*>("tabsResult");
    const char* const names[] = {"result_window", "season_tab", "team_tab"};
    for (int tab = 0; tab < 3; ++tab) {
      tabs->setCurrentIndex(tab);
      QApplication::processEvents();
      Save(window, names[tab]);
    }
    tabs->setCurrentIndex(0);
  }
  // The search of the first 50 seeds, ranked.
  void PictureSeedSearch(QDialog& window) {
    window.findChild<QSpinBox*>("edtSeedCount")->setValue(50);
    window.findChild<QPushButton*>("btnSearch")->click();
    auto& search = dynamic_cast<calvora::TfrmSeedSearch&>(window);
    while (search.IsSearching()) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    Save(window, "seed_search");
  }
  void Report(const QString& text) {
    FMessages.append(text);
    std::fprintf(stderr, "%s\n", qPrintable(text));
  }
  QString FFolder;
};

} // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(calvora::ApplicationTitle);
  QApplication::setApplicationDisplayName(calvora::ApplicationTitle);
  // DejaVu Sans, which every desktop has, so that the pictures do not depend on what else
  // is installed.
  for (const char* family : {"MS Sans Serif", "Arial"}) {
    QFont::insertSubstitution(family, "DejaVu Sans");
  }
  if (argc != 2) {
    std::fprintf(stderr, "Usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(folder);

  // The default run writes its report into a scratch folder, named as typed.
  QTemporaryDir scratch;
  if (!scratch.isValid() || !QDir::setCurrent(scratch.path())) {
    std::fprintf(stderr, "Cannot make a scratch folder\n");
    return 1;
  }

  // Pictured as the installed program sees itself, so that the pictures do not depend on
  // where they were made; the run itself writes only into the scratch folder.
  TPicturingDialogs dialogs(folder);
  calvora::TfrmMain window(dialogs, "/usr/local/bin");
  window.show();
  QApplication::processEvents();
  bool ok = SaveImage(window, folder, "main_window");
  window.About2Click();

  // The progress window is pictured in the middle of the second attempt.
  bool progressSaved = false;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    calvora::TfrmProgress* progress = window.ProgressWindow();
    if (progress == nullptr || progressSaved) {
      return;
    }
    const auto* attempt = progress->findChild<QProgressBar*>("prgCount");
    const auto* week = progress->findChild<QProgressBar*>("prgWeek");
    if (attempt->value() >= 2 && week->value() >= 12) {
      progressSaved = SaveImage(*progress, folder, "progress_window");
      watcher.stop();
    }
  });
  watcher.start(0);
  window.findChild<QLineEdit*>("edtFileName")->setText("schedule.txt");
  window.findChild<QPushButton*>("Button1")->click();

  window.FindBestSeedClick();

  ok = ok && progressSaved && dialogs.FSaved.contains("seed_search") &&
       dialogs.FSaved.contains("result_window") && dialogs.FSaved.contains("season_tab") &&
       dialogs.FSaved.contains("team_tab") && dialogs.FSaved.contains("about_box") &&
       dialogs.FMessages.isEmpty();
  if (!ok) {
    std::fprintf(stderr, "Not every window could be pictured\n");
  }
  return ok ? 0 : 1;
}
