#include "dialogs/MessageBox.h"

#include "model/GlobalData.h"
#include "platform/gui/MessageBoxHook.h"
#include "res/Resource.h"

#include <algorithm>

namespace {

constexpr UINT kLongestTimerMs = 0x7FFFFFFF;
// The room the text keeps from the client's left and right edges, in dialog units.
constexpr int kTextMarginDlu = 2;

// The result of each way of closing a box of a plain type: OK or Enter, Cancel or Escape, the timer.
struct TypeResults {
  int ok, cancel, timer;
};

bool ResultsFor(UINT type, TypeResults* out) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: *out = {IDOK, IDOK, IDOK}; return true;
    case MB_OKCANCEL: *out = {IDOK, IDCANCEL, IDCANCEL}; return true;
    case MB_YESNO: *out = {IDYES, IDNO, IDNO}; return true;
    case MB_CANCELTRYCONTINUE: *out = {CMessageBox::kNoResult, IDCANCEL, IDCANCEL}; return true;
    default: return false;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CMessageBox, CDarkDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CMessageBox::CMessageBox(LPCSTR text, UINT type, LPCSTR caption, UINT code)
    : CDarkDialog(IDD_MESSAGEBOX), m_pszText(text), m_nType(type), m_nCode(code), m_pszCaption(caption) {}

CMessageBox::CMessageBox(CWnd* parent) : CDarkDialog(IDD_MESSAGEBOX, parent) {}

void CMessageBox::SetParams(LPCSTR text, UINT type, LPCSTR, UINT code) {
  m_pszText = text;
  m_nType = type;
  m_nCode = code;
  m_pszCaption = g_strAppTitle;
}

void CMessageBox::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDC_MSGBOX_TEXT, m_stText);
}

BOOL CMessageBox::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  m_stText.ModifyStyle(SS_TYPEMASK, SS_CENTER);
  m_stText.SetWindowText(m_pszText);
  SetWindowText(m_pszCaption);
  if (m_nCode != 0) {
    if (m_nCode == MSGBOX_CODE_PROMPT_TIMED) SetWindowText(InLanguage(g_strPromptZh, g_strPromptEn));
    if (m_nCode == MSGBOX_CODE_WARNING_TIMED) SetWindowText(InLanguage(g_strWarningZh, g_strWarningEn));
    // The caption codes -2 to -5 read as periods of more than 24 days, longer than a timer holds:
    // those boxes wait for a button.
    if (m_nCode <= kLongestTimerMs) SetTimer(IDT_MSGBOX_CLOSE, m_nCode);
  }
  if (m_nCode == MSGBOX_CODE_PROMPT_ZH) SetWindowText(g_strPromptZh);
  if (m_nCode == MSGBOX_CODE_PROMPT_EN) SetWindowText(g_strPromptEn);
  if (m_nCode == MSGBOX_CODE_WARNING_ZH) SetWindowText(g_strWarningZh);
  if (m_nCode == MSGBOX_CODE_WARNING_EN) SetWindowText(g_strWarningEn);
  FitText();
  SetButtonTexts();
  ArrangeButtons();
  return TRUE;
}

