/*
 * Runs the input equaliser page: per-band frequency, Q and gain fields with spins, gain sliders
 * and a response graph, plus the source, layout, alternative-source and high-level buttons, with
 * the connector panel hosted as a child. OnInitDialog registers the page in the two globals, and
 * the destructor clears them. AttachData gives the page the model and the graph. LoadInput then
 * fetches the current source's input, fills each shown band and hands the band filters this page's
 * sliders. EnableEqControls gates every editing control on the source lock and on the source
 * having an input. The saved control rectangles from InitBand and InitControls are the fixed
 * origins for both layout methods.
 */
#include "pages/InPutDlg.h"

#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/Music_InData.h"
#include "model/SpeakerGroups.h"
#include "pages/BandSliders.h"
#include "res/SharedDrawing.h"

// Points at the page only while its window lives: set in OnInitDialog, cleared by the destructor
// and at state start.
CInPutDlg* g_pInputDlg = nullptr;

namespace {

// At start no input page is open.
[[maybe_unused]] const bool s_registered = RegisterStateStart([] { g_pInputDlg = nullptr; });

constexpr COLORREF kBlack = 0;
constexpr COLORREF kRed = 255;
constexpr int kGainBypassed = 200;  // 0.0 dB

// Any non-zero language counts as the Chinese set.
bool Chinese() { return g_nLanguage != 0; }
// Sources outside 0..5 give -1, so callers never index the six source buttons out of range.
int SourceIndex(int source) { return source >= 0 && source <= 5 ? source : -1; }

}  // namespace

void CInPutDlg::LightSourceButton(BOOL on) {
  // Source 6, or any source outside 0..5, lights no button.
  if (const int k = SourceIndex(InputSource()); k >= 0) m_btnSource[k].SetOn(on);
}

BEGIN_MESSAGE_MAP(CInPutDlg, CDialog)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_DESTROY()
ON_COMMAND_RANGE(IDC_IN_FREQ, IDC_IN_FREQ + INPUT_BANDS - 1, &CInPutDlg::OnFieldCommand)
ON_COMMAND_RANGE(IDC_IN_Q, IDC_IN_Q + INPUT_BANDS - 1, &CInPutDlg::OnFieldCommand)
ON_COMMAND_RANGE(IDC_IN_GAIN, IDC_IN_GAIN + INPUT_BANDS - 1, &CInPutDlg::OnFieldCommand)
ON_COMMAND_RANGE(IDC_IN_FREQ_SPIN, IDC_IN_FREQ_SPIN + INPUT_BANDS - 1, &CInPutDlg::OnFieldCommand)
ON_COMMAND_RANGE(IDC_IN_Q_SPIN, IDC_IN_Q_SPIN + INPUT_BANDS - 1, &CInPutDlg::OnFieldCommand)
ON_COMMAND_RANGE(IDC_IN_GAIN_SPIN, IDC_IN_GAIN_SPIN + INPUT_BANDS - 1, &CInPutDlg::OnFieldCommand)
ON_COMMAND_RANGE(IDC_IN_BYPASS, IDC_IN_BYPASS + INPUT_BANDS - 1, &CInPutDlg::OnBypassCommand)
ON_BN_CLICKED(IDC_IN_EQ_BYPASS, &CInPutDlg::OnEqBypass)
ON_BN_CLICKED(IDC_IN_RESET_EQ, &CInPutDlg::OnResetEq)
ON_BN_CLICKED(IDC_IN_EQ_MODE, &CInPutDlg::OnEqMode)
ON_COMMAND_RANGE(IDC_IN_SOURCE, IDC_IN_SOURCE + 5, &CInPutDlg::OnSourceCommand)
ON_COMMAND_RANGE(IDC_IN_LAYOUT, IDC_IN_LAYOUT + 2, &CInPutDlg::OnLayoutCommand)
ON_BN_CLICKED(IDC_IN_ALT_SOURCE, &CInPutDlg::OnAltSourceButton)
ON_COMMAND_RANGE(IDM_ALT_SOURCE_FIRST, IDM_ALT_SOURCE_FIRST + 6, &CInPutDlg::OnAltSourceCommand)
ON_BN_CLICKED(IDC_IN_HILEVEL_1WAY, &CInPutDlg::OnHiLevel1Way)
ON_BN_CLICKED(IDC_IN_HILEVEL_2WAY, &CInPutDlg::OnHiLevel2Way)
ON_MESSAGE(WM_SLIDER_MOVING, &CInPutDlg::OnSliderMoving)
ON_MESSAGE(WM_SLIDER_MOVED, &CInPutDlg::OnSliderMoved)
ON_MESSAGE(WM_CTRL_HOVER, &CInPutDlg::OnCtrlHover)
ON_MESSAGE(WM_INPUT_MODE_CHOSEN, &CInPutDlg::OnInputModeChosen)
ON_MESSAGE(WM_INPUT_SELECT_SOURCE, &CInPutDlg::OnSelectSourceMessage)
ON_MESSAGE(WM_INPUT_SOURCE_REFRESH, &CInPutDlg::OnInputSourceRefresh)
ON_MESSAGE(WM_GRAPH_CHANGED, &CInPutDlg::OnGraphChanged)
ON_MESSAGE(WM_GRAPH_SELECT_BAND, &CInPutDlg::OnGraphSelectBand)
ON_MESSAGE(WM_EDIT_NAVIGATE, &CInPutDlg::OnEditNavigate)
ON_MESSAGE(WM_EDIT_NEXT_FIELD, &CInPutDlg::OnEditNextField)
END_MESSAGE_MAP()

