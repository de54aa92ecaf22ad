/*
 * Implements the window object on top of Qt widgets. Each CWnd holds a widget, either a native one
 * or a CWndWidget, and registers under its handle in a process-wide map, through which FromHandle,
 * and so every message sent by handle, finds it. Messages run through WindowProc, which tries the
 * class's message maps and then DefWindowProc; commands, notifications and control colours are
 * first reflected to the child that sent them. Painting keeps an invalid region per window and
 * draws into an off-screen image in PaintCycle, in a fixed order: parent background,
 * WM_ERASEBKGND, WM_PAINT, scroll bars. Focus and the cursor live in globals here, capture and
 * hover in InputRouter, and free functions stand in for the matching system calls.
 */
#include "platform/gui/Wnd.h"

#include "platform/gui/GuiTimers.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/Menu.h"
#include "platform/gui/NativeWidget.h"
#include "platform/gui/PopupGrab.h"
#include "platform/gui/Stacking.h"
#include "platform/gui/WndWidget.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QScreen>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

// Maps each handle to its object. After SubclassWindow an old handle maps to the replaced object,
// whose m_pForward FromHandle follows to the current one.
std::unordered_map<HWND, CWnd*>& HandleMap() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

// A modal window runs (a dialog, a file dialog, a message box) and the top-level window is neither it
// nor one of its own windows: the toolkit's rule for the windows a modal window blocks.
bool IsBehindModal(const QWidget* widget) {
  const QWindow* modal = QGuiApplication::modalWindow();
  const QWindow* own = widget ? widget->window()->windowHandle() : nullptr;
  // False whenever no modal window runs; IncludeTransients counts windows transient for the modal
  // one as its own, so they are not blocked.
  return modal && own && own != modal && !modal->isAncestorOf(own, QWindow::IncludeTransients);
}

// The handle holding keyboard focus; only SetFocus, PassFocusOn, DestroyWindow and SubclassWindow
// change it.
HWND g_focus = nullptr;
// The window that asked for the focus while its top-level window was not shown yet.
HWND g_focusOnShow = nullptr;
// The kind of the colour message being dispatched, taken as the message minus 0x0132, for handlers
// to read through CurrentCtlColorKind; it is set only during that dispatch.
UINT g_ctlColorKind = 0;

// RECT's right and bottom are exclusive, so the width is right minus left: {10, 0, 30, 5} becomes
// a 20x5 QRect at (10, 0).
QRect QRectOf(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// A captioned window gets the window manager's frame with the title and only the buttons its style
// names: the close button with the system menu, minimise and maximise with their boxes (bits that
// child windows use as WS_GROUP and WS_TABSTOP).
Qt::WindowFlags CaptionFlags(DWORD style) {
  // CustomizeWindowHint drops the default buttons, so only the ones added below appear.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // A map holding only the terminating entry and no base, which ends every walk up the maps.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::DispatchFromMaps(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Commands and notifications must match the code as well; unreflected ones must also have an id
  // inside the entry's range, while reflected ones ignore the id because the control handles its
  // own. Example: WM_COMMAND with id 1005 and code 0 matches an entry for 1000..1010 with code 0.
  const bool keyed = message == WM_COMMAND || message == WM_NOTIFY || message == WM_REFLECT_BASE + WM_COMMAND ||
                     message == WM_REFLECT_BASE + WM_NOTIFY;
  const bool reflected = message >= WM_REFLECT_BASE;
  // The class's own map is tried before its base maps, and the first matching entry wins, so a
  // derived class's entry hides the base's for the same message.
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      if (e->nMessage != message) continue;
      if (keyed && e->nCode != code) continue;
      if (keyed && !reflected && (id < e->nID || id > e->nLastID)) continue;
      const LRESULT r = e->pfn(this, wParam, lParam);
      if (result) *result = r;
      return TRUE;
    }
    if (!map->pfnGetBaseMap) break;
  }
  return FALSE;
}

// True if any entry names the message, whatever its code or id; IsPlain uses it to tell whether a
// class paints or erases.
bool CCmdTarget::MapsHandle(UINT message) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
      if (e->nMessage == message) return true;
    if (!map->pfnGetBaseMap) break;
  }
  return false;
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
  *m_pAlive = false;
  DetachTarget();
  // ReleaseWidget after DestroyWindow covers a widget still held without a handle.
  if (m_hWnd) DestroyWindow();
  ReleaseWidget();
  // Removes this object's own entries and those of replaced objects that forwarded to it, so no
  // handle is left pointing at freed memory.
  for (auto it = HandleMap().begin(); it != HandleMap().end();)
    it = (it->second == this || it->second->m_pForward == this) ? HandleMap().erase(it) : std::next(it);
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  auto it = HandleMap().find(hWnd);
  if (it == HandleMap().end()) return nullptr;
  // Follows the forward chain to the object that took the handle over last.
  CWnd* w = it->second;
  while (w->m_pForward) w = w->m_pForward;
  return w;
}

UINT CWnd::CurrentCtlColorKind() { return g_ctlColorKind; }

