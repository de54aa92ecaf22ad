/*
 * Shows and edits the advanced settings: a few source-set and system bytes, the noise gate, the
 * alternate source, the device's network target, the line-set switch and per-output limiter values
 * drawn on a graph. OnInitDialog publishes the dialog in g_pAdvSetDlg, builds the spin and edit
 * pairs and the channel list, then loads values; LoadValues reloads them after a read-back. Edits
 * write straight to the globals, or to the selected output through m_pCurOut, and when m_pView is
 * set they mark data dirty or send commands through it. The list keeps one selected row in
 * m_nCurChannel, and a keyboard walk moves the focus round the value edits.
 */
#include "dialogs/Adv_Seting.h"

#include "controls/BitmapSlider.h"
#include "controls/ControlNotify.h"
#include "dialogs/PageMessages.h"
#include "link/NetTarget.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/ProgramSettings.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRole.h"
#include "platform/devices/Ipv4.h"
#include "platform/gui/MessageBoxHook.h"
#include "platform/gui/Resources.h"
#include "res/Resource.h"
#include "res/ResourceDialogs.h"
#include "res/SharedDrawing.h"

#include <algorithm>
#include <cstdlib>

// Set by OnInitDialog and cleared by the destructor, so other code either reaches the open dialog
// or finds none.
CAdv_Seting* g_pAdvSetDlg = nullptr;

namespace {

// At start no advanced-settings dialog is open.
[[maybe_unused]] const bool s_registered = RegisterStateStart([] { g_pAdvSetDlg = nullptr; });

// Items in the alternate-source menu, ID_ADV_SOURCE_FIRST + 0 to + 6, the same seven ids that have
// update handlers in the message map.
constexpr int kSourceItems = 7;
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
// The order in which Enter, Tab and the arrow keys move the focus; OnInitDialog copies it into
// m_nEditOrder, which EditIndex and FocusEditFrom search.
constexpr int kEditOrder[10] = {IDC_ADV_SRC5_EDIT,  IDC_ADV_SRC6_EDIT,    IDC_ADV_SRC7_EDIT, IDC_ADV_SYS2_EDIT,
                                IDC_ADV_NOISE_EDIT, IDC_ADV_PORT,         IDC_ADV_ATTACK_EDIT, IDC_ADV_RELEASE_EDIT,
                                IDC_ADV_LEVEL_EDIT, IDC_ADV_VPP_EDIT};

}  // namespace

BEGIN_MESSAGE_MAP(CAdv_ComBox, CComboBox)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// The press opens the parent's alternate-source menu, not the box's own list.
void CAdv_ComBox::OnLButtonDown(UINT, CPoint) {
  // The command carries this box's handle as lParam and a zero notification code, so it reaches
  // OnAltSourceButton just like a click on that button.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKELONG(IDC_ADV_ALT_SOURCE, 0), reinterpret_cast<LPARAM>(m_hWnd));
}

