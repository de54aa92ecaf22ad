/*
 * Presents a CWnd's retained drawing and feeds Qt input to it as window messages. Each handler
 * drops its event while the owner pointer is null. Mouse, wheel, key and leave events go through
 * InputRouter, and a close request is handed to the owner instead of closing the widget. A paint
 * runs the owner's PaintCycle first, then copies only the damaged rectangles from its surface or
 * fills them with its plain colour.
 */
#include "platform/gui/WndWidget.h"

#include "platform/gui/InputRouter.h"
#include "platform/gui/NativeWidget.h"
#include "platform/gui/PopupGrab.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// Only left, right, middle, Shift and Control are carried; left held with Ctrl gives MK_LBUTTON |
// MK_CONTROL.
UINT KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  UINT f = 0;
  if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
  if (buttons & Qt::RightButton) f |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) f |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) f |= MK_SHIFT;
  if (mods & Qt::ControlModifier) f |= MK_CONTROL;
  return f;
}

// Truncates toward zero, so (12.7, -0.4) becomes (12, 0).
CPoint ClientPoint(const QPointF& p) { return CPoint(static_cast<int>(p.x()), static_cast<int>(p.y())); }

}  // namespace

// The popup holding the pointer hears every press and move on the screen; each goes to the window under it.
void CWndWidget::Route(UINT message, QMouseEvent* e) {
  const UINT keys = KeyFlags(e->buttons(), e->modifiers());
  if (PopupGrab::Grabber() == this) InputRouter::MouseAtScreen(message, ClientPoint(e->globalPosition()), keys);
  else InputRouter::Mouse(m_owner, message, ClientPoint(e->position()), keys);
}

namespace {

}  // namespace

CWndWidget::CWndWidget(CWnd* owner, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), m_owner(owner) {
  // Every damaged rectangle is painted below, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // Moves arrive with no button held, so hover reaches the owner.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

void CWndWidget::paintEvent(QPaintEvent* e) {
  if (!m_owner) return;
  // Called before the surface or plain colour is read, so this paint shows its result.
  m_owner->PaintCycle();
  QPainter p(this);
  if (m_owner->IsPlain()) {
    const QColor colour = m_owner->PlainColour();
    for (const QRect& r : e->region()) p.fillRect(r, colour);
    return;
  }
  const QImage& surface = m_owner->Surface();
  // Source and target rectangles are the same, so the surface is laid out in the widget's own
  // coordinates.
  for (const QRect& r : e->region()) p.drawImage(r, surface, r);
}

void CWndWidget::mousePressEvent(QMouseEvent* e) {
  // Any button but the right one, middle included, is reported as a left-button message.
  if (m_owner) Route(e->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, e);
}

void CWndWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (m_owner) Route(e->button() == Qt::RightButton ? WM_RBUTTONUP : WM_LBUTTONUP, e);
}

void CWndWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (m_owner) Route(e->button() == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK, e);
}

void CWndWidget::mouseMoveEvent(QMouseEvent* e) {
  if (m_owner) Route(WM_MOUSEMOVE, e);
}

void CWndWidget::wheelEvent(QWheelEvent* e) {
  // Only the vertical angle delta is passed, in eighths of a degree.
  if (m_owner) InputRouter::Wheel(m_owner, ClientPoint(e->position()), e->angleDelta().y(), KeyFlags(e->buttons(), e->modifiers()));
}

void CWndWidget::keyPressEvent(QKeyEvent* e) {
  if (!m_owner) return;
  const QString text = e->text();
  // The first UTF-16 unit of the produced text; 0 for keys without text, such as arrows.
  const UINT ch = text.isEmpty() ? 0 : text.at(0).unicode();
  InputRouter::Key(m_owner, WM_KEYDOWN, VirtualKeyFromQt(e->key()), ch);
}

void CWndWidget::keyReleaseEvent(QKeyEvent* e) {
  if (m_owner) InputRouter::Key(m_owner, WM_KEYUP, VirtualKeyFromQt(e->key()), 0);
}

void CWndWidget::leaveEvent(QEvent*) {
  if (m_owner) InputRouter::Leave(m_owner);
}

void CWndWidget::closeEvent(QCloseEvent* e) {
  // Qt must not close the widget itself; the owner decides.
  e->ignore();
  if (m_owner) m_owner->CloseFromWindowManager();
}

CWnd* OwnerOfWidget(const QWidget* widget) {
  if (!widget) return nullptr;
  if (auto* w = dynamic_cast<const CWndWidget*>(widget)) return w->Owner();
  return OwnerOfNativeWidget(widget);
}

unsigned VirtualKeyFromQt(int key) {
  // Qt codes for A to Z and 0 to 9 already equal their virtual-key codes, so they pass unchanged.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<unsigned>(key);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<unsigned>(key);
  switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Minus: return 0xBD;
    case Qt::Key_Period: return 0xBE;
    default: return 0;
  }
}