BOOL CWnd::CreateWidget(DWORD style, const RECT& rect, CWnd* parent, UINT id, LPCSTR text, QWidget* widget) {
  // A second creation on the same object fails.
  if (m_hWnd) return FALSE;
  m_dwStyle = style;
  m_nID = static_cast<int>(id);
  m_strText = text ? text : "";
  const bool child = style & WS_CHILD;
  if (!widget) {
    Qt::WindowFlags flags;
    if (!child) {
      // A borderless window with an owner is a dialog to the window manager, so it stays above its owner.
      const Qt::WindowFlags borderless = (parent ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint;
      // Only a full caption, meaning both bits of WS_CAPTION, gets the window manager's frame.
      flags = (style & WS_CAPTION) == WS_CAPTION ? CaptionFlags(style) : borderless;
      if (m_dwExStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
      // A tool window is always frameless, whatever its caption bits.
      if (m_dwExStyle & WS_EX_TOOLWINDOW) flags |= Qt::Tool | Qt::FramelessWindowHint;
    }
    // A child tries a native widget first; top-level windows, and children for which no native
    // widget is made, get a CWndWidget.
    widget = child ? CreateNativeWidget(parent ? parent->m_pWidget : nullptr) : nullptr;
    if (widget) AttachNativeWidget(widget, this);
    else widget = new CWndWidget(this, parent ? parent->m_pWidget : nullptr, flags);
  }
  m_pWidget = widget;
  // A top-level window's parent is recorded as its owner, which GetParent returns for it.
  if (!child && parent) m_pOwner = parent;
  KeepFrameSize(QRectOf(rect).size());
  m_pWidget->setGeometry(QRectOf(rect));
  // The handle is registered before WM_CREATE so handlers can already find the window and send it
  // messages.
  m_hWnd = GetTargetHandle();
  HandleMap()[m_hWnd] = this;
  if (!child && m_strText.GetLength()) m_pWidget->setWindowTitle(QString::fromUtf8(m_strText.GetString()));
  OnWidgetCreated();
  PreSubclassWindow();
  CREATESTRUCT cs{style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  // A -1 answer to WM_CREATE destroys the window and fails creation.
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  // WM_MOVE and WM_SIZE report the final geometry after WM_CREATE and before the widget becomes
  // visible.
  SendSizeAndMove();
  m_pWidget->setVisible(style & WS_VISIBLE);
  m_bEverShown = style & WS_VISIBLE;
  return TRUE;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The class name is only recorded; controls set their own in OnWidgetCreated.
  m_strClass = className ? className : "";
  return CreateWidget(style, rect, parent, id, windowName);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id) {
  m_dwExStyle = exStyle;
  return Create(className, windowName, style, rect, parent, id);
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // Owned and child windows are destroyed first, so each gets its WM_DESTROY before this one does.
  for (CWnd* owned : GetOwnedWindows()) owned->DestroyWindow();
  for (CWnd* child : GetChildren()) child->DestroyWindow();
  SendMessage(WM_DESTROY);
  // Capture and focus are dropped so no global keeps a dead handle.
  if (InputRouter::CaptureHandle() == m_hWnd) ReleaseCapture();
  if (g_focus == m_hWnd) g_focus = nullptr;
  PopupGrab::Update();
  InputRouter::Forget(this);
  GuiTimers::StopAll(this);
  // The handle leaves the map before PostNcDestroy, which may delete the object, so nothing after
  // that touches a member.
  HandleMap().erase(m_hWnd);
  m_hWnd = nullptr;
  m_bCloseHeld = false;
  ReleaseWidget();
  PostNcDestroy();
  return TRUE;
}

// The widget is cut loose from this object before deleteLater frees it in the event loop, so a
// widget still inside one of its own events is not deleted under it.
void CWnd::ReleaseWidget() {
  if (!m_pWidget) return;
  QWidget* w = m_pWidget;
  m_pWidget = nullptr;
  if (auto* own = dynamic_cast<CWndWidget*>(w)) own->SetOwner(nullptr);
  else DetachNativeWidget(w);
  w->hide();
  w->setParent(nullptr);
  w->deleteLater();
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  CWnd* old = FromHandle(hWnd);
  // Fails when the handle is unknown, already belongs to this object, or this object already has a
  // window.
  if (!old || old == this || m_hWnd) return FALSE;
  m_pWidget = old->m_pWidget;
  m_strClass = old->m_strClass;
  m_strText = old->m_strText;
  m_dwStyle = old->m_dwStyle;
  m_dwExStyle = old->m_dwExStyle;
  m_nID = old->m_nID;
  m_pFont = old->m_pFont;
  m_surface = old->m_surface;
  m_invalid = old->m_invalid;
  // Forcing an erase makes the first paint after the takeover redraw the background.
  m_eraseNeeded = true;
  if (auto* own = dynamic_cast<CWndWidget*>(m_pWidget)) own->SetOwner(this);
  else AttachNativeWidget(m_pWidget, this);
  old->m_pWidget = nullptr;
  // The replaced object forwards from now on, so FromHandle and OnTargetMessage for its handle
  // reach this object.
  old->m_pForward = this;
  HandleMap().erase(old->m_hWnd);
  HandleMap()[old->m_hWnd] = old;  // keeps the old handle reaching this object
  old->m_hWnd = nullptr;
  // The widget yields a new handle; both the new and the old handle now lead here.
  m_hWnd = GetTargetHandle();
  HandleMap()[m_hWnd] = this;
  // The focus follows the window to its new handle.
  if (g_focus == hWnd) g_focus = m_hWnd;
  TakeOverFrom(*old);
  OnWidgetCreated();
  PreSubclassWindow();
  Invalidate();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  CWnd* item = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
  return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

// Sending by handle reaches whichever object holds the handle now.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return ::SendMessage(m_hWnd, message, wParam, lParam); }

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) { return ::PostMessage(m_hWnd, message, wParam, lParam); }

LRESULT CWnd::OnTargetMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A forwarding object passes every message on; a destroyed one answers 0.
  if (m_pForward) return m_pForward->OnTargetMessage(message, wParam, lParam);
  if (!m_hWnd) return 0;
  return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The current message is saved and restored so Default works during nested sends. The alive flag
  // is copied so it can still be read after a handler deletes this object.
  const MSG saved = m_currentMsg;
  const std::shared_ptr<bool> alive = m_pAlive;
  m_currentMsg = MSG{m_hWnd, message, wParam, lParam};
  LRESULT result = 0;
  // DefWindowProc runs only when no map handled the message and the object still exists.
  if (!OnWndMsg(message, wParam, lParam, &result) && *alive) result = DefWindowProc(message, wParam, lParam);
  if (*alive) m_currentMsg = saved;
  return result;
}

// Replays the message being handled through DefWindowProc, bypassing the maps.
LRESULT CWnd::Default() { return DefWindowProc(m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam); }

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    *result = 0;
    return OnCommand(wParam, lParam);
  }
  if (message == WM_NOTIFY) {
    *result = 0;
    return OnNotify(wParam, lParam, result);
  }
  if (message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC) {
    // All five colour messages go to a single WM_CTLCOLOR entry; the saved kind is restored so a
    // nested dispatch does not see the outer one's.
    const UINT saved = std::exchange(g_ctlColorKind, message - 0x0132);
    const BOOL handled = DispatchFromMaps(WM_CTLCOLOR, 0, 0, wParam, lParam, result);
    g_ctlColorKind = saved;
    return handled;
  }
  // Reflected messages take their code from wParam or from the NMHDR; DispatchFromMaps ignores the
  // id for them.
  if (message == WM_REFLECT_BASE + WM_CTLCOLOR) return DispatchFromMaps(message, 0, 0, wParam, lParam, result);
  if (message == WM_REFLECT_BASE + WM_COMMAND)
    return DispatchFromMaps(message, HIWORD(wParam), LOWORD(wParam), wParam, lParam, result);
  if (message == WM_REFLECT_BASE + WM_NOTIFY) {
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    return DispatchFromMaps(message, nm ? nm->code : 0, 0, wParam, lParam, result);
  }
  return DispatchFromMaps(message, 0, 0, wParam, lParam, result);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  CWnd* child = FromHandle(reinterpret_cast<HWND>(lParam));
  // The sending control gets the first chance through reflection; a nonzero answer means it
  // handled the command.
  if (child && child != this && child->SendMessage(WM_REFLECT_BASE + WM_COMMAND, wParam, lParam)) return TRUE;
  // A menu or accelerator command runs only when its command-enable handler leaves it enabled.
  if (lParam == 0 && HIWORD(wParam) == 0 && !AfxCheckCommandEnabled(this, LOWORD(wParam))) return TRUE;
  LRESULT r = 0;
  // The high word of wParam is the code and the low word the id: a click from button 1001
  // dispatches with code 0 and id 1001.
  return DispatchFromMaps(WM_COMMAND, HIWORD(wParam), LOWORD(wParam), wParam, lParam, &r);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (!nm) return FALSE;
  CWnd* child = FromHandle(nm->hwndFrom);
  if (child && child != this) {
    LRESULT r = 0;
    // A notification is reflected by walking the control's maps directly, not by sending it a
    // message; the result is copied only when the control handles it.
    if (child->DispatchFromMaps(WM_REFLECT_BASE + WM_NOTIFY, nm->code, 0, wParam, lParam, &r)) {
      *result = r;
      return TRUE;
    }
  }
  return DispatchFromMaps(WM_NOTIFY, nm->code, static_cast<UINT>(nm->idFrom), wParam, lParam, result);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

HBRUSH CWnd::OnCtlColor(CDC* dc, CWnd* wnd, UINT) {
  // A control that answers the reflected WM_CTLCOLOR with a nonzero brush decides its own colours;
  // otherwise null leaves the defaults.
  if (wnd && wnd != this) {
    LRESULT r = wnd->SendMessage(WM_REFLECT_BASE + WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc), 0);
    if (r) return reinterpret_cast<HBRUSH>(r);
  }
  return nullptr;
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT dis) {
  // The control is found through the handle inside the draw struct, so owner-drawn controls draw
  // themselves.
  if (CWnd* child = dis ? FromHandle(dis->hwndItem) : nullptr) child->DrawItem(dis);
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis) {
  // The control is found by id among this window's direct children.
  if (CWnd* child = GetDlgItem(id)) child->MeasureItem(mis);
}