// Each value edit and its spin share one handler, so typing and spinning store the value the same
// way.
BEGIN_MESSAGE_MAP(CAdv_Seting, CDialog)
ON_COMMAND(IDC_ADV_SRC5_EDIT, &CAdv_Seting::OnSourceByte5)
ON_COMMAND(IDC_ADV_SRC5_SPIN, &CAdv_Seting::OnSourceByte5)
ON_COMMAND(IDC_ADV_SRC6_EDIT, &CAdv_Seting::OnSourceByte6)
ON_COMMAND(IDC_ADV_SRC6_SPIN, &CAdv_Seting::OnSourceByte6)
ON_COMMAND(IDC_ADV_SRC7_EDIT, &CAdv_Seting::OnSourceByte7)
ON_COMMAND(IDC_ADV_SRC7_SPIN, &CAdv_Seting::OnSourceByte7)
ON_COMMAND(IDC_ADV_SYS2_EDIT, &CAdv_Seting::OnSystemByte2)
ON_COMMAND(IDC_ADV_SYS2_SPIN, &CAdv_Seting::OnSystemByte2)
ON_COMMAND(IDC_ADV_NOISE_EDIT, &CAdv_Seting::OnNoiseThreshold)
ON_COMMAND(IDC_ADV_NOISE_SPIN, &CAdv_Seting::OnNoiseThreshold)
ON_COMMAND(IDC_ADV_LEVEL_EDIT, &CAdv_Seting::OnLimiterLevel)
ON_COMMAND(IDC_ADV_LEVEL_SPIN, &CAdv_Seting::OnLimiterLevel)
ON_COMMAND(IDC_ADV_VPP_EDIT, &CAdv_Seting::OnLimiterVpp)
ON_COMMAND(IDC_ADV_VPP_SPIN, &CAdv_Seting::OnLimiterVpp)
ON_COMMAND(IDC_ADV_ATTACK_EDIT, &CAdv_Seting::OnLimiterAttack)
ON_COMMAND(IDC_ADV_ATTACK_SPIN, &CAdv_Seting::OnLimiterAttack)
ON_COMMAND(IDC_ADV_RELEASE_EDIT, &CAdv_Seting::OnLimiterRelease)
ON_COMMAND(IDC_ADV_RELEASE_SPIN, &CAdv_Seting::OnLimiterRelease)
ON_COMMAND(IDC_ADV_ALT_SOURCE, &CAdv_Seting::OnAltSourceButton)
ON_UPDATE_COMMAND_UI(ID_ADV_SOURCE_FIRST + 0, &CAdv_Seting::OnUpdateAltSource)
ON_UPDATE_COMMAND_UI(ID_ADV_SOURCE_FIRST + 1, &CAdv_Seting::OnUpdateAltSource)
ON_UPDATE_COMMAND_UI(ID_ADV_SOURCE_FIRST + 2, &CAdv_Seting::OnUpdateAltSource)
ON_UPDATE_COMMAND_UI(ID_ADV_SOURCE_FIRST + 3, &CAdv_Seting::OnUpdateAltSource)
ON_UPDATE_COMMAND_UI(ID_ADV_SOURCE_FIRST + 4, &CAdv_Seting::OnUpdateAltSource)
ON_UPDATE_COMMAND_UI(ID_ADV_SOURCE_FIRST + 5, &CAdv_Seting::OnUpdateAltSource)
ON_UPDATE_COMMAND_UI(ID_ADV_SOURCE_FIRST + 6, &CAdv_Seting::OnUpdateAltSource)
ON_BN_CLICKED(IDC_ADV_APPLY, &CAdv_Seting::OnApplyAddress)
ON_BN_CLICKED(IDC_ADV_WIFI_RESET, &CAdv_Seting::OnWifiReset)
ON_EN_CHANGE(IDC_ADV_PORT, &CAdv_Seting::OnPortChange)
ON_EN_KILLFOCUS(IDC_ADV_PORT, &CAdv_Seting::OnPortKillFocus)
ON_NOTIFY(IPN_FIELDCHANGED, IDC_ADV_ADDRESS, &CAdv_Seting::OnAddressChanged)
ON_NOTIFY(NM_CLICK, IDC_ADV_CHANNEL_LIST, &CAdv_Seting::OnChannelListClick)
ON_BN_CLICKED(IDC_ADV_LINE_SET, &CAdv_Seting::OnLineSet)
ON_WM_PAINT()
ON_MESSAGE(WM_EDIT_NAVIGATE, &CAdv_Seting::OnEditNavigate)
ON_MESSAGE(WM_CTRL_HOVER, &CAdv_Seting::OnCtrlHover)
ON_MESSAGE(WM_SLIDER_MOVING, &CAdv_Seting::OnSliderMessage)
ON_MESSAGE(WM_SLIDER_MOVED, &CAdv_Seting::OnSliderMessage)
END_MESSAGE_MAP()

CAdv_Seting::CAdv_Seting(CWnd* parent) : CDialog(IDD_ADV_SETING, parent) {}

// The view must not reach a dialog that is gone.
CAdv_Seting::~CAdv_Seting() {
  if (g_pAdvSetDlg == this) g_pAdvSetDlg = nullptr;
}

void CAdv_Seting::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_ADV_DESCRIPTION, m_stDescription);
  DDX_Control(dx, IDC_ADV_LINE_SET, m_btnLineSet);
  DDX_Control(dx, IDC_ADV_COMBO, m_cbSource);
  DDX_Control(dx, IDC_ADV_SRC7_SPIN, m_spSrc7);
  DDX_Control(dx, IDC_ADV_SRC7_EDIT, m_edSrc7);
  DDX_Control(dx, IDC_ADV_SRC6_SPIN, m_spSrc6);
  DDX_Control(dx, IDC_ADV_SRC6_EDIT, m_edSrc6);
  DDX_Control(dx, IDC_ADV_WIFI_RESET, m_btnWifiReset);
  DDX_Control(dx, IDC_ADV_NOISE_EDIT, m_edNoise);
  DDX_Control(dx, IDC_ADV_NOISE_SPIN, m_spNoise);
  DDX_Control(dx, IDC_ADV_GRAPH, m_graph);
  DDX_Control(dx, IDC_ADV_LEVEL_SPIN, m_spLevel);
  DDX_Control(dx, IDC_ADV_RELEASE_SPIN, m_spRelease);
  DDX_Control(dx, IDC_ADV_ATTACK_SPIN, m_spAttack);
  DDX_Control(dx, IDC_ADV_LEVEL_EDIT, m_edLevel);
  DDX_Control(dx, IDC_ADV_RELEASE_EDIT, m_edRelease);
  DDX_Control(dx, IDC_ADV_ATTACK_EDIT, m_edAttack);
  DDX_Control(dx, IDC_ADV_VPP_SPIN, m_spVpp);
  DDX_Control(dx, IDC_ADV_VPP_EDIT, m_edVpp);
  DDX_Control(dx, IDC_ADV_CHANNEL_LIST, m_lstChannels);
  DDX_Control(dx, IDC_ADV_APPLY, m_btnApply);
  DDX_Control(dx, IDC_ADV_PORT, m_edPort);
  DDX_Control(dx, IDC_ADV_ADDRESS, m_ipAddress);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Control(dx, IDC_ADV_SRC5_SPIN, m_spSrc5);
  DDX_Control(dx, IDC_ADV_SYS2_SPIN, m_spSys2);
  DDX_Control(dx, IDC_ADV_SRC5_EDIT, m_edSrc5);
  DDX_Control(dx, IDC_ADV_SYS2_EDIT, m_edSys2);
  DDX_Control(dx, IDC_ADV_ALT_SOURCE, m_btnAltSource);
  // DDX_Text moves m_nPort between the member and the port field on every UpdateData call, in the
  // direction its argument gives.
  DDX_Text(dx, IDC_ADV_PORT, m_nPort);
}

