#include "dialogs/InputNoise.h"

#include "controls/DropList.h"
#include "dialogs/RefusedValue.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "res/ResourcePages.h"
#include "res/SharedDrawing.h"

CInputNoise* g_pNoiseDlg = nullptr;

namespace {

// At start no noise-gate dialog is open.
[[maybe_unused]] const bool s_registered = RegisterStateStart([] { g_pNoiseDlg = nullptr; });

constexpr int kSourceOff = 6;
constexpr int kOffItem = 3;

// The fallback list of main source 0..3: the other three sources, then off.
struct AltItem {
  int code;
  const char* zh;
  const char* en;
};
constexpr AltItem kSpdif{0, "数字", "S/PDIF"};
constexpr AltItem kHiLevel{1, "高电平", "Hi.Level"};
constexpr AltItem kPhone{2, "蓝牙", "Phone"};
constexpr AltItem kAux{3, "低电平", "AUX"};
constexpr AltItem kOff{kSourceOff, "关闭", "OFF"};
constexpr AltItem kAltRows[4][4] = {
    {kPhone, kAux, kHiLevel, kOff},
    {kSpdif, kPhone, kAux, kOff},
    {kSpdif, kAux, kHiLevel, kOff},
    {kSpdif, kPhone, kHiLevel, kOff},
};

bool HasRow(int mainSource) { return mainSource >= 0 && mainSource <= 3; }

}  // namespace

BEGIN_MESSAGE_MAP(CInputNoise, CDarkDialog)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_MESSAGE(WM_COMBO_SELECT, &CInputNoise::OnComboSelect)
END_MESSAGE_MAP()

CInputNoise::CInputNoise(CWnd* parent) : CDarkDialog(IDD_INPUT_NOISE, parent) {
  m_bmpBackZh.LoadBitmap(IDB_NOISE_BACK_ZH);
  m_bmpBackEn.LoadBitmap(IDB_NOISE_BACK_EN);
}

CInputNoise::~CInputNoise() = default;

void CInputNoise::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_SRC6_SPIN, m_spinSource6);
  DDX_Control(dx, IDC_SRC5_SPIN, m_spinSource5);
  DDX_Control(dx, IDC_SRC7_SPIN, m_spinSource7);
  DDX_Control(dx, IDC_SRC6_EDIT, m_editSource6);
  DDX_Control(dx, IDC_SRC5_EDIT, m_editSource5);
  DDX_Control(dx, IDC_SRC7_EDIT, m_editSource7);
  DDX_Control(dx, IDC_NOISE_ALT_SOURCE, m_comboAltSource);
  DDX_Control(dx, IDC_NOISE_SPIN, m_spinNoise);
  DDX_Control(dx, IDC_NOISE_EDIT, m_editNoise);
}

int CInputNoise::StoredValue(const Pair& pair) { return pair.threshold ? SystemByte(pair.index) : SourceSetByte(pair.index); }

// In loading order: byte 5, byte 6, byte 7, noise threshold.
std::vector<CInputNoise::Pair> CInputNoise::Pairs() {
  return {
      {&m_editSource5, &m_spinSource5, false, 5, RANGE_SOURCE_LEVEL, NUM_TYPE_LEVEL_CLAMPED, 120.0, "", 8},
      {&m_editSource6, &m_spinSource6, false, 6, RANGE_SOURCE_LEVEL, NUM_TYPE_LEVEL_DOWNWARD, 120.0, "dB", 8},
      {&m_editSource7, &m_spinSource7, false, 7, RANGE_SOURCE_TIME, NUM_TYPE_INTEGER_SCALED, 1.0, "s", 6},
      {&m_editNoise, &m_spinNoise, true, SYS_NOISE_THRESHOLD, RANGE_NOISE_THRESHOLD, NUM_TYPE_LEVEL, 120.0, "dBu", 8},
  };
}

BOOL CInputNoise::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  g_pNoiseDlg = this;
  SetWindowText(g_nLanguage ? "高级设置" : "Advanced settings");
  m_comboAltSource.SetBitmaps(1273, 1274);
  m_comboAltSource.CreateDropList(this, NOISE_ALT_LIST_INDEX);
  m_comboAltSource.EnableHoverNotify(TRUE);
  FillAltSourceCombo(InputSource(), FALSE);
  for (const Pair& p : Pairs()) {
    p.spin->SetBuddy(p.edit);
    p.spin->SetValueRange(p.range);
    p.edit->SetStep(1.0);
    p.edit->SetOffset(p.offset);
    p.edit->SetType(p.type, p.unit);
    p.edit->LimitText(p.limit);
    p.edit->SetFont(&g_fontArial16);
  }
  LoadFields();
  return TRUE;
}

