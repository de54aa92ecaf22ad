// The standard controls the templates name: push, check and radio buttons (owner-drawn ones ask
// DrawItem) and text statics, with the platform's click and draw behaviour. UI thread only.
#pragma once

#include "platform/gui/Wnd.h"

class CButton : public CWnd {
public:
  BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  int GetCheck() const { return m_nCheck; }
  void SetCheck(int check);
  UINT GetState() const;
  void SetState(BOOL pressed);
  UINT GetButtonStyle() const { return m_dwStyle & BS_TYPEMASK; }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnWidgetCreated() override { m_strClass = "Button"; }
  // Paints an owner-drawn button through its parent's draw request (reflected to DrawItem).
  void PaintOwnerDraw();
  void PaintStandard();
  void PaintCheckMark(CDC& dc, const CRect& rc, bool round);
  void PaintGroupBox(CDC& dc, const CRect& rc, HBRUSH brush);
  void Click();

private:
  std::vector<CButton*> RadioGroupSiblings() const;

  int m_nCheck = 0;
  bool m_pressed = false;
  bool m_tracking = false;
};

class CStatic : public CWnd {
public:
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
  using CWnd::Create;

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnWidgetCreated() override { m_strClass = "Static"; }
};

// Makes the C++ object for a template control of the given class.
std::unique_ptr<CWnd> AfxCreateControlObject(const char* className);