BOOL CAdv_Seting::OnInitDialog() {
  CDialog::OnInitDialog();
  g_pAdvSetDlg = this;
  m_bmpBackEn.DeleteObject();
  m_bmpBackZh.DeleteObject();
  m_bmpBackEn.LoadBitmap(IDB_ADV_BACK_EN);
  m_bmpBackZh.LoadBitmap(IDB_ADV_BACK_ZH);
  BITMAP bm;
  m_bmpBackZh.GetBitmap(&bm);
  // The Chinese background sets the size for both languages, plus a fixed margin of 6 by 28
  // pixels.
  SetWindowPos(nullptr, 0, 0, bm.bmWidth + 6, bm.bmHeight + 28, SWP_NOMOVE | SWP_NOZORDER);
  SetupFields();
  SetupChannelList();
  m_graph.InitPlotRect();
  m_graph.SetDrawMode(LIM_DRAW_MODE_LIMITER);
  m_graph.AttachLevelCtrls(&m_spLevel, &m_edLevel);
  m_graph.AttachVppCtrls(&m_spVpp, &m_edVpp);
  // The graph and LoadChannelLimiter both read m_pData; while it is null, LoadChannelLimiter
  // leaves m_pCurOut null and the limiter fields untouched.
  m_graph.SetDataArray(m_pData);
  // Wi-Fi reset is offered only while g_bSendLive is non-zero; EnableWifiReset can change this
  // later.
  m_btnWifiReset.EnableWindow(g_bSendLive != 0);
  const bool zh = g_nLanguage != 0;
  m_strLink = zh ? "联调" : "Link";
  m_strEdit = zh ? "编辑" : "Edit";
  m_strDescription = zh ? "说明:\n        设置输出回声场点是否同时显示EQ频响曲线。"
                        : "Description:\n        Set the output echo sites also show whether EQ response curve.";
  m_stDescription.m_bMultiLine = 1;
  m_stDescription.SetFontSize(15);
  m_stDescription.SetText(m_strDescription);
  m_menuSource.DestroyMenu();
  m_menuSource.LoadMenu(IDR_ADV_SOURCE_MENU);
  std::copy(std::begin(kEditOrder), std::end(kEditOrder), m_nEditOrder);
  // This must follow the m_strEdit assignment, because selecting row 0 writes that text into the
  // row's Edit column.
  SelectChannel(-1);
  ApplyLanguage();
  ShowChannelMap();
  // InitValues runs last, so its UpdateData(FALSE) puts the m_nPort read by LoadSharedValues into
  // the port field.
  InitValues();
  return TRUE;
}

