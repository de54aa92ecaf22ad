/*
 * Shows a text tip for tools, each identified by a window handle and an id and covering either the
 * whole window or a rectangle of it. RelayEvent follows mouse moves: entering a tool makes it
 * pending and starts the show timer. When that timer fires, Show puts the tip up through QToolTip
 * near the last pointer position and starts the pop timer. Leaving the tool, pressing a button or
 * the pop timer's firing calls Pop. m_pending, m_screen and m_shown carry this state from one call
 * to the next.
 */
#include "platform/gui/ToolTip.h"

#include <QToolTip>

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  // The extended style is set before CWnd::Create, which reads it to make a frameless, top-most
  // tool window; the 1x1 rectangle is never shown as a tip.
  m_dwExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  return CWnd::Create("tooltips_class32", "", WS_POPUP | style, CRect(0, 0, 1, 1), parent, 0);
}

CToolTipCtrl::Tool* CToolTipCtrl::Find(CWnd* wnd, UINT_PTR id) {
  // A null wnd never matches, so Find returns null for it.
  for (Tool& t : m_tools)
    if (wnd && t.hwnd == wnd->m_hWnd && t.id == id) return &t;
  return nullptr;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCSTR text, const RECT* rect, UINT_PTR id) {
  if (!wnd || !wnd->m_hWnd) return FALSE;
  // Adding a tool that already exists only replaces its text; its rectangle stays as first given.
  if (Tool* t = Find(wnd, id)) {
    t->text = text;
    return TRUE;
  }
  // A null rect marks the tool as covering its whole window. Tools are kept in insertion order,
  // which is the order ToolAt tries them.
  m_tools.push_back(Tool{wnd->m_hWnd, id, rect ? CRect(rect) : CRect(), rect == nullptr, CString(text)});
  return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id) {
  // Pop runs first so no tip stays on screen for a tool that is being removed.
  Pop();
  std::erase_if(m_tools, [&](const Tool& t) { return wnd && t.hwnd == wnd->m_hWnd && t.id == id; });
}

void CToolTipCtrl::UpdateTipText(LPCSTR text, CWnd* wnd, UINT_PTR id) {
  if (Tool* t = Find(wnd, id)) {
    t->text = text;
    // The tip is shown again only while one is up. Show displays m_pending's text, which may
    // belong to a tool other than the one just updated.
    if (!m_shown.IsEmpty()) Show();
  }
}

void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR id) const {
  // The const_cast only lets Find be reused; Find changes nothing.
  const Tool* t = const_cast<CToolTipCtrl*>(this)->Find(wnd, id);
  text = t ? t->text : CString();
}

void CToolTipCtrl::Activate(BOOL active) {
  m_active = active;
  if (!active) Pop();
}

void CToolTipCtrl::SetDelayTime(DWORD duration, int time) {
  // TTDT_AUTOMATIC with 300 sets the initial delay to 300 and auto-pop to 3000. A negative
  // automatic time and any other kind, such as TTDT_RESHOW, change nothing.
  if (duration == TTDT_INITIAL) m_nInitial = static_cast<UINT>(time);
  else if (duration == TTDT_AUTOPOP) m_nAutoPop = static_cast<UINT>(time);
  else if (duration == TTDT_AUTOMATIC && time >= 0) {
    m_nInitial = static_cast<UINT>(time);
    m_nAutoPop = static_cast<UINT>(time) * 10;
  }
}

const CToolTipCtrl::Tool* CToolTipCtrl::ToolAt(HWND hwnd, CPoint client) const {
  // The first tool for the handle that contains the point wins, and a whole-window tool matches
  // every point.
  for (const Tool& t : m_tools)
    if (t.hwnd == hwnd && (t.wholeWindow || t.rect.PtInRect(client))) return &t;
  return nullptr;
}

void CToolTipCtrl::RelayEvent(MSG* msg) {
  if (!msg || !m_hWnd) return;
  switch (msg->message) {
    case WM_MOUSEMOVE: {
      // While inactive no tool is found, so mouse moves only hide the tip.
      const Tool* tool = m_active ? ToolAt(msg->hwnd, CPoint(msg->lParam)) : nullptr;
      // Moving within the same tool, or between points outside every tool, keeps the timers
      // running, so the tip is not restarted by each move.
      if (tool == m_pending) return;
      Pop();
      m_pending = tool;
      if (CWnd* w = FromHandle(msg->hwnd)) {
        // The position is converted to screen coordinates even when there is no tool; only Show
        // reads it.
        m_screen = CPoint(msg->lParam);
        w->ClientToScreen(&m_screen);
      }
      if (tool) SetTimer(kShowTimer, m_nInitial);
      return;
    }
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MOUSELEAVE:
      Pop();
      m_pending = nullptr;
      return;
    default:
      return;
  }
}

void CToolTipCtrl::Show() {
  // The show timer is stopped so it fires once for each pending tool.
  KillTimer(kShowTimer);
  if (!m_pending) return;
  m_shown = m_pending->text;
  // Qt keeps one tip palette; each control's tip shows in the colours its owner gave it.
  QPalette palette = QToolTip::palette();
  palette.setColor(QPalette::ToolTipBase, QColor(GetRValue(m_crBk), GetGValue(m_crBk), GetBValue(m_crBk)));
  palette.setColor(QPalette::ToolTipText, QColor(GetRValue(m_crText), GetGValue(m_crText), GetBValue(m_crText)));
  QToolTip::setPalette(palette);
  // The tip sits 12 pixels right of and 20 pixels below the pointer.
  QToolTip::showText(QPoint(m_screen.x + 12, m_screen.y + 20), QString::fromUtf8(m_shown.GetString()));
  SetTimer(kPopTimer, m_nAutoPop);
}

void CToolTipCtrl::Pop() {
  KillTimer(kShowTimer);
  KillTimer(kPopTimer);
  // hideText runs only when this control has a tip up, so an idle control does not hide a tip that
  // something else is showing through QToolTip.
  if (!m_shown.IsEmpty()) QToolTip::hideText();
  m_shown.Empty();
}

LRESULT CToolTipCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    if (wParam == kShowTimer) Show();
    if (wParam == kPopTimer) {
      Pop();
      // Clearing m_pending after the pop timer lets a further move inside the same tool start a
      // fresh show.
      m_pending = nullptr;
    }
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}