COLORREF CWnd::DefaultBackground() const { return GetSysColor(COLOR_BTNFACE); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      // The paint DC is made and dropped without drawing anything.
      CPaintDC dc(this);
      return 0;
    }
    case WM_ERASEBKGND: {
      auto* dc = reinterpret_cast<CDC*>(wParam);
      CRect box;
      dc->GetClipBox(&box);
      // The clip box is filled with the window's default background colour.
      dc->FillSolidRect(&box, DefaultBackground());
      return TRUE;
    }
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the command are masked off. Close goes through WM_CLOSE so handlers
      // can refuse it.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(WM_CLOSE);
      if ((wParam & 0xFFF0) == SC_MINIMIZE) ShowWindow(SW_MINIMIZE);
      return 0;
    case WM_MOUSEWHEEL:
      // The window's own scroll bars take the wheel first; a child otherwise passes it up to its
      // parent.
      if (WheelScrollsBar(wParam)) return TRUE;
      if ((m_dwStyle & WS_CHILD) && GetParent()) return GetParent()->SendMessage(message, wParam, lParam);
      return 0;
    case WM_SETCURSOR:
      // The parent decides first; the arrow is set only when the message is about this window
      // itself and not a child passing it up.
      if ((m_dwStyle & WS_CHILD) && GetParent() && GetParent()->SendMessage(message, wParam, lParam)) return TRUE;
      if (reinterpret_cast<HWND>(wParam) == m_hWnd) ::SetCursor(LoadStandardCursor(IDC_ARROW));
      return FALSE;
    case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN: case WM_CTLCOLORDLG: case WM_CTLCOLORSTATIC:
      // The control is looked up from lParam and the kind taken as the message minus 0x0132.
      return reinterpret_cast<LRESULT>(OnCtlColor(reinterpret_cast<CDC*>(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), message - 0x0132));
    case WM_DRAWITEM:
      OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      // TRUE is reported whether or not any control drew anything.
      return TRUE;
    case WM_MEASUREITEM:
      OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      return TRUE;
    default:
      return 0;
  }
}

// Builds the draw struct for a full draw of one item and sends WM_DRAWITEM to the parent, whose
// OnDrawItem hands it to the control's DrawItem; without a parent DrawItem is called directly.
void AfxDrawOwnerItem(CWnd* control, CDC* dc, UINT ctlType, UINT itemId, UINT itemState, const RECT& rc, UINT_PTR itemData) {
  DRAWITEMSTRUCT dis;
  dis.CtlType = ctlType;
  dis.CtlID = static_cast<UINT>(control->GetDlgCtrlID());
  dis.itemID = itemId;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = itemState;
  dis.hwndItem = control->m_hWnd;
  dis.pDC = dc;
  dis.rcItem = rc;
  dis.itemData = itemData;
  if (CWnd* parent = control->GetParent())
    parent->SendMessage(WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
  else control->DrawItem(&dis);
}

// Answers with the previous id.
int CWnd::SetDlgCtrlID(int id) { return std::exchange(m_nID, id); }

std::vector<CWnd*> CWnd::GetChildren() const {
  std::vector<CWnd*> out;
  if (!m_pWidget) return out;
  for (QObject* o : m_pWidget->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // Only direct child widgets that are not windows and belong to a CWnd count; top-level ones
    // are owned windows instead.
    if (!w || w->isWindow()) continue;
    if (CWnd* c = OwnerOfWidget(w)) out.push_back(c);
  }
  return out;
}

// Top-level windows created with this one as their parent: they go when it goes, as owned windows do.
std::vector<CWnd*> CWnd::GetOwnedWindows() const {
  std::vector<CWnd*> out;
  if (!m_pWidget) return out;
  for (QObject* o : m_pWidget->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isWindow()) continue;
    if (CWnd* c = OwnerOfWidget(w)) out.push_back(c);
  }
  return out;
}

CWnd* CWnd::GetDlgItem(int id) const {
  // The first direct child with the id wins; grandchildren are not searched.
  for (CWnd* c : GetChildren())
    if (c->m_nID == id) return c;
  return nullptr;
}

