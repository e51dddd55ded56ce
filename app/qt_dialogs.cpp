#include "app/qt_dialogs.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "app/look.h"

namespace calvora {

void TQtDialogs::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle, text, QMessageBox::Ok, parent);
  box.exec();
}

void TQtDialogs::ShowError(QWidget* parent, const QString& title, const QString& text,
                           TErrorButton button) {
  const QMessageBox::StandardButton only =
      button == TErrorButton::Cancel ? QMessageBox::Cancel : QMessageBox::Ok;
  QMessageBox box(QMessageBox::Critical, title, text, only, parent);
  box.exec();
}

std::optional<QString> TQtDialogs::AskSaveFileName(QWidget* parent,
                                                   const TSaveFileRequest& request) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(request.Filter);
  dialog.setDefaultSuffix(request.DefaultSuffix);
  if (!FLastFileName.isEmpty()) {
    dialog.selectFile(FLastFileName);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  FLastFileName = dialog.selectedFiles().constFirst();
  return FLastFileName;
}

std::optional<QString> TQtDialogs::AskFolder(QWidget* parent, const QString& title,
                                             const QString& startFolder) {
  const QString folder = QFileDialog::getExistingDirectory(parent, title, startFolder);
  if (folder.isEmpty()) {
    return std::nullopt;
  }
  return folder;
}

void TQtDialogs::ShowModal(QDialog& window) { window.exec(); }

bool TQtDialogs::OpenExternally(const QUrl& location) {
  return QDesktopServices::openUrl(location);
}

} // namespace calvora
