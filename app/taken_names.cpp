/*
 * Refuses an output name that points at a file another output already uses. Full, resolved paths
 * are compared, using the platform's case rule.
 */
#include "app/taken_names.h"

#include <QDir>
#include <QFileInfo>

namespace calvora {

namespace {

// A file's name made whole: links resolved where the file exists, "." and ".." gone.
QString ComparableName(const QString& name) {
  const QFileInfo file(name);
  const QString canonical = file.canonicalFilePath();
  // canonicalFilePath is empty for a file that does not exist yet. The cleaned absolute path then
  // stands in, so "out/../a.txt" and "a.txt" still match.
  return canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical;
}

} // namespace

QString RefusalOfTakenName(const QList<TTakenName>& taken, const QString& chosen) {
#ifdef Q_OS_WIN
  constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseInsensitive;
#else
  constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseSensitive;
#endif
  const QString name = ComparableName(chosen);
  for (const TTakenName& other : taken) {
    if (name.compare(ComparableName(other.Path), FileNameCase) == 0) {
      return QString("\"%1\" is %2's file. Choose another name.")
          .arg(QDir::toNativeSeparators(chosen), other.Output);
    }
  }
  return QString();
}

} // namespace calvora
