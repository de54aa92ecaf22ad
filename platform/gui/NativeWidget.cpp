/*
 * Feeds a self-painting Qt widget's mouse, wheel, key and leave events to the input router as
 * window messages for an owning CWnd, and keeps them from Qt's own handling. An event filter
 * object does this. It is parented to the widget and found again by scanning the widget's
 * children. Attaching creates the filter only when none is there and otherwise rebinds it to the
 * new owner. Detaching clears the owner, so the filter passes everything back to Qt.
 * OwnerOfNativeWidget reads the owner back.
 */
#include "platform/gui/NativeWidget.h"

#include "platform/gui/InputRouter.h"
#include "platform/gui/WndWidget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {

// Only the left and right buttons, Shift and Control are reflected. For example, a move with the
// left button held and Shift down gives MK_LBUTTON | MK_SHIFT.
UINT Keys(const QMouseEvent* e) {
  UINT f = 0;
  if (e->buttons() & Qt::LeftButton) f |= MK_LBUTTON;
  if (e->buttons() & Qt::RightButton) f |= MK_RBUTTON;
  if (e->modifiers() & Qt::ShiftModifier) f |= MK_SHIFT;
  if (e->modifiers() & Qt::ControlModifier) f |= MK_CONTROL;
  return f;
}

// Turns the widget's input into messages and keeps Qt's own handling out of it.
class NativeFilter : public QObject {
public:
  // A null owner marks a detached filter.
  explicit NativeFilter(CWnd* owner) : m_owner(owner) {}
  CWnd* m_owner;

  bool eventFilter(QObject*, QEvent* e) override {
    // A detached filter leaves every event to the widget's normal Qt handling.
    if (!m_owner) return false;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        // button() is the button that changed, so a move gives NoButton and keeps WM_MOUSEMOVE;
        // any button other than the right one yields the left-button message.
        const bool right = me->button() == Qt::RightButton;
        UINT msg = WM_MOUSEMOVE;
        if (e->type() == QEvent::MouseButtonPress) msg = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        if (e->type() == QEvent::MouseButtonRelease) msg = right ? WM_RBUTTONUP : WM_LBUTTONUP;
        if (e->type() == QEvent::MouseButtonDblClick) msg = right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
        const QPointF p = me->position();
        // Positions are widget-local and truncated toward zero, so 12.7 becomes 12.
        InputRouter::Mouse(m_owner, msg, CPoint(static_cast<int>(p.x()), static_cast<int>(p.y())), Keys(me));
        return true;
      }
      case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(e);
        const QPointF p = we->position();
        InputRouter::Wheel(m_owner, CPoint(static_cast<int>(p.x()), static_cast<int>(p.y())), we->angleDelta().y(), 0);
        return true;
      }
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(e);
        const QString text = ke->text();
        // The character is the first UTF-16 unit of the typed text, on press only. A release, or a
        // key without text such as an arrow, sends 0.
        const UINT ch = e->type() == QEvent::KeyPress && !text.isEmpty() ? text.at(0).unicode() : 0;
        InputRouter::Key(m_owner, e->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP, VirtualKeyFromQt(ke->key()), ch);
        return true;
      }
      case QEvent::Leave:
        InputRouter::Leave(m_owner);
        // Unlike the other routed events, Leave is not consumed, so Qt still processes it.
        return false;
      default:
        return false;
    }
  }
};

// The filter among the widget's own children (the class has no meta-object, so no qobject_cast).
NativeFilter* FilterOf(const QWidget* widget) {
  for (QObject* child : widget->children())
    if (auto* filter = dynamic_cast<NativeFilter*>(child)) return filter;
  return nullptr;
}

}  // namespace

void AttachNativeWidget(QWidget* widget, CWnd* owner) {
  widget->setMouseTracking(true);
  // The widget never takes Qt keyboard focus itself, and mouse tracking lets moves without a held
  // button reach the filter.
  widget->setFocusPolicy(Qt::NoFocus);
  auto* filter = FilterOf(widget);
  if (!filter) {
    filter = new NativeFilter(owner);
    // The widget owns the filter from here on, so the filter is deleted with it.
    filter->setParent(widget);
    widget->installEventFilter(filter);
  }
  filter->m_owner = owner;
}

void DetachNativeWidget(QWidget* widget) {
  // The filter stays installed and only stops routing.
  if (auto* filter = FilterOf(widget)) filter->m_owner = nullptr;
}

CWnd* OwnerOfNativeWidget(const QWidget* widget) {
  auto* filter = FilterOf(widget);
  return filter ? filter->m_owner : nullptr;
}
