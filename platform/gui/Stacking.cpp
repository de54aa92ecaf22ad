#include "platform/gui/Stacking.h"

#include "platform/gui/InputRouter.h"
#include "platform/gui/WndWidget.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

namespace Stacking {
namespace {

// The platforms without a window manager: they show every window, and Qt's own answer to "which
// window is under this point" there follows the order the windows were first made in.
bool KeepsOwnOrder() {
  const QString name = QGuiApplication::platformName();
  return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

// The program's top-level windows, bottom to top, as shown and raised.
std::vector<QPointer<QWidget>>& Order() {
  static std::vector<QPointer<QWidget>> order;
  return order;
}

enum Layer { kNormal, kTopMost, kFloating };

bool IsFloating(const QWidget* w) { return w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip; }

Layer LayerOf(const QWidget* w) {
  if (IsFloating(w)) return kFloating;
  return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? kTopMost : kNormal;
}

// The windows the rule below made top-most (modal windows above a top-most window of the program), as
// distinct from the windows top-most by their own flags (the transfer popup).
std::vector<QPointer<QWidget>>& RaisedByRule() {
  static std::vector<QPointer<QWidget>> raised;
  return raised;
}

bool IsRaisedByRule(const QWidget* w) {
  const std::vector<QPointer<QWidget>>& raised = RaisedByRule();
  return std::find(raised.begin(), raised.end(), w) != raised.end();
}

// A shown window top-most by its own flags that the user works with (menus, tips and tool windows float
// by other rules; a window the rule raised is top-most only for the sake of such a window).
bool IsShownTopMost(const QWidget* w) {
  return w->isVisible() && LayerOf(w) == kTopMost && w->windowType() != Qt::Tool && !IsRaisedByRule(w);
}

bool TopMostShownBesides(const QWidget* window) {
  const QWidgetList tops = QApplication::topLevelWidgets();
  return std::any_of(tops.begin(), tops.end(), [&](const QWidget* w) { return w != window && IsShownTopMost(w); });
}

bool TakesInput(QWidget* w) {
  const CWnd* wnd = OwnerOfWidget(w);
  return w->isEnabled() && (!wnd || !InputRouter::IsInputBlocked(wnd));
}

bool IsRunningModal(const QWidget* w) { return w->isWindow() && w->isVisible() && w->isModal(); }

// The window a top-level window belongs to (a dialog's parent window), which it stays above.
QWidget* OwnerWindow(const QWidget* w) { return w->parentWidget() ? w->parentWidget()->window() : nullptr; }

bool BelongsTo(const QWidget* w, const QWidget* owner) {
  for (const QWidget* o = OwnerWindow(w); o; o = OwnerWindow(o))
    if (o == owner) return true;
  return false;
}

// The window goes to the top, with the windows that belong to it above it in their order.
void MoveToTop(QWidget* window) {
  std::vector<QPointer<QWidget>>& order = Order();
  std::erase_if(order, [window](const QPointer<QWidget>& w) { return !w || w == window; });
  const auto belonging = std::stable_partition(order.begin(), order.end(),
                                               [window](const QPointer<QWidget>& w) { return !BelongsTo(w, window); });
  order.insert(belonging, window);
}

// The layer changes in place: setWindowFlags would hide the window (the user would see it go and come
// back, and a modal loop running in it could end), so the widget's flags are overridden and the window
// system is told through the window's handle.
void SetTopMostInPlace(QWidget* w, bool on) {
  w->overrideWindowFlags(w->windowFlags().setFlag(Qt::WindowStaysOnTopHint, on));
  if (QWindow* handle = w->windowHandle()) handle->setFlag(Qt::WindowStaysOnTopHint, on);
}

void MakeTopMost(QWidget* w) {
  if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
  SetTopMostInPlace(w, true);
  RaisedByRule().emplace_back(w);
}

void RaiseAlone(QWidget* window) {
  if (!KeepsOwnOrder()) window->raise();
  MoveToTop(window);
}

// Once no top-most window of the program shows, the windows the rule raised have nothing left to stand
// above: they go back to the normal layer, at its top in their order, so nothing jumps over them there
// and they stay above the windows they belong to; windows raised from now on come over them.
void ReturnRaisedWhenNoTopMostShows() {
  if (RaisedByRule().empty() || TopMostShownBesides(nullptr)) return;
  std::vector<QPointer<QWidget>> shown;
  for (const QPointer<QWidget>& w : Order())
    if (w && w->isVisible() && IsRaisedByRule(w)) shown.push_back(w);
  for (const QPointer<QWidget>& w : std::exchange(RaisedByRule(), {}))
    if (w) SetTopMostInPlace(w, false);
  for (const QPointer<QWidget>& w : shown)
    if (w) RaiseAlone(w);
}

// A top-most window just shown or raised goes under every running modal window that takes input.
void KeepModalsAbove(const QWidget* raised) {
  if (!IsShownTopMost(raised)) return;
  std::vector<QPointer<QWidget>> modals;
  for (const QPointer<QWidget>& w : Order())
    if (w && w != raised && IsRunningModal(w) && TakesInput(w)) modals.push_back(w);
  for (const QPointer<QWidget>& modal : modals) {
    if (!modal) continue;
    MakeTopMost(modal);
    RaiseAlone(modal);
  }
}

// A modal window about to be shown while a top-most window shows joins the top-most windows before
// the window system places it; once shown, any window goes to the top of its layer; once hidden (also
// on its way to being destroyed), the last top-most window takes the windows raised for it back down.
// Only a widget's events are looked into: events other threads post (to the message pump) are handed
// over inside Qt.
class ShowWatch : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow()) return false;
    if (e->type() == QEvent::Show && w->isModal() && TopMostShownBesides(w)) MakeTopMost(w);
    if (e->type() == QEvent::ShowToParent) {
      MoveToTop(w);
      KeepModalsAbove(w);
    }
    if (e->type() == QEvent::HideToParent) ReturnRaisedWhenNoTopMostShows();
    return false;
  }
};

QWidget* TopLevelAt(QPoint screen) {
  QWidget* found = nullptr;
  Layer foundLayer = kNormal;
  for (const QPointer<QWidget>& w : Order()) {
    if (!w || !w->isVisible() || !w->geometry().contains(screen)) continue;
    const Layer layer = LayerOf(w);
    if (found && layer < foundLayer) continue;
    found = w;
    foundLayer = layer;
  }
  return found;
}

}  // namespace

void Install() { qApp->installEventFilter(new ShowWatch); }

void Raise(QWidget* window) {
  if (!window) return;
  RaiseAlone(window);
  KeepModalsAbove(window);
}

void Lower(QWidget* window) {
  if (!window) return;
  if (!KeepsOwnOrder()) window->lower();
  std::vector<QPointer<QWidget>>& order = Order();
  std::erase_if(order, [window](const QPointer<QWidget>& w) { return !w || w == window; });
  order.insert(order.begin(), window);
}

QWidget* WidgetAt(QPoint screen) {
  if (!KeepsOwnOrder()) return QApplication::widgetAt(screen);
  QWidget* top = TopLevelAt(screen);
  if (!top) return nullptr;
  QWidget* child = top->childAt(top->mapFromGlobal(screen));
  return child ? child : top;
}

}  // namespace Stacking
