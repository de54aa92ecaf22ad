/*
 * Draws the input-connector panel and keeps its lit connector in step with the current source and
 * AUX layout. The tables map each connector button id to a source code (0..5), give which button
 * is lit or turned off for each source under each layout, and which AUX buttons each layout has.
 * OnInitDialog sizes the panel to its PNG and loads the button pictures; the owner must be set
 * after Create, because OnInitDialog resets it to null. The owner calls CaptureBackground while it
 * paints, and OnPaint lays that copy under the PNG. A click turns off the old connector, lights
 * the new one and posts the source to the owner.
 */
#include "pages/InMode_Dlg.h"

#include "model/GlobalData.h"
#include "res/ResourceInput.h"

namespace {

// Source code of each connector.
struct Connector {
  UINT id;
  int source;
};
// Several connectors share a source: AUX1, AUX1_CH4 and AUX1_CH6 all give 3, so OnConnector
// reports the same source whichever layout's button is clicked.
constexpr Connector kConnectors[] = {
    {IDC_MODE_DIGITAL, 0},   {IDC_MODE_HILEVEL, 1},   {IDC_MODE_PHONE, 2},     {IDC_MODE_AUX1, 3},
    {IDC_MODE_AUX2, 4},      {IDC_MODE_AUX3, 5},      {IDC_MODE_AUX1_CH4, 3},  {IDC_MODE_AUX2_CH56, 4},
    {IDC_MODE_AUX3_CH78, 5}, {IDC_MODE_AUX1_CH6, 3},  {IDC_MODE_AUX2_CH78, 4},
};

// Connector lit by ShowSource and turned off by TurnOffCurrent, by source (0..5) and layout; 0 none.
constexpr UINT kLit[6][3] = {
    {IDC_MODE_DIGITAL, IDC_MODE_DIGITAL, IDC_MODE_DIGITAL}, {IDC_MODE_HILEVEL, IDC_MODE_HILEVEL, IDC_MODE_HILEVEL},
    {IDC_MODE_PHONE, IDC_MODE_PHONE, IDC_MODE_PHONE},       {IDC_MODE_AUX1, IDC_MODE_AUX1_CH4, IDC_MODE_AUX1_CH6},
    {IDC_MODE_AUX2, IDC_MODE_AUX2_CH56, IDC_MODE_AUX1_CH6}, {IDC_MODE_AUX3, IDC_MODE_AUX1_CH4, 0},
};
constexpr UINT kTurnedOff[6][3] = {
    {IDC_MODE_DIGITAL, IDC_MODE_DIGITAL, IDC_MODE_DIGITAL}, {IDC_MODE_HILEVEL, IDC_MODE_HILEVEL, IDC_MODE_HILEVEL},
    {IDC_MODE_PHONE, IDC_MODE_PHONE, IDC_MODE_PHONE},       {IDC_MODE_AUX1, IDC_MODE_AUX1_CH4, IDC_MODE_AUX1_CH6},
    {IDC_MODE_AUX2, IDC_MODE_AUX2_CH56, IDC_MODE_AUX2_CH78}, {IDC_MODE_AUX3, IDC_MODE_AUX3_CH78, 0},
};

// The AUX connectors of each layout.
constexpr UINT kLayoutAux[3][3] = {
    {IDC_MODE_AUX1, IDC_MODE_AUX2, IDC_MODE_AUX3},
    {IDC_MODE_AUX1_CH4, IDC_MODE_AUX2_CH56, IDC_MODE_AUX3_CH78},
    {IDC_MODE_AUX1_CH6, IDC_MODE_AUX2_CH78, 0},
};

// Pictures in loading order: off normal, hover, pressed; the Chinese set's first id, 0 for none.
struct ConnectorPictures {
  UINT id;
  UINT off;
  UINT zh;
};
// Each entry uses off, off+1 and off+2, and zh, zh+1 and zh+2 when zh is not 0. Every id here has
// a case in Button, so LoadPictures can dereference without a check.
constexpr ConnectorPictures kPictures[] = {
    {IDC_MODE_PHONE, 688, 4454},    {IDC_MODE_HILEVEL, 676, 4451},   {IDC_MODE_AUX1, 655, 4430},
    {IDC_MODE_AUX2, 658, 4433},     {IDC_MODE_AUX3, 661, 4436},      {IDC_MODE_AUX1_CH4, 667, 4439},
    {IDC_MODE_AUX2_CH56, 700, 4442}, {IDC_MODE_AUX3_CH78, 703, 0},   {IDC_MODE_AUX1_CH6, 670, 4445},
    {IDC_MODE_AUX2_CH78, 710, 0},   {IDC_MODE_DIGITAL, 673, 4448},
};

// Any layout outside 0..2 counts as layout 0, so the [3] table rows are never indexed out of
// range; for example InputLayout() of 3 or -1 gives 0.
int LayoutIndex() { return InputLayout() >= 0 && InputLayout() <= 2 ? InputLayout() : 0; }

}  // namespace

