/*
 * A panel for one output's polarity and its limiter attack and release. DoDataExchange binds the
 * two sliders and the polarity button, OnInitDialog gives them pictures, ranges and the title, and
 * Refresh copies the values of m_pOutData onto them. OnPaint writes the channel number (m_nIndex +
 * 1) and m_strName over the background. Slider moving and moved messages go to the same handler.
 */
#include "pages/PhaseSettingDlg.h"

#include "model/GlobalData.h"
#include "model/KTV_OutData.h"
#include "res/ResourceStrips.h"
#include "res/SharedDrawing.h"

namespace {

constexpr int kValueKindPlus20 = 34;
constexpr COLORREF kNameColour = RGB(41, 41, 41);
constexpr int kNameX = 280;
constexpr int kNameY = 40;

// Polarity faces (normal, hover, pressed) by language and by whether the polarity is set.
constexpr UINT kPolarityFaces[2][2][3] = {
    {{4370, 4371, 4373}, {4373, 4374, 4370}},   // English: clear, set
    {{4380, 4381, 4383}, {4383, 4384, 4380}}};  // Chinese: clear, set

}  // namespace

BEGIN_MESSAGE_MAP(CPhaseSettingDlg, CDarkDialog)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_MESSAGE(WM_SLIDER_MOVING, &CPhaseSettingDlg::OnSliderMessage)
ON_MESSAGE(WM_SLIDER_MOVED, &CPhaseSettingDlg::OnSliderMessage)
END_MESSAGE_MAP()

CPhaseSettingDlg::CPhaseSettingDlg(CWnd* parent) : CDarkDialog(IDD_PHASE_PANEL, parent) {}

CPhaseSettingDlg::~CPhaseSettingDlg() = default;

void CPhaseSettingDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_PHASE_SLIDER_B, m_sliderRelease);
  DDX_Control(dx, IDC_PHASE_SLIDER_A, m_sliderAttack);
  DDX_Control(dx, IDC_PHASE_POLARITY, m_btnPolarity);
}

BOOL CPhaseSettingDlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  m_sliderAttack.SetBitmapChannel(IDB_PHASE_CHANNEL_A, IDB_PHASE_CHANNEL_A);
  // Only the attack thumb is set up with SLIDER_KEY_FROM_PIXEL; the release thumb passes FALSE as
  // its third argument.
  m_sliderAttack.SetBitmapThumb(IDB_PHASE_THUMB_A, IDB_PHASE_THUMB_A, TRUE, SLIDER_KEY_FROM_PIXEL, 0, 0);
  m_sliderAttack.SetRange(0, 180);
  m_sliderAttack.SetKind(kValueKindPlus20);
  m_sliderAttack.SetMargins(27, 61, 25, 0);
  m_sliderAttack.SetVertical(FALSE);
  m_sliderAttack.EnableHoverNotify(TRUE);
  m_sliderRelease.SetBitmapChannel(IDB_PHASE_CHANNEL_B, IDB_PHASE_CHANNEL_B);
  m_sliderRelease.SetBitmapThumb(IDB_PHASE_THUMB_B, IDB_PHASE_THUMB_B, FALSE);
  // Both sliders get the same value kind, so one SetKind setting covers both ranges, 0..180 and
  // 0..19980.
  m_sliderRelease.SetRange(0, 19980);
  m_sliderRelease.SetKind(kValueKindPlus20);
  m_sliderRelease.SetMargins(27, 61, 28, 0);
  m_sliderRelease.SetVertical(FALSE);
  m_sliderRelease.EnableHoverNotify(TRUE);
  SetWindowText(g_nLanguage ? "相位设置" : "Sets of Phase");
  SetPolarityLook();
  return TRUE;
}

void CPhaseSettingDlg::SetPolarityLook() {
  // A null m_pOutData shows the clear faces. The language picks the first index of kPolarityFaces
  // and the polarity the second.
  const int set = m_pOutData && m_pOutData->GetPolarity() ? 1 : 0;
  const UINT* face = kPolarityFaces[g_nLanguage ? 1 : 0][set];
  // Only the three normal, hover and pressed faces are given; the remaining three ids are 0.
  m_btnPolarity.SetBitmaps(face[0], face[1], face[2], 0, 0, 0);
}

void CPhaseSettingDlg::Refresh() {
  SetPolarityLook();
  // The polarity button gets its faces even without an output, while the sliders keep whatever
  // values they had.
  if (!m_pOutData) return;
  m_sliderAttack.SetValue(m_pOutData->GetLimiterAttack());
  m_sliderRelease.SetValue(m_pOutData->GetLimiterRelease());
}

void CPhaseSettingDlg::OnPaint() {
  CPaintDC dc(this);
  // Transparent background mode lets the panel's background show behind the name text drawn after
  // it.
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kNameColour);
  m_back.Draw(dc);
  CString text;
  text.Format("CH%d  ", m_nIndex + 1);
  text += m_strName;
  // The previous font is selected back before the paint DC goes out of scope.
  CFont* old = dc.SelectObject(&g_fontArial16Bold);
  dc.TextOut(kNameX, kNameY, text);
  dc.SelectObject(old);
}

// Enter and Escape take the focus to the panel and go on untranslated, so neither closes it.
BOOL CPhaseSettingDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
    SetFocus();
    return FALSE;
  }
  return CDialog::PreTranslateMessage(msg);
}
