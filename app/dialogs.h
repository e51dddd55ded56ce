#pragma once

#include <QList>
#include <QString>
#include <optional>

class QDialog;
class QUrl;
class QWidget;

namespace calvora {

// The one button of an error box.
enum class TErrorButton { Ok, Cancel };

// A file another output of the season takes, and that output as a message names it.
struct TTakenName {
  QString Path;   // e.g. "/home/someone/schedule.txt"
  QString Output; // e.g. "the report"
};

// What the save and open dialogs are asked for.
struct TSaveFileRequest {
  QString Filter;        // e.g. "Text Files (*.txt)"
  QString DefaultSuffix; // added to a name typed without one
  QString SuggestedName; // offered first; when empty, the report's dialog offers its last name
  QList<TTakenName> TakenNames = {}; // refused while the dialog is open, before it asks to replace
};

// Every modal conversation of the windows, and every hand-over to the desktop, goes
// through here: the program answers with Qt's boxes and dialogs, tests answer without a
// person, so nothing ever blocks them or starts another program.
class TDialogs {
public:
  virtual ~TDialogs() = default;

  // An information box captioned with the application title and an "OK" button.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // An error box with the error icon, a title and one button.
  virtual void ShowError(QWidget* parent, const QString& title, const QString& text,
                         TErrorButton button) = 0;
  // An information box like ShowMessage with a second button, `offer`; true when the user
  // pressed that one.
  virtual bool ShowMessageWithOffer(QWidget* parent, const QString& text, const QString& offer) = 0;
  // A question box captioned with the application title, with the buttons `action` and
  // "Cancel"; true when the user pressed `action`.
  virtual bool AskConfirmation(QWidget* parent, const QString& text, const QString& action) = 0;
  // The save dialog, asking before it overwrites a file; nothing when the user cancels.
  virtual std::optional<QString> AskSaveFileName(QWidget* parent,
                                                 const TSaveFileRequest& request) = 0;
  // The open dialog for an existing file; nothing when the user cancels.
  virtual std::optional<QString> AskOpenFileName(QWidget* parent,
                                                 const TSaveFileRequest& request) = 0;
  // The folder dialog, opened at `startFolder`; nothing when the user cancels. A start
  // folder that does not exist yet is offered by its name in its parent, and may be chosen:
  // whoever asked makes it.
  virtual std::optional<QString> AskFolder(QWidget* parent, const QString& title,
                                           const QString& startFolder) = 0;
  // Shows a window modally and returns once the user has closed it.
  virtual void ShowModal(QDialog& window) = 0;
  // Hands a file or folder to the desktop's own program for it; false when none took it.
  virtual bool OpenExternally(const QUrl& location) = 0;
};

} // namespace calvora
