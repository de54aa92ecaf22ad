// CWnd: a window over a QWidget with a control id, message maps, timers, capture, hover and leave,
// focus and a retained drawing surface. PostMessage and SendMessage reach it from any thread through
// its message target; everything else runs on the user-interface thread.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/AfxString.h"
#include "platform/core/MessageTarget.h"
#include "platform/gui/DC.h"
#include "platform/gui/MessageMap.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRegion>

class QWidget;
class CWndWidget;
class CFont;
class CRgn;
struct SCROLLINFO;
struct CScrollBarState;

using HCURSOR = const void*;

struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = nullptr;
  DWORD dwHoverTime = HOVER_DEFAULT;
};
BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme);

class CWnd : public CCmdTarget, public CMessageTarget {
public:
  CWnd();
  ~CWnd() override;

  HWND m_hWnd = nullptr;  // null until the window exists
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }
  static CWnd* FromHandle(HWND hWnd);
  static CWnd* FromHandlePermanent(HWND hWnd) { return FromHandle(hWnd); }

  // Creation. Class names: "Button", "Static", "Edit" or any other (a plain window).
  virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id);
  virtual BOOL DestroyWindow();
  // Takes over an existing window (a template control): this object receives its messages from now on.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  virtual void PreSubclassWindow() {}
  virtual void PostNcDestroy() {}

  // Messages.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT OnTargetMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Owner-draw controls paint here when their parent reflects the draw request.
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
  LRESULT Default();
  static UINT CurrentCtlColorKind();

  // Identity and hierarchy.
  int GetDlgCtrlID() const { return m_nID; }
  int SetDlgCtrlID(int id);
  CWnd* GetDlgItem(int id) const;
  CWnd* GetParent() const;
  CWnd* GetOwner() const { return m_pOwner ? m_pOwner : GetParent(); }
  void SetOwner(CWnd* owner) { m_pOwner = owner; }
  CWnd* GetTopLevelParent() const;
  BOOL IsChild(const CWnd* wnd) const;
  std::vector<CWnd*> GetChildren() const;
  BOOL IsWindow() const { return m_hWnd != nullptr; }

  // Child controls by id.
  void SetDlgItemText(int id, LPCSTR text);
  int GetDlgItemText(int id, CString& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  // Checks the last radio button of the range and clears the others.
  void CheckRadioButton(int firstId, int lastId, int checkId);

  // Visibility, enabling, text, font, style.
  virtual BOOL ShowWindow(int cmd);
  BOOL IsWindowVisible() const;
  // A top-level window shown as an icon (SW_MINIMIZE).
  BOOL IsIconic() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  // A close the program asks for: posted now when the window takes input, else held until the window
  // is enabled again (a modal dialog over it has ended) and posted then; a window destroyed meanwhile
  // never takes it.
  void PostCloseWhenEnabled();
  void SetWindowText(LPCSTR text);
  void GetWindowText(CString& text) const { text = m_strText; }
  int GetWindowText(LPSTR buffer, int size) const;
  int GetWindowTextLength() const { return m_strText.GetLength(); }
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const { return m_pFont; }
  DWORD GetStyle() const { return m_dwStyle; }
  DWORD GetExStyle() const { return m_dwExStyle; }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  int SetWindowRgn(CRgn* region, BOOL redraw);

  // Geometry: client rectangles start at (0, 0); window rectangles are in screen coordinates.
  void GetClientRect(RECT* rc) const;
  void GetWindowRect(RECT* rc) const;
  void ClientToScreen(POINT* p) const;
  void ClientToScreen(RECT* rc) const;
  void ScreenToClient(POINT* p) const;
  void ScreenToClient(RECT* rc) const;
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE);
  void MoveWindow(const RECT* rc, BOOL repaint = TRUE) { MoveWindow(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, repaint); }
  // Without SWP_NOZORDER the window also moves in the z-order: a null insertAfter puts it on top of its
  // siblings, a sibling puts it right behind that sibling (::SetWindowPos takes HWND_BOTTOM and the
  // top-most handles).
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  BOOL PlaceWindow(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
  void CenterWindow(CWnd* alternateOwner = nullptr);
  // Hands a move of this top-level window to the window system, which follows the pointer until the
  // button is released (where the display does not let a client place its own windows).
  BOOL StartSystemMove();
  void BringWindowToTop();

  // Painting: invalidation collects an update region; the next paint (or UpdateWindow) repaints it.
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(const RECT* rc, BOOL erase = TRUE);
  void InvalidateRgn(CRgn* region, BOOL erase = TRUE);
  void ValidateRect(const RECT* rc);
  void UpdateWindow();
  BOOL RedrawWindow(const RECT* rc = nullptr, CRgn* region = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  CDC* GetDC();
  int ReleaseDC(CDC* dc);

  // Scroll bars (SB_HORZ, SB_VERT): range, page and position kept per window. A window whose style has
  // WS_VSCROLL or WS_HSCROLL shows the bar while its range holds more than a page: the bar takes its
  // room from the client area, is drawn over the window's picture, and its arrows, track and thumb
  // send WM_VSCROLL or WM_HSCROLL to the window; the wheel sends lines to a window with a vertical bar.
  BOOL SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw = TRUE);
  BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = 0x17);
  int GetScrollPos(int bar) const;
  int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
  void SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw = TRUE);
  void GetScrollRange(int bar, int* minPos, int* maxPos) const;
  // The room the shown bars take at the right (cx) and the bottom (cy).
  CSize ScrollBarSpace() const;
  CRect ScrollBarRect(int bar) const;
  // The input routing offers each press, move and release here first: true when a bar took it.
  bool HandleScrollBarMouse(UINT message, CPoint client);
  // Moves the content of the rectangle (the client area when null) by (dx, dy): it is repainted.
  void ScrollWindow(int dx, int dy, const RECT* rect = nullptr, const RECT* clip = nullptr);

  // Timers by id on this window; WM_TIMER carries the id.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* timerProc = nullptr);
  BOOL KillTimer(UINT_PTR id);

  // Input state.
  CWnd* SetCapture();
  static CWnd* GetCapture();
  // The focus goes only to a window the user can reach (shown, with every window above it, and none of
  // them disabled): SetFocus returns the window that had the focus, or null and leaves the focus where
  // it is when this window cannot take it. A window inside a top-level window never shown yet (a dialog
  // while it starts) gets the focus once that window is shown, unless another window takes it first.
  // A window hidden, or a child window disabled, while the focus is in it passes the focus to the
  // nearest window above it that can take it (a top-level window to its owner), else to none.
  CWnd* SetFocus();
  // The window keys go to; null when none has the focus.
  static CWnd* GetFocus();
  BOOL IsHovered() const;

  // The underlying widget and the retained surface the paint contexts draw into.
  QWidget* GetWidget() const { return m_pWidget; }
  QImage& Surface();
  void PresentSurface();
  // The surface as kept, without making one: null while the window keeps none.
  const QImage& KeptSurface() const { return m_surface; }
  // True while the window keeps no surface because its picture is only its background colour.
  bool IsPlain() const;
  QColor PlainColour() const;
  QRegion BeginPaintRegion();
  // Runs pending paints of this window (and its parent first) now.
  void PaintNow();

  // Message handlers with the platform's default behaviour; derived classes declare their own.
  void OnLButtonDown(UINT flags, CPoint point) { (void)flags; (void)point; Default(); }
  void OnLButtonUp(UINT flags, CPoint point) { (void)flags; (void)point; Default(); }
  void OnLButtonDblClk(UINT flags, CPoint point) { (void)flags; (void)point; Default(); }
  void OnRButtonDown(UINT flags, CPoint point) { (void)flags; (void)point; Default(); }
  void OnRButtonUp(UINT flags, CPoint point) { (void)flags; (void)point; Default(); }
  void OnRButtonDblClk(UINT flags, CPoint point) { (void)flags; (void)point; Default(); }
  void OnMouseMove(UINT flags, CPoint point) { (void)flags; (void)point; Default(); }
  void OnMouseHover(UINT flags, CPoint point) { (void)flags; (void)point; Default(); }
  void OnMouseLeave() { Default(); }
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) { (void)flags; (void)delta; (void)point; return static_cast<BOOL>(Default()); }
  void OnKeyDown(UINT ch, UINT rep, UINT flags) { (void)ch; (void)rep; (void)flags; Default(); }
  void OnKeyUp(UINT ch, UINT rep, UINT flags) { (void)ch; (void)rep; (void)flags; Default(); }
  void OnChar(UINT ch, UINT rep, UINT flags) { (void)ch; (void)rep; (void)flags; Default(); }
  void OnSetFocus(CWnd* old) { (void)old; Default(); }
  void OnKillFocus(CWnd* next) { (void)next; Default(); }
  void OnPaint() { Default(); }
  BOOL OnEraseBkgnd(CDC* dc) { (void)dc; return static_cast<BOOL>(Default()); }
  void OnSize(UINT type, int cx, int cy) { (void)type; (void)cx; (void)cy; Default(); }
  void OnMove(int x, int y) { (void)x; (void)y; Default(); }
  void OnShowWindow(BOOL show, UINT status) { (void)show; (void)status; Default(); }
  void OnEnable(BOOL enable) { (void)enable; Default(); }
  void OnTimer(UINT_PTR id) { (void)id; Default(); }
  int OnCreate(LPCREATESTRUCT cs) { (void)cs; return static_cast<int>(Default()); }
  void OnDestroy() { Default(); }
  void OnClose() { Default(); }
  void OnCaptureChanged(CWnd* wnd) { (void)wnd; Default(); }
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) { (void)wnd; (void)hitTest; (void)message; return static_cast<BOOL>(Default()); }
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
  void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis);
  void OnHScroll(UINT code, UINT pos, CWnd* bar) { (void)code; (void)pos; (void)bar; Default(); }
  void OnVScroll(UINT code, UINT pos, CWnd* bar) { (void)code; (void)pos; (void)bar; Default(); }