void CWnd::SetDlgItemText(int id, LPCSTR text) {
  if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
  CWnd* item = GetDlgItem(id);
  // The stored window text is used, not the widget's.
  text = item ? item->m_strText : CString();
  return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  CString text;
  // The signed form reads the bits as int: 0xFFFFFFFF is written as "-1".
  if (isSigned) text.Format("%d", static_cast<int>(value));
  else text.Format("%u", value);
  SetDlgItemText(id, text);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  CString text;
  GetDlgItemText(id, text);
  char* end = nullptr;
  const long long v = std::strtoll(text.GetString(), &end, 10);
  // The whole text must parse; strtoll allows leading blanks and a sign. "12" gives 12, while
  // "12a" and "" give 0 and FALSE. "-3" fails when unsigned and, when signed, comes back as
  // 0xFFFFFFFD.
  const bool ok = end && end != text.GetString() && *end == '\0' && (isSigned || v >= 0);
  if (translated) *translated = ok ? TRUE : FALSE;
  return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int id, UINT check) {
  if (CWnd* item = GetDlgItem(id)) item->SendMessage(BM_SETCHECK, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
  CWnd* item = GetDlgItem(id);
  return item ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : 0;
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  // Every id from first to last inclusive is set; ids with no control are skipped.
  for (int id = firstId; id <= lastId; ++id) CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

CWnd* CWnd::GetParent() const {
  if (!m_pWidget) return nullptr;
  // A top-level window answers its owner, a child the object owning its parent widget.
  if (!(m_dwStyle & WS_CHILD)) return m_pOwner;
  return OwnerOfWidget(m_pWidget->parentWidget());
}

CWnd* CWnd::GetTopLevelParent() const {
  // Climbs while the window is a child with a parent; it answers this window itself when it is
  // top-level.
  const CWnd* w = this;
  while (w && (w->m_dwStyle & WS_CHILD) && w->GetParent()) w = w->GetParent();
  return const_cast<CWnd*>(w);
}

BOOL CWnd::IsChild(const CWnd* wnd) const {
  for (const CWnd* w = wnd ? wnd->GetParent() : nullptr; w; w = w->GetParent()) {
    if (w == this) return TRUE;
    // The walk stops at the first top-level window, so windows inside an owned window do not count
    // as children of its owner.
    if (!(w->m_dwStyle & WS_CHILD)) break;
  }
  return FALSE;
}

BOOL CWnd::ShowWindow(int cmd) {
  if (!m_pWidget) return FALSE;
  const BOOL was = (m_dwStyle & WS_VISIBLE) ? TRUE : FALSE;
  // Minimise and restore on a top-level window always mark it visible and answer the previous
  // visibility.
  if ((cmd == SW_MINIMIZE || cmd == SW_RESTORE) && !(m_dwStyle & WS_CHILD)) {
    m_dwStyle |= WS_VISIBLE;
    m_bEverShown = true;
    if (cmd == SW_MINIMIZE) m_pWidget->showMinimized();
    else m_pWidget->showNormal();
    return was;
  }
  const bool show = cmd != SW_HIDE;
  m_bEverShown = m_bEverShown || show;
  // Showing a shown window or hiding a hidden one sends nothing.
  if (show == static_cast<bool>(was)) return was;
  m_dwStyle = show ? (m_dwStyle | WS_VISIBLE) : (m_dwStyle & ~WS_VISIBLE);
  // WM_SHOWWINDOW arrives before the widget changes visibility.
  SendMessage(WM_SHOWWINDOW, show, 0);
  m_pWidget->setVisible(show);
  if (show && !(m_dwStyle & WS_CHILD)) {
    // A top-level window being shown is raised and hands the focus to the window that was waiting
    // for it.
    Stacking::Raise(m_pWidget);
    TakeFocusOnShow();
  }
  // Hiding moves the focus out of this window and its children.
  if (!show) PassFocusOn();
  PopupGrab::Update();
  return was;
}

// The focus leaves a window that no longer takes input: a child's goes to the nearest window above it
// that still does, a top-level window's to its owner, which becomes active again; else none has it.
void CWnd::PassFocusOn() {
  CWnd* focus = GetFocus();
  // Only acts when the focus is in this window or in one of its children.
  if (!focus || (focus != this && !IsChild(focus))) return;
  // The owner of a top-level window is tried alone; from a child the search climbs parents but
  // stops at the first top-level window that takes no input.
  CWnd* heir = (m_dwStyle & WS_CHILD) ? GetParent() : m_pOwner;
  while (heir && !InputRouter::TakesInput(heir)) heir = (heir->m_dwStyle & WS_CHILD) ? heir->GetParent() : nullptr;
  if (heir) {
    heir->SetFocus();
    return;
  }
  g_focus = nullptr;
  // With no heir the focus is cleared, and the old focus window gets WM_KILLFOCUS with no
  // successor.
  focus->SendMessage(WM_KILLFOCUS, 0, 0);
  PopupGrab::Update();
}

// A top-level window being shown is activated: the window inside it that asked for the focus while
// it was not shown gets it now.
void CWnd::TakeFocusOnShow() {
  CWnd* waiting = FromHandle(g_focusOnShow);
  // Only a waiting window inside this top-level window takes the focus.
  if (waiting && waiting->GetTopLevelParent() == this) waiting->SetFocus();
}

BOOL CWnd::IsIconic() const { return m_pWidget && m_pWidget->isMinimized() ? TRUE : FALSE; }

BOOL CWnd::IsWindowVisible() const { return m_pWidget && m_pWidget->isVisible() ? TRUE : FALSE; }

BOOL CWnd::EnableWindow(BOOL enable) {
  const BOOL wasDisabled = (m_dwStyle & WS_DISABLED) ? TRUE : FALSE;
  // A call that changes nothing returns at once; the result is TRUE when the window was disabled.
  if (static_cast<bool>(enable) == !wasDisabled) return wasDisabled;
  m_dwStyle = enable ? (m_dwStyle & ~WS_DISABLED) : (m_dwStyle | WS_DISABLED);
  if (!enable && (InputRouter::CaptureHandle() == m_hWnd)) ReleaseCapture();
  // A top-level window is disabled while a modal dialog it owns runs; it keeps its focus for after.
  if (!enable && (m_dwStyle & WS_CHILD)) PassFocusOn();
  SendMessage(WM_ENABLE, enable, 0);
  Invalidate();
  // A close held while the window was blocked is posted once, and the flag is cleared.
  if (enable && std::exchange(m_bCloseHeld, false)) PostMessage(WM_CLOSE);
  return wasDisabled;
}

void CWnd::PostCloseWhenEnabled() {
  // A close asked for while input is blocked waits until EnableWindow(TRUE).
  if (InputRouter::IsInputBlocked(this)) m_bCloseHeld = true;
  else PostMessage(WM_CLOSE);
}

void CWnd::CloseFromWindowManager() {
  // A close from the window manager on a window behind a modal one is dropped, not held.
  if (IsBehindModal(m_pWidget)) return;
  if (InputRouter::IsInputBlocked(this)) {
    m_bCloseHeld = true;
    return;
  }
  SendMessage(WM_CLOSE);
}

BOOL CWnd::IsWindowEnabled() const { return (m_dwStyle & WS_DISABLED) ? FALSE : TRUE; }

void CWnd::SetWindowText(LPCSTR text) {
  const CString t(text);
  // Setting the same text sends no message and repaints nothing.
  if (t == m_strText) return;
  m_strText = t;
  if (m_pWidget && !(m_dwStyle & WS_CHILD)) m_pWidget->setWindowTitle(QString::fromUtf8(t.GetString()));
  // WM_SETTEXT comes after the text is stored, so its handlers read the new text.
  SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_strText.GetString()));
  Invalidate();
}

