/*
 * Implements TDialogs with real Qt dialogs that wait for the user. The only state it keeps is
 * FLastFileName, which starts empty and changes only on saves without a suggested name. Until the
 * first such save, the report dialog preselects nothing.
 */
#pragma once

#include "app/dialogs.h"

namespace calvora {

// The dialogs as the user meets them.
class TQtDialogs final : public TDialogs {
public:
  void ShowMessage(QWidget* parent, const QString& text) override;
  void ShowError(QWidget* parent, const QString& title, const QString& text,
                 TErrorButton button) override;
  bool ShowMessageWithOffer(QWidget* parent, const QString& text, const QString& offer) override;
  bool AskConfirmation(QWidget* parent, const QString& text, const QString& action) override;
  std::optional<QString> AskSaveFileName(QWidget* parent, const TSaveFileRequest& request) override;
  std::optional<QString> AskOpenFileName(QWidget* parent, const TSaveFileRequest& request) override;
  std::optional<QString> AskFolder(QWidget* parent, const QString& title,
                                   const QString& startFolder) override;
  void ShowModal(QDialog& window) override;
  bool OpenExternally(const QUrl& location) override;

private:
  // The save dialog offers the name chosen last time.
  QString FLastFileName;
};

} // namespace calvora
