/*
 * Builds the fixed-size about dialog from children placed at absolute positions: a raised panel
 * holding the drawn program icon and four colored text labels, with an OK button below it.
 * CreateText gives each label its name, text, place, wrapping and text color. Pressing OK accepts
 * the dialog, and the finished dialog is then fitted onto the screen.
 */
#include "app/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/look.h"
#include "app/window_placement.h"

namespace calvora {

namespace {

// Makes one top-left aligned label owned by `parent`. The color goes into the label's own palette
// under WindowText, the role a QLabel draws its text with, so only this label changes color.
QLabel* CreateText(QWidget* parent, const char* name, const QString& text, QRect geometry,
                   QColor color, bool wrapped) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setWordWrap(wrapped);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(geometry);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

} // namespace

TfrmAboutBox::TfrmAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAboutBox");
  setWindowTitle("About");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(WindowFont(11));
  // The size is fixed because every child below sits at an absolute place inside 298 by 233. The
  // panel ends at y 185 and the button spans y 196 to 221, which leaves 12 pixels below it.
  setFixedSize(298, 233);

  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  panel->setGeometry(8, 8, 282, 177);

  auto* icon = new QLabel(panel);
  icon->setObjectName("ProgramIcon");
  icon->setScaledContents(true);
  icon->setPixmap(ProgramPixmap(33));
  icon->setGeometry(8, 8, 33, 33);

  QLabel* productName =
      CreateText(panel, "ProductName", "Calvora", QRect(88, 16, 180, 16), QColor(128, 0, 0), false);
  // The product name alone is bold; this font replaces the dialog-wide font set above for this one
  // label.
  productName->setFont(WindowFont(11, true));
  CreateText(panel, "Version", "Version:   1.0.8.0", QRect(88, 40, 180, 16), Qt::black, false);
  CreateText(panel, "Comments",
             "This prgram creates baseball schedules for different league configurations.",
             QRect(8, 72, 266, 32), Qt::black, true);
  CreateText(panel, "Disclaimer",
             "Export to OOTP3 function is not endorsed by the makers of OOTP3, nor is affiliated "
             "with OOTP3 in any way.",
             QRect(8, 112, 266, 48), QColor(128, 0, 128), true);

  auto* okButton = new QPushButton("OK", this);
  okButton->setObjectName("OKButton");
  okButton->setGeometry(111, 196, 75, 25);
  // As the default button, OK is pressed by Return anywhere in the dialog, and the connection
  // below then accepts the dialog.
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

  // Called last, once the fixed size and all children are in place.
  FitOnScreen(*this);
}

} // namespace calvora
