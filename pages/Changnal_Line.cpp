/*
 * Each of the twelve buttons maps to a channel 1..12 through kCurveButtons. A click flips that
 * channel's flag in g_bShowCurve and shows the new state on the button, then the owner output page
 * reloads so its graph shows the overlays. The reload is built in only when the output page header
 * is present.
 */
#include "pages/Changnal_Line.h"

#include "model/GlobalData.h"
#include "res/ResourcePages.h"
#include "res/SharedDrawing.h"

#if __has_include("pages/OutputDlg.h")
#include "pages/OutputDlg.h"
#define CHANGNAL_LINE_HAS_OWNER 1
#endif

namespace {

// Returns the 1-based channel whose button has this id. An id inside the mapped range that no
// button uses gives 0, and the click is then ignored.
int ChannelOfId(int id) {
  for (int k = 0; k < CURVE_LINE_CHANNELS; ++k)
    if (kCurveButtons[k].id == id) return k + 1;
  return 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CChangnal_Line, CDialog)
ON_WM_PAINT()
ON_CONTROL_RANGE(BN_CLICKED, 2819, 2840, &CChangnal_Line::OnCurveClicked)
END_MESSAGE_MAP()

CChangnal_Line::CChangnal_Line(CWnd* parent) : CDialog(IDD_CURVE_LINE, parent) {}

CChangnal_Line::~CChangnal_Line() = default;

CBitButton& CChangnal_Line::Button(int channel) {
  CBitButton* const buttons[CURVE_LINE_CHANNELS] = {&m_btnCurve1, &m_btnCurve2, &m_btnCurve3,  &m_btnCurve4,
                                                    &m_btnCurve5, &m_btnCurve6, &m_btnCurve7,  &m_btnCurve8,
                                                    &m_btnCurve9, &m_btnCurve10, &m_btnCurve11, &m_btnCurve12};
  // The channel must be 1..12; 0 or anything above 12 indexes outside the array.
  return *buttons[channel - 1];
}

void CChangnal_Line::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  for (int k = 1; k <= CURVE_LINE_CHANNELS; ++k) DDX_Control(dx, kCurveButtons[k - 1].id, Button(k));
}

// The data exchange runs here in place of the base initialisation.
BOOL CChangnal_Line::OnInitDialog() {
  m_bmpBack.LoadBitmap(IDB_CURVE_LINE_BACK);
  UpdateData(FALSE);
  for (int k = 1; k <= CURVE_LINE_CHANNELS; ++k) {
    const CurveButtonIds& b = kCurveButtons[k - 1];
    Button(k).SetBitmaps(b.normal, b.hover, b.pressed, b.pressed, b.pressed, b.pressed);
  }
  return TRUE;
}

void CChangnal_Line::OnPaint() {
  CPaintDC dc(this);
  if (m_bmpBack.GetSafeHandle()) DrawBitmapAtOrigin(dc, m_bmpBack);
}

void CChangnal_Line::OnCurveClicked(UINT id) {
  const int channel = ChannelOfId(static_cast<int>(id));
  if (!channel) return;
  CBitButton& button = Button(channel);
  const BOOL on = !button.IsOn();
  g_bShowCurve[channel - 1] = on;
  button.SetOn(on);
  // g_nCurOutput is 0-based, so a click on the channel being shown (for example channel 3 while
  // output 2 is current) changes the flag without reloading the owner.
  if (g_nCurOutput != channel - 1) ReloadOwner();
}

void CChangnal_Line::ReloadOwner() {
#ifdef CHANGNAL_LINE_HAS_OWNER
  if (m_pOwner) m_pOwner->LoadChannel();
#endif
}
