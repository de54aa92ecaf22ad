// The view's child windows: the title-area controls of form 101, the page area, the pages and strips,
// the transfer popup and the traffic log, the menus; the page switch and the reload of every page.
#include "app/NarvelView.h"

#include "app/DisplayDlg.h"
#include "app/LockDataDlg.h"
#include "dialogs/InputNoise.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerGroups.h"
#include "res/Resource.h"
#include "res/ResourceLink.h"
#include "res/ResourcePages.h"
#include "res/ResourceStrips.h"

namespace {

constexpr COLORREF kProgressBack = RGB(128, 128, 128);
constexpr COLORREF kNameText = RGB(14, 14, 139);
constexpr int kNameIndent = 50;
constexpr COLORREF kPageAreaBack = RGB(227, 228, 238);
constexpr int kTabDrawMode = 2;
constexpr DWORD kAllTabLooks = 0x1F;
constexpr int kNameFontHeight = 20;
constexpr int kMixSources = 16;
// The strip area: from the first strip's left to eight strip pitches on, the strips' height.
const CRect kStripArea(8, 66, 22 + 158 * 8, 46 + 68);
constexpr int kStripLeft = 20;
constexpr int kStripPitch = 163;
constexpr int kStripTop = 66;
constexpr int kStripWidth = 102;
constexpr int kStripHeight = 48;
const CRect kGainStripRect(800, 27, 800 + 380, 27 + 28);
constexpr UINT kGainUnitListHover = 1147;  // given, but the list takes its first picture for both
constexpr COLORREF kNoKey = 0xFF000000;
// Menu 112 loses its machine-preset items (720, 721, 722) and the separator after them.
constexpr int kRemovedPresetEntries = 4;

}  // namespace