CInPutDlg::CInPutDlg(CWnd* parent) : CDialog(IDD_INPUT_PAGE, parent) {}

CInPutDlg::~CInPutDlg() {
  // Each global is cleared only if it still names this page, so a registration made by another
  // page is kept.
  if (g_pInputDlg == this) g_pInputDlg = nullptr;
  if (g_pInputSourcePage == this) g_pInputSourcePage = nullptr;
}

// The sliders show the shown input's bands only: no other input's band moves them, and none after
// the page has gone.
void CInPutDlg::DetachBandSliders() {
  // Without a model nothing was attached. Otherwise every input channel is detached, not only the
  // shown one.
  if (!m_pData) return;
  for (int k = 0; k < INPUT_CHANNELS; ++k) ::DetachBandSliders(m_pData->GetInput(k), m_sldGain);
}

void CInPutDlg::OnDestroy() { DetachBandSliders(); }

void CInPutDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_IN_HILEVEL_1WAY, m_btnHiLevel1Way);
  DDX_Control(dx, IDC_IN_HILEVEL_2WAY, m_btnHiLevel2Way);
  DDX_Control(dx, IDC_IN_GAIN_LABEL, m_btnGainLabel);
  // The layout and source buttons are bound by consecutive ids, matching the id ranges of the
  // message map.
  for (int k = 0; k < 3; ++k) DDX_Control(dx, static_cast<int>(IDC_IN_LAYOUT) + k, m_btnLayout[k]);
  DDX_Control(dx, IDC_IN_EQ_MODE, m_btnEqMode);
  DDX_Control(dx, IDC_IN_RESET_EQ, m_btnResetEq);
  DDX_Control(dx, IDC_IN_EQ_BYPASS, m_btnEqBypass);
  for (int k = 0; k < 6; ++k) DDX_Control(dx, static_cast<int>(IDC_IN_SOURCE) + k, m_btnSource[k]);
  DDX_Control(dx, IDC_IN_ALT_SOURCE, m_btnAltSource);
  DDX_Control(dx, IDC_IN_SOURCE_LABEL, m_btnSourceLabel);
  DDX_Control(dx, IDC_IN_GRAPH, m_graph);
  for (int i = 0; i < INPUT_BANDS; ++i) {
    DDX_Control(dx, static_cast<int>(IDC_IN_LABEL) + i, m_lblBand[i]);
    DDX_Control(dx, static_cast<int>(IDC_IN_BYPASS) + i, m_btnBypass[i]);
    DDX_Control(dx, static_cast<int>(IDC_IN_SLIDER) + i, m_sldGain[i]);
    DDX_Control(dx, static_cast<int>(IDC_IN_GAIN) + i, m_editGain[i]);
    DDX_Control(dx, static_cast<int>(IDC_IN_GAIN_SPIN) + i, m_spinGain[i]);
    DDX_Control(dx, static_cast<int>(IDC_IN_Q) + i, m_editQ[i]);
    DDX_Control(dx, static_cast<int>(IDC_IN_Q_SPIN) + i, m_spinQ[i]);
    DDX_Control(dx, static_cast<int>(IDC_IN_FREQ) + i, m_editFreq[i]);
    DDX_Control(dx, static_cast<int>(IDC_IN_FREQ_SPIN) + i, m_spinFreq[i]);
  }
}

