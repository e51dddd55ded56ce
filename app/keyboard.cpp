/*
 * Lets Return and Enter click a focused button through an event filter that the button owns. It
 * also builds push buttons that are pressed only through that focus path, and makes a team list
 * hand Tab on to focus changes.
 */
#include "app/keyboard.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace calvora {

namespace {

class TReturnPresses final : public QObject {
public:
  explicit TReturnPresses(QAbstractButton& button) : QObject(&button), FButton(button) {}

protected:
  // Takes only an unmodified Return or Enter on the watched button; keypad Enter counts because
  // the keypad modifier is masked out. Such a press is swallowed even when the button is disabled
  // or the key repeats, so no other handler sees it, but only a fresh press on an enabled button
  // clicks.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &FButton && event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
      if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        if (FButton.isEnabled() && !key->isAutoRepeat()) {
          FButton.click();
        }
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QAbstractButton& FButton;
};

} // namespace

void PressOnReturn(QAbstractButton& button) {
  // The filter is a child of the button, so it is destroyed together with the button.
  button.installEventFilter(new TReturnPresses(button));
}

QPushButton* CreateFocusButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  // Not auto-default, so Return typed elsewhere in a dialog never presses this button; only the
  // filter presses it, and only while it has the focus.
  button->setAutoDefault(false);
  PressOnReturn(*button);
  return button;
}

void TabLeavesList(QPlainTextEdit& list) { list.setTabChangesFocus(true); }

} // namespace calvora
