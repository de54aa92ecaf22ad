// Input for popups that run their own loop (menus, drop lists): acts on the open popup once it is up,
// as a user would, and closes whatever the input left open so a failing case fails instead of waiting.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <initializer_list>

namespace PopupInput {

inline void WhenOpen(std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [act] {
    QWidget* popup = QApplication::activePopupWidget();
    if (popup) act(popup);
    if (QWidget* still = QApplication::activePopupWidget()) still->close();
  });
}

inline void Keys(QWidget* popup, std::initializer_list<int> keys) {
  for (int key : keys) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(popup, &press);
    if (!QApplication::activePopupWidget()) return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(popup, &release);
  }
}

// The program loses activation, as when the user turns to another program; true when no popup stays open.
inline bool Deactivate() {
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QCoreApplication::sendEvent(qApp, &deactivate);
  return QApplication::activePopupWidget() == nullptr;
}

}  // namespace PopupInput