protected:
  // The class's own default behaviour sits in DefWindowProc; message maps sit above it.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Called after the widget exists and before WM_CREATE: class-specific setup.
  virtual void OnWidgetCreated() {}
  // Called when this object takes over a window another object made: a class keeps the window's own
  // state (what the window was made with) that the other object held.
  virtual void TakeOverFrom(const CWnd& previous) { (void)previous; }
  // Classes over a Qt widget that paints itself (editors) make it here; null makes a surface widget.
  virtual QWidget* CreateNativeWidget(QWidget* parent) { (void)parent; return nullptr; }
  // Classes that paint without the surface (native editors) return false.
  virtual bool UsesSurface() const { return true; }
  // Background filled by the default erase: the parent's or the system's dialog colour.
  virtual COLORREF DefaultBackground() const;
  // Classes whose own painting is only the default erase (frames, whose view covers them) say so: while
  // no handler of theirs paints or erases and no device context has drawn into them, they keep no surface.
  virtual bool DrawsOnlyBackground() const { return false; }
  BOOL CreateWidget(DWORD style, const RECT& rect, CWnd* parent, UINT id, LPCSTR text, QWidget* widget = nullptr);
  void ReleaseWidget();

  CString m_strClass;
  CString m_strText;
  DWORD m_dwStyle = 0;
  DWORD m_dwExStyle = 0;
  int m_nID = 0;
  CFont* m_pFont = nullptr;
  CWnd* m_pOwner = nullptr;
  QWidget* m_pWidget = nullptr;