int CWnd::GetWindowText(LPSTR buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  // Copies at most size - 1 characters: size 4 with "Hello" gives "Hel" and returns 3.
  const int n = std::min(size - 1, m_strText.GetLength());
  std::memcpy(buffer, m_strText.GetString(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  m_pFont = font;
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
  if (redraw) Invalidate();
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  const DWORD old = m_dwStyle;
  m_dwStyle = (m_dwStyle & ~remove) | add;
  // Sends no message and repaints nothing; the result tells whether the style changed.
  return old != m_dwStyle;
}

// Top-most, changed on a top-level window that exists, takes effect at once, as it does when made at
// creation or through the z-order: a popup made top-most after it was created shows above the other
// windows of the program, a modal dialog among them.
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
  const DWORD old = m_dwExStyle;
  m_dwExStyle = (m_dwExStyle & ~remove) | add;
  // Acts only for a top-level window with a widget, and only when the top-most bit flipped.
  if (m_pWidget && !(m_dwStyle & WS_CHILD) && ((old ^ m_dwExStyle) & WS_EX_TOPMOST))
    SetTopMost((m_dwExStyle & WS_EX_TOPMOST) != 0);
  return old != m_dwExStyle;
}

int CWnd::SetWindowRgn(CRgn* region, BOOL redraw) {
  if (!m_pWidget) return 0;
  // An empty region leaves nothing of the window to see or click; Qt reads an empty mask as no mask,
  // so the window gets a mask that lies wholly outside it instead.
  if (region && region->Region().isEmpty()) m_pWidget->setMask(QRegion(-1, -1, 1, 1));
  else if (region) m_pWidget->setMask(region->Region());
  else m_pWidget->clearMask();
  if (redraw) Invalidate();
  // Returns 1 whatever region was given.
  return 1;
}

void CWnd::GetClientRect(RECT* rc) const {
  if (!rc) return;
  // The client area leaves out the scroll bars and never goes below 0.
  const CSize bars = ScrollBarSpace();
  *rc = m_pWidget ? CRect(0, 0, std::max(0, m_pWidget->width() - bars.cx), std::max(0, m_pWidget->height() - bars.cy)) : CRect();
}

void CWnd::GetWindowRect(RECT* rc) const {
  if (!rc) return;
  if (!m_pWidget) { *rc = CRect(); return; }
  // Screen position of the widget's top-left corner with the widget's own size, without the window
  // manager's frame.
  const QPoint tl = m_pWidget->mapToGlobal(QPoint(0, 0));
  *rc = CRect(tl.x(), tl.y(), tl.x() + m_pWidget->width(), tl.y() + m_pWidget->height());
}

void CWnd::ClientToScreen(POINT* p) const {
  if (!p || !m_pWidget) return;
  const QPoint g = m_pWidget->mapToGlobal(QPoint(p->x, p->y));
  p->x = g.x();
  p->y = g.y();
}

void CWnd::ClientToScreen(RECT* rc) const {
  // The RECT is read as two POINTs, top-left then bottom-right, each converted on its own.
  ClientToScreen(reinterpret_cast<POINT*>(rc));
  ClientToScreen(reinterpret_cast<POINT*>(rc) + 1);
}

void CWnd::ScreenToClient(POINT* p) const {
  if (!p || !m_pWidget) return;
  const QPoint c = m_pWidget->mapFromGlobal(QPoint(p->x, p->y));
  p->x = c.x();
  p->y = c.y();
}

void CWnd::ScreenToClient(RECT* rc) const {
  ScreenToClient(reinterpret_cast<POINT*>(rc));
  ScreenToClient(reinterpret_cast<POINT*>(rc) + 1);
}

// A top-level window without a sizing border, framed or not, keeps the size the program gives it: the
// window manager offers no resizing or maximising for it.
void CWnd::KeepFrameSize(QSize size) {
  const bool topLevel = !(m_dwStyle & WS_CHILD);
  // Applied at each size change, so the fixed size follows moves made by the program.
  if (topLevel && !(m_dwStyle & WS_THICKFRAME)) m_pWidget->setFixedSize(size);
}

void CWnd::SendSizeAndMove() {
  if (!m_pWidget) return;
  const QRect g = m_pWidget->geometry();
  SendMessage(WM_MOVE, 0, MAKELPARAM(g.x(), g.y()));
  SendMessage(WM_SIZE, 0, MAKELPARAM(g.width(), g.height()));
}

void CWnd::MoveWindow(int x, int y, int w, int h, BOOL repaint) {
  if (!m_pWidget) return;
  const QRect old = m_pWidget->geometry();
  // Negative sizes become 0.
  const QRect next(x, y, std::max(w, 0), std::max(h, 0));
  // The same geometry sends no messages.
  if (old == next) return;
  KeepFrameSize(next.size());
  m_pWidget->setGeometry(next);
  // After a resize the whole window is invalid, takes its background from the parent and is
  // erased; a plain move keeps its content.
  if (old.size() != next.size()) {
    m_invalid = QRegion(QRect(0, 0, next.width(), next.height()));
    m_fromParent = m_invalid;
    m_eraseNeeded = true;
  }
  SendSizeAndMove();
  // The parent repaints the area the window used to cover, with erase but without its children.
  if (repaint && GetParent() && (m_dwStyle & WS_CHILD)) GetParent()->InvalidateInternal(QRegion(old), true, false);
  if (repaint) Invalidate();
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : HWND_TOP, x, y, cx, cy, flags);
}

