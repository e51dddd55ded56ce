/*
 * Starts the program. It answers --help and --version without needing a display, then sets the
 * application's names, icon and font substitutes. Finally it shows the main window, backed by Qt's
 * dialogs and a settings store, and runs the event loop.
 */
#include <QApplication>
#include <QSettings>
#include <iostream>
#include <memory>

#include "app/information_options.h"
#include "app/look.h"
#include "app/main_window.h"
#include "app/qt_dialogs.h"

int main(int argc, char* argv[]) {
  if (const auto answered = calvora::AnswerInformationOption(argc, argv, std::cout)) {
    return *answered;
  }
  QApplication application(argc, argv);
  // The organization and application names decide where the default-constructed QSettings below
  // keeps its values.
  QApplication::setOrganizationName(calvora::ApplicationTitle);
  QApplication::setApplicationName(calvora::ApplicationTitle);
  QApplication::setApplicationDisplayName(calvora::ApplicationTitle);
  QApplication::setWindowIcon(calvora::ProgramIcon());
  calvora::InstallFontSubstitutes();

  // Declared before the window, so it is destroyed after the window that holds a reference to it.
  calvora::TQtDialogs dialogs;
  calvora::TfrmMain window(dialogs, QCoreApplication::applicationDirPath());
  window.RememberSettingsIn(std::make_unique<QSettings>());
  window.show();
  return application.exec();
}
