// CEdit: a single-line edit control over a QLineEdit. Keys and characters reach it as WM_KEYDOWN and
// WM_CHAR through the window's handlers first; the default handling edits the text, so a class that
// filters WM_CHAR decides what is typed, and what is pasted, which arrives as typed characters.
// Length limits count GB2312 bytes. The usual editing keys work (see KeyDown). UI thread only.
#pragma once

#include "platform/gui/Wnd.h"

class QLineEdit;
class CSpinButtonCtrl;

inline constexpr DWORD ES_PASSWORD = 0x20;
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_LINELENGTH = 0x00C1;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_UNDO = 0x00C7;
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_UNDO = 0x0304;

class CEdit : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;

  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void GetSel(int& start, int& end) const;
  void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE);
  void Clear() { ReplaceSel(""); }
  void LimitText(int bytes = 0);
  int GetLimitText() const { return m_nLimit; }
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
  // Length of the line in GB2312 bytes.
  int LineLength(int line = -1) const;
  // The up-down control beside it that steps it with the arrow keys, if any.
  CSpinButtonCtrl* ArrowKeyPartner() const;
  QLineEdit* LineEdit() const;

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnWidgetCreated() override;
  QWidget* CreateNativeWidget(QWidget* parent) override;
  bool UsesSurface() const override { return false; }

private:
  void InsertCharacter(UINT ch);
  void KeyDown(UINT key);
  void Paste();
  void SelectWordAt(int position);
  void Notify(UINT code);
  void ApplyColours();
  void ApplyStyle();

  int m_nLimit = 0;
  bool m_settingText = false;
};