BOOL CWnd::PlaceWindow(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (!m_pWidget) return FALSE;
  const QRect g = m_pWidget->geometry();
  // NOMOVE and NOSIZE keep the current values; the move always repaints.
  if (flags & SWP_NOMOVE) { x = g.x(); y = g.y(); }
  if (flags & SWP_NOSIZE) { cx = g.width(); cy = g.height(); }
  MoveWindow(x, y, cx, cy, TRUE);
  // The z-order changes only without SWP_NOZORDER; show and hide come after the move.
  if (!(flags & SWP_NOZORDER)) ChangeZOrder(insertAfter);
  if (flags & SWP_SHOWWINDOW) ShowWindow(SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
  return TRUE;
}

// Top and bottom among the siblings; a window given by handle has this one placed right behind it.
// Top-most is a lasting state of top-level windows: they stay above the others until made not top-most.
void CWnd::ChangeZOrder(HWND insertAfter) {
  const bool topLevel = !(m_dwStyle & WS_CHILD);
  // Top-most and not-top-most change the lasting state only for top-level windows; a child just
  // goes to the top of its siblings.
  if (topLevel && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) SetTopMost(insertAfter == HWND_TOPMOST);
  const bool toTop = insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST;
  // Top-level windows go through Stacking, children through Qt's sibling order; a valid other
  // handle places this window right beneath that window.
  if (insertAfter == HWND_BOTTOM) topLevel ? Stacking::Lower(m_pWidget) : m_pWidget->lower();
  else if (toTop) topLevel ? Stacking::Raise(m_pWidget) : m_pWidget->raise();
  else if (CWnd* above = FromHandle(insertAfter); above && above->m_pWidget && above != this) m_pWidget->stackUnder(above->m_pWidget);
  // The parent repaints the area without erase, so siblings that overlap it redraw in their new
  // order.
  if (!topLevel && GetParent()) GetParent()->InvalidateInternal(QRegion(m_pWidget->geometry()), false, false);
  m_pWidget->update();
}

void CWnd::SetTopMost(bool on) {
  m_dwExStyle = on ? (m_dwExStyle | WS_EX_TOPMOST) : (m_dwExStyle & ~WS_EX_TOPMOST);
  // Nothing happens when the flag already matches; a widget that was visible is shown again
  // because changing window flags in Qt hides it.
  if (on == m_pWidget->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
  const bool shown = m_pWidget->isVisible();
  m_pWidget->setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) m_pWidget->show();
}

BOOL SetWindowPos(HWND hWnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  CWnd* w = CWnd::FromHandle(hWnd);
  // An unknown handle gives FALSE.
  return w ? w->PlaceWindow(insertAfter, x, y, cx, cy, flags) : FALSE;
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  if (!m_pWidget) return;
  CRect area;
  CWnd* owner = alternateOwner ? alternateOwner : GetOwner();
  // Centres on the owner's window rectangle, or else on the primary screen's free area: an area
  // 0..1920 wide with a 400-wide window puts its left edge at 760.
  if (owner && owner->m_pWidget) owner->GetWindowRect(&area);
  else if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    area = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
  }
  const int w = m_pWidget->width(), h = m_pWidget->height();
  CPoint tl(area.left + (area.Width() - w) / 2, area.top + (area.Height() - h) / 2);
  // A child's point is turned into its parent's client coordinates.
  if ((m_dwStyle & WS_CHILD) && GetParent()) GetParent()->ScreenToClient(&tl);
  MoveWindow(tl.x, tl.y, w, h, FALSE);
}

void CWnd::BringWindowToTop() {
  if (!m_pWidget) return;
  if (m_dwStyle & WS_CHILD) m_pWidget->raise();
  else Stacking::Raise(m_pWidget);
}

void CWnd::InvalidateInternal(const QRegion& region, bool erase, bool children) {
  if (!m_pWidget) return;
  // The region is clipped to the widget; nothing at all happens when none of it falls inside.
  const QRegion r = region.intersected(QRect(0, 0, m_pWidget->width(), m_pWidget->height()));
  if (r.isEmpty()) return;
  m_invalid += r;
  m_eraseNeeded = m_eraseNeeded || erase;
  m_pWidget->update(r);
  if (!children) return;
  for (CWnd* c : GetChildren()) {
    if (!c->m_pWidget || !c->m_pWidget->isVisibleTo(m_pWidget)) continue;
    // The part inside each visible child is moved into that child's coordinates, marked to take
    // the parent's background and erased; the descent continues unless that child clips its own
    // children.
    const QRegion inChild = r.intersected(c->m_pWidget->geometry()).translated(-c->m_pWidget->pos());
    if (inChild.isEmpty()) continue;
    c->m_fromParent += inChild;
    c->InvalidateInternal(inChild, true, !(c->m_dwStyle & WS_CLIPCHILDREN));
  }
}

void CWnd::Invalidate(BOOL erase) {
  // The whole window; children too, unless WS_CLIPCHILDREN is set.
  if (m_pWidget) InvalidateInternal(QRegion(0, 0, m_pWidget->width(), m_pWidget->height()), erase, !(m_dwStyle & WS_CLIPCHILDREN));
}

void CWnd::InvalidateRect(const RECT* rc, BOOL erase) {
  if (!rc) { Invalidate(erase); return; }
  InvalidateInternal(QRegion(QRectOf(*rc)), erase, !(m_dwStyle & WS_CLIPCHILDREN));
}

void CWnd::InvalidateRgn(CRgn* region, BOOL erase) {
  if (!region) { Invalidate(erase); return; }
  InvalidateInternal(region->Region(), erase, !(m_dwStyle & WS_CLIPCHILDREN));
}

void CWnd::ValidateRect(const RECT* rc) {
  // A null rectangle validates everything.
  if (!rc) m_invalid = QRegion();
  else m_invalid -= QRegion(QRectOf(*rc));
}

BOOL CWnd::RedrawWindow(const RECT* rc, CRgn* region, UINT flags) {
  if (!m_pWidget) return FALSE;
  if (flags & RDW_INVALIDATE) {
    // An explicit region wins over the rectangle, and the rectangle over the whole window.
    QRegion r = region ? region->Region() : rc ? QRegion(QRectOf(*rc)) : QRegion(0, 0, m_pWidget->width(), m_pWidget->height());
    // RDW_ALLCHILDREN forces the children in and RDW_NOCHILDREN leaves them out; otherwise the
    // clip style decides.
    const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(m_dwStyle & WS_CLIPCHILDREN));
    InvalidateInternal(r, flags & RDW_ERASE, children);
  }
  if (flags & RDW_UPDATENOW) {
    UpdateWindow();
    // Only direct children are painted at once.
    for (CWnd* c : GetChildren()) c->UpdateWindow();
  }
  return TRUE;
}

// A window not on the screen is not painted now: its invalid area waits until it is shown.
void CWnd::UpdateWindow() {
  if (m_pWidget && m_pWidget->isVisible()) PaintCycle();
}

// Paints even when hidden; CopyBackgroundFromParent uses it to bring a parent's surface up to
// date.
void CWnd::PaintNow() { PaintCycle(); }

// A plain window's picture is its background colour all over: it is made with that colour, every
// region it repaints is erased with it and nothing else draws there. It keeps no surface until a
// device context asks for one, which then starts as that same picture.
bool CWnd::IsPlain() const {
  // A window that already has a surface, draws more than its background, maps paint or erase
  // messages, or shows scroll bars is not plain.
  if (!m_surface.isNull() || !DrawsOnlyBackground()) return false;
  if (MapsHandle(WM_PAINT) || MapsHandle(WM_ERASEBKGND)) return false;
  const CSize bars = ScrollBarSpace();
  return bars.cx == 0 && bars.cy == 0;
}