BEGIN_MESSAGE_MAP(CInMode_Dlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_COMMAND_RANGE(IDC_MODE_HILEVEL, IDC_MODE_PHONE, &CInMode_Dlg::OnConnector)
END_MESSAGE_MAP()

CInMode_Dlg::CInMode_Dlg(CWnd* parent) : CDialog(IDD_INPUT_MODE, parent) {}

CInMode_Dlg::~CInMode_Dlg() { m_dcBack.DeleteDC(); }

void CInMode_Dlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_MODE_PHONE, m_btnPhone);
  DDX_Control(dx, IDC_MODE_AUX1_CH6, m_btnAux1Ch6);
  DDX_Control(dx, IDC_MODE_AUX2_CH78, m_btnAux2Ch78);
  DDX_Control(dx, IDC_MODE_AUX1_CH4, m_btnAux1Ch4);
  DDX_Control(dx, IDC_MODE_AUX2_CH56, m_btnAux2Ch56);
  DDX_Control(dx, IDC_MODE_AUX3_CH78, m_btnAux3Ch78);
  DDX_Control(dx, IDC_MODE_AUX1, m_btnAux1);
  DDX_Control(dx, IDC_MODE_AUX2, m_btnAux2);
  DDX_Control(dx, IDC_MODE_AUX3, m_btnAux3);
  DDX_Control(dx, IDC_MODE_DIGITAL, m_btnDigital);
  DDX_Control(dx, IDC_MODE_HILEVEL, m_btnHiLevel);
}

CBtnPng* CInMode_Dlg::Button(UINT id) {
  switch (id) {
    case IDC_MODE_PHONE: return &m_btnPhone;
    case IDC_MODE_AUX1_CH6: return &m_btnAux1Ch6;
    case IDC_MODE_AUX2_CH78: return &m_btnAux2Ch78;
    case IDC_MODE_AUX1_CH4: return &m_btnAux1Ch4;
    case IDC_MODE_AUX2_CH56: return &m_btnAux2Ch56;
    case IDC_MODE_AUX3_CH78: return &m_btnAux3Ch78;
    case IDC_MODE_AUX1: return &m_btnAux1;
    case IDC_MODE_AUX2: return &m_btnAux2;
    case IDC_MODE_AUX3: return &m_btnAux3;
    case IDC_MODE_DIGITAL: return &m_btnDigital;
    case IDC_MODE_HILEVEL: return &m_btnHiLevel;
    default: return nullptr;
  }
}

BOOL CInMode_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pBack = std::make_unique<CPngResource>();
  m_pBack->Load(IDP_INPUT_MODE_BACK, "png");
  if (const Gdiplus::Bitmap* back = m_pBack->GetBitmap()) {
    m_nHeight = static_cast<int>(back->GetHeight());
    m_nWidth = static_cast<int>(back->GetWidth());
  }
  // If the PNG did not load, the size stays 0 by 0 and the panel is sized to nothing.
  SetWindowPos(nullptr, 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE | SWP_NOZORDER);
  // Cleared after Create, so an owner set before this point is lost; the owner must be assigned
  // once Create has returned.
  m_pOwner = nullptr;
  LoadPictures();
  return TRUE;
}

// The on state shows the pressed picture; the Chinese set repeats its third picture four times.
void CInMode_Dlg::LoadPictures() {
  for (const ConnectorPictures& p : kPictures) {
    CBtnPng& b = *Button(p.id);
    if (p.id == IDC_MODE_PHONE) b.LoadImageSet(p.zh, p.zh + 1, p.zh + 2, p.zh + 2, p.zh + 2, p.zh + 2);
    b.LoadStdImages(p.off, p.off + 1, p.off + 2);
    b.LoadAltImages(p.off + 2, p.off + 2, p.off + 2);
    if (p.zh && p.id != IDC_MODE_PHONE) b.LoadImageSet(p.zh, p.zh + 1, p.zh + 2, p.zh + 2, p.zh + 2, p.zh + 2);
  }
}

// Erasing is skipped because OnPaint covers the whole client area, first with the captured
// background, then with the PNG.
BOOL CInMode_Dlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CInMode_Dlg::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // The owner's captured picture goes down first, so the PNG's transparent parts show the page
  // beneath rather than a blank fill.
  if (m_dcBack.GetSafeHdc()) dc.BitBlt(0, 0, rc.Width(), rc.Height(), &m_dcBack, 0, 0, SRCCOPY);
  if (!m_pBack || !m_pBack->GetBitmap()) return;
  Gdiplus::Graphics g(&dc);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  g.SetPageUnit(Gdiplus::UnitPixel);
  g.DrawImage(m_pBack->GetBitmap(), 0.0f, 0.0f, static_cast<Gdiplus::REAL>(m_nWidth), static_cast<Gdiplus::REAL>(m_nHeight));
}