// The graph reports to this page, and it shows input 0 until LoadInput switches it to the current
// source.
void CInPutDlg::AttachData(CKTV_Data* data) {
  m_pData = data;
  m_graph.SetNotifyWnd(this);
  m_graph.AttachData(data, 3);
  m_graph.ShowInput(0);
  m_graph.SetMode(3);
  m_pGraph = &m_graph;
}

BOOL CInPutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bmpBackEn.LoadBitmap(IDB_INPUT_BACK_EN);
  m_bmpBackZh.LoadBitmap(IDB_INPUT_BACK_ZH);
  m_pHotLabel = nullptr;
  m_pHotEdit = nullptr;
  // The globals are set before InitControls, so code reached during set-up already finds this
  // page.
  g_pInputDlg = this;
  g_pInputSourcePage = this;
  InitControls();
  return TRUE;
}

void CInPutDlg::MoveControl(CWnd& wnd, const CRect& rc) {
  wnd.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER);
}

// Sets up one band and saves its original rectangles. m_rcFreq, m_rcGain and m_rcSlider are the
// positions for the full layout. m_rcSliderG is the slider raised to the Q field's top edge, for
// the gain-only layout. The slider runs from 0 to max minus min, so its position is the gain's
// offset above the range minimum. The slider and the gain field are partnered both ways.
void CInPutDlg::InitBand(int i) {
  CRect rc;
  m_editFreq[i].LimitText(5);
  m_spinFreq[i].SetBuddy(&m_editFreq[i]);
  m_spinFreq[i].SetValueRange(RANGE_BAND_FREQ);
  m_editFreq[i].SetType(NUM_TYPE_INTEGER);
  m_editFreq[i].GetWindowRect(&rc);
  ScreenToClient(&rc);
  m_rcFreq[i] = rc;
  m_editQ[i].LimitText(5);
  m_spinQ[i].SetBuddy(&m_editQ[i]);
  m_editQ[i].SetType(NUM_TYPE_Q);
  m_spinQ[i].SetValueRange(RANGE_BAND_Q);
  m_editQ[i].GetWindowRect(&rc);
  ScreenToClient(&rc);
  const int qTop = rc.top;
  m_editGain[i].LimitText(5);
  m_spinGain[i].SetBuddy(&m_editGain[i]);
  m_spinGain[i].SetValueRange(RANGE_BAND_GAIN);
  m_editGain[i].SetStep(0.1);
  m_editGain[i].SetOffset(20.0);
  m_editGain[i].SetType(NUM_TYPE_GAIN);
  m_editGain[i].GetWindowRect(&rc);
  ScreenToClient(&rc);
  m_rcGain[i] = rc;

  CBitmapSlider& s = m_sldGain[i];
  s.SetBitmapChannel(610, 610, FALSE);
  s.SetBitmapThumb(626, 627, TRUE);
  s.SetBitmapThumbDisabled(628);
  s.SetRange(0, RANGE_BAND_GAIN.max - RANGE_BAND_GAIN.min);
  s.EnableHoverNotify(TRUE);
  s.SetMargins(i == 0 ? 0 : 15, 1, 1, 1);
  s.SetKind(10);
  s.SetPartner(&m_editGain[i]);
  m_editGain[i].SetPartner(&s);
  s.GetWindowRect(&rc);
  ScreenToClient(&rc);
  m_rcSlider[i] = rc;
  m_rcSliderG[i] = rc;
  m_rcSliderG[i].top = qTop;

  m_lblBand[i].SetFont(CString(), 14, kBlack, 1);
  m_btnBypass[i].SetBitmaps(8832, 8833, 8833, 8830, 8831, 8831);
  m_btnBypass[i].EnableHoverNotify(TRUE);
  // From band 2 on, the bypass button is moved beside its slider, 17 pixels in (18 for band 10),
  // keeping its top and size.
  if (i >= 2) {
    CRect b;
    m_btnBypass[i].GetWindowRect(&b);
    ScreenToClient(&b);
    const int left = m_rcSlider[i].left + (i == 10 ? 18 : 17);
    MoveControl(m_btnBypass[i], CRect(left, b.top, left + b.Width(), b.bottom));
  }
}