// Spin and edit pairs: buddy, range, then the edit's scale, type, unit and typing limit.
void CAdv_Seting::SetupFields() {
  // Each row is applied the same way by the loop below; a zero step keeps the edit's own step and
  // offset, and a zero limit keeps its own typing limit.
  const struct {
    CNumSpin* spin;
    CNumEdit* edit;
    ValueRange range;
    double step, offset;  // 0: the field's own
    NumType type;
    const char* unit;
    int limit;  // 0: none
  } pairs[] = {
      {&m_spSrc5, &m_edSrc5, RANGE_SOURCE_LEVEL, 1.0, 120.0, NUM_TYPE_LEVEL_CLAMPED, "", 8},  {&m_spSrc6, &m_edSrc6, RANGE_SOURCE_LEVEL, 1.0, 120.0, NUM_TYPE_LEVEL_CLAMPED, "dB", 8},
      {&m_spSys2, &m_edSys2, RANGE_SYSTEM_TIME, 0.01, 100.0, NUM_TYPE_HUNDREDTHS, "s", 6}, {&m_spSrc7, &m_edSrc7, RANGE_SOURCE_TIME, 1.0, 1.0, NUM_TYPE_INTEGER_SCALED, "s", 6},
      {&m_spNoise, &m_edNoise, RANGE_SYSTEM_GATE, 1.0, 120.0, NUM_TYPE_LEVEL, "dBu", 8}, {&m_spLevel, &m_edLevel, RANGE_LIM_LEVEL, 0.1, 30.0, NUM_TYPE_LEVEL_DBU_OFF_AT_MAX, "", 7},
      {&m_spVpp, &m_edVpp, RANGE_LIM_LEVEL, 0.1, 30.0, NUM_TYPE_VPP, "", 0},     {&m_spAttack, &m_edAttack, RANGE_LIM_ATTACK, 0, 0, NUM_TYPE_ATTACK, "", 7},
      {&m_spRelease, &m_edRelease, RANGE_LIM_RELEASE_SHOWN, 0, 0, NUM_TYPE_INTEGER_UNIT, "ms", 7},
  };
  for (const auto& p : pairs) {
    p.spin->SetBuddy(p.edit);
    p.spin->SetValueRange(p.range);
    if (p.step != 0) {
      p.edit->SetStep(p.step);
      p.edit->SetOffset(p.offset);
    }
    p.edit->SetType(p.type, p.unit);
    if (p.limit) p.edit->LimitText(p.limit);
  }
  // The port edit has no spin, so it gets its own five-character limit, integer type and
  // RANGE_MODULE_PORT bounds here.
  m_edPort.LimitText(5);
  m_edPort.SetType(NUM_TYPE_INTEGER_SCALED, "");
  m_edPort.SetRange(RANGE_MODULE_PORT.min, RANGE_MODULE_PORT.max);
  m_edPort.SetStep(1.0);
  for (CNumEdit* e : {&m_edLevel, &m_edVpp, &m_edAttack, &m_edRelease}) e->SetFont(&g_fontArial14);
}

void CAdv_Seting::SetupChannelList() {
  m_lstChannels.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  m_lstChannels.SetLineHeight(18);
  m_lstChannels.SetBkColor(kGrey);
  m_lstChannels.SetTextBkColor(RGB(247, 247, 255));
  m_lstChannels.SetDefaultTextColor(RGB(255, 255, 255));
  const bool zh = g_nLanguage != 0;
  m_lstChannels.InsertAlignedColumn(0, zh ? "通道" : "Channel", LVCFMT_CENTER, 45);
  m_lstChannels.InsertAlignedColumn(1, zh ? "通道设置" : "Channel Map", LVCFMT_CENTER, 90);
  m_lstChannels.InsertAlignedColumn(2, zh ? "编辑" : "Edit", LVCFMT_CENTER, 30);
  m_lstChannels.InsertAlignedColumn(3, "", LVCFMT_CENTER, 30);
  // One row per output, labelled from 1, so row 0 reads CH1; columns 1 to 3 are filled later by
  // ShowChannelMap and the marking methods.
  for (int row = 0; row < OUTPUT_CHANNELS; ++row) {
    CString name;
    name.Format("CH%d", row + 1);
    m_lstChannels.InsertItem(row, name);
  }
}

// Button pictures by language: Line_Set off and on, then the first picture of apply, Wi-Fi reset
// (normal, hover, pressed, disabled) and cancel (normal, pressed, hover).
void CAdv_Seting::ApplyLanguage() {
  const bool zh = g_nLanguage != 0;
  // Each button's pictures are consecutive resource ids counted from its first, so lineOn is
  // lineOff + 1 and apply + 3 is the disabled Apply picture.
  const UINT lineOff = zh ? IDB_ADV_LINESET_ZH : IDB_ADV_LINESET_EN, lineOn = lineOff + 1;
  const UINT apply = zh ? IDB_ADV_APPLY_ZH : IDB_ADV_APPLY_EN;
  const UINT wifi = zh ? IDB_ADV_WIFI_RESET_ZH : IDB_ADV_WIFI_RESET_EN;
  const UINT cancel = zh ? IDB_ADV_CANCEL_ZH : IDB_ADV_CANCEL_EN;
  m_btnLineSet.SetBitmaps(lineOff, lineOff, lineOn, lineOn, lineOn, lineOff);
  m_btnApply.SetBitmaps(apply, apply + 1, apply + 2, apply, apply + 1, apply + 2);
  m_btnApply.SetDisabledBitmaps(apply + 3, apply + 3);
  m_btnWifiReset.SetBitmaps(wifi, wifi + 1, wifi + 2, wifi + 2, wifi + 2, wifi + 2);
  m_btnWifiReset.SetDisabledBitmaps(wifi + 3, wifi + 3);
  m_btnCancel.SetBitmaps(cancel, cancel + 2, cancel + 1, cancel, cancel + 2, cancel + 1);
  SetWindowText(zh ? "高级" : "Advanced Setting");
  // The alternate-source picture also depends on the language, so it is reloaded here.
  UpdateAltSourceButton();
}