void CInMode_Dlg::CaptureBackground(CDC* ownerDC) {
  if (!ownerDC || !m_hWnd) return;
  CRect client, window;
  GetClientRect(&client);
  GetWindowRect(&window);
  // The window rectangle is moved into the parent's client coordinates, so it gives the panel's
  // position inside the owner's painting DC.
  if (CWnd* owner = GetParent()) owner->ScreenToClient(&window);
  // The DC is deleted before the bitmap, so the old bitmap is no longer selected into a context
  // when it is freed.
  m_dcBack.DeleteDC();
  m_bmpBack.DeleteObject();
  m_dcBack.CreateCompatibleDC(ownerDC);
  m_bmpBack.CreateCompatibleBitmap(ownerDC, client.Width(), client.Height());
  m_dcBack.SelectObject(&m_bmpBack);
  m_dcBack.BitBlt(0, 0, client.Width(), client.Height(), ownerDC, window.left, window.top, SRCCOPY);
}

void CInMode_Dlg::ClearHighlights() {
  m_btnDigital.SetOn(FALSE);
  m_btnHiLevel.SetOn(FALSE);
  m_btnPhone.SetOn(FALSE);
  // Only the current layout's AUX buttons are cleared; Button returns null for a 0 slot, such as
  // the third AUX slot of layout 2, and the check skips it.
  for (UINT id : kLayoutAux[LayoutIndex()])
    if (CBtnPng* b = Button(id)) b->SetOn(FALSE);
}

void CInMode_Dlg::ShowLayoutButtons() {
  const int layout = LayoutIndex();
  const UINT shownByLayout[3][3] = {{IDC_MODE_AUX1, IDC_MODE_AUX2, IDC_MODE_AUX3}, {IDC_MODE_AUX1_CH4, IDC_MODE_AUX2_CH56, 0}, {IDC_MODE_AUX1_CH6, 0, 0}};
  // For example, layout 1 shows AUX1_CH4 and AUX2_CH56 and hides AUX1, AUX2, AUX3 and AUX1_CH6.
  for (UINT id : {IDC_MODE_AUX1, IDC_MODE_AUX2, IDC_MODE_AUX3, IDC_MODE_AUX1_CH4, IDC_MODE_AUX2_CH56, IDC_MODE_AUX1_CH6}) {
    bool shown = false;
    for (UINT s : shownByLayout[layout]) shown = shown || s == id;
    Button(id)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  }
}

void CInMode_Dlg::SetOnFor(int source, int layout, bool turnOn) {
  if (source < 0 || source > 5) return;
  // Lighting and turning off read separate tables, so the button turned off for a source and
  // layout need not be the one that was lit.
  const UINT id = turnOn ? kLit[source][layout] : kTurnedOff[source][layout];
  // Ids with no case in Button give null and change nothing.
  if (CBtnPng* b = Button(id)) b->SetOn(turnOn ? TRUE : FALSE);
}

void CInMode_Dlg::ShowSource() {
  // Everything is cleared first, so only the current source's connector stays lit.
  ClearHighlights();
  SetOnFor(InputSource(), LayoutIndex(), true);
}

void CInMode_Dlg::TurnOffCurrent() { SetOnFor(InputSource(), LayoutIndex(), false); }

void CInMode_Dlg::RedrawButtons() {
  for (UINT id : {IDC_MODE_HILEVEL, IDC_MODE_AUX1, IDC_MODE_AUX2, IDC_MODE_AUX3, IDC_MODE_AUX1_CH4, IDC_MODE_AUX2_CH56,
                  IDC_MODE_AUX1_CH6, IDC_MODE_DIGITAL, IDC_MODE_PHONE})
    Button(id)->Redraw();
}

// Example: under layout 1 with the current source 3, a click on AUX2_CH56 maps to source 4.
// TurnOffCurrent clears AUX1_CH4, AUX2_CH56 is lit, and the owner receives 4 in lParam. An id in
// no table entry is ignored.
void CInMode_Dlg::OnConnector(UINT id) {
  int source = -1;
  for (const Connector& c : kConnectors)
    if (c.id == id) source = c.source;
  if (source < 0) return;
  // Clicking the connector that is already current leaves the lights as they are, but still
  // reports to the owner.
  if (source != InputSource()) {
    TurnOffCurrent();
    Button(id)->SetOn(TRUE);
  }
  // Without an owner there is no one to tell.
  if (m_pOwner) m_pOwner->PostMessage(WM_INPUT_MODE_CHOSEN, 0, source);
}

BOOL CInMode_Dlg::PreTranslateMessage(MSG* msg) {
  // Return, Escape and Tab are swallowed and the focus moves to the panel itself, so the dialog
  // manager never acts on them.
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_TAB)) {
    SetFocus();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}
