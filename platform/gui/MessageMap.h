// Message maps: per-class tables from a message (and, for commands and notices, a code and control
// id) to a handler, searched from the most derived class up. Used only on the user-interface thread.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/gui/AfxConst.h"
#include "platform/core/AfxGeometry.h"

class CCmdTarget;
class CWnd;
class CDC;
class CBrush;
using HBRUSH = CBrush*;

// hdr is the first member of every notice struct (NMLISTVIEW, NMCUSTOMDRAW), so ON_NOTIFY can pass
// lParam as an NMHDR* and the handler can cast it to the full type once it has checked code.
struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};
using LPNMHDR = NMHDR*;

struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = nullptr;
  CDC* pDC = nullptr;  // the context to draw with
  RECT rcItem{};
  UINT_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// The handler writes itemWidth and itemHeight over the caller's preset values; OwnerDrawItem
// presets 100 and 20.
struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  UINT itemHeight = 0;
  UINT_PTR itemData = 0;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

struct CREATESTRUCT {
  DWORD style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Control-colour kinds passed to OnCtlColor.
inline constexpr UINT CTLCOLOR_EDIT = 1;
// Handlers read the kind from CWnd::CurrentCtlColorKind, because all WM_CTLCOLOR messages share
// one map key.
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_STATIC = 6;
// The one map key for every WM_CTLCOLOR... message.
inline constexpr UINT WM_CTLCOLOR = 0x0019;

using AFX_PMSG = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

// Single-id macros put the same id in nID and nLastID, range macros put the first and last ids
// there, and window messages use 0 for both. An all-zero entry with a null pfn ends each table.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;   // command or notice code
  UINT nID;     // first control id
  UINT nLastID;
  AFX_PMSG pfn;
};

// pfnGetBaseMap points at the base class's GetThisMessageMap, which chains each map up to
// CCmdTarget.
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Ends in private:, so members declared after it are private. It overrides GetMessageMap, so the
// class must derive from CCmdTarget.
#define DECLARE_MESSAGE_MAP()                    \
 protected:                                      \
  static const AFX_MSGMAP* GetThisMessageMap();  \
  const AFX_MSGMAP* GetMessageMap() const override; \
                                                 \
 private:

// Opens a function that END_MESSAGE_MAP closes, so both must appear in the same source file with
// the entries between them. ThisClass and TheBaseClass are the aliases that AFX_ENTRY and
// END_MESSAGE_MAP use.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                              \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }         \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                         \
    using ThisClass = theClass;                                                             \
    using TheBaseClass = baseClass;                                                         \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                       \
  {0, 0, 0, 0, nullptr}};                                                       \
  static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries};    \
  return &map;                                                                  \
  }

// body must return an LRESULT on every path. The lambda captures nothing, so it converts to
// AFX_PMSG. self is a static_cast, so the entry must sit in the map of the class it names.
#define AFX_ENTRY(msg, code, id, last, body) \
  {msg, code, static_cast<UINT>(id), static_cast<UINT>(last), [](CCmdTarget* t, WPARAM wParam, LPARAM lParam) -> LRESULT { \
     auto* self = static_cast<ThisClass*>(t); (void)self; (void)wParam; (void)lParam; body }},

// wParam goes to the handler as the key flags, and lParam becomes the CPoint.
#define AFX_MOUSE_ENTRY(msg, fn) AFX_ENTRY(msg, 0, 0, 0, self->fn(static_cast<UINT>(wParam), CPoint(lParam)); return 0;)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_MOUSEHOVER() AFX_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_ENTRY(WM_MOUSELEAVE, 0, 0, 0, self->OnMouseLeave(); return 0;)
// Wheel: the high word of wParam is the signed distance in units of 120, lParam the screen point.
#define ON_WM_MOUSEWHEEL() AFX_ENTRY(WM_MOUSEWHEEL, 0, 0, 0, \
  return self->OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), CPoint(lParam));)
// The low word of lParam is the repeat count and the high word holds the key flags.
#define AFX_KEY_ENTRY(msg, fn) AFX_ENTRY(msg, 0, 0, 0, \
  self->fn(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam))); return 0;)
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SETFOCUS() AFX_ENTRY(WM_SETFOCUS, 0, 0, 0, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0;)
#define ON_WM_KILLFOCUS() AFX_ENTRY(WM_KILLFOCUS, 0, 0, 0, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0;)
#define ON_WM_PAINT() AFX_ENTRY(WM_PAINT, 0, 0, 0, self->OnPaint(); return 0;)
#define ON_WM_ERASEBKGND() AFX_ENTRY(WM_ERASEBKGND, 0, 0, 0, return self->OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));)
// The new client width and height come from the low and high words of lParam.
#define ON_WM_SIZE() AFX_ENTRY(WM_SIZE, 0, 0, 0, \
  self->OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam))); return 0;)
