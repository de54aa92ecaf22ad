#include "platform/gui/Dialog.h"

#include "platform/gui/AfxFrame.h"
#include "platform/gui/Resources.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

std::vector<CDialog*>& RunningModals() {
  static std::vector<CDialog*> modals;
  return modals;
}

ModalHook& Hook() {
  static ModalHook hook;
  return hook;
}

}  // namespace

void AfxSetModalHook(ModalHook hook) { Hook() = std::move(hook); }


void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd) return;
  control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  CWnd* item = dx->m_pDlgWnd->GetDlgItem(id);
  if (!item) return;
  if (dx->m_bSaveAndValidate) item->GetWindowText(value);
  else item->SetWindowText(value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  CString text;
  if (!dx->m_bSaveAndValidate) text.Format("%d", value);
  DDX_Text(dx, id, text);
  if (dx->m_bSaveAndValidate) value = std::atoi(text.GetString());
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  CWnd* item = dx->m_pDlgWnd->GetDlgItem(id);
  if (!item) return;
  if (dx->m_bSaveAndValidate) value = static_cast<int>(item->SendMessage(BM_GETCHECK));
  else item->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
}

CDialog::~CDialog() {
  if (m_loop) m_loop->quit();
  DestroyWindow();
}

void CDialog::MapDialogRect(RECT* rc) const {
  if (rc) *rc = DialogUnitsToPixels(*rc, m_baseUnits);
}

BOOL CDialog::CreateFromTemplate(const DialogTemplate& t, CWnd* parent) {
  m_nIDTemplate = t.id;
  m_baseUnits = BaseUnitsForFont(t.fontFace, t.fontPointSize);
  m_font.DeleteObject();
  m_font.CreatePointFont(t.fontPointSize * 10, t.fontFace);
  m_pFont = &m_font;
  CRect rc(t.x, t.y, t.x + t.cx, t.y + t.cy);
  MapDialogRect(&rc);
  m_strClass = "#32770";
  if (!CreateWidget(t.style & ~WS_VISIBLE, rc, parent, 0, t.caption)) return FALSE;
  CreateControls(t);
  if (SendMessage(WM_INITDIALOG)) SetFocus();
  if (t.style & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

void CDialog::CreateControls(const DialogTemplate& t) {
  m_templateControls.clear();
  for (const DialogControl& c : t.controls) {
    auto control = AfxCreateControlObject(c.className);
    CRect rc(c.x, c.y, c.x + c.cx, c.y + c.cy);
    MapDialogRect(&rc);
    const DWORD style = c.style | WS_CHILD | (c.hidden ? 0 : WS_VISIBLE);
    control->CreateEx(c.exStyle, c.className, c.text, style, rc, this, static_cast<UINT>(c.id));
    control->SetFont(&m_font, FALSE);
    m_templateControls.push_back(std::move(control));
  }
}

CWnd* CDialog::GetDefaultButton() const {
  for (CWnd* c : GetChildren())
    if (dynamic_cast<CButton*>(c) && (c->GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return c;
  return nullptr;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  const DialogTemplate* t = AfxFindDialogTemplate(templateId);
  if (!t) return FALSE;
  m_pParentWnd = parent;
  DialogTemplate modeless = *t;
  return CreateFromTemplate(modeless, parent);
}

INT_PTR CDialog::DoModal() {
  const DialogTemplate* t = AfxFindDialogTemplate(m_nIDTemplate);
  if (!t) return -1;
  m_ended = false;
  m_nModalResult = -1;
  DialogTemplate shown = *t;
  shown.style &= ~WS_VISIBLE;
  // A dialog made without a parent belongs to the application's main window, as the framework's do:
  // it stays above it (transient for it), is centred on it and keeps it disabled while it runs.
  CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  if (parent && !parent->GetSafeHwnd()) parent = nullptr;
  CWnd* owner = parent ? parent->GetTopLevelParent() : nullptr;
  if (!CreateFromTemplate(shown, parent)) return -1;
  const BOOL ownerWasEnabled = owner ? owner->IsWindowEnabled() : FALSE;
  if (owner) owner->EnableWindow(FALSE);
  QEventLoop loop;
  if (!m_ended) {
    CenterWindow();
    m_pWidget->setWindowModality(Qt::ApplicationModal);
    ShowWindow(SW_SHOW);
    m_loop = &loop;
    RunningModals().push_back(this);
    if (Hook()) QTimer::singleShot(0, &loop, [this] { if (Hook() && m_loop) Hook()(*this); });
    loop.exec();
    std::erase(RunningModals(), this);
    m_loop = nullptr;
  }
  if (owner && ownerWasEnabled) owner->EnableWindow(TRUE);
  DestroyWindow();
  m_templateControls.clear();
  return m_nModalResult;
}

void CDialog::EndDialog(int result) {
  m_nModalResult = result;
  m_ended = true;
  if (m_loop) m_loop->quit();
  if (m_pWidget) m_pWidget->hide();
}

BOOL CDialog::UpdateData(BOOL save) {
  CDataExchange dx(this, save);
  DoDataExchange(&dx);
  return TRUE;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  if (LOWORD(wParam) == IDOK) { OnOK(); return TRUE; }
  if (LOWORD(wParam) == IDCANCEL) { OnCancel(); return TRUE; }
  return FALSE;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_CLOSE:
      SendMessage(WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), 0);
      return 0;
    case WM_ERASEBKGND: {
      // The dialog's background comes from its own answer to WM_CTLCOLORDLG, else the system face.
      auto* dc = reinterpret_cast<CDC*>(wParam);
      auto* brush = reinterpret_cast<CBrush*>(SendMessage(WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(m_hWnd)));
      if (!brush || brush->IsNull()) return CWnd::DefWindowProc(message, wParam, lParam);
      CRect box;
      dc->GetClipBox(&box);
      dc->FillRect(&box, brush);
      return TRUE;
    }
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

void CDialog::PressDefaultButton() {
  CWnd* def = GetDefaultButton();
  const int id = def ? def->GetDlgCtrlID() : IDOK;
  SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(id), BN_CLICKED), def ? reinterpret_cast<LPARAM>(def->m_hWnd) : 0);
}

const std::vector<CDialog*>& AfxRunningModals() { return RunningModals(); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return FALSE;
  if (msg->wParam == VK_RETURN) {
    PressDefaultButton();
    return TRUE;
  }
  if (msg->wParam == VK_ESCAPE) {
    SendMessage(WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
  }
  return FALSE;
}