void CInputNoise::LoadValues() {
  FillAltSourceCombo(InputSource(), TRUE);
  LoadFields();
}

// Each edit's value, then its spin's position, from the system bytes. A byte out of its field's range
// asks once; Yes queues the change notice, as the pages do.
void CInputNoise::LoadFields() {
  CSpinLoadScope load;
  for (const Pair& p : Pairs()) {
    const int value = StoredValue(p);
    p.edit->SetValue(value);
    LoadSpinValue(m_pView, *p.spin, value);
  }
}

void CInputNoise::FillAltSourceCombo(int mainSource, BOOL notify) {
  m_comboAltSource.ResetContent();
  if (HasRow(mainSource))
    for (const AltItem& item : kAltRows[mainSource]) m_comboAltSource.AddString(g_nLanguage ? item.zh : item.en);
  const int alt = SourceSetByte(SRC_ALT);
  if (alt == mainSource) {
    StoreAltSource(kSourceOff);
    if (notify) NotifyAltSource(mainSource);
    m_comboAltSource.SetCurSel(kOffItem);
    return;
  }
  if (!HasRow(mainSource)) return;
  int sel = kOffItem;
  for (int i = 0; i < 3; ++i)
    if (kAltRows[mainSource][i].code == alt) sel = i;
  m_comboAltSource.SetCurSel(sel);
}

// Edits commit on focus loss and spins after each step; both carry the pair's value.
BOOL CInputNoise::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == 0) {
    const int id = LOWORD(wParam);
    for (const Pair& p : Pairs())
      if (p.edit->GetDlgCtrlID() == id || p.spin->GetDlgCtrlID() == id) {
        ApplyValue(p, p.edit->GetDlgCtrlID() == id ? p.edit->GetValue() : p.spin->GetPos());
        return TRUE;
      }
  }
  return CDialog::OnCommand(wParam, lParam);
}

// The threshold is sent by the change scheduler; the source bytes go out at once with item 2.
void CInputNoise::ApplyValue(const Pair& pair, int value) {
  if (value == StoredValue(pair)) return;
  const bool threshold = pair.threshold;
  if (threshold) StoreSystemByte(pair.index, static_cast<BYTE>(value));
  else StoreSourceSetByte(pair.index, static_cast<BYTE>(value));
  pair.edit->SetValue(value);
  pair.spin->SetPos(value);
  if (!m_pView) return;
  if (threshold) m_pView->SetSystemDataDirty(1);
  else m_pView->SendCmd(2, 0);
}

// The main view's own fallback display follows the byte; nothing is queued.
void CInputNoise::NotifyAltSource(int mainSource) {
  if (m_pView) m_pView->ShowAltSource(mainSource, 1);
}

LRESULT CInputNoise::OnComboSelect(WPARAM wParam, LPARAM) {
  if (static_cast<int>(wParam) != NOISE_ALT_LIST_INDEX) return 0;
  const int mainSource = InputSource();
  const int index = m_comboAltSource.GetCurSel();
  const int code = HasRow(mainSource) && index >= 0 && index < 4 ? kAltRows[mainSource][index].code : index;
  if (code != SourceSetByte(SRC_ALT)) {
    StoreAltSource(code);
    NotifyAltSource(mainSource);
  }
  return 0;
}

// The fallback source is a byte of system item 2; the processor hears every change of it at once,
// as it hears the other source bytes of this dialog.
void CInputNoise::StoreAltSource(int code) {
  StoreSourceSetByte(SRC_ALT, static_cast<BYTE>(code));
  if (m_pView) m_pView->SendCmd(2, 0);
}

// Enter and Escape take the focus to the dialog, so a typed value commits and neither closes it.
BOOL CInputNoise::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
    SetFocus();
    return FALSE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void CInputNoise::OnPaint() {
  CPaintDC dc(this);
  DrawBitmapAtOrigin(dc, g_nLanguage ? m_bmpBackZh : m_bmpBackEn);
}

void CInputNoise::OnDestroy() {
  g_pNoiseDlg = nullptr;
  CDialog::OnDestroy();
}
