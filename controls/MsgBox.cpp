#include "controls/MsgBox.h"

#include "model/GlobalData.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/MessageBoxHook.h"

namespace {

constexpr const char* kWindowName = "{62BAB41D-B6BB-402C-89EF-5B86830DF68C}";

}  // namespace

UINT LanguageBoxCode(BoxKind kind) {
  const bool zh = g_nLanguage != 0;
  switch (kind) {
    case BoxKind::Prompt: return zh ? MSGBOX_CODE_PROMPT_ZH : MSGBOX_CODE_PROMPT_EN;
    case BoxKind::Warning: return zh ? MSGBOX_CODE_WARNING_ZH : MSGBOX_CODE_WARNING_EN;
    case BoxKind::TimedPrompt: return MSGBOX_CODE_PROMPT_TIMED;
    case BoxKind::TimedWarning: return MSGBOX_CODE_WARNING_TIMED;
    case BoxKind::Plain: break;
  }
  return 0;
}

int LanguageBox(const CString& zh, const CString& en, BoxKind kind, UINT type) {
  return AfxMessageBox(InLanguage(zh, en), type, LanguageBoxCode(kind));
}

bool AskInLanguage(const CString& zh, const CString& en) {
  return LanguageBox(zh, en, BoxKind::Prompt, MB_YESNO) == IDYES;
}

BEGIN_MESSAGE_MAP(CMsgBox, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CMsgBox::CMsgBox() = default;

CMsgBox::CMsgBox(CWnd* parent) {
  CreateHidden(parent);
  m_bCreated = TRUE;
}

CMsgBox::~CMsgBox() = default;

void CMsgBox::CreateHidden(CWnd* parent) { CreateEx(0, "AfxWnd", kWindowName, 0, CRect(0, 0, 0, 0), parent, IDC_MSGWND); }

void CMsgBox::EnsureCreated(CWnd* parent) {
  if (m_bCreated) return;
  CreateHidden(parent);
  m_bCreated = TRUE;
}

// A box the user closed before the second has passed leaves no timer to confirm anything else.
void CMsgBox::Show(const CString& text) {
  m_strText = text;
  m_nModalsBefore = AfxRunningModals().size();
  SetTimer(IDT_MSGWND_ENTER, MSGWND_ENTER_MS);
  AfxMessageBox(text, MB_OK, 0);
  KillTimer(IDT_MSGWND_ENTER);
}

// Confirms the box as Enter would, but in the box itself: no key goes to whatever window has the
// focus, and a dialog opened above the box is left alone.
void CMsgBox::PressEnter() {
  const std::vector<CDialog*>& modals = AfxRunningModals();
  if (modals.size() == m_nModalsBefore + 1) modals.back()->PressDefaultButton();
}

void CMsgBox::OnTimer(UINT_PTR id) {
  KillTimer(IDT_MSGWND_ENTER);
  PressEnter();
  CWnd::OnTimer(id);
}
