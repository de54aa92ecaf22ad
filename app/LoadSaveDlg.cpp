#include "app/LoadSaveDlg.h"

#include "app/NarvelView.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "platform/core/CodePage.h"
#include "res/ResourcePresets.h"
#include "res/SharedDrawing.h"

#include <string>

// clang-format off
BEGIN_MESSAGE_MAP(CLoadSaveDlg, CDialog)
  ON_WM_PAINT()
  ON_CONTROL_RANGE(BN_CLICKED, IDC_PRESET_1, IDC_PRESET_1 + PRESET_BUTTONS - 1, &CLoadSaveDlg::OnPresetButton)
  ON_MESSAGE(WM_BTN_RCLICK, &CLoadSaveDlg::OnBtnRClick)
END_MESSAGE_MAP()
// clang-format on

CLoadSaveDlg::CLoadSaveDlg(CNarvelView* view) : CDialog(IDD_LOAD_SAVE, view), m_pView(view) {
  g_nFlag[FLAG_PRESET_PANEL] = 1;
}

// Every way out of the picker, the hidden Cancel button included, ends the right clicks it takes.
CLoadSaveDlg::~CLoadSaveDlg() { g_nFlag[FLAG_PRESET_PANEL] = 0; }

void CLoadSaveDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_btnClose);
  for (int i = 0; i < PRESET_BUTTONS; ++i) DDX_Control(dx, IDC_PRESET_1 + i, m_btnPreset[i]);
}

BOOL CLoadSaveDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bmpStoreZh.LoadBitmap(IDB_LOAD_SAVE_STORE_ZH);
  m_bmpStoreEn.LoadBitmap(IDB_LOAD_SAVE_STORE_EN);
  m_bmpRecallZh.LoadBitmap(IDB_LOAD_SAVE_RECALL_ZH);
  m_bmpRecallEn.LoadBitmap(IDB_LOAD_SAVE_RECALL_EN);
  PlaceControls();
  for (CBitButton& button : m_btnPreset) {
    button.SetFont(&g_fontArial16);
    button.SetMultiLine(TRUE);
  }
  LoadButtonBitmaps();
  ShowPresetTexts();
  return TRUE;
}

// The background is drawn in pixels: the picker and its buttons take the pixel places it shows.
void CLoadSaveDlg::PlaceControls() {
  SetWindowPos(nullptr, 0, 0, LOAD_SAVE_WIDTH, LOAD_SAVE_HEIGHT, SWP_NOMOVE | SWP_NOZORDER);
  m_btnClose.MoveWindow(LOAD_SAVE_WIDTH - 30, 5, 22, 18);
  for (int i = 0; i < PRESET_BUTTONS; ++i) m_btnPreset[i].MoveWindow(22 + 128 * (i % 3), 50 + 84 * (i / 3), 108, 68);
}

void CLoadSaveDlg::LoadButtonBitmaps() {
  const bool zh = g_nLanguage != 0;
  const UINT close = zh ? IDB_PICKER_CLOSE_ZH : IDB_PICKER_CLOSE_EN;
  m_btnClose.SetBitmaps(close, close + 1, close + 2, close, close + 1, close + 2);
  for (int n = 1; n <= PRESET_BUTTONS; ++n) {
    const UINT normal = (zh ? IDB_PRESET_NORMAL_ZH_BASE : IDB_PRESET_NORMAL_EN_BASE) + n;
    UINT lit = (zh ? IDB_PRESET_LIT_ZH_BASE : IDB_PRESET_LIT_EN_BASE) + n;
    if (zh && n == 6) lit = IDB_PRESET_LIT_ZH_6;
    m_btnPreset[n - 1].SetBitmaps(normal, lit, lit, normal, lit, lit);
  }
}

CString CLoadSaveDlg::DefaultName(int n) {
  CString text;
  text.Format(g_nLanguage ? "场景%d" : "Memory%d", n);
  return text;
}

// Stored names only while connected: names read in an earlier session may no longer be the device's.
void CLoadSaveDlg::ShowPresetTexts() {
  const BOOL connected = m_pView && m_pView->Link().IsConnected();
  for (int n = 1; n <= PRESET_BUTTONS; ++n) {
    CString name = connected ? StoredPresetNameText(n) : CString();
    if (name.IsEmpty()) name = DefaultName(n);
    m_btnPreset[n - 1].SetWindowText(WrapName(name, m_nNameWidth));
  }
}

// k = length / width line breaks, each after at most width bytes; a double-byte character that would
// straddle a break starts the next line instead of being cut in two.
CString CLoadSaveDlg::WrapName(const CString& text, int width) {
  const std::string utf8 = text.GetString();
  const size_t length = Gb2312Length(utf8);
  if (width <= 0 || length <= static_cast<size_t>(width)) return text;
  size_t breaks = length / static_cast<size_t>(width);
  std::string out;
  size_t lineBytes = 0;
  for (size_t i = 0; i < utf8.size();) {
    size_t next = i + 1;
    while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
    const std::string_view ch(utf8.data() + i, next - i);
    const size_t chBytes = Gb2312Length(ch);
    if (breaks > 0 && lineBytes + chBytes > static_cast<size_t>(width)) {
      out += '\n';
      lineBytes = 0;
      --breaks;
    }
    out.append(ch);
    lineBytes += chBytes;
    i = next;
  }
  if (breaks > 0 && lineBytes == static_cast<size_t>(width)) out += '\n';
  return CString(out.c_str());
}

void CLoadSaveDlg::OnPaint() {
  CPaintDC dc(this);
  CBitmap& back = m_nMode ? (g_nLanguage ? m_bmpRecallZh : m_bmpRecallEn) : (g_nLanguage ? m_bmpStoreZh : m_bmpStoreEn);
  if (back.GetSafeHandle()) DrawBitmapAtOrigin(dc, back);
}

// Enter and Escape only take the focus to the picker, so neither closes it.
BOOL CLoadSaveDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
    SetFocus();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void CLoadSaveDlg::OnOK() {
  g_nFlag[FLAG_PRESET_PANEL] = 0;
  CDialog::OnOK();
}

void CLoadSaveDlg::OnCancel() {
  g_nFlag[FLAG_PRESET_PANEL] = 0;
  CDialog::OnCancel();
}

void CLoadSaveDlg::OnPresetButton(UINT id) {
  const int n = static_cast<int>(id) - PRESET_BUTTON_BASE;
  if (!m_pView) return;
  m_strName = m_pView->SaveMachinePreset(m_nMode, n);
  if (!m_strName.IsEmpty()) ShowPresetTexts();
}

LRESULT CLoadSaveDlg::OnBtnRClick(WPARAM, LPARAM lParam) {
  const int n = static_cast<int>(lParam) - PRESET_BUTTON_BASE;
  if (n < 1 || n > PRESET_BUTTONS || !m_pView) return 0;
  CString text;
  m_btnPreset[n - 1].GetWindowText(text);
  if (m_pView->DeleteMachinePreset(text, n)) m_btnPreset[n - 1].SetWindowText(WrapName(DefaultName(n), m_nNameWidth));
  return 0;
}