private:
  friend class CWndWidget;
  friend class CInputRouter;
  void PaintCycle();
  void CopyBackgroundFromParent(const QRegion& region);
  void InvalidateInternal(const QRegion& region, bool erase, bool children);
  void SendSizeAndMove();
  void KeepFrameSize(QSize size);
  void PassFocusOn();
  void TakeFocusOnShow();
  // The window manager's close (its close button, Alt+F4, its window list), however the toolkit
  // delivers it. A window behind a modal window (a dialog, a file dialog, a message box: one that is
  // neither the modal window nor one of its own) ignores it, as on every desktop, and takes nothing of
  // it after the modal window has gone. Any other disabled window takes it only once it is enabled
  // again, as it takes no click meanwhile: a modal dialog a transfer locked closes when the transfer has
  // ended.
  void CloseFromWindowManager();
  bool WaitsForTopLevelShow() const;
  void ChangeZOrder(HWND insertAfter);
  // Top-level windows only: keeps the window above the others (or no longer), shown as it was.
  void SetTopMost(bool on);
  void DrawScrollBars(QImage& surface);
  void SendScroll(int bar, UINT code, int pos);
  void HoldScrollPart(int bar, UINT code, CPoint client);
  void ReleaseScrollPart();
  static void RepeatHeldScroll(HWND hWnd, UINT_PTR cookie);
  bool WheelScrollsBar(WPARAM wParam);
  std::vector<CWnd*> GetOwnedWindows() const;

  MSG m_currentMsg{};
  // Cleared by the destructor, so a handler that deletes its own window is not followed by writes to it.
  std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
  QImage m_surface;
  QRegion m_invalid;
  QRegion m_fromParent;
  bool m_eraseNeeded = false;
  bool m_painting = false;
  CWnd* m_pForward = nullptr;  // set on a template control taken over by another object
  std::unique_ptr<CClientDC> m_pClientDC;
  std::shared_ptr<CScrollBarState> m_pScrollBars;  // made on first use
  CSize m_barSpace;  // the room the bars took when last set
  bool m_bEverShown = false;  // shown at least once since it was made
  bool m_bCloseHeld = false;  // a close came while the window was disabled
};