void CNarvelView::CreateChildren() {
  m_progTransfer.SetBkColor(kProgressBack);
  m_btnPresetName.SetDisabledBitmaps(IDB_PRESET_NAME_OFF, IDB_PRESET_NAME_ON);
  m_btnPresetName.SetDisabledTextColor(kNameText);
  m_btnPresetName.SetDisabledTextFormat(DT_LEFT);
  m_btnPresetName.SetDisabledTextIndent(kNameIndent);
  m_btnPresetName.SetWindowText("");
  SetUpTitleControls();
  SetUpPageArea();
  CreatePages();
  m_fontName.CreateFont(kNameFontHeight, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
  m_fontName500.CreateFont(kNameFontHeight, 0, 0, 0, 500, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
  m_editName.SetFont(&m_fontName);
  m_btnPresetName.SetDisabledFont(&m_fontName);
  SetUpPages();
  LoadMixLevelsFromImage();
  CreateGainStrip();
  CreateOutputStrips();
  m_rcArea[4] = kStripArea;
  SelectCurrentStrip();
  if (m_gainStrip.GetSafeHwnd()) m_gainStrip.SetLevel(MasterLevel());
  CreatePopups();
  LoadViewMenus();
  RedrawWindow();
}

// The lists, the buttons' pictures by language, the lamp and the window buttons.
void CNarvelView::SetUpTitleControls() {
  m_cmbInputMode.SetBitmaps(IDB_LIST_NORMAL, IDB_LIST_HOVER);
  m_cmbInputMode.CreateDropList(this, LIST_INPUT_MODE);
  for (const char* item : {"数字", "蓝牙", "低电平", "高电平"}) m_cmbInputMode.AddString(item);
  m_cmbInputMode.EnableHoverNotify(TRUE);
  m_cmbSpare.EnableHoverNotify(TRUE);
  m_cmbAltSource.SetBitmaps(IDB_LIST_NORMAL, IDB_LIST_HOVER);
  m_cmbAltSource.CreateDropList(this, LIST_ALT_SOURCE);
  m_cmbAltSource.EnableHoverNotify(TRUE);
  ApplyButtonLooks();
  m_lampLink.StartBlink();
  m_btnMinimise.SetBitmaps(IDB_MINIMISE, IDB_MINIMISE_HOVER, IDB_MINIMISE_HOVER, 0, 0, 0);
  m_btnClose.SetBitmaps(IDB_CLOSE, IDB_CLOSE_HOVER, IDB_CLOSE_HOVER, 0, 0, 0);
}

void CNarvelView::SetUpPageArea() {
  m_tab.SetBkColor(kPageAreaBack);
  m_tab.SetDrawMode(kTabDrawMode);
  CEnTabCtrl::SetLookFlags(TRUE, kAllTabLooks);
  m_tab.SetItemSize(CSize(-1, -20));
}

// The output page (bound to the model), the lock page and the input-mix page fill the page area, hidden.
void CNarvelView::CreatePages() {
  CRect area;
  m_tab.GetClientRect(&area);
  if (m_pageOutput.Create(IDD_OUTPUT_PAGE, &m_tab)) {
    m_pageOutput.BindData(m_pKtvData);
    m_pageOutput.ShowWindow(SW_HIDE);
    m_pageOutput.MoveWindow(&area);
  }
  if (m_lockPage.Create(IDD_ENCRYPTION, &m_tab)) {
    m_lockPage.ShowWindow(SW_HIDE);
    m_lockPage.MoveWindow(&area);
  }
  if (!m_pageMix.Create(IDD_MIX_PAGE, &m_tab)) return;
  m_pageMix.ShowWindow(SW_HIDE);
  m_pageMix.MoveWindow(&area);
}

void CNarvelView::SetUpPages() {
  if (m_pageOutput.GetSafeHwnd()) {
    m_pageOutput.m_pView = this;
    m_pageOutput.m_pData = m_pKtvData;
    m_pageOutput.ShowWindow(SW_HIDE);
    m_pageOutput.Refresh();
  }
  if (!m_pageMix.GetSafeHwnd()) return;
  m_pageMix.m_pView = this;
  m_pageMix.ShowWindow(SW_HIDE);
  m_pageMix.m_pData = m_pKtvData;
  m_pageMix.InitPage();
}

void CNarvelView::CreateGainStrip() {
  m_gainStrip.SetBackground(IDB_GAIN_PANEL_ZH);
  if (!m_gainStrip.Create(IDD_GAIN_STRIP, this)) return;
  m_gainStrip.m_pView = this;
  m_gainStrip.m_pModel = m_pKtvData;
  m_gainStrip.m_pOutputPage = &m_pageOutput;
  m_gainStrip.SetComboBitmaps(IDB_GAIN_UNIT_LIST, kGainUnitListHover);
  for (const char* unit : {"毫秒", "厘米", "英寸"}) m_gainStrip.AddComboItem(unit);
  m_gainStrip.SetComboSel(0);
  m_gainStrip.SetSliderChannelBitmap(IDB_SLIDER_TRACK, IDB_SLIDER_TRACK, FALSE, kNoKey, 0, 0);
  m_gainStrip.SetSliderThumbBitmap(IDB_SLIDER_THUMB, IDB_SLIDER_THUMB_ACTIVE, FALSE, kNoKey, 0, 0);
  m_gainStrip.SetSliderRange(RANGE_MASTER_LEVEL.min, RANGE_MASTER_LEVEL.max, FALSE);
  m_gainStrip.MoveWindow(&kGainStripRect);
  m_gainStrip.ShowWindow(SW_SHOW);
}

// Strip i at (20 + 163 i, 66), bound to output i with the view as its owner and host.
void CNarvelView::CreateOutputStrips() {
  COutRoute_Dlg::SetHost(this);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    COutRoute_Dlg& strip = m_strips[i];
    if (!strip.Create(IDD_OUT_STRIP, this)) continue;
    strip.SetBackground(IDB_STRIP_BACK_ZH, IDB_STRIP_BACK_ZH, IDB_STRIP_BACK_ZH, IDB_STRIP_BACK_ZH);
    const UINT hover = IDB_STRIP_TITLE_HOVER + 3 * static_cast<UINT>(i);
    strip.SetTitleBitmaps(hover + 1, hover, hover + 2);
    strip.MoveWindow(kStripLeft + kStripPitch * i, kStripTop, kStripWidth, kStripHeight, TRUE);
    strip.ShowWindow(SW_SHOW);
    strip.m_nIndex = i;
    strip.m_pOutData = m_pKtvData ? m_pKtvData->GetOutput(i) : nullptr;
    strip.m_pOwner = this;
    strip.SetSelected(FALSE);
    strip.SetActiveLook(FALSE);
    strip.UpdateSpeakerTypeText();
    strip.m_nLinkMask = 1 << i;
  }
}

void CNarvelView::LoadMixLevelsFromImage() {
  if (!m_pKtvData) return;
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    CKTV_OutData* out = m_pKtvData->GetOutput(i);
    if (!out) continue;
    const OUTPUT_CHANNEL_RECORD record = OutputRecordNow(i);
    for (int source = 1; source <= kMixSources; ++source) out->SetMixLevel(source, record.by[OUT_MIX_A + source - 1]);
  }
}

void CNarvelView::CreatePopups() { m_popup.Create(this); }