void CAdv_Seting::UpdateAltSourceButton() {
  // The current source index is added to the first picture's id; for example, source 2 in English
  // shows IDB_ADV_ALT_EN + 2.
  const UINT s = static_cast<UINT>(g_AltSrcTable.GetCurrent());
  const UINT normal = (g_nLanguage ? IDB_ADV_ALT_ZH : IDB_ADV_ALT_EN) + s;
  const UINT hover = (g_nLanguage ? IDB_ADV_ALT_ZH_HOVER : IDB_ADV_ALT_EN_HOVER) + s;
  m_btnAltSource.SetBitmaps(normal, hover, hover, normal, hover, hover);
}

// What opening and a read-back both take from the globals.
void CAdv_Seting::LoadSharedValues() {
  UpdateAltSourceButton();
  m_spSys2.SetPos(SystemByte(2));
  m_spSrc5.SetPos(SourceSetByte(5));
  CString ip;
  // GetNetTarget fills both the address text and m_nPort; the port reaches its field only at the
  // next UpdateData(FALSE).
  GetNetTarget(&ip, &m_nPort);
  m_ipAddress.SetWindowText(ip);
  m_nNoise = SystemByte(SYS_NOISE_THRESHOLD);
  m_spNoise.SetPos(m_nNoise);
}

void CAdv_Seting::InitValues() {
  LoadSharedValues();
  // Source bytes 6 and 7 and the line-set switch are read only on opening, not on a read-back
  // through LoadValues.
  m_spSrc6.SetPos(SourceSetByte(6));
  m_spSrc7.SetPos(SourceSetByte(7));
  // Apply stays off until the address or the port is edited to differ from the target.
  m_btnApply.EnableWindow(FALSE);
  m_btnLineSet.SetOn(g_nLineSet);
  UpdateData(FALSE);
}

void CAdv_Seting::EnableSourceByte5() {
  // Source byte 5 can be edited only while SYS_MANUAL_SOURCE_OFF is non-zero; this check runs only
  // on a read-back.
  const BOOL on = SystemByte(SYS_MANUAL_SOURCE_OFF) != 0;
  m_spSrc5.EnableWindow(on);
  m_edSrc5.EnableWindow(on);
}

void CAdv_Seting::LoadValues() {
  EnableSourceByte5();
  LoadSharedValues();
  // The old selection is cleared and every Edit and Link mark is wiped, so that SelectChannel(-1)
  // can start again from row 0 with nothing left over.
  m_lstChannels.SetItemState(m_nCurChannel, 0, LVIS_SELECTED | LVIS_FOCUSED);
  for (int row = 0; row < OUTPUT_CHANNELS; ++row) {
    m_lstChannels.SetItemText(row, 2, "");
    m_lstChannels.SetItemText(row, 3, "");
    m_lstChannels.SetOneCellBackColor(3, row, kGrey);
  }
  SelectChannel(-1);
  ShowChannelMap();
  UpdateData(FALSE);
}

void CAdv_Seting::ShowNetworkAddress() {
  CString ip;
  GetNetTarget(&ip, &m_nPort);
  m_ipAddress.SetWindowText(ip);
  m_btnApply.EnableWindow(FALSE);
  CString port;
  port.Format("%d", m_nPort);
  m_edPort.SetWindowText(port);
  UpdateData(FALSE);
}

void CAdv_Seting::EnableWifiReset(BOOL enable) { m_btnWifiReset.EnableWindow(enable); }

void CAdv_Seting::ShowChannelMap() {
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    const UINT role = g_SpkRole.byOutRole[i];
    // Each output's role code is added to a per-language string-table base; for example, role 3 in
    // English loads IDS_ROLE_EN_BASE + 3.
    m_lstChannels.SetItemText(i, 1, AfxLoadString((g_nLanguage ? IDS_ROLE_ZH_BASE : IDS_ROLE_EN_BASE) + role));
  }
}

// Marks or clears columns 2 and 3 of the selected output's link-group mates while L/R linking is on.
void CAdv_Seting::MarkGroupMates(BOOL mark) {
  // With linking off no mates are ever marked, so clearing is skipped as well.
  if (!g_bLRLinked) return;
  // Marked mates get Edit text and a red Link cell; cleared mates get blank text and a grey cell.
  ForEachGroupMate(m_nCurChannel, [&](int j) {
    m_lstChannels.SetItemText(j, 2, mark ? m_strEdit : CString());
    m_lstChannels.SetItemText(j, 3, mark ? m_strLink : CString());
    m_lstChannels.SetOneCellBackColor(3, j, mark ? kRed : kGrey);
  });
}

void CAdv_Seting::SelectChannel(int row) {
  // A negative row jumps to row 0 without clearing the previous row's marks; both callers here
  // either have just wiped the marks or are making the first selection.
  if (row < 0) {
    m_nCurChannel = 0;
    m_lstChannels.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_lstChannels.SetItemText(0, 2, m_strEdit);
    MarkGroupMates(TRUE);
  } else {
    // The old row and its mates are cleared before m_nCurChannel changes, because UnmarkChannel
    // works from the current row.
    UnmarkChannel();
    m_nCurChannel = row;
    MarkChannel();
  }
  LoadChannelLimiter();
}

