#pragma once

#include <QObject>
#include <QtGlobal>

namespace calvora::testing {

// A window's control by object name; the test stops at once when there is none, since every
// later step would fail for the same reason.
template <typename T> T* Child(const QObject& window, const char* name) {
  T* child = window.findChild<T*>(name);
  if (child == nullptr) {
    qFatal("no control %s", name);
  }
  return child;
}

} // namespace calvora::testing
