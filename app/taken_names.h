#pragma once

#include <QList>
#include <QString>

#include "app/dialogs.h"

namespace calvora {

// Why `chosen` may not be written, as a message: it names the same file as one of `taken`
// (compared as the file system compares names); empty when it may.
QString RefusalOfTakenName(const QList<TTakenName>& taken, const QString& chosen);

} // namespace calvora
