// CMsgBox: a hidden window that shows a message box and confirms it by itself a second later, as
// Enter would, by pressing the box's default button. User-interface thread only.
#pragma once

#include "platform/gui/Wnd.h"

inline constexpr UINT_PTR IDT_MSGWND_ENTER = 100;
inline constexpr UINT MSGWND_ENTER_MS = 1000;
inline constexpr UINT IDC_MSGWND = 1000;

class CMsgBox : public CWnd {
public:
  CMsgBox();
  explicit CMsgBox(CWnd* parent);
  ~CMsgBox() override;

  // Creates the window on the first call only.
  void EnsureCreated(CWnd* parent);
  // Shows the text in the program's box with an OK button; returns when the box is closed.
  void Show(const CString& text);
  // Presses the default button of the box Show opened, when it is the innermost modal dialog.
  void PressEnter();

  BOOL IsCreated() const { return m_bCreated; }

protected:
  void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

private:
  void CreateHidden(CWnd* parent);

  CString m_strText;
  size_t m_nModalsBefore = 0;  // modal dialogs running when Show began
  BOOL m_bCreated = FALSE;
};
