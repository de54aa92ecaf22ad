#include "platform/gui/PopupGrab.h"

#include "platform/gui/Wnd.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace PopupGrab {
namespace {

QPointer<QWidget> g_grabber;

// The offscreen platform of the tests has no pointer to grab; the popup still routes as if it had.
bool PlatformGrabs() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

// The popup window the focus sits in, or null: a shown, owned, captionless top-level tool window.
CWnd* FocusPopup() {
  CWnd* focus = CWnd::GetFocus();
  CWnd* top = focus ? focus->GetTopLevelParent() : nullptr;
  if (!top || (top->GetStyle() & WS_CHILD) || !(top->GetStyle() & WS_POPUP)) return nullptr;
  if ((top->GetStyle() & WS_CAPTION) == WS_CAPTION || !(top->GetExStyle() & WS_EX_TOOLWINDOW)) return nullptr;
  if (!top->GetOwner() || !top->IsWindowVisible()) return nullptr;
  return top;
}

class DeactivationWatch : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == qApp && e->type() == QEvent::ApplicationDeactivate) Dismiss();
    return false;
  }
};

}  // namespace

void Install() { qApp->installEventFilter(new DeactivationWatch); }

void Update() {
  CWnd* popup = FocusPopup();
  QWidget* wanted = popup ? popup->GetWidget() : nullptr;
  if (g_grabber == wanted) return;
  if (g_grabber && PlatformGrabs()) g_grabber->releaseMouse();
  g_grabber = wanted;
  if (g_grabber && PlatformGrabs()) g_grabber->grabMouse();
}

QWidget* Grabber() { return g_grabber; }

void Dismiss() {
  // Each close takes the innermost open menu; a popup that refuses to close ends the loop.
  for (QWidget* menu = QApplication::activePopupWidget(), *last = nullptr; menu && menu != last;
       last = menu, menu = QApplication::activePopupWidget())
    menu->close();
  if (CWnd* popup = FocusPopup()) popup->GetOwner()->SetFocus();
  Update();
}

}  // namespace PopupGrab