void CNarvelView::CreateLogWindow() {
  m_pLockDataDlg = std::make_unique<CLockDataDlg>(this);
  if (!m_pLockDataDlg->Create(IDD_LOCK_DATA, this)) {
    m_pLockDataDlg.reset();
    return;
  }
  g_pLockDataDlg = m_pLockDataDlg.get();
}

// The log first, then the popup; both pointers are cleared.
void CNarvelView::DestroyPopups() {
  g_pLockDataDlg = nullptr;
  if (m_pLockDataDlg && m_pLockDataDlg->GetSafeHwnd()) m_pLockDataDlg->DestroyWindow();
  m_pLockDataDlg.reset();
  m_popup.Destroy();
}

void CNarvelView::LoadViewMenus() {
  if (!m_menuPreset.GetSafeHmenu() && m_menuPreset.LoadMenu(IDR_PRESET_MENU)) {
    if (CMenu* popup = m_menuPreset.GetSubMenu(0))
      for (int k = 0; k < kRemovedPresetEntries; ++k) popup->DeleteMenu(0, MF_BYPOSITION);
  }
  if (!m_menuSystem.GetSafeHmenu()) m_menuSystem.LoadMenu(IDR_SYSTEM_MENU);
  if (!m_menuLink.GetSafeHmenu()) m_menuLink.LoadMenu(IDR_LINK_MENU);
}

void CNarvelView::SetPageButtonOn(int page, BOOL on) {
  switch (page) {
    case PAGE_INPUT: m_btnPage[1].SetOn(on); break;
    case PAGE_OUTPUT: m_btnPage[0].SetOn(on); break;
    case PAGE_SYSTEM: m_btnPage[2].SetOn(on); break;
    default: break;
  }
}

void CNarvelView::ShowPage(int page, BOOL doSwitch) {
  if (doSwitch) {
    SetPageButtonOn(g_nCurPage, FALSE);
    if (g_nCurPage == PAGE_OUTPUT) ShowOutputPage(FALSE);
    g_nCurPage = page;
  }
  SetPageButtonOn(g_nCurPage, TRUE);
  if (g_nCurPage != PAGE_OUTPUT) return;
  ShowOutputPage(TRUE);
  if (m_pageOutput.GetSafeHwnd()) m_pageOutput.LoadChannel();
}

void CNarvelView::ShowOutputPage(BOOL show) {
  if (m_pageOutput.GetSafeHwnd()) m_pageOutput.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CNarvelView::FocusFirstBandEdit() {
  if (m_pageOutput.GetSafeHwnd()) m_pageOutput.FocusFirstBandEdit();
}

// The processor may hold any 16-bit value; the 0-66 strip shows what lies outside as 60. Every page
// loads, also after a refused value: the first refusal queues the change notice, later ones are clamped
// without a question.
void CNarvelView::RefreshPages() {
  CSpinLoadScope load;
  g_SpkGroups.Analyse();
  ReloadPageDialogs();
  const int level = MasterLevel();
  if (level < RANGE_MASTER_LEVEL.min || level > RANGE_MASTER_LEVEL.max) StoreMasterLevel(MASTER_LEVEL_FALLBACK, false);
  RefreshGainAndStrips();
}

// FALSE when a page refused a value; every page is loaded either way.
BOOL CNarvelView::ReloadPageDialogs() {
  CSpinLoadScope load;
  BOOL accepted = TRUE;
  if (m_pageOutput.GetSafeHwnd()) accepted = m_pageOutput.Refresh();
  if (m_pageMix.GetSafeHwnd()) accepted = m_pageMix.LoadFromImage() && accepted;
  return accepted;
}

// The gain strip's level and mute, the open advanced dialog, and each strip's role text and gain.
void CNarvelView::RefreshGainAndStrips() {
  if (m_gainStrip.GetSafeHwnd()) {
    m_gainStrip.SetLevel(MasterLevel());
    m_gainStrip.m_btnMute.SetOn(SystemByte(SYS_MASTER_ENABLE) == 0);
  }
  if (g_pNoiseDlg) g_pNoiseDlg->LoadValues();
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    COutRoute_Dlg* strip = GetViewStrip(i);
    CKTV_OutData* out = m_pKtvData ? m_pKtvData->GetOutput(i) : nullptr;
    if (!strip) continue;
    strip->UpdateSpeakerTypeText();
    if (out) strip->SetGain(static_cast<int16_t>(out->GetGain()));
  }
}

void CNarvelView::SelectCurrentStrip() {
  COutRoute_Dlg* strip = GetViewStrip(g_nCurOutput);
  if (!strip) return;
  strip->SetSelected(TRUE);
  strip->SetActiveLook(TRUE);
}