// The template's field starts a unit left of the client and is as wide as the box, so a line that fills
// it would reach past the client on both sides: the field is put inside the client with the margin on
// each side, its height fits the text at that width (never less than the template's), and a word wider
// than it widens the field and the box. The buttons move down by what the field grew.
void CMessageBox::FitText() {
  CRect client, margin(0, 0, kTextMarginDlu, 0), field;
  GetClientRect(&client);
  MapDialogRect(&margin);
  m_stText.GetWindowRect(&field);
  ScreenToClient(&field);
  const int side = margin.Width();
  const int room = client.Width() - 2 * side;
  CRect need(0, 0, room, 0);
  {
    CClientDC dc(&m_stText);
    dc.SelectObject(m_stText.GetFont());
    dc.DrawText(m_pszText, &need, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    // The lines wrap again at the width of the widest word.
    if (need.Width() > room) {
      need.SetRect(0, 0, need.Width(), 0);
      dc.DrawText(m_pszText, &need, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    }
  }
  const int wider = std::max(0, need.Width() - room);
  const int taller = std::max(0, need.Height() - field.Height());
  m_stText.MoveWindow(side, field.top, room + wider, field.Height() + taller);
  if (taller == 0 && wider == 0) return;
  for (CButton* button : {&m_btnOK, &m_btnCancel}) {
    CRect rc;
    button->GetWindowRect(&rc);
    ScreenToClient(&rc);
    button->MoveWindow(rc.left + wider / 2, rc.top + taller, rc.Width(), rc.Height());
  }
  CRect box;
  GetWindowRect(&box);
  MoveWindow(box.left, box.top, box.Width() + wider, box.Height() + taller);
}

void CMessageBox::SetButtonTexts() {
  if (!HasPlainButtons()) return;
  switch (m_nType & MB_TYPEMASK) {
    case MB_OK:
      m_btnOK.SetWindowText(InLanguage("确定", "OK"));
      break;
    case MB_OKCANCEL:
      m_btnOK.SetWindowText(InLanguage("确定", "OK"));
      m_btnCancel.SetWindowText(InLanguage("取消", "Cancel"));
      break;
    case MB_YESNO:
      m_btnOK.SetWindowText(InLanguage("是", "YES"));
      m_btnCancel.SetWindowText(InLanguage("否", "NO"));
      break;
    case MB_CANCELTRYCONTINUE:
      m_btnCancel.SetWindowText(InLanguage("退出", "Quit"));
      break;
    default:
      break;
  }
}

void CMessageBox::ArrangeButtons() {
  if (!HasPlainButtons()) return;
  if ((m_nType & MB_TYPEMASK) == MB_OK) {
    m_btnCancel.ShowWindow(SW_HIDE);
    CentreOkButton();
  } else if ((m_nType & MB_TYPEMASK) == MB_CANCELTRYCONTINUE) {
    m_btnOK.ShowWindow(SW_HIDE);
    CentreCancelButton();
  }
}

void CMessageBox::CentreOkButton() { CentreButton(m_btnOK); }

void CMessageBox::CentreCancelButton() { CentreButton(m_btnCancel); }

void CMessageBox::CentreButton(CButton& button) {
  GetWindowRect(&m_rcDlg);
  button.GetWindowRect(&m_rcBtn);
  ScreenToClient(&m_rcBtn);
  const int left = (m_rcDlg.Width() - m_rcBtn.Width()) / 2;
  button.MoveWindow(left, m_rcBtn.top, m_rcBtn.Width(), m_rcBtn.Height());
}

void CMessageBox::OnOK() {
  TypeResults r;
  if (HasPlainButtons() && ResultsFor(m_nType, &r) && r.ok != kNoResult) m_nResult = r.ok;
  CDialog::OnOK();
}

void CMessageBox::OnCancel() {
  TypeResults r;
  if (HasPlainButtons() && ResultsFor(m_nType, &r)) m_nResult = r.cancel;
  CDialog::OnCancel();
}

void CMessageBox::SetTimeoutResult() {
  TypeResults r;
  if (HasPlainButtons() && ResultsFor(m_nType, &r)) m_nResult = r.timer;
}

void CMessageBox::OnTimer(UINT_PTR id) {
  if (id != IDT_MSGBOX_CLOSE) return;
  KillTimer(IDT_MSGBOX_CLOSE);
  SetTimeoutResult();
  CDialog::OnOK();
}

int ShowProgramMessageBox(LPCSTR text, UINT type, UINT code) {
  CMessageBox box(text, type, g_strAppTitle, code);
  const INT_PTR modal = box.DoModal();
  if (box.m_nResult != CMessageBox::kNoResult) return box.m_nResult;
  if ((type & MB_ICONMASK) == 0 && (type & MB_TYPEMASK) == MB_CANCELTRYCONTINUE) return IDCANCEL;
  return static_cast<int>(modal);
}

void InstallProgramMessageBox() { AfxSetMessageBoxHandler(&ShowProgramMessageBox); }

int TimedMessageBox(CWnd*, LPCSTR text, LPCSTR, UINT type, int, UINT milliseconds) {
  return AfxMessageBox(text, type, milliseconds);
}