// Rows a list scrolls for a WM_MOUSEWHEEL's wParam: three per notch, down for a negative distance.
inline int WheelScrollRows(WPARAM wParam) { return -static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA * 3; }

// Asks an owner-drawn control's parent to draw one item (WM_DRAWITEM, reflected to the control's
// DrawItem unless the parent draws it); without a parent the control draws it itself.
void AfxDrawOwnerItem(CWnd* control, CDC* dc, UINT ctlType, UINT itemId, UINT itemState, const RECT& rc,
                      UINT_PTR itemData = 0);

// The pointing-hand and other system cursors; the current cursor of the window under the pointer.
HCURSOR LoadStandardCursor(UINT id);
// A standard cursor when instance is null, else one of the program's cursors (213 is the pointing hand).
HCURSOR LoadCursor(void* instance, UINT id);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL ReleaseCapture();
// Whether a key is held (bit 0x8000), from the keys the window layer has seen go down and up.
SHORT GetKeyState(int virtualKey);
// The window layer's input routing notes each key that goes down or up here.
void AfxRecordKeyState(UINT virtualKey, bool down);
// Forgets every key recorded as held (a test harness starting afresh).
void AfxForgetKeysDown();
BOOL GetCursorPos(POINT* p);
// Moves the pointer to a screen point; GetCursorPos reports it from then on.
BOOL SetCursorPos(int x, int y);
// Test seam: where SetCursorPos moves the pointer (an empty hook: the real pointer).
using CursorMoveHook = std::function<BOOL(POINT screen)>;
void AfxSetCursorMoveHook(CursorMoveHook hook);
// The z-order places of ::SetWindowPos besides a window handle.
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);
BOOL SetWindowPos(HWND hWnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// Test seam: where GetCursorPos finds the pointer (an empty hook: the real pointer).
using CursorPosHook = std::function<BOOL(POINT* screen)>;
void AfxSetCursorPosHook(CursorPosHook hook);
CWnd* WindowFromPoint(POINT screen);
void MessageBeep(UINT type);
// Presses or releases a key for the focus window, as a user at the keyboard would.
inline constexpr DWORD KEYEVENTF_KEYUP = 0x2;
void keybd_event(BYTE virtualKey, BYTE scan, DWORD flags, UINT_PTR extra);
inline constexpr UINT SPI_GETWORKAREA = 0x30;
// The work area of the primary screen (SPI_GETWORKAREA into a RECT).
BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT winIni);
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
int GetSystemMetrics(int index);
// Whether the display lets a program place its own top-level windows (X11 and offscreen do; Wayland not).
BOOL AfxClientPlacesWindows();
// Sends WM_SETTINGCHANGE with the action to every top-level window and each of its descendants. The
// window layer sends SPI_SETWORKAREA itself when the primary screen's work area changes.
void AfxBroadcastSettingChange(UINT action);
BOOL IsWindow(HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL enable);
