#pragma once

class QAbstractButton;
class QPlainTextEdit;

namespace calvora {

// Return and Enter press the button while it has the focus, as Space does; Qt's buttons
// do that by themselves only inside dialogs.
void PressOnReturn(QAbstractButton& button);

// Tab and Backtab move the focus out of a team list instead of typing a tab into a name.
void TabLeavesList(QPlainTextEdit& list);

} // namespace calvora
