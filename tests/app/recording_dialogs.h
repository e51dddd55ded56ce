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
  QStringList Offers;            // the second button of each box that had one
  bool TakeOffer = false;        // whether such a box is answered with that button
  QStringList Questions;         // the text of each confirmation asked for
  bool ConfirmsQuestions = true; // how the user answers them
  QList<TSaveFileRequest> OpenRequests;
  std::optional<QString> NextOpenName; // the open dialog's answer; nothing = cancel

  void ShowMessage(QWidget*, const QString& text) override {
    Boxes.append({false, ApplicationTitle, text, TErrorButton::Ok});
  }
  void ShowError(QWidget*, const QString& title, const QString& text,
                 TErrorButton button) override {
    Boxes.append({true, title, text, button});
  }
  bool ShowMessageWithOffer(QWidget*, const QString& text, const QString& offer) override {
    Boxes.append({false, ApplicationTitle, text, TErrorButton::Ok});
    Offers.append(offer);
    return TakeOffer;
  }
  bool AskConfirmation(QWidget*, const QString& text, const QString&) override {
    Questions.append(text);
    return ConfirmsQuestions;
  }
  std::optional<QString> AskOpenFileName(QWidget*, const TSaveFileRequest& request) override {
    OpenRequests.append(request);
    return NextOpenName;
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
