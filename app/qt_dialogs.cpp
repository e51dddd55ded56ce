/*
 * Answers each TDialogs request with a Qt message box or file dialog, run modally through exec.
 * Message boxes carry the application title, except errors, which take the caller's title. The
 * save dialog remembers the last report name chosen and offers it the next time a report is saved.
 * Requests that bring their own suggested name neither see nor change that memory.
 */
#include "app/qt_dialogs.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "app/checked_file_dialog.h"
#include "app/look.h"

namespace calvora {

void TQtDialogs::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle, text, QMessageBox::Ok, parent);
  box.exec();
}

bool TQtDialogs::ShowMessageWithOffer(QWidget* parent, const QString& text, const QString& offer) {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle, text, QMessageBox::Ok, parent);
  QPushButton* offered = box.addButton(offer, QMessageBox::ActionRole);
  box.exec();
  // The result is true only when the extra button was pressed; Ok, or closing the box, gives
  // false.
  return box.clickedButton() == offered;
}

bool TQtDialogs::AskConfirmation(QWidget* parent, const QString& text, const QString& action) {
  QMessageBox box(QMessageBox::Question, ApplicationTitle, text, QMessageBox::Cancel, parent);
  QPushButton* confirm = box.addButton(action, QMessageBox::AcceptRole);
  // Cancel is the default, so pressing Enter alone does not confirm.
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  return box.clickedButton() == confirm;
}

void TQtDialogs::ShowError(QWidget* parent, const QString& title, const QString& text,
                           TErrorButton button) {
  // The box has a single button, chosen by the caller, and nothing is returned.
  const QMessageBox::StandardButton only =
      button == TErrorButton::Cancel ? QMessageBox::Cancel : QMessageBox::Ok;
  QMessageBox box(QMessageBox::Critical, title, text, only, parent);
  box.exec();
}

std::optional<QString> TQtDialogs::AskSaveFileName(QWidget* parent,
                                                   const TSaveFileRequest& request) {
  // Only a dialog of Qt's own can refuse a taken name before it asks to replace the file.
  std::unique_ptr<QFileDialog> dialog =
      request.TakenNames.isEmpty()
          ? std::make_unique<QFileDialog>(parent)
          : std::make_unique<TCheckedFileDialog>(parent, request.TakenNames);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilter(request.Filter);
  dialog->setDefaultSuffix(request.DefaultSuffix);
  // An empty suggested name marks a report save: it is offered the last report name, and its
  // choice replaces FLastFileName. Other saves offer their own name and leave FLastFileName
  // untouched.
  const bool report = request.SuggestedName.isEmpty();
  const QString offered = report ? FLastFileName : request.SuggestedName;
  if (!offered.isEmpty()) {
    dialog->selectFile(offered);
  }
  // A rejected dialog, or one that selected nothing, gives nullopt.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  if (report) {
    FLastFileName = dialog->selectedFiles().constFirst();
  }
  return dialog->selectedFiles().constFirst();
}

std::optional<QString> TQtDialogs::AskOpenFileName(QWidget* parent,
                                                   const TSaveFileRequest& request) {
  const QString name =
      QFileDialog::getOpenFileName(parent, QString(), request.SuggestedName, request.Filter);
  // getOpenFileName returns an empty string when cancelled, which becomes nullopt here.
  if (name.isEmpty()) {
    return std::nullopt;
  }
  return name;
}

std::optional<QString> TQtDialogs::AskFolder(QWidget* parent, const QString& title,
                                             const QString& startFolder) {
  TCheckedFileDialog dialog(parent, {});
  dialog.setWindowTitle(title);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  const QFileInfo start(startFolder);
  // Starting from "/data/new" when no such folder exists opens "/data" with "new" already typed.
  // An existing folder opens inside it instead.
  if (start.isDir()) {
    dialog.setDirectory(start.absoluteFilePath());
  } else {
    dialog.setDirectory(start.absolutePath()); // the folder to make is offered by its name
    dialog.selectFile(start.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().constFirst();
}

// exec blocks until the window closes; its result is dropped.
void TQtDialogs::ShowModal(QDialog& window) { window.exec(); }

bool TQtDialogs::OpenExternally(const QUrl& location) {
  // Returns whether the desktop managed to open the location.
  return QDesktopServices::openUrl(location);
}

} // namespace calvora