void CAdv_Seting::UnmarkChannel() {
  m_lstChannels.SetItemText(m_nCurChannel, 2, "");
  m_lstChannels.SetItemText(m_nCurChannel, 3, "");
  MarkGroupMates(FALSE);
}

void CAdv_Seting::MarkChannel() {
  MarkGroupMates(TRUE);
  m_lstChannels.SetItemState(m_nCurChannel, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_lstChannels.SetItemText(m_nCurChannel, 2, m_strEdit);
  m_lstChannels.EnsureVisible(m_nCurChannel, FALSE);
}

// The release field shows the stored code + 50, as the limiter dialog does.
void CAdv_Seting::LoadChannelLimiter() {
  // The output is looked up again on every selection. When the data array or the output is
  // missing, m_pCurOut stays null and the limiter handlers return at once.
  m_pCurOut = m_pData ? m_pData->GetOutput(m_nCurChannel) : nullptr;
  if (!m_pCurOut) return;
  m_nThreshold = static_cast<SHORT>(m_pCurOut->GetLimiterThreshold());
  m_nAttack = static_cast<SHORT>(m_pCurOut->GetLimiterAttack());
  m_nRelease = static_cast<SHORT>(m_pCurOut->GetLimiterRelease());
  m_spLevel.SetPos(m_nThreshold);
  // Level and Vpp are two views of one threshold, so both spins take the same stored value.
  m_spVpp.SetPos(m_nThreshold);
  m_spAttack.SetPos(m_nAttack);
  // For example, a stored release of 10 shows as 60; OnLimiterRelease subtracts the 50 again.
  m_spRelease.SetPos(m_nRelease + 50);
  m_graph.SelectChannel(m_nCurChannel);
}

void CAdv_Seting::ClearLevelHighlights() {
  m_edLevel.SetHighlight(FALSE);
  m_edVpp.SetHighlight(FALSE);
}

// Keeps the member in step with the spin, writes the byte, then flags the view's source set as
// dirty.
void CAdv_Seting::StoreSourceByte(int index, CNumSpin& spin, int& copy) {
  copy = spin.GetPos();
  StoreSourceSetByte(index, static_cast<BYTE>(copy));
  if (m_pView) m_pView->SetSourceSetDirty(1);
}

void CAdv_Seting::OnSourceByte5() { StoreSourceByte(5, m_spSrc5, m_nSrc5); }
void CAdv_Seting::OnSourceByte6() { StoreSourceByte(6, m_spSrc6, m_nSrc6); }
void CAdv_Seting::OnSourceByte7() { StoreSourceByte(7, m_spSrc7, m_nSrc7); }

void CAdv_Seting::OnSystemByte2() {
  m_nSys2 = m_spSys2.GetPos();
  StoreSystemByte(2, static_cast<BYTE>(m_nSys2));
  if (m_pView) m_pView->SetSystemDataDirty(1);
}

void CAdv_Seting::OnNoiseThreshold() {
  const int v = m_spNoise.GetPos();
  // An unchanged value returns here, so nothing is stored or marked dirty.
  if (v == SystemByte(SYS_NOISE_THRESHOLD)) return;
  m_nNoise = v;
  // The one value is written both to SYS_NOISE_THRESHOLD and to system byte 7 in a single call.
  StoreSystemData({{SYS_NOISE_THRESHOLD, static_cast<BYTE>(v)}, {7, static_cast<BYTE>(v)}});
  if (m_pView) m_pView->SetSystemDataDirty(1);
}

void CAdv_Seting::OnLimiterLevel() {
  if (!m_pCurOut) return;
  m_nThreshold = m_spLevel.GetPos();
  m_pCurOut->SetLimiterThreshold(m_nThreshold);
  // Moving the other spin keeps the Level and Vpp fields showing the same threshold.
  m_spVpp.SetPos(m_nThreshold);
  m_edVpp.SetHighlight(FALSE);
  m_graph.Refresh();
}

void CAdv_Seting::OnLimiterVpp() {
  if (!m_pCurOut) return;
  m_nThreshold = m_spVpp.GetPos();
  m_spLevel.SetPos(m_nThreshold);
  m_edLevel.SetHighlight(FALSE);
  m_pCurOut->SetLimiterThreshold(m_nThreshold);
  m_graph.Refresh();
}

void CAdv_Seting::OnLimiterAttack() {
  if (!m_pCurOut) return;
  m_nAttack = m_spAttack.GetPos();
  ClearLevelHighlights();
  m_pCurOut->SetLimiterAttack(m_nAttack);
}

void CAdv_Seting::OnLimiterRelease() {
  if (!m_pCurOut) return;
  // Removes the offset of 50 that the release field shows.
  m_nRelease = m_spRelease.GetPos() - 50;
  m_pCurOut->SetLimiterRelease(m_nRelease);
  ClearLevelHighlights();
}

void CAdv_Seting::OnAltSourceButton() {
  CMenu* popup = m_menuSource.GetSubMenu(0);
  if (!popup) return;
  const bool zh = g_nLanguage != 0;
  const struct {
    UINT item;
    const char* en;
    const char* zh;
  } texts[] = {{0, "S/PDIF", "数字"}, {1, "Hi.Level", "高电平"}, {2, "Phone", "蓝牙"}, {6, "OFF", "关闭"}};
  for (const auto& t : texts)
    popup->ModifyMenu(ID_ADV_SOURCE_FIRST + t.item, MF_BYCOMMAND | MF_STRING, ID_ADV_SOURCE_FIRST + t.item, zh ? t.zh : t.en);
  // The table's allowed flags are read for seven items, and a zero flag disables that item.
  const int* allowed = g_AltSrcTable.GetAllowed();
  for (int n = 0; n < kSourceItems; ++n)
    popup->EnableMenuItem(ID_ADV_SOURCE_FIRST + n, MF_BYCOMMAND | (allowed[n] ? MF_ENABLED : MF_DISABLED));
  CRect rc;
  m_btnAltSource.GetWindowRect(&rc);
  // The menu opens just below the button's left edge; the chosen item takes effect through
  // OnUpdateAltSource.
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom + 2, this);
}