void CInPutDlg::InitControls() {
  m_menuAltSource.LoadMenu(IDM_INPUT_ALT_SOURCE);
  m_btnAltSource.SetFont(&g_fontArial16Heavy);
  for (int i = 0; i < INPUT_BANDS; ++i) InitBand(i);
  m_btnGainLabel.SetDisabledBitmaps(797, 796);
  m_btnAltSource.SetBitmaps(722, 723, 723, 0, 0, 0);
  m_btnSourceLabel.SetDisabledBitmaps(452, 452);
  for (UINT j = 0; j < 4; ++j) m_btnSource[j].SetBitmaps(8100 + j, 8110 + j, 8120 + j, 8120 + j, 8120 + j, 8120 + j);
  for (int k = 0; k < 6; ++k) {
    // Source button rectangles are saved before ApplySourceButtonLayout moves any button, so every
    // slot names an original position.
    m_btnSource[k].GetWindowRect(&m_rcSourceBtn[k]);
    ScreenToClient(&m_rcSourceBtn[k]);
  }
  m_panel.Create(IDD_INPUT_MODE, this);
  // Assigned after Create, because the panel's OnInitDialog sets its owner to null.
  m_panel.m_pOwner = this;
  const CSize size = m_panel.GetPictureSize();
  m_panel.SetWindowPos(nullptr, 221, 462, size.cx, size.cy, SWP_NOZORDER);
  m_panel.ShowWindow(SW_SHOW);
  ApplySourceButtonLayout();
}

void CInPutDlg::ApplySourceButtonLayout() {
  // Slot of each source button 3960..3965 (-1 keeps its place), and whether S/PDIF and Bluetooth show.
  struct Arrangement {
    bool spdif, phone;
    int slot[6];
  };
  static const Arrangement kArrangements[4] = {
      {false, false, {-1, 0, -1, 1, 2, 3}},
      {false, true, {-1, 0, 1, 2, 3, 4}},
      {true, false, {-1, -1, -1, 2, 3, 4}},
      {true, true, {-1, -1, -1, -1, -1, -1}},
  };
  const int set = SourceButtonLayout();
  // Sets above 3 change nothing.
  if (set > 3) return;
  const Arrangement& a = kArrangements[set];
  m_btnSource[0].ShowWindow(a.spdif ? SW_SHOW : SW_HIDE);
  m_panel.ShowDigitalButton(a.spdif ? SW_SHOW : SW_HIDE);
  m_btnSource[2].ShowWindow(a.phone ? SW_SHOW : SW_HIDE);
  m_panel.ShowPhoneButton(a.phone ? SW_SHOW : SW_HIDE);
  // Example for set 0: buttons 0 and 2 are hidden, and 1, 3, 4 and 5 move to the saved places of
  // buttons 0, 1, 2 and 3, so no gaps are left. Positions come from saved rectangles, so repeating
  // the call gives the same result.
  for (int k = 0; k < 6; ++k)
    if (a.slot[k] >= 0) MoveControl(m_btnSource[k], m_rcSourceBtn[a.slot[k]]);
}

