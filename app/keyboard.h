#pragma once

class QAbstractButton;
class QPlainTextEdit;
class QPushButton;
class QString;
class QWidget;

namespace calvora {

// Return and Enter press the button while it has the focus, as Space does; Qt's buttons
// do that by themselves only inside dialogs.
void PressOnReturn(QAbstractButton& button);

// A button that Return presses while it has the focus, and never as a default button: Return
// in a list or a grid stays there.
QPushButton* CreateFocusButton(QWidget* parent, const char* name, const QString& text);

// Tab and Backtab move the focus out of a team list instead of typing a tab into a name.
void TabLeavesList(QPlainTextEdit& list);

} // namespace calvora
