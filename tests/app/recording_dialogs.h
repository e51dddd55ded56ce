#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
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
  QStringList FolderStarts;              // where each folder dialog opened
  std::optional<QString> NextFolder;     // the folder dialog's answer; nothing = cancel
  QList<QUrl> Opened;                    // what was handed to the desktop, in order
  bool OpenSucceeds = true;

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
  std::optional<QString> AskFolder(QWidget*, const QString&, const QString& start) override {
    FolderStarts.append(start);
    return NextFolder;
  }
  bool OpenExternally(const QUrl& location) override {
    Opened.append(location);
    return OpenSucceeds;
  }
  void ShowModal(QDialog& window) override {
    ModalWindows.append(window.objectName());
    if (OnModal) {
      OnModal(window);
    }
  }
};

} // namespace calvora