void CInPutDlg::ApplyEqModeLayout(int mode) {
  for (int i = 0; i < INPUT_SHOWN_BANDS; ++i) {
    CRect gain, slider;
    m_editGain[i].GetWindowRect(&gain);
    ScreenToClient(&gain);
    m_sldGain[i].GetWindowRect(&slider);
    ScreenToClient(&slider);
    // 0 for the first band, 1 for the last shown band, 2 between, choosing the end or middle
    // channel picture.
    const UINT edge = i == 0 ? 0u : (i == INPUT_SHOWN_BANDS - 1 ? 1u : 2u);
    // Gain-only mode hides frequency and Q, moves the gain field to the frequency field's place
    // and raises the slider. The sizes never change, and the positions come from saved rectangles,
    // so switching back restores the original layout.
    if (mode) {
      m_editFreq[i].ShowWindow(SW_HIDE);
      m_editQ[i].ShowWindow(SW_HIDE);
      gain.MoveToXY(m_rcFreq[i].left, m_rcFreq[i].top);
      slider.MoveToXY(m_rcSliderG[i].left, m_rcSliderG[i].top);
      m_sldGain[i].SetBitmapThumb(626, 627, TRUE);
      m_sldGain[i].SetBitmapChannel(edge == 0 ? 621 : edge == 1 ? 622 : 620);
    } else {
      m_editFreq[i].ShowWindow(SW_SHOW);
      m_editQ[i].ShowWindow(SW_SHOW);
      gain.MoveToXY(m_rcGain[i].left, m_rcGain[i].top);
      slider.MoveToXY(m_rcSlider[i].left, m_rcSlider[i].top);
      m_sldGain[i].SetBitmapChannel(edge == 0 ? 624 : edge == 1 ? 625 : 623);
    }
    m_editGain[i].SetWindowPos(nullptr, gain.left, gain.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_sldGain[i].SetWindowPos(nullptr, slider.left, slider.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  m_btnGainLabel.ShowWindow(mode ? SW_SHOW : SW_HIDE);
}

void CInPutDlg::LoadInput() {
  m_pInput = m_pData ? m_pData->GetInput(InputSource()) : nullptr;
  // Sources without an input channel of their own leave the band controls showing the last input,
  // but disabled: no field, slider or graph handle may edit that input while another source is on.
  EnableEqControls();
  if (!m_pInput) return;
  // With no input, the return above leaves the bypass, mode and band values as the previous input
  // left them.
  m_bEqBypass = m_pInput->UpdateEqBypassed();
  m_btnEqBypass.SetOn(m_bEqBypass);
  m_nEqMode = m_pInput->GetEqMode();
  m_btnEqMode.SetOn(m_nEqMode != 0);
  ApplyEqModeLayout(m_nEqMode);
  // Every input drops the sliders first, so after the loop only this input's shown bands drive
  // them.
  DetachBandSliders();
  for (int i = 0; i < INPUT_SHOWN_BANDS; ++i) {
    ShowBandValues(i);
    if (CFilter* band = m_pInput->GetBand(i)) band->SetSlider(&m_sldGain[i]);
  }
  HighlightBandLabel(0, FALSE);
  HighlightEdit(0, 0, FALSE);
  UpdateSourceLabel();
  UpdateAltSourceButton();
  m_graph.ShowInput(InputSource());
  m_graph.SetMode(3);
}

void CInPutDlg::ClearLayoutButtons() {
  for (CBitButton& b : m_btnLayout) b.SetOn(FALSE);
}

void CInPutDlg::ShowInputSource(BOOL) {
  UpdateSourceLabel();
  ClearLayoutButtons();
  m_panel.ShowLayoutButtons();
  // Layout 1 hides source button 5, and layout 2 hides buttons 4 and 5; RefreshSourceButtons shows
  // them again.
  if (InputLayout() == 1) m_btnSource[5].ShowWindow(SW_HIDE);
  if (InputLayout() == 2) {
    m_btnSource[4].ShowWindow(SW_HIDE);
    m_btnSource[5].ShowWindow(SW_HIDE);
  }
  if (InputLayout() >= 0 && InputLayout() <= 2) m_btnLayout[InputLayout()].SetOn(TRUE);
  // The panel's layout buttons are set before its source, so ShowSource lights a button that is
  // shown.
  m_panel.ShowSource();
  LightSourceButton(TRUE);
  LoadInput();
}

void CInPutDlg::UpdateSourceLabel() {
  // Sources 0..6 pick a label picture; 6 is accepted here though the source buttons stop at 5.
  if (InputSource() < 0 || InputSource() > 6) return;
  const UINT id = static_cast<UINT>(InputSource()) + (Chinese() ? 459u : 452u);
  m_btnSourceLabel.SetDisabledBitmaps(id, id);
}

void CInPutDlg::UpdateAltSourceButton() {
  const UINT a = static_cast<UINT>(g_AltSrcTable.GetCurrent());
  if (Chinese()) m_btnAltSource.SetBitmaps(3100 + a, 3110 + a, 3110 + a, 0, 0, 0);
  else m_btnAltSource.SetBitmaps(3120 + a, 3130 + a, 3130 + a, 0, 0, 0);
  // A byte of 0 or 1 lights the one-way or two-way button. Other values leave both as they were,
  // and RefreshSourceButtons clears both before this runs.
  const int hiLevelMode = SourceSetByte(SRC_OPTION);
  if (hiLevelMode == 0) m_btnHiLevel1Way.SetOn(TRUE);
  if (hiLevelMode == 1) m_btnHiLevel2Way.SetOn(TRUE);
}

// Undoes what ShowInputSource does: clears the high-level buttons, shows the source buttons that a
// layout hid and unlights the current source button.
void CInPutDlg::RefreshSourceButtons() {
  m_btnHiLevel1Way.SetOn(FALSE);
  m_btnHiLevel2Way.SetOn(FALSE);
  UpdateAltSourceButton();
  ApplySourceButtonLayout();
  if (InputLayout() == 1) m_btnSource[5].ShowWindow(SW_SHOW);
  if (InputLayout() == 2) {
    m_btnSource[4].ShowWindow(SW_SHOW);
    m_btnSource[5].ShowWindow(SW_SHOW);
  }
  LightSourceButton(FALSE);
  UpdateAltSourceButton();
}

void CInPutDlg::SetSourceButtonBitmaps(BOOL lockLook) {
  const UINT base = Chinese() ? 8130u : 8100u;
  // The lock look swaps only the on pictures of the first four source buttons.
  const UINT on = Chinese() ? (lockLook ? 8200u : 8150u) : (lockLook ? 8210u : 8120u);
  for (UINT j = 0; j < 4; ++j) m_btnSource[j].SetBitmaps(base + j, base + 10 + j, base + 20 + j, on + j, on + j, on + j);
}

void CInPutDlg::ApplySourceLock() {
  // Refreshes the input and mode without refilling the band fields, then reapplies the enable
  // rule.
  m_pInput = m_pData ? m_pData->GetInput(InputSource()) : nullptr;
  if (m_pInput) m_nEqMode = m_pInput->GetEqMode();
  SetSourceButtonBitmaps(SystemByte(SYS_MANUAL_SOURCE_OFF) ? TRUE : FALSE);
  EnableEqControls();
}

// The equaliser takes input only while the source lock is off and the source has a channel shown.
void CInPutDlg::EnableEqControls() {
  const BOOL enable = m_pInput && !SystemByte(SYS_MANUAL_SOURCE_OFF) ? TRUE : FALSE;
  m_btnEqBypass.EnableWindow(enable);
  m_btnEqMode.EnableWindow(enable);
  m_btnResetEq.EnableWindow(enable);
  for (int i = 0; i < INPUT_BANDS; ++i) {
    m_editFreq[i].EnableWindow(enable);
    m_editQ[i].EnableWindow(enable);
    m_editGain[i].EnableWindow(enable);
    m_sldGain[i].SetEnabled(enable);
    m_btnBypass[i].EnableWindow(enable);
  }
  // When editing is off, any red band label or highlighted field is cleared so none stays marked.
  if (!enable) {
    HighlightBandLabel(0, FALSE);
    HighlightEdit(0, 0, FALSE);
  }
  m_graph.SetEnabled(enable);
}

void CInPutDlg::ApplyLanguage() {
  const bool zh = Chinese();
  if (zh) {
    m_btnResetEq.SetBitmaps(7004, 7003, 7003, 7004, 7003, 7003);
    m_btnResetEq.SetDisabledBitmaps(7012, 7013);
    m_btnEqBypass.SetBitmaps(7000, 7005, 7005, 7002, 7001, 7001);
    m_btnEqBypass.SetDisabledBitmaps(7010, 7011);
    m_btnEqMode.SetBitmaps(744, 747, 747, 746, 745, 745);
    m_btnEqMode.SetDisabledBitmaps(753, 755);
  } else {
    m_btnResetEq.SetBitmaps(359, 360, 360, 359, 360, 360);
    m_btnResetEq.SetDisabledBitmaps(7022, 7023);
    m_btnEqBypass.SetBitmaps(8820, 8821, 8821, 8822, 8823, 8823);
    m_btnEqBypass.SetDisabledBitmaps(7020, 7021);
    m_btnEqMode.SetBitmaps(740, 743, 743, 742, 741, 741);
    m_btnEqMode.SetDisabledBitmaps(749, 751);
  }
  for (UINT k = 0; k < 3; ++k) {
    const UINT first = (zh ? 4420u : 679u) + 3 * k;
    m_btnLayout[k].SetBitmaps(first, first + 1, first + 2, first + 2, first + 2, first + 2);
  }
  for (UINT k = 0; k < 2; ++k) {
    const UINT first = (zh ? 3140u : 3150u) + 3 * k;
    CBitButton& b = k == 0 ? m_btnHiLevel1Way : m_btnHiLevel2Way;
    b.SetBitmaps(first, first + 1, first + 2, first + 2, first + 2, first + 2);
  }
  SetSourceButtonBitmaps(SystemByte(SYS_MANUAL_SOURCE_OFF) != 0);
  UpdateAltSourceButton();
  m_btnGainLabel.SetOn(zh ? TRUE : FALSE);
  UpdateSourceLabel();
  // The panel redraws its buttons so they take the current picture set.
  m_panel.RedrawButtons();
}

void CInPutDlg::ShowBandBypass(BOOL bypassed, int band) {
  if (band < 0 || band >= INPUT_BANDS) return;
  m_btnBypass[band].SetCheck(bypassed);
  // Only bypassing writes 0.0 dB to the field, spin and slider; clearing the bypass leaves them
  // until the band is filled again.
  if (!bypassed) return;
  m_editGain[band].SetWindowText("0.0");
  m_spinGain[band].SetPos(kGainBypassed);
  m_sldGain[band].SetValue(kGainBypassed);
}

void CInPutDlg::UpdateEqBypassButton() {
  if (!m_pInput) return;
  m_bEqBypass = m_pInput->UpdateEqBypassed();
  m_btnEqBypass.SetOn(m_bEqBypass);
}

void CInPutDlg::HighlightBandLabel(int band, BOOL on) {
  // Only one label is red at a time: the previous one goes back to black first. Turning off, or a
  // band out of range, leaves none red.
  if (m_pHotLabel) m_pHotLabel->SetFont(CString(), 14, kBlack, 1);
  m_pHotLabel = nullptr;
  if (!on || band < 0 || band >= INPUT_BANDS) return;
  m_pHotLabel = &m_lblBand[band];
  m_pHotLabel->SetFont(CString(), 14, kRed, 1);
}

void CInPutDlg::SelectBand(int band) {
  HighlightBandLabel(band, TRUE);
  m_graph.Redraw(band);
}

CNumEdit* CInPutDlg::EditOf(int band, int field) {
  if (band < 0 || band >= INPUT_BANDS) return nullptr;
  // Field 0 is frequency, 1 is Q, and any other value gives gain.
  return field == 0 ? &m_editFreq[band] : field == 1 ? &m_editQ[band] : &m_editGain[band];
}

void CInPutDlg::HighlightEdit(int band, int field, BOOL on) {
  // Same one-at-a-time rule as the band labels; an out-of-range band leaves no field highlighted.
  if (m_pHotEdit) m_pHotEdit->SetHighlight(FALSE);
  m_pHotEdit = on ? EditOf(band, field) : nullptr;
  if (m_pHotEdit) m_pHotEdit->SetHighlight(TRUE);
}

void CInPutDlg::CheckAltSource(int source, int layout) {
  // If the alternative-source table accepts the source and layout, nothing else changes. Otherwise
  // the button is refreshed and 0xFF is stored in the alternative-source byte.
  if (g_AltSrcTable.SelectRow(source, layout)) return;
  UpdateAltSourceButton();
  StoreSourceSetByte(SRC_ALT, 0xFF);
}

BOOL CInPutDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CInPutDlg::OnPaint() {
  CPaintDC dc(this);
  CBitmap& back = Chinese() ? m_bmpBackZh : m_bmpBackEn;
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  CBitmap* old = mem.SelectObject(&back);
  BITMAP bm{};
  back.GetBitmap(&bm);
  dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
  mem.SelectObject(old);
  // The page hands its own paint DC to the panel after drawing, so the panel's copy holds the
  // freshly painted page behind it on every paint.
  m_panel.CaptureBackground(&dc);
}