QColor CWnd::PlainColour() const { return ColorFromRef(DefaultBackground()); }

QImage& CWnd::Surface() {
  // The surface is rebuilt only when the widget's size changed.
  const QSize size = m_pWidget ? m_pWidget->size() : QSize(0, 0);
  if (m_surface.size() == size) return m_surface;
  const bool plain = IsPlain();
  QImage fresh(size, QImage::Format_RGB32);
  fresh.fill(PlainColour());
  m_surface = fresh;
  // A plain window's fill is already its whole picture; any other window becomes wholly invalid,
  // takes its background from the parent and is erased.
  if (!plain) {
    m_invalid = QRegion(QRect(QPoint(0, 0), size));
    m_fromParent = m_invalid;
    m_eraseNeeded = true;
  }
  return m_surface;
}

void CWnd::PresentSurface() {
  if (m_pWidget) m_pWidget->update();
}

QRegion CWnd::BeginPaintRegion() {
  // Sizing the surface first can make the whole window invalid, and that is included in the region
  // returned.
  Surface();
  QRegion r = m_invalid;
  m_invalid = QRegion();
  return r;
}

void CWnd::CopyBackgroundFromParent(const QRegion& region) {
  CWnd* parent = (m_dwStyle & WS_CHILD) ? GetParent() : nullptr;
  if (!parent || region.isEmpty()) return;
  // The region is clipped to this window's surface.
  const QRegion inSurface = region.intersected(m_surface.rect());
  // A plain parent is just its colour, so it is filled in without painting the parent.
  if (parent->IsPlain()) {
    FillRegion(m_surface, inSurface, parent->PlainColour());
    return;
  }
  // The parent is painted first so its surface is current, then its rows are copied at this
  // window's offset inside it.
  parent->PaintNow();
  CopyRows(m_surface, parent->Surface(), inSurface, m_pWidget->pos());
}

void CWnd::PaintCycle() {
  // m_painting blocks re-entry, for example when a child's background copy paints this window
  // again while it is already painting.
  if (!m_pWidget || !UsesSurface() || m_painting) return;
  // A plain window has nothing to draw, so all pending paint state is dropped.
  if (IsPlain()) {
    m_invalid = QRegion();
    m_fromParent = QRegion();
    m_eraseNeeded = false;
    return;
  }
  Surface();
  if (m_invalid.isEmpty()) return;
  m_painting = true;
  const HWND self = m_hWnd;
  // The parent's background is copied only where the window is both invalid and marked for it, and
  // that part is then unmarked.
  CopyBackgroundFromParent(m_fromParent.intersected(m_invalid));
  m_fromParent -= m_invalid;
  if (m_eraseNeeded) {
    m_eraseNeeded = false;
    CDC dc;
    QRegion clip = m_invalid;
    dc.CreateImageDC(&m_surface);
    CRgn rgn;
    // The erase is clipped to the invalid region.
    rgn.SetRegion(clip);
    dc.SelectClipRgn(&rgn);
    SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0);
  }
  // WM_PAINT and the scroll bars are drawn only while the handle still maps to this object,
  // because the erase or paint handler may destroy or replace the window.
  if (FromHandle(self) == this) SendMessage(WM_PAINT);
  if (FromHandle(self) == this) DrawScrollBars(m_surface);
  m_invalid = QRegion();
  m_painting = false;
}

CDC* CWnd::GetDC() {
  // A new GetDC replaces, and so deletes, the previous client DC.
  m_pClientDC = std::make_unique<CClientDC>(this);
  return m_pClientDC.get();
}

int CWnd::ReleaseDC(CDC* dc) {
  // Only the DC handed out by the last GetDC is released; any other gives 0.
  if (!dc || dc != m_pClientDC.get()) return 0;
  m_pClientDC.reset();
  return 1;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*) {
  // Without a window no timer starts and 0 is returned.
  if (!m_hWnd) return 0;
  GuiTimers::Start(this, id, elapse);
  return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) { return GuiTimers::Stop(this, id); }

CWnd* CWnd::SetCapture() {
  const HWND old = InputRouter::SetCaptureHandle(m_hWnd);
  CWnd* previous = FromHandle(old);
  // The previous holder gets WM_CAPTURECHANGED with the new holder's handle in lParam.
  if (previous && previous != this) previous->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
  return previous;
}

CWnd* CWnd::GetCapture() { return FromHandle(InputRouter::CaptureHandle()); }

BOOL ReleaseCapture() {
  const HWND old = InputRouter::SetCaptureHandle(nullptr);
  // An lParam of 0 tells the old holder that no window holds capture now.
  if (CWnd* w = CWnd::FromHandle(old)) w->SendMessage(WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

CWnd* CWnd::SetFocus() {
  if (!InputRouter::TakesInput(this)) {
    // A window that cannot take input gets no focus; its request is kept only while its top-level
    // window has never been shown.
    if (WaitsForTopLevelShow()) g_focusOnShow = m_hWnd;
    return nullptr;
  }
  g_focusOnShow = nullptr;
  const HWND old = g_focus;
  // Focusing the focused window sends nothing.
  if (old == m_hWnd) return FromHandle(old);
  g_focus = m_hWnd;
  // WM_KILLFOCUS goes to the old window first; WM_SETFOCUS follows only if no handler moved the
  // focus meanwhile.
  if (CWnd* prev = FromHandle(old)) prev->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_hWnd), 0);
  if (m_pWidget) m_pWidget->setFocus(Qt::OtherFocusReason);
  if (g_focus == m_hWnd) SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  PopupGrab::Update();
  return FromHandle(old);
}

CWnd* CWnd::GetFocus() { return FromHandle(g_focus); }

// Shown and enabled inside a top-level window that has never been shown yet. A window shown before
// and hidden again gets no focus through a request made meanwhile.
bool CWnd::WaitsForTopLevelShow() const {
  const CWnd* top = GetTopLevelParent();
  if (!m_pWidget || !top || !top->m_pWidget || top->m_bEverShown) return false;
  return (top == this || m_pWidget->isVisibleTo(top->m_pWidget)) && !InputRouter::IsInputBlocked(this);
}

BOOL CWnd::IsHovered() const { return InputRouter::WindowUnderPointer() == this; }

BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme) {
  if (!tme) return FALSE;
  InputRouter::Track(CWnd::FromHandle(tme->hwndTrack), tme->dwFlags, tme->dwHoverTime);
  return TRUE;
}

namespace {

struct CursorShape {
  Qt::CursorShape shape;
};

// Cursor handles are the addresses of these constants; SetCursor casts them back to read the
// shape.
const CursorShape kArrow{Qt::ArrowCursor};
const CursorShape kHand{Qt::PointingHandCursor};
const CursorShape kSizeWE{Qt::SizeHorCursor};
const CursorShape kSizeNS{Qt::SizeVerCursor};
const CursorShape kSizeAll{Qt::SizeAllCursor};
const CursorShape kWait{Qt::WaitCursor};
// The cursor last set, which GetCursor returns.
HCURSOR g_cursor = &kArrow;

}  // namespace