#define ON_WM_MOVE() AFX_ENTRY(WM_MOVE, 0, 0, 0, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;)
#define ON_WM_SHOWWINDOW() AFX_ENTRY(WM_SHOWWINDOW, 0, 0, 0, self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return 0;)
#define ON_WM_ENABLE() AFX_ENTRY(WM_ENABLE, 0, 0, 0, self->OnEnable(static_cast<BOOL>(wParam)); return 0;)
#define ON_WM_TIMER() AFX_ENTRY(WM_TIMER, 0, 0, 0, self->OnTimer(static_cast<UINT_PTR>(wParam)); return 0;)
#define ON_WM_CREATE() AFX_ENTRY(WM_CREATE, 0, 0, 0, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_DESTROY() AFX_ENTRY(WM_DESTROY, 0, 0, 0, self->OnDestroy(); return 0;)
#define ON_WM_CLOSE() AFX_ENTRY(WM_CLOSE, 0, 0, 0, self->OnClose(); return 0;)
#define ON_WM_CAPTURECHANGED() AFX_ENTRY(WM_CAPTURECHANGED, 0, 0, 0, self->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))); return 0;)
#define ON_WM_SETCURSOR() AFX_ENTRY(WM_SETCURSOR, 0, 0, 0, \
  return self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));)
// The handler's brush pointer becomes the result.
#define ON_WM_CTLCOLOR() AFX_ENTRY(WM_CTLCOLOR, 0, 0, 0, \
  return reinterpret_cast<LRESULT>(self->OnCtlColor(reinterpret_cast<CDC*>(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), CWnd::CurrentCtlColorKind()));)
// A reflected message uses WM_REFLECT_BASE plus the message as its key, so the control handles it
// in its own map.
#define ON_WM_CTLCOLOR_REFLECT() AFX_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, \
  return reinterpret_cast<LRESULT>(self->CtlColor(reinterpret_cast<CDC*>(wParam), CWnd::CurrentCtlColorKind()));)
// The entry always answers TRUE, whatever the handler does.
#define ON_WM_DRAWITEM() AFX_ENTRY(WM_DRAWITEM, 0, 0, 0, \
  self->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE;)
#define ON_WM_MEASUREITEM() AFX_ENTRY(WM_MEASUREITEM, 0, 0, 0, \
  self->OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return TRUE;)
#define ON_WM_HSCROLL() AFX_ENTRY(WM_HSCROLL, 0, 0, 0, \
  self->OnHScroll(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam))); return 0;)
#define ON_WM_VSCROLL() AFX_ENTRY(WM_VSCROLL, 0, 0, 0, \
  self->OnVScroll(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam))); return 0;)

#define ON_MESSAGE(msg, fn) AFX_ENTRY(msg, 0, 0, 0, return (self->*(fn))(wParam, lParam);)
#define ON_COMMAND(id, fn) AFX_ENTRY(WM_COMMAND, 0, id, id, (self->*(fn))(); return 0;)
// Range handlers receive LOWORD(wParam), the command id, so one function can serve every id in the
// range.
#define ON_COMMAND_RANGE(first, last, fn) AFX_ENTRY(WM_COMMAND, 0, first, last, (self->*(fn))(LOWORD(wParam)); return 0;)
#define ON_CONTROL(code, id, fn) AFX_ENTRY(WM_COMMAND, code, id, id, (self->*(fn))(); return 0;)
#define ON_CONTROL_RANGE(code, first, last, fn) AFX_ENTRY(WM_COMMAND, code, first, last, (self->*(fn))(LOWORD(wParam)); return 0;)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
// result starts at 0 and is whatever the handler leaves in it.
#define ON_NOTIFY(code, id, fn) AFX_ENTRY(WM_NOTIFY, static_cast<UINT>(code), id, id, \
  LRESULT result = 0; (self->*(fn))(reinterpret_cast<NMHDR*>(lParam), &result); return result;)
// The id is 0 because the control receives its own notice back.
#define ON_NOTIFY_REFLECT(code, fn) AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, \
  LRESULT result = 0; (self->*(fn))(reinterpret_cast<NMHDR*>(lParam), &result); return result;)
#define ON_CONTROL_REFLECT(code, fn) AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, (self->*(fn))(); return 0;)
#define ON_BN_CLICKED_REFLECT(fn) ON_CONTROL_REFLECT(BN_CLICKED, fn)

// Edit notifications (carried here so maps can name them).
inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_UPDATE = 0x0400;

// Root of every class with a message map.
class CCmdTarget {
public:
  virtual ~CCmdTarget() = default;
  // Runs the handler the maps hold for the message; FALSE when none does.
  BOOL DispatchFromMaps(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Whether any map of the class or its bases has a handler for the (uncoded) message.
  bool MapsHandle(UINT message) const;

protected:
  // This is the root of every chain; BEGIN_MESSAGE_MAP keeps GetThisMessageMap static so that a
  // derived class's map can reach it through pfnGetBaseMap.
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};
