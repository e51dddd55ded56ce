#include <QApplication>
#include <QSettings>
#include <memory>

#include "app/look.h"
#include "app/main_window.h"
#include "app/qt_dialogs.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName(calvora::ApplicationTitle);
  QApplication::setApplicationName(calvora::ApplicationTitle);
  QApplication::setApplicationDisplayName(calvora::ApplicationTitle);
  QApplication::setWindowIcon(calvora::ProgramIcon());
  calvora::InstallFontSubstitutes();

  calvora::TQtDialogs dialogs;
  calvora::TfrmMain window(dialogs, QCoreApplication::applicationDirPath());
  window.RememberSettingsIn(std::make_unique<QSettings>());
  window.show();
  return application.exec();
}
