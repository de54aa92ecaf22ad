#include "pages/MixInPutCom.h"

#include "dialogs/PageMessages.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "res/DarkTips.h"
#include "res/SharedDrawing.h"

#include <algorithm>

namespace {

constexpr COLORREF kLabelText = RGB(126, 128, 130);
// The part of the page repainted when a level field notifies.
constexpr RECT kRowFocusRect = {10, 20, 80, 448};

const char* const kSourceNamesZh[MIX_SOURCES] = {"高电平1", "高电平2", "高电平3", "高电平4", "高电平5", "高电平6",
                                                  "高电平7", "高电平8", "AUX1",    "AUX2",    "AUX3",    "AUX4",
                                                  "数字左",  "数字右",  "蓝牙左",  "蓝牙右"};
const char* const kSourceNamesEn[MIX_SOURCES] = {"Hi.Level1", "Hi.Level2", "Hi.Level3", "Hi.Level4", "Hi.Level5",
                                                  "Hi.Level6", "Hi.Level7", "Hi.Level8", "AUX1",      "AUX2",
                                                  "AUX3",      "AUX4",      "SPDIF-L",   "SPDIF-R",   "Bluetooth-L",
                                                  "Bluetooth-R"};

UINT TrackOf(int source) {
  if (source <= 8) return IDB_MIX_TRACK_HILEVEL;
  if (source <= 12) return IDB_MIX_TRACK_AUX;
  if (source <= 14) return IDB_MIX_TRACK_SPDIF;
  return IDB_MIX_TRACK_BT;
}

// Default mix of a speaker role: the sources at full level, or at half level for the centre roles.
struct DefaultMix {
  int level;
  int sources[4];
};

DefaultMix DefaultMixOf(int role) {
  if (role >= 1 && role <= 6) return {100, {1, 11}};
  if (role >= 7 && role <= 12) return {100, {2, 12}};
  if (role >= 13 && role <= 15) return {100, {3, 11}};
  if (role >= 16 && role <= 18) return {100, {4, 12}};
  if (role >= 19 && role <= 21) return {50, {1, 2, 11, 12}};
  if (role == 22) return {100, {1, 11}};
  if (role == 23) return {100, {2, 12}};
  if (role == 24) return {100, {1, 2, 11, 12}};
  return {0, {}};
}

bool IsMouseMessage(UINT message) {
  return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
         message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMixInPutCom, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_MESSAGE(WM_MIX_LEVEL_CHANGED, &CMixInPutCom::OnMixLevelChanged)
ON_MESSAGE(WM_MIX_OUTPUT_CLICK, &CMixInPutCom::OnMixOutputClick)
ON_MESSAGE(WM_MIX_ROW_FOCUS, &CMixInPutCom::OnMixRowFocus)
ON_MESSAGE(WM_SLIDER_MOVED, &CMixInPutCom::OnSliderMoved)
ON_MESSAGE(WM_SLIDER_MOVING, &CMixInPutCom::OnSliderMoving)
ON_MESSAGE(WM_EDIT_NAVIGATE, &CMixInPutCom::OnEditNavigate)
ON_MESSAGE(WM_EDIT_NEXT_FIELD, &CMixInPutCom::OnEditNextField)
END_MESSAGE_MAP()

CMixInPutCom::CMixInPutCom(CWnd* parent) : CDialog(IDD_MIX_PAGE, parent) {}

CMixInPutCom::~CMixInPutCom() = default;

void CMixInPutCom::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  for (int i = 0; i < MIX_SOURCES; ++i) {
    const MixRowIds& r = kMixRows[i];
    DDX_Control(dx, r.bar, m_barLevel[i]);
    DDX_Control(dx, r.label, m_stLevel[i]);
    DDX_Control(dx, r.minus, m_btnMinus[i]);
    DDX_Control(dx, r.plus, m_btnPlus[i]);
    DDX_Control(dx, r.spin, m_spinLevel[i]);
    DDX_Control(dx, r.slider, m_sliderLevel[i]);
    DDX_Control(dx, r.edit, m_editLevel[i]);
    DDX_Control(dx, r.onOff, m_btnSource[i]);
  }
}

int CMixInPutCom::SourceOfId(int id, int MixRowIds::*member) {
  for (int i = 0; i < MIX_SOURCES; ++i)
    if (kMixRows[i].*member == id) return i + 1;
  return 0;
}

void CMixInPutCom::InitPage() {
  CDialog::OnInitDialog();
  m_MixRef.nOutput = g_nCurOutput;
  SetUpToolTips();
  for (int k = 1; k <= MIX_SOURCES; ++k) SetUpRow(k);
  for (int i = 0; i < MIX_SOURCES; ++i) {
    m_stLevel[i].ShowWindow(SW_HIDE);
    m_barLevel[i].ShowWindow(SW_HIDE);
  }
  LoadFromImage();
}

void CMixInPutCom::SetUpToolTips() {
  m_toolTip.Create(this);
  SetDarkTipColours(m_toolTip);
  const char* const* names = g_nLanguage ? kSourceNamesZh : kSourceNamesEn;
  for (int i = 0; i < MIX_SOURCES; ++i) {
    m_toolTip.AddTool(&m_editLevel[i], names[i]);
    m_toolTip.AddTool(&m_sliderLevel[i], names[i]);
  }
}

void CMixInPutCom::SetUpRow(int source) {
  const int i = source - 1;
  CBitmapSlider& slider = m_sliderLevel[i];
  CBitmapSlider& bar = m_barLevel[i];
  slider.SetBitmapChannel(TrackOf(source), TrackOf(source), FALSE);
  bar.SetBitmapChannel(IDB_MIX_BAR_TRACK, IDB_MIX_BAR_TRACK, FALSE);
  slider.SetBitmapThumb(IDB_MIX_THUMB, IDB_MIX_THUMB_FOCUS, FALSE);
  bar.SetBitmapThumb(IDB_MIX_BAR_THUMB, IDB_MIX_THUMB_FOCUS, FALSE);
  // The spin's range comes before the field's type, so the spin keeps its plain one-step mode.
  m_spinLevel[i].SetBuddy(&m_editLevel[i]);
  m_spinLevel[i].SetValueRange(RANGE_MIX_LEVEL);
  m_editLevel[i].SetStep(1.0);
  m_editLevel[i].SetType(NUM_TYPE_INTEGER_IN_RANGE);
  m_editLevel[i].SetPartner(&slider);
  m_editLevel[i].SetFont(&g_fontArial14);
  for (CBitmapSlider* s : {&slider, &bar}) {
    s->SetKind(33);
    s->SetVertical(FALSE);
    s->SetRange(RANGE_MIX_LEVEL.min, RANGE_MIX_LEVEL.max, FALSE);
    s->SetMargins(5, 3, 4, 0);
  }
  slider.SetPartner(&m_editLevel[i]);
  m_stLevel[i].SetFont(&g_fontArial14);
  m_btnPlus[i].SetBitmaps(IDB_MIX_PLUS, IDB_MIX_PLUS + 1, IDB_MIX_PLUS + 2, 0, 0, 0);
  m_btnMinus[i].SetBitmaps(IDB_MIX_MINUS, IDB_MIX_MINUS + 1, IDB_MIX_MINUS + 2, 0, 0, 0);
}

void CMixInPutCom::ShowOnBarAndLabel(int source, int level) {
  const int i = source - 1;
  m_editLevel[i].SetValue(level);
  m_sliderLevel[i].SetPos(level);
  m_barLevel[i].SetPos(level);
  CString text;
  m_editLevel[i].GetWindowText(text);
  m_stLevel[i].SetWindowText(text);
}

// Every row is loaded, also those below the page's edge, and also after a refused level: the first
// refusal queues the change notice, later levels past the top are shown clamped without a question.
// FALSE when a level was refused.
BOOL CMixInPutCom::LoadFromImage() {
  CSpinLoadScope load;
  m_pOutData = m_pData ? m_pData->GetOutput(g_nCurOutput) : nullptr;
  m_MixRef.nOutput = g_nCurOutput;
  const OUTPUT_CHANNEL_RECORD record = OutputRecordNow(g_nCurOutput);
  BOOL accepted = TRUE;
  for (int k = 1; k <= MIX_SOURCES; ++k) {
    m_nLevel[k - 1] = record.by[OUT_MIX_A + k - 1];
    if (!m_spinLevel[k - 1].SetPos(m_nLevel[k - 1])) {
      if (m_pView) m_pView->SendChangeNotice();
      accepted = FALSE;
    }
    ShowOnBarAndLabel(k, std::clamp(m_nLevel[k - 1], RANGE_MIX_LEVEL.min, RANGE_MIX_LEVEL.max));
  }
  return accepted;
}

void CMixInPutCom::UpdatePanels() {
  for (CRouteMixCom& panel : m_RouteMix) panel.UpdateLanguage();
}

void CMixInPutCom::LayoutByType(int type) {
  auto editing = [type](int source) {
    switch (type) {
      case 0: return source == 13 || source == 14;
      case 1: return source <= 6;
      case 2: return source == 15 || source == 16;
      default: return source >= 7 && source <= 12;
    }
  };
  if (type < 0 || type > 3) return;
  for (int k = 1; k <= MIX_SOURCES; ++k) {
    const int edit = editing(k) ? SW_SHOW : SW_HIDE;
    const int display = editing(k) ? SW_HIDE : SW_SHOW;
    m_editLevel[k - 1].ShowWindow(edit);
    m_sliderLevel[k - 1].ShowWindow(edit);
    m_btnMinus[k - 1].ShowWindow(edit);
    m_btnPlus[k - 1].ShowWindow(edit);
    m_stLevel[k - 1].ShowWindow(display);
    m_barLevel[k - 1].ShowWindow(display);
  }
}

void CMixInPutCom::WriteImageLevel(int output, int source, int level) {
  if (source < 1 || source > MIX_SOURCES) return;
  StoreOutputImageByte(output, OUT_MIX_A + source - 1, static_cast<BYTE>(level));
}

// The page then edits that output until the next load, its notices included, so model, image and
// strip toggles stay with one output.
// The default mix goes into the output's model and image. The rows follow only when they show that
// output, so the page's edits keep going to the output the user sees. A role without a default mix
// (above 24) changes nothing rather than copying the rows' levels into another output.
void CMixInPutCom::SetDefaultMix(int output, int role) {
  if (role < 0 || role > 24 || !m_pData || output < 0 || output >= OUTPUT_CHANNELS) return;
  CKTV_OutData* out = m_pData->GetOutput(output);
  if (!out) return;
  std::array<int, OUT_MIX_SOURCES> levels{};
  const DefaultMix mix = DefaultMixOf(role);
  for (int source : mix.sources)
    if (source) levels[source - 1] = mix.level;
  out->SetMixLevels(levels);
  if (output != m_MixRef.nOutput) return;
  for (int k = 1; k <= MIX_SOURCES; ++k) {
    const int v = levels[k - 1];
    m_nLevel[k - 1] = v;
    m_spinLevel[k - 1].SetPos(v);
    ShowOnBarAndLabel(k, v);
  }
}

void CMixInPutCom::FinishEdit(int source, int level) {
  if (m_pOutData) m_pOutData->SetMixLevel(source, static_cast<BYTE>(level));
  m_nLevel[source - 1] = level;
  m_MixRef.nSource = source;
  PostMessage(WM_MIX_LEVEL_CHANGED, MixToggleParam(m_MixRef.nOutput, source), level);
}

BOOL CMixInPutCom::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == 0) {
    const int id = LOWORD(wParam);
    if (const int k = SourceOfId(id, &MixRowIds::edit)) return OnLevelEdit(k), TRUE;
    if (const int k = SourceOfId(id, &MixRowIds::spin)) return OnLevelSpin(k), TRUE;
    if (const int k = SourceOfId(id, &MixRowIds::minus)) return OnLevelMinus(k), TRUE;
    if (const int k = SourceOfId(id, &MixRowIds::plus)) return OnLevelPlus(k), TRUE;
    if (SourceOfId(id, &MixRowIds::slider) || SourceOfId(id, &MixRowIds::onOff)) return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CMixInPutCom::OnLevelEdit(int source) {
  const int i = source - 1;
  PostMessage(WM_MIX_ROW_FOCUS, static_cast<WPARAM>(source), 0);
  m_nValue = m_editLevel[i].GetValue();
  m_spinLevel[i].SetPos(m_nValue);
  m_sliderLevel[i].SetPos(m_nValue);
  m_barLevel[i].SetPos(m_nValue);
  FinishEdit(source, m_nValue);
}

void CMixInPutCom::OnLevelSpin(int source) {
  m_nValue = m_spinLevel[source - 1].GetPos();
  ShowOnBarAndLabel(source, m_nValue);
  FinishEdit(source, m_nValue);
}

void CMixInPutCom::StepLevel(int source, int delta) {
  m_nValue = std::clamp(m_spinLevel[source - 1].GetPos() + delta, RANGE_MIX_LEVEL.min, RANGE_MIX_LEVEL.max);
  ShowOnBarAndLabel(source, m_nValue);
  m_spinLevel[source - 1].SetPos(m_nValue);
  FinishEdit(source, m_nValue);
}

void CMixInPutCom::OnLevelMinus(int source) { StepLevel(source, -1); }
void CMixInPutCom::OnLevelPlus(int source) { StepLevel(source, 1); }

LRESULT CMixInPutCom::OnSliderMoving(WPARAM wParam, LPARAM) {
  const int source = SourceOfId(static_cast<int>(wParam), &MixRowIds::slider);
  if (!source) return 0;
  m_nValue = m_sliderLevel[source - 1].GetPos();
  if (!m_spinLevel[source - 1].SetPos(m_nValue)) {
    if (m_pView) m_pView->SendChangeNotice();
    return TRUE;
  }
  ShowOnBarAndLabel(source, m_nValue);
  FinishEdit(source, m_nValue);
  return TRUE;
}

LRESULT CMixInPutCom::OnSliderMoved(WPARAM wParam, LPARAM lParam) { return OnSliderMoving(wParam, lParam); }

LRESULT CMixInPutCom::OnMixLevelChanged(WPARAM wParam, LPARAM lParam) {
  WriteImageLevel(MixToggleOutput(wParam), MixToggleSource(wParam), static_cast<BYTE>(lParam & 0xFF));
  if (m_pView) m_pView->PostToView(WM_MIX_TOGGLE_SET, wParam, lParam);
  return 0;
}

LRESULT CMixInPutCom::OnMixRowFocus(WPARAM, LPARAM) {
  InvalidateRect(&kRowFocusRect, TRUE);
  return 0;
}

LRESULT CMixInPutCom::OnMixOutputClick(WPARAM wParam, LPARAM lParam) {
  if (m_pView) m_pView->PostToView(WM_MIX_SELECT_OUTPUT, wParam, lParam);
  return 0;
}

// A row the user can see: its level field shown and wholly inside the page (the rows the layout puts
// below the page's edge are loaded and kept, but never take the keys).
BOOL CMixInPutCom::IsRowOnPage(int source) {
  CEdit& field = m_editLevel[source - 1];
  if (!field.IsWindowVisible()) return FALSE;
  CRect page, rc;
  GetClientRect(&page);
  field.GetWindowRect(&rc);
  ScreenToClient(&rc);
  return rc.left >= page.left && rc.top >= page.top && rc.right <= page.right && rc.bottom <= page.bottom;
}

// The next row on the page in the direction (+1, -1), around the ends; the focus stays where it is
// while the page is hidden (no row is shown then) or no other row is on it.
void CMixInPutCom::FocusRowFrom(int source, int direction) {
  for (int step = 1; step < MIX_SOURCES; ++step) {
    const int next = (source - 1 + direction * step + MIX_SOURCES * MIX_SOURCES) % MIX_SOURCES + 1;
    if (!IsRowOnPage(next)) continue;
    m_editLevel[next - 1].SetFocus();
    return;
  }
}

void CMixInPutCom::FocusPrevField(int source) { FocusRowFrom(source, -1); }
void CMixInPutCom::FocusNextField(int source) { FocusRowFrom(source, 1); }

LRESULT CMixInPutCom::OnEditNavigate(WPARAM wParam, LPARAM lParam) {
  const int source = SourceOfId(static_cast<int>(wParam), &MixRowIds::edit);
  if (!source) return 0;
  if (lParam == VK_LEFT) FocusPrevField(source);
  else if (lParam == VK_RIGHT) FocusNextField(source);
  return 0;
}

LRESULT CMixInPutCom::OnEditNextField(WPARAM wParam, LPARAM) {
  if (const int source = SourceOfId(static_cast<int>(wParam), &MixRowIds::edit)) FocusNextField(source);
  return 0;
}

// Enter, Tab and the arrows move between the level fields and go on untranslated; Escape takes
// the focus to the page, committing the field. Mouse messages reach the source-name tips.
BOOL CMixInPutCom::PreTranslateMessage(MSG* msg) {
  if (IsMouseMessage(msg->message) && m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  const UINT key = static_cast<UINT>(msg->wParam);
  if (key == VK_RETURN || key == VK_TAB || key == VK_LEFT || key == VK_RIGHT) {
    CWnd* focus = GetFocus();
    if (dynamic_cast<CEdit*>(focus))
      PostMessage(WM_EDIT_NAVIGATE, static_cast<WPARAM>(focus->GetDlgCtrlID()), key == VK_LEFT ? VK_LEFT : VK_RIGHT);
    return FALSE;
  }
  if (key == VK_ESCAPE) {
    SetFocus();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void CMixInPutCom::OnPaint() {
  CPaintDC dc(this);
  m_back.Draw(dc);
}

BOOL CMixInPutCom::OnEraseBkgnd(CDC*) { return TRUE; }

HBRUSH CMixInPutCom::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  if (wnd && SourceOfId(wnd->GetDlgCtrlID(), &MixRowIds::label)) {
    dc->SetTextColor(kLabelText);
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  }
  return CDialog::OnCtlColor(dc, wnd, ctlColor);
}