// The source changes when its item is chosen: the framework asks this handler before it runs the
// command. While a popup is being prepared (the menu is given) the handler does nothing, or opening
// the menu would run every item in turn.
void CAdv_Seting::OnUpdateAltSource(CCmdUI* ui) {
  if (ui->m_pMenu) return;
  // The item's offset from ID_ADV_SOURCE_FIRST is the source number, so ID_ADV_SOURCE_FIRST + 3
  // selects source 3.
  SetAltSource(static_cast<int>(ui->m_nID - ID_ADV_SOURCE_FIRST));
}

void CAdv_Seting::SetAltSource(int n) {
  // Choosing the current source again changes nothing and sends nothing.
  if (n == g_AltSrcTable.GetCurrent()) return;
  g_AltSrcTable.SetCurrent(n);
  // Sources below CAltSourceTable::NONE are stored as their number; NONE and above are stored as
  // 255.
  StoreSourceSetByte(SRC_ALT, static_cast<BYTE>(n < CAltSourceTable::NONE ? n : 255));
  UpdateAltSourceButton();
  if (!m_pView) return;
  // Without a view only the table, the stored byte and the button change; with one, command 2 is
  // sent and the view is told the source set changed.
  m_pView->SendCmd(2, 0);
  m_pView->OnSourceSetChanged();
}

BOOL CAdv_Seting::AddressIsWhole() const {
  CString text;
  m_ipAddress.GetWindowText(text);
  Ipv4 address = 0;
  // Whole means the text parses as an IPv4 address; the parsed value itself is thrown away.
  return ParseIpv4(text.GetString(), &address) ? TRUE : FALSE;
}

void CAdv_Seting::OnApplyAddress() {
  // An address that no longer parses also switches Apply off, and nothing is stored.
  if (!AddressIsWhole()) {
    m_btnApply.EnableWindow(FALSE);
    return;
  }
  CString text;
  m_edPort.GetWindowText(text);
  // strtol reads only the leading digits, so 80x gives 80, and text with no leading digits gives
  // 0, which the range check rejects.
  const long port = std::strtol(text.GetString(), nullptr, 10);
  if (port < 1 || port > 65535) {
    AfxMessageBox("Please enter an integer between 1 and 65535.", MB_OK | MB_ICONEXCLAMATION, 0);
    m_edPort.SetFocus();
    return;
  }
  // The Wi-Fi watch reads the target on its own thread: it changes only through the target's lock.
  m_nPort = static_cast<int>(port);
  CString ip;
  m_ipAddress.GetWindowText(ip);
  // The target is set from the address text as typed, together with the checked port.
  SetNetTarget(ip, m_nPort);
}

void CAdv_Seting::OnWifiReset() {
  // The reset goes out only through the view; without one, the press does nothing.
  if (m_pView) m_pView->SendCmd(65, 0);
}

void CAdv_Seting::OnPortChange() {
  // Changes that leave the edit's modify flag clear are ignored.
  if (!m_edPort.GetModify()) return;
  CString text;
  m_edPort.GetWindowText(text);
  long value = std::strtol(text.GetString(), nullptr, 10);
  // Values over 65535 are cut back in the field at once. Apply turns on only when the port differs
  // from m_nPort and the address is whole; it is never turned off here.
  if (value > 65535) {
    m_edPort.SetWindowText("65535");
    value = 65535;
  }
  if (value != m_nPort && AddressIsWhole()) m_btnApply.EnableWindow(TRUE);
}

void CAdv_Seting::OnPortKillFocus() {
  CString text;
  m_edPort.GetWindowText(text);
  // A port below 1 becomes 1 when the field loses focus, with the caret placed after the digit.
  if (std::strtol(text.GetString(), nullptr, 10) >= 1) return;
  m_edPort.SetWindowText("1");
  m_edPort.SetSel(1, 1);
}

