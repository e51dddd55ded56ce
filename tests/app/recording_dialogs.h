#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/dialogs.h"
#include "app/look.h"

namespace calvora {

// Answers the windows' dialogs without a person and remembers what they showed.
class TRecordingDialogs final : public TDialogs {
public:
  struct TBox {
    bool Error = false;
    QString Title;
    QString Text;
    TErrorButton Button = TErrorButton::Ok;
  };

  QList<TBox> Boxes;
  QList<TSaveFileRequest> SaveRequests;
  QStringList ModalWindows;              // object names, in order
  std::optional<QString> NextFileName;   // the save dialog's answer; nothing = cancel
  std::function<void(QDialog&)> OnModal; // runs while a modal window is "shown"

  void ShowMessage(QWidget*, const QString& text) override {
    Boxes.append({false, ApplicationTitle, text, TErrorButton::Ok});
  }
  void ShowError(QWidget*, const QString& title, const QString& text,
                 TErrorButton button) override {
    Boxes.append({true, title, text, button});
  }
  std::optional<QString> AskSaveFileName(QWidget*, const TSaveFileRequest& request) override {
    SaveRequests.append(request);
    return NextFileName;
  }
  void ShowModal(QDialog& window) override {
    ModalWindows.append(window.objectName());
    if (OnModal) {
      OnModal(window);
    }
  }
};

} // namespace calvora
