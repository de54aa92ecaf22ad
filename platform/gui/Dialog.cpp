#include "platform/gui/Dialog.h"

#include "platform/gui/ActivePopup.h"
#include "platform/gui/AfxFrame.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Edit.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/Resources.h"
#include "platform/gui/TabCtrl.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <strings.h>
#include <utility>

namespace {

std::vector<CDialog*>& RunningModals() {
  static std::vector<CDialog*> modals;
  return modals;
}

ModalHook& Hook() {
  static ModalHook hook;
  return hook;
}

UINT ButtonKind(const CWnd* c) {
  auto* button = dynamic_cast<const CButton*>(c);
  return button ? button->GetButtonStyle() : ~0u;
}

bool IsRadio(const CWnd* c) { return ButtonKind(c) == BS_RADIOBUTTON || ButtonKind(c) == BS_AUTORADIOBUTTON; }

// A push button, drawn by the platform or by its owner: Enter presses it while it has the focus.
bool IsPushButton(const CWnd* c) {
  const UINT kind = ButtonKind(c);
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW;
}

// A control the keyboard can reach: shown, enabled, and one that takes input (a tab stop, or a
// field, list or button, which a template may leave unmarked).
bool TakesFocus(const CWnd* c) {
  if (!(c->GetStyle() & WS_VISIBLE) || !c->IsWindowEnabled()) return false;
  if (c->GetStyle() & WS_TABSTOP) return true;
  if (dynamic_cast<const CButton*>(c)) return ButtonKind(c) != BS_GROUPBOX;
  return dynamic_cast<const CEdit*>(c) || dynamic_cast<const CComboBox*>(c) || dynamic_cast<const CListBox*>(c) ||
         dynamic_cast<const CListCtrl*>(c) || dynamic_cast<const CTabCtrl*>(c);
}

// The keys a control keeps from the dialog: its own answer, and the arrows for fields and lists.
UINT WantedKeys(CWnd* c) {
  UINT code = static_cast<UINT>(c->SendMessage(WM_GETDLGCODE));
  if (dynamic_cast<CEdit*>(c) || dynamic_cast<CComboBox*>(c) || dynamic_cast<CListBox*>(c) ||
      dynamic_cast<CListCtrl*>(c) || dynamic_cast<CTabCtrl*>(c))
    code |= DLGC_WANTARROWS;
  return code;
}

// The children from the one at or before index that starts a group (WS_GROUP) to the next start.
std::pair<size_t, size_t> GroupAround(const std::vector<CWnd*>& kids, size_t index) {
  size_t begin = index;
  while (begin > 0 && !(kids[begin]->GetStyle() & WS_GROUP)) --begin;
  size_t end = index + 1;
  while (end < kids.size() && !(kids[end]->GetStyle() & WS_GROUP)) ++end;
  return {begin, end};
}

// A group of radio buttons is one tab stop: its checked button, else its first.
CWnd* RadioStop(const std::vector<CWnd*>& kids, size_t index) {
  const auto [begin, end] = GroupAround(kids, index);
  CWnd* first = nullptr;
  for (size_t i = begin; i < end; ++i) {
    if (!IsRadio(kids[i]) || !TakesFocus(kids[i])) continue;
    if (kids[i]->SendMessage(BM_GETCHECK)) return kids[i];
    if (!first) first = kids[i];
  }
  return first;
}

bool IsTabStop(const std::vector<CWnd*>& kids, size_t index) {
  if (!TakesFocus(kids[index])) return false;
  return !IsRadio(kids[index]) || RadioStop(kids, index) == kids[index];
}

// Where among the dialog's children a window sits: the child that holds it.
size_t IndexOf(const std::vector<CWnd*>& kids, const CWnd* dialog, CWnd* control) {
  while (control && control->GetParent() != dialog) control = control->GetParent();
  const auto it = std::find(kids.begin(), kids.end(), control);
  return static_cast<size_t>(it - kids.begin());
}

// The control Tab (or Shift+Tab) moves to from the given one; the first (or last) for none.
CWnd* NextTabItem(const CDialog* dialog, CWnd* control, bool previous) {
  const std::vector<CWnd*> kids = dialog->GetChildren();
  std::vector<size_t> stops;
  for (size_t i = 0; i < kids.size(); ++i)
    if (IsTabStop(kids, i)) stops.push_back(i);
  if (stops.empty()) return nullptr;
  const size_t at = IndexOf(kids, dialog, control);
  if (at >= kids.size()) return kids[previous ? stops.back() : stops.front()];
  // A radio button moves on from the ends of its group.
  const auto [begin, end] = IsRadio(kids[at]) ? GroupAround(kids, at) : std::pair{at, at + 1};
  if (previous) {
    for (auto it = stops.rbegin(); it != stops.rend(); ++it)
      if (*it < begin) return kids[*it];
    return kids[stops.back()];
  }
  for (size_t i : stops)
    if (i >= end) return kids[i];
  return kids[stops.front()];
}

// The control an arrow key moves to within the given one's group.
CWnd* NextGroupItem(const CDialog* dialog, CWnd* control, bool previous) {
  const std::vector<CWnd*> kids = dialog->GetChildren();
  const size_t at = IndexOf(kids, dialog, control);
  if (at >= kids.size()) return control;
  const auto [begin, end] = GroupAround(kids, at);
  const size_t count = end - begin;
  for (size_t step = 1; step < count; ++step) {
    const size_t i = begin + (at - begin + (previous ? count - step : step)) % count;
    if (TakesFocus(kids[i])) return kids[i];
  }
  return kids[at];
}

// A control that takes typed input or a choice: a field, a list, a radio or check button.
bool TakesInput(const CWnd* c) {
  const UINT kind = ButtonKind(c);
  return IsRadio(c) || kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || dynamic_cast<const CEdit*>(c) ||
         dynamic_cast<const CComboBox*>(c) || dynamic_cast<const CListBox*>(c) || dynamic_cast<const CListCtrl*>(c);
}

// Where a dialog window opens with the focus: its first tab stop that takes input, else its default
// button as the template names it; null (the dialog itself) when neither can take it.
CWnd* InitialFocus(const CDialog* dialog, const DialogTemplate& t) {
  const std::vector<CWnd*> kids = dialog->GetChildren();
  for (size_t i = 0; i < kids.size(); ++i)
    if (IsTabStop(kids, i) && TakesInput(kids[i])) return kids[i];
  for (const DialogControl& c : t.controls) {
    if (strcasecmp(c.className, "Button") != 0 || (c.style & BS_TYPEMASK) != BS_DEFPUSHBUTTON) continue;
    CWnd* button = dialog->GetDlgItem(c.id);
    if (button && TakesFocus(button)) return button;
  }
  return nullptr;
}

// Gives the control the focus as the keyboard does: a field's whole text selected.
void GotoControl(CWnd* control) {
  if (!control) return;
  control->SetFocus();
  if (dynamic_cast<CEdit*>(control)) control->SendMessage(EM_SETSEL, 0, -1);
}

// A radio button the arrows reach is chosen as a click would: checked alone in its group, and its
// dialog told.
void ChooseRadio(CDialog* dialog, CWnd* radio) {
  const std::vector<CWnd*> kids = dialog->GetChildren();
  const auto [begin, end] = GroupAround(kids, IndexOf(kids, dialog, radio));
  for (size_t i = begin; i < end; ++i)
    if (IsRadio(kids[i])) kids[i]->SendMessage(BM_SETCHECK, kids[i] == radio ? BST_CHECKED : BST_UNCHECKED);
  if (CWnd* parent = radio->GetParent())
    parent->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(radio->GetDlgCtrlID()), BN_CLICKED),
                        reinterpret_cast<LPARAM>(radio->m_hWnd));
}

