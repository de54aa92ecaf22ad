// The program's message box as its callers reach it: the codes that give the box its caption, the box
// in the current language (LanguageBox), and CMsgBox, a hidden window that shows a message box and
// confirms it by itself a second later, as Enter would, by pressing the box's default button.
// User-interface thread only.
#pragma once

#include "platform/gui/AfxConst.h"
#include "platform/gui/Wnd.h"

// Codes with a caption of their own (the help-context argument of the framework's message box).
inline constexpr UINT MSGBOX_CODE_PROMPT_ZH = static_cast<UINT>(-2);
inline constexpr UINT MSGBOX_CODE_PROMPT_EN = static_cast<UINT>(-3);
inline constexpr UINT MSGBOX_CODE_WARNING_ZH = static_cast<UINT>(-4);
inline constexpr UINT MSGBOX_CODE_WARNING_EN = static_cast<UINT>(-5);
inline constexpr UINT MSGBOX_CODE_PROMPT_TIMED = 2000;
inline constexpr UINT MSGBOX_CODE_WARNING_TIMED = 2001;

// What a box in the current language is, which picks its code: a plain box (code 0); the prompt or the
// warning caption of the language (-2 / -3, -4 / -5); or a box with the prompt or warning caption that
// closes itself after 2000 or 2001 ms.
enum class BoxKind { Plain, Prompt, Warning, TimedPrompt, TimedWarning };

// The code of the kind in the current language (g_nLanguage).
UINT LanguageBoxCode(BoxKind kind);
// Shows the text of the current language (InLanguage, beside g_nLanguage) in the program's box
// of that type (buttons and icon bits) with the kind's code; returns the button pressed.
int LanguageBox(const CString& zh, const CString& en, BoxKind kind, UINT type = MB_OK);
// Asks Yes or No in a prompt box of the current language; true on Yes.
bool AskInLanguage(const CString& zh, const CString& en);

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