HCURSOR LoadStandardCursor(UINT id) {
  switch (id) {
    case IDC_HAND: return &kHand;
    case IDC_SIZEWE: return &kSizeWE;
    case IDC_SIZENS: return &kSizeNS;
    case IDC_SIZEALL: return &kSizeAll;
    case IDC_WAIT: return &kWait;
    default: return &kArrow;
  }
}

HCURSOR LoadCursor(void* instance, UINT id) {
  // A null instance means a standard cursor; otherwise only one program cursor id is known and
  // every other id gives null.
  if (!instance) return LoadStandardCursor(id);
  constexpr UINT kProgramHandCursor = 213;
  return id == kProgramHandCursor ? &kHand : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR old = g_cursor;
  g_cursor = cursor;
  // The capture holder wins over the window under the pointer; a null cursor is stored but not
  // applied to any widget.
  CWnd* over = CWnd::GetCapture() ? CWnd::GetCapture() : InputRouter::WindowUnderPointer();
  if (over && over->GetWidget() && cursor) over->GetWidget()->setCursor(static_cast<const CursorShape*>(cursor)->shape);
  return old;
}

HCURSOR GetCursor() { return g_cursor; }

namespace {

CursorPosHook& CursorHook() {
  static CursorPosHook hook;
  return hook;
}

}  // namespace

void AfxSetCursorPosHook(CursorPosHook hook) { CursorHook() = std::move(hook); }

namespace {

CursorMoveHook& MoveHook() {
  static CursorMoveHook hook;
  return hook;
}

}  // namespace

void AfxSetCursorMoveHook(CursorMoveHook hook) { MoveHook() = std::move(hook); }

// The move reaches the window under the new point through the input queue, as a pointer moved by hand does.
BOOL SetCursorPos(int x, int y) {
  // A move hook can refuse the move; when one is set, it moves the pointer instead of QCursor.
  if (MoveHook() && !MoveHook()(POINT{x, y})) return FALSE;
  if (!MoveHook()) QCursor::setPos(x, y);
  const Qt::MouseButtons held = QGuiApplication::mouseButtons();
  // The held buttons are passed on as MK_ flags with the queued move.
  const UINT keys = (held & Qt::LeftButton ? MK_LBUTTON : 0) | (held & Qt::RightButton ? MK_RBUTTON : 0);
  InputRouter::QueuePointerMove(CPoint(x, y), keys);
  return TRUE;
}

BOOL GetCursorPos(POINT* p) {
  if (!p) return FALSE;
  // A position hook replaces Qt's answer.
  if (CursorHook()) return CursorHook()(p);
  const QPoint g = QCursor::pos();
  p->x = g.x();
  p->y = g.y();
  return TRUE;
}

CWnd* WindowFromPoint(POINT screen) {
  QWidget* w = Stacking::WidgetAt(QPoint(screen.x, screen.y));
  // Climbs from the widget under the point to the nearest ancestor that belongs to a CWnd.
  for (; w; w = w->parentWidget())
    if (CWnd* owner = OwnerOfWidget(w)) return owner;
  return nullptr;
}

void MessageBeep(UINT) { QApplication::beep(); }

BOOL IsWindow(HWND hWnd) { return CWnd::FromHandle(hWnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hWnd) {
  CWnd* w = CWnd::FromHandle(hWnd);
  return w ? w->IsWindowVisible() : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL enable) {
  CWnd* w = CWnd::FromHandle(hWnd);
  return w ? w->EnableWindow(enable) : FALSE;
}

void keybd_event(BYTE virtualKey, BYTE, DWORD flags, UINT_PTR) {
  CWnd* focus = CWnd::GetFocus();
  // Only Return, Escape and Space carry a character, and only on key down.
  const UINT ch = virtualKey == VK_RETURN || virtualKey == VK_ESCAPE || virtualKey == VK_SPACE ? virtualKey : 0;
  InputRouter::Key(focus, (flags & KEYEVENTF_KEYUP) ? WM_KEYUP : WM_KEYDOWN, virtualKey, (flags & KEYEVENTF_KEYUP) ? 0 : ch);
}

BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
  if (action != SPI_GETWORKAREA || !value) return FALSE;
  QScreen* s = QGuiApplication::primaryScreen();
  // Without a primary screen the work area falls back to 1920x1080.
  const QRect g = s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
  *static_cast<RECT*>(value) = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
  return TRUE;
}

int GetSystemMetrics(int index) {
  QScreen* s = QGuiApplication::primaryScreen();
  const QRect g = s ? s->geometry() : QRect(0, 0, 1920, 1080);
  switch (index) {
    case SM_CXSCREEN: return g.width();
    case SM_CYSCREEN: return g.height();
    // These metrics are fixed values whatever the screen; unknown indexes give 0.
    case SM_CXVSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CYMENU: return 20;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    default: return 0;
  }
}

BOOL CWnd::StartSystemMove() {
  // Only a top-level window with a native window handle can start a move driven by the window
  // manager.
  if (!m_pWidget || (m_dwStyle & WS_CHILD) || !m_pWidget->windowHandle()) return FALSE;
  return m_pWidget->windowHandle()->startSystemMove() ? TRUE : FALSE;
}

// FALSE on Wayland, where a client cannot place its own windows.
BOOL AfxClientPlacesWindows() { return QGuiApplication::platformName().startsWith(QStringLiteral("wayland")) ? FALSE : TRUE; }

namespace {

void SendToTree(HWND handle, UINT action) {
  CWnd* wnd = CWnd::FromHandle(handle);
  if (!wnd) return;
  std::vector<HWND> children;
  // The children are collected as handles before the send, so any the handler destroys are skipped
  // when FromHandle finds nothing.
  for (CWnd* child : wnd->GetChildren()) children.push_back(child->GetSafeHwnd());
  wnd->SendMessage(WM_SETTINGCHANGE, action, 0);
  // Each window hears the change before its children do, depth first.
  for (HWND child : children) SendToTree(child, action);
}

}  // namespace

// Handles, not objects, are kept between the sends: a handler may destroy windows.
void AfxBroadcastSettingChange(UINT action) {
  std::vector<HWND> tops;
  // Keeps entries whose handle still leads to their own object, so replaced objects are skipped,
  // and only windows with no parent or owner.
  for (const auto& [handle, wnd] : HandleMap())
    if (CWnd::FromHandle(handle) == wnd && !wnd->GetParent()) tops.push_back(handle);
  for (HWND top : tops) SendToTree(top, action);
}