// Tab and Shift+Tab go from tab stop to tab stop; the arrows go round the focused control's group,
// and a radio button they reach is chosen. Fields and lists keep the arrows for themselves.
BOOL NavigateByKey(CDialog* dialog, UINT key) {
  CWnd* focus = CWnd::GetFocus();
  if (focus && focus != dialog && !dialog->IsChild(focus)) return FALSE;
  CWnd* control = focus == dialog ? nullptr : focus;
  const UINT wanted = control ? WantedKeys(control) : 0;
  if (wanted & DLGC_WANTALLKEYS) return FALSE;
  if (key == VK_TAB) {
    if ((wanted & DLGC_WANTTAB) || GetKeyState(VK_CONTROL) < 0) return FALSE;
    GotoControl(NextTabItem(dialog, control, GetKeyState(VK_SHIFT) < 0));
    return TRUE;
  }
  if (wanted & DLGC_WANTARROWS) return FALSE;
  const bool back = key == VK_LEFT || key == VK_UP;
  CWnd* next = control ? NextGroupItem(dialog, control, back) : NextTabItem(dialog, nullptr, false);
  if (!next || next == control) return TRUE;
  GotoControl(next);
  if (ButtonKind(next) == BS_AUTORADIOBUTTON && !next->SendMessage(BM_GETCHECK)) ChooseRadio(dialog, next);
  return TRUE;
}

}  // namespace

