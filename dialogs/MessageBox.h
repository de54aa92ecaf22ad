// CMessageBox: the program's own message box (dialog 115). It shows a text, one or two buttons
// labelled in the current language and a caption chosen by a code; a code can close it by itself
// after that many milliseconds. Its body and buttons are drawn in the program's dark look with the
// accent colour, so a box stands apart from the page behind it. User-interface thread only.
#pragma once

#include "controls/DarkDialog.h"
#include "controls/MsgBox.h"

// The close timer of a timed box.
inline constexpr UINT_PTR IDT_MSGBOX_CLOSE = 300;

class CMessageBox : public CDarkDialog {
public:
  CMessageBox(LPCSTR text, UINT type, LPCSTR caption, UINT code);
  explicit CMessageBox(CWnd* parent);
  // Text, type and code; the caption becomes the application title.
  void SetParams(LPCSTR text, UINT type, LPCSTR caption, UINT code);

  // The result stored by the button or timer that closed the box; kNoResult when none was stored.
  static constexpr int kNoResult = -1;
  int m_nResult = kNoResult;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

private:
  // Puts the text field inside the client, two dialog units from its left and right edges. A text taller
  // than the template's field (a long message, a file's path) makes the field and the box taller, and a
  // word wider than the field makes them wider, so the whole text shows above the buttons; a short text
  // keeps the template's size.
  void FitText();
  void SetButtonTexts();
  void ArrangeButtons();
  void CentreOkButton();
  void CentreCancelButton();
  void CentreButton(CButton& button);
  void SetTimeoutResult();
  bool HasPlainButtons() const { return (m_nType & MB_ICONMASK) == 0; }

  CButton m_btnCancel;
  CButton m_btnOK;
  CStatic m_stText;
  CString m_pszText;
  UINT m_nType = MB_OK;
  UINT m_nCode = 0;
  CString m_pszCaption;
  CRect m_rcDlg;
  CRect m_rcBtn;
};

// Runs the program's box modally as the application's message-box hook does: caption "Tavro", the
// result the box stored (a type-6 box closed by OK or Enter answers IDCANCEL, its only button).
int ShowProgramMessageBox(LPCSTR text, UINT type, UINT code);
// Makes every framework message box the program's box.
void InstallProgramMessageBox();
// The program-wide short form: the framework's box with the milliseconds as the code. The window,
// caption and language arguments are not used.
int TimedMessageBox(CWnd* wnd, LPCSTR text, LPCSTR caption, UINT type, int language, UINT milliseconds);
