#include "app/qt_dialogs.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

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
  return box.clickedButton() == offered;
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
  const bool report = request.SuggestedName.isEmpty();
  const QString offered = report ? FLastFileName : request.SuggestedName;
  if (!offered.isEmpty()) {
    dialog.selectFile(offered);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  if (report) {
    FLastFileName = dialog.selectedFiles().constFirst();
  }
  return dialog.selectedFiles().constFirst();
}

std::optional<QString> TQtDialogs::AskOpenFileName(QWidget* parent,
                                                   const TSaveFileRequest& request) {
  const QString name =
      QFileDialog::getOpenFileName(parent, QString(), request.SuggestedName, request.Filter);
  if (name.isEmpty()) {
    return std::nullopt;
  }
  return name;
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
