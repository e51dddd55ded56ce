// The file dialog of the exports: a name another output takes is refused while the dialog
// stays open, before it asks whether to replace the file; a free name, and a new folder
// in folder mode, are taken.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/checked_file_dialog.h"
#include "app/taken_names.h"

using namespace calvora;

namespace {

// Answers "No" to the first message box that opens, and remembers which box it was.
class TBoxAnswer {
public:
  TBoxAnswer() {
    FPoll.setInterval(5);
    QObject::connect(&FPoll, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        Name = box->objectName();
        Text = box->text();
        FPoll.stop();
        box->reject();
      }
    });
    FPoll.start();
  }

  QString Name; // "" until a box was answered
  QString Text;

private:
  QTimer FPoll;
};

void WriteFile(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("kept");
}

} // namespace

class TestCheckedFileDialog : public QObject {
  Q_OBJECT

private slots:
  void aTakenNameIsRefusedBeforeTheReplaceQuestion();
  void aNewFolderIsTakenInFolderMode();
  void namesCompareAsFiles();
};

void TestCheckedFileDialog::aTakenNameIsRefusedBeforeTheReplaceQuestion() {
  QTemporaryDir folder;
  const QString report = folder.filePath("schedule.txt");
  WriteFile(report);
  WriteFile(folder.filePath("other.txt"));
  TCheckedFileDialog dialog(nullptr, {{report, "the report"}});
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("txt");
  dialog.setDirectory(folder.path());
  dialog.open();

  // Typed without its suffix, the report's name is still the report's.
  {
    dialog.selectFile("schedule");
    TBoxAnswer answer;
    dialog.accept();
    QCOMPARE(answer.Name, QString("msgTakenName"));
    QVERIFY2(answer.Text.contains("the report"), qPrintable(answer.Text));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }
  // Another existing file gets Qt's question whether to replace it; "No" keeps it open.
  {
    dialog.selectFile("other.txt");
    TBoxAnswer answer;
    dialog.accept();
    QVERIFY(!answer.Text.isEmpty());
    QVERIFY(answer.Name != "msgTakenName");
    QVERIFY(dialog.isVisible());
  }
  // A free name is taken at once.
  {
    dialog.selectFile("season.txt");
    TBoxAnswer answer;
    dialog.accept();
    QCOMPARE(answer.Text, QString());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedFiles(), QStringList{folder.filePath("season.txt")});
  }
}

void TestCheckedFileDialog::aNewFolderIsTakenInFolderMode() {
  QTemporaryDir folder;
  TCheckedFileDialog dialog(nullptr, {});
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setDirectory(folder.path());
  dialog.selectFile("calendars");
  dialog.open();
  TBoxAnswer answer;
  dialog.accept();
  QCOMPARE(answer.Text, QString());
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.selectedFiles(), QStringList{folder.filePath("calendars")});
}

void TestCheckedFileDialog::namesCompareAsFiles() {
  QTemporaryDir folder;
  const QString report = folder.filePath("schedule.txt");
  const QList<TTakenName> taken = {{report, "the report"}};
  QVERIFY(!RefusalOfTakenName(taken, folder.filePath("sub/../schedule.txt")).isEmpty());
  QVERIFY(!RefusalOfTakenName(taken, folder.path() + "//schedule.txt").isEmpty());
  QVERIFY(RefusalOfTakenName(taken, folder.filePath("schedule.csv")).isEmpty());
  WriteFile(report);
  QVERIFY(QFile::link(report, folder.filePath("link.txt")));
  QCOMPARE(RefusalOfTakenName(taken, folder.filePath("link.txt")),
           QString("\"%1\" is the report's file. Choose another name.")
               .arg(QDir::toNativeSeparators(folder.filePath("link.txt"))));
}

QTEST_MAIN(TestCheckedFileDialog)
#include "checked_file_dialog_test.moc"