void CAdv_Seting::OnAddressChanged(NMHDR*, LRESULT* result) {
  CString text, ip;
  int port = 0;
  m_ipAddress.GetWindowText(text);
  GetNetTarget(&ip, &port);
  // Apply is enabled only when the address is whole and its text differs from the stored target's.
  // A whole address equal to the target leaves Apply as it was.
  if (!AddressIsWhole())
    m_btnApply.EnableWindow(FALSE);
  else if (text != ip)
    m_btnApply.EnableWindow(TRUE);
  ClearLevelHighlights();
  *result = 0;
}

void CAdv_Seting::OnChannelListClick(NMHDR* nm, LRESULT* result) {
  const int row = reinterpret_cast<NMLISTVIEW*>(nm)->iItem;
  // A click outside the rows gives -1, and a click on the current row is ignored, so only a real
  // change reselects.
  if (row >= 0 && row < OUTPUT_CHANNELS && row != m_nCurChannel) SelectChannel(row);
  ClearLevelHighlights();
  *result = 0;
}

void CAdv_Seting::OnLineSet() {
  // The switch flips from the button's state rather than from g_nLineSet, and the view then saves
  // it.
  g_nLineSet = m_btnLineSet.IsOn() ? 0 : 1;
  m_btnLineSet.SetOn(g_nLineSet);
  if (m_pView) m_pView->SaveLineSet();
}

void CAdv_Seting::OnPaint() {
  CPaintDC dc(this);
  DrawBitmapAtOrigin(dc, g_nLanguage ? m_bmpBackZh : m_bmpBackEn);
}

int CAdv_Seting::EditIndex(int id) const {
  const int* it = std::find(std::begin(m_nEditOrder), std::end(m_nEditOrder), id);
  // An id missing from the order maps to index 0, the first edit.
  return it == std::end(m_nEditOrder) ? 0 : static_cast<int>(it - std::begin(m_nEditOrder));
}

void CAdv_Seting::FocusEdit(int id) {
  if (CWnd* edit = GetDlgItem(id)) edit->SetFocus();
}

// The walk goes round the order from the edit at index by step to the next edit that takes the focus,
// passing over the edits the dialog keeps hidden.
void CAdv_Seting::FocusEditFrom(int index, int step) {
  constexpr int kEdits = static_cast<int>(std::size(kEditOrder));
  for (int k = 1; k <= kEdits; ++k) {
    // The double modulo keeps the index in range for negative steps. For example, from index 0
    // with step -1, k = 1 gives ((-1 % 10) + 10) % 10 = 9.
    CWnd* edit = GetDlgItem(m_nEditOrder[((index + step * k) % kEdits + kEdits) % kEdits]);
    if (!edit) continue;
    edit->SetFocus();
    // An edit may refuse the focus, so the result is checked. If no edit takes it, the focus stays
    // where it was.
    if (GetFocus() == edit) return;
  }
}

void CAdv_Seting::FocusPrevEdit(int id) { FocusEditFrom(EditIndex(id), -1); }

void CAdv_Seting::FocusNextEdit(int id) { FocusEditFrom(EditIndex(id), 1); }

LRESULT CAdv_Seting::OnEditNavigate(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam);
  if (lParam == VK_LEFT) FocusPrevEdit(id);
  else if (lParam == VK_RIGHT) FocusNextEdit(id);
  return 0;
}

LRESULT CAdv_Seting::OnCtrlHover(WPARAM, LPARAM lParam) {
  // A hovered control that is not in the order falls back to index 0, so the first edit takes the
  // focus.
  FocusEdit(m_nEditOrder[EditIndex(static_cast<int>(lParam))]);
  return 0;
}

// Enter and Tab walk the value edits; Escape takes the focus to the dialog and closes nothing.
BOOL CAdv_Seting::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  if (msg->wParam == VK_RETURN || msg->wParam == VK_TAB) {
    CWnd* focus = GetFocus();
    const int id = focus ? focus->GetDlgCtrlID() : 0;
    // From the noise edit the focus jumps to the address control. From the address it continues as
    // if leaving the noise edit, which reaches IDC_ADV_PORT next.
    if (dynamic_cast<CEdit*>(focus) && id != IDC_ADV_ADDRESS) {
      if (id == IDC_ADV_NOISE_EDIT) m_ipAddress.SetFocus();
      else PostMessage(WM_EDIT_NAVIGATE, static_cast<WPARAM>(id), VK_RIGHT);
    } else if (id == IDC_ADV_ADDRESS) {
      PostMessage(WM_EDIT_NAVIGATE, IDC_ADV_NOISE_EDIT, VK_RIGHT);
    } else {
      // Focus outside the edits starts from index -1, so a step of 1 reaches index 0,
      // IDC_ADV_SRC5_EDIT.
      FocusEditFrom(-1, 1);
    }
    return TRUE;
  }
  if (msg->wParam == VK_ESCAPE) {
    SetFocus();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}
