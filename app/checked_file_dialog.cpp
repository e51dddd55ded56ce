#include "app/checked_file_dialog.h"

#include <QFileInfo>
#include <QMessageBox>

#include "app/look.h"
#include "app/taken_names.h"

namespace calvora {

TCheckedFileDialog::TCheckedFileDialog(QWidget* parent, QList<TTakenName> takenNames)
    : QFileDialog(parent), FTakenNames(std::move(takenNames)) {
  setObjectName("dlgCheckedFile");
  // A desktop's own dialog would take the name without asking this one.
  setOption(QFileDialog::DontUseNativeDialog);
}

void TCheckedFileDialog::accept() {
  const QStringList chosen = selectedFiles(); // the default suffix added
  if (chosen.isEmpty()) {
    QFileDialog::accept();
    return;
  }
  if (const QString refusal = RefusalOfTakenName(FTakenNames, chosen.constFirst());
      !refusal.isEmpty()) {
    QMessageBox box(QMessageBox::Warning, ApplicationTitle, refusal, QMessageBox::Ok, this);
    box.setObjectName("msgTakenName");
    box.exec();
    return;
  }
  const QFileInfo folder(chosen.constFirst());
  if (fileMode() == QFileDialog::Directory && !folder.exists() && folder.dir().exists()) {
    QDialog::accept(); // Qt's dialog would call it not found
    return;
  }
  QFileDialog::accept();
}

} // namespace calvora
