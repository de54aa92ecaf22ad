// CToolTipCtrl: tips for tool windows or rectangles of a window. Relayed mouse messages show the
// tool's tip after the initial delay and hide it when the pointer leaves or a button goes down.
// User-interface thread only.
#pragma once

#include "platform/gui/Wnd.h"

#include <vector>

inline constexpr DWORD TTS_ALWAYSTIP = 0x1;
inline constexpr DWORD TTS_NOPREFIX = 0x2;
inline constexpr DWORD TTDT_AUTOMATIC = 0;
inline constexpr DWORD TTDT_RESHOW = 1;
inline constexpr DWORD TTDT_AUTOPOP = 2;
inline constexpr DWORD TTDT_INITIAL = 3;

class CToolTipCtrl : public CWnd {
public:
  BOOL Create(CWnd* parent, DWORD style = 0);
  using CWnd::Create;
  // A tool is a window (id 0: the whole window) or a rectangle of it with an id.
  BOOL AddTool(CWnd* wnd, LPCSTR text, const RECT* rect = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* wnd, UINT_PTR id = 0);
  void UpdateTipText(LPCSTR text, CWnd* wnd, UINT_PTR id = 0);
  void GetText(CString& text, CWnd* wnd, UINT_PTR id = 0) const;
  int GetToolCount() const { return static_cast<int>(m_tools.size()); }
  void Activate(BOOL active);
  void SetDelayTime(DWORD duration, int time);
  int SetMaxTipWidth(int width) { return std::exchange(m_nMaxWidth, width); }
  void SetTipBkColor(COLORREF c) { m_crBk = c; }
  void SetTipTextColor(COLORREF c) { m_crText = c; }
  // Hands a mouse message of a tool window to the tip (hosts call it from PreTranslateMessage).
  void RelayEvent(MSG* msg);
  // The text on screen now; empty while no tip shows.
  const CString& ShownText() const { return m_shown; }
  void Pop();

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  struct Tool {
    HWND hwnd;
    UINT_PTR id;
    CRect rect;
    bool wholeWindow;
    CString text;
  };
  Tool* Find(CWnd* wnd, UINT_PTR id);
  const Tool* ToolAt(HWND hwnd, CPoint client) const;
  void Show();

  std::vector<Tool> m_tools;
  bool m_active = true;
  UINT m_nInitial = 500;
  UINT m_nAutoPop = 5000;
  int m_nMaxWidth = -1;
  COLORREF m_crBk = RGB(255, 255, 225);
  COLORREF m_crText = RGB(0, 0, 0);
  const Tool* m_pending = nullptr;
  CPoint m_screen;
  CString m_shown;
  static constexpr UINT_PTR kShowTimer = 1;
  static constexpr UINT_PTR kPopTimer = 2;
};
