#include "controls/DarkDialog.h"

#include "controls/FontStatic.h"
#include "controls/TransparentStatic.h"
#include "model/GlobalData.h"
#include "res/SkinLook.h"

#include <QPainter>

namespace {

COLORREF RefOf(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

constexpr int kAccentStripe = 3;  // the accent line along the top of the body

bool IsPlainPushButton(CWnd* child) {
  auto* button = dynamic_cast<CButton*>(child);
  if (!button) return false;
  const UINT kind = button->GetButtonStyle();
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDarkDialog, CDialog)
  ON_WM_CTLCOLOR()
  ON_WM_DRAWITEM()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CDarkDialog::CDarkDialog(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_panelBrush(RefOf(SkinLook::PanelTop())) {}

// The buttons keep their ids, texts and places; only their faces become the program's. Transparent
// and font statics take the light text here, before the dialog gives any of them a colour of its own.
BOOL CDarkDialog::OnInitDialog() {
  const BOOL result = CDialog::OnInitDialog();
  for (CWnd* child : GetChildren()) {
    if (auto* label = dynamic_cast<CTransparentStatic*>(child)) label->SetTextColor(RefOf(SkinLook::Text()));
    if (auto* label = dynamic_cast<CFontStatic*>(child)) label->SetTextColor(RefOf(SkinLook::Text()));
    if (!IsPlainPushButton(child)) continue;
    m_ownFaces.insert(child->GetDlgCtrlID());
    static_cast<CButton*>(child)->SetButtonStyle(BS_OWNERDRAW);
  }
  return result;
}

// A field with colours of its own (a numeric field over its place in the dialog's picture) keeps them;
// any other field is a dark well with the light text.
HBRUSH CDarkDialog::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  if (ctlColor == CTLCOLOR_EDIT) {
    if (HBRUSH own = CDialog::OnCtlColor(dc, wnd, ctlColor)) return own;
    static CBrush well(RefOf(SkinLook::PanelBottom()));
    dc->SetTextColor(RefOf(SkinLook::Text()));
    dc->SetBkColor(RefOf(SkinLook::PanelBottom()));
    return reinterpret_cast<HBRUSH>(&well);
  }
  if (ctlColor == CTLCOLOR_STATIC || ctlColor == CTLCOLOR_BTN) {
    dc->SetTextColor(RefOf(SkinLook::Text()));
    dc->SetBkMode(TRANSPARENT);
  }
  return reinterpret_cast<HBRUSH>(&m_panelBrush);
}

void CDarkDialog::OnDrawItem(int id, LPDRAWITEMSTRUCT dis) {
  if (!m_ownFaces.count(id)) return CDialog::OnDrawItem(id, dis);
  QImage* surface = dis->pDC ? dis->pDC->Surface() : nullptr;
  CWnd* button = GetDlgItem(id);
  if (!surface || !button) return;
  CString label;
  button->GetWindowText(label);
  SkinLook::State state = id == IDOK ? SkinLook::State::On : SkinLook::State::Normal;
  if (dis->itemState & ODS_SELECTED) state = SkinLook::State::Pressed;
  if (dis->itemState & ODS_DISABLED) state = SkinLook::State::Disabled;
  const CRect rc(dis->rcItem);
  const QRect face(rc.left, rc.top, rc.Width(), rc.Height());
  QPainter p(surface);
  p.fillRect(face, SkinLook::PanelTop());
  SkinLook::DrawButton(p, face, state, QString::fromUtf8(label.GetString()),
                       g_nLanguage ? SkinLook::Language::Chinese : SkinLook::Language::English);
  if (dis->itemState & ODS_FOCUS) {
    // The focused button carries a dotted ring inside its edge, as the keyboard's place.
    p.setPen(QPen(SkinLook::Text(), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(face.adjusted(3, 3, -4, -4));
  }
}

void CDarkDialog::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(0, 0, rc.Width(), kAccentStripe, RefOf(SkinLook::Accent()));
}
