#pragma once

#include <QDialog>

namespace calvora {

// The about box: product name, version, what the program does and a note on the OOTP3
// export. Created at program start and kept hidden until "&About..." shows it.
class TfrmAboutBox final : public QDialog {
  Q_OBJECT

public:
  explicit TfrmAboutBox(QWidget* parent = nullptr);
};

} // namespace calvora
