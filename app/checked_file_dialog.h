#pragma once

#include <QFileDialog>
#include <QList>

#include "app/dialogs.h"

namespace calvora {

// Qt's own file dialog (the same on every desktop) that checks a name before it takes it:
// a name another output takes is refused with a message box while the dialog stays open,
// before the dialog asks whether to replace the file; in folder mode a folder that does
// not exist yet, in a folder that does, is taken for the caller to make.
class TCheckedFileDialog final : public QFileDialog {
  Q_OBJECT

public:
  TCheckedFileDialog(QWidget* parent, QList<TTakenName> takenNames);

  void accept() override;

private:
  QList<TTakenName> FTakenNames;
};

} // namespace calvora