void AfxSetModalHook(ModalHook hook) { Hook() = std::move(hook); }

CWnd* AfxGetLastActivePopup(CWnd* owner) {
  CWnd* focus = CWnd::GetFocus();
  CWnd* popup = focus ? focus->GetTopLevelParent() : nullptr;
  if (!popup || !popup->IsWindowVisible() || !popup->IsWindowEnabled()) return owner;
  for (CWnd* w = popup; w;) {
    if (w == owner) return popup;
    CWnd* next = w->GetOwner() ? w->GetOwner()->GetTopLevelParent() : nullptr;
    if (next == w) break;
    w = next;
  }
  return owner;
}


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
  // Asked to, a dialog window starts with the focus where a user would type or choose, else on its
  // default button; a page inside another window leaves the focus where it is.
  if (SendMessage(WM_INITDIALOG)) {
    CWnd* first = (m_dwStyle & WS_CHILD) ? nullptr : InitialFocus(this, t);
    if (first) GotoControl(first);
    else SetFocus();
  }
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
  // Its owner is the window the user is in, a popup of the main window when one is open: the dialog
  // stays above that popup, and that popup takes no input while the dialog runs.
  CWnd* owner = parent ? AfxGetLastActivePopup(parent->GetTopLevelParent()) : nullptr;
  const HWND popup = owner && owner != parent->GetTopLevelParent() ? owner->m_hWnd : nullptr;
  if (!CreateFromTemplate(shown, parent)) return -1;
  if (popup) m_pWidget->setParent(owner->GetWidget(), m_pWidget->windowFlags());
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
  // The popup it belonged to is the window the user is in again.
  if (CWnd* back = CWnd::FromHandle(popup)) back->SetFocus();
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
  const bool window = !(m_dwStyle & WS_CHILD);
  if (msg->wParam == VK_RETURN) {
    // In a dialog window Enter presses the push button that has the focus, else the default one.
    CWnd* focus = GetFocus();
    const bool focusedButton = window && focus && IsChild(focus) && IsPushButton(focus) && focus->IsWindowEnabled();
    if (!focusedButton) {
      PressDefaultButton();
      return TRUE;
    }
    SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(focus->GetDlgCtrlID()), BN_CLICKED), reinterpret_cast<LPARAM>(focus->m_hWnd));
    return TRUE;
  }
  if (msg->wParam == VK_ESCAPE) {
    SendMessage(WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
  }
  switch (msg->wParam) {
    case VK_TAB: case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
      return window && NavigateByKey(this, static_cast<UINT>(msg->wParam));
    default:
      return FALSE;
  }
}
