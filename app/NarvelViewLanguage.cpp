// The language switch: every text and picture of the view, its menus, pages and strips by g_nLanguage,
// and the window layer's own texts (file dialogs); each switch also stores the language.
#include "app/NarvelView.h"

#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "platform/gui/LayerLanguage.h"
#include "platform/gui/Resources.h"
#include "res/Resource.h"
#include "res/ResourceStrips.h"

namespace {

constexpr DWORD kChineseLocale = 0x0804;
const char kCustomZh[] = "自定义";

// Menu items whose texts are string resources (offset from the language's base).
struct MenuText {
  UINT id;
  int offset;
};
constexpr MenuText kMenuTexts[] = {
    {ID_MACHINE_LOAD, 0},    {ID_MACHINE_SAVE_AS, 1}, {ID_MACHINE_DELETE, 2}, {ID_FILE_LOAD_PRESET, 3},
    {ID_FILE_LOAD_ALL, 4},   {ID_FILE_SAVE_PRESET, 5}, {ID_FILE_SAVE_ALL, 6}, {ID_FIRMWARE_UPDATE, 10},
    {ID_ADVANCED, 11},       {ID_LANGUAGE, 12},        {ID_HELP_FILE, 13},    {ID_ABOUT, 14},
};

void SetMenuText(CMenu& menu, UINT id, const CString& text) {
  if (menu.GetSafeHmenu()) menu.ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, text);
}

}  // namespace

void CNarvelView::SetLanguage(BOOL toggle) {
  if (toggle) g_nLanguage = g_nLanguage == 0 ? 1 : 0;
  ApplyLanguage();
  if (GetSafeHwnd()) RedrawWindow();
}

void CNarvelView::ApplyLanguage() {
  const bool zh = g_nLanguage != 0;
  for (CBitButton& page : m_btnPage) page.ShowWindow(SW_HIDE);
  m_lampLink.ShowWindow(SW_HIDE);
  g_strLanguage = zh ? "Chinese" : "English";
  AfxSetLayerLanguage(zh);
  ApplyButtonLooks();
  ShowConnectionState(g_bSendLive != 0);
  ApplyInputModeList();
  ApplyMenuTexts();
  if (g_bSendLive && CurrentPreset() == 0) {
    const CString shown = GetShownPresetName();
    if (zh && shown == g_strCustom) m_btnPresetName.SetWindowText(kCustomZh);
    if (!zh && shown == kCustomZh) m_btnPresetName.SetWindowText(g_strCustom);
  }
  SaveDspMcuSettings();
  ApplyLanguageToPanels();
}

// The skinned buttons of the title area, by control id, from the one table of looks.
void CNarvelView::ApplyButtonLooks() {
  const bool zh = g_nLanguage != 0;
  for (const ViewButtonLook& look : kViewButtonLooks) {
    const UINT* ids = zh ? look.zh : look.en;
    CWnd* control = GetDlgItem(look.control);
    if (auto* bit = dynamic_cast<CBitButton*>(control)) bit->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    else if (auto* xp = dynamic_cast<CXPButton*>(control)) xp->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
  }
}

// Two entries: high level (source 1) and Bluetooth (source 2); other sources keep the selection.
void CNarvelView::ApplyInputModeList() {
  const bool zh = g_nLanguage != 0;
  m_cmbInputMode.ResetContent();
  m_cmbInputMode.AddString(zh ? "高电平" : "Hi.Level");
  m_cmbInputMode.AddString(zh ? "蓝牙" : "Phone");
  SelectInputSource(InputSource(), FALSE);
}

void CNarvelView::ApplyMenuTexts() {
  const bool zh = g_nLanguage != 0;
  const UINT base = zh ? IDS_MENU_ZH_BASE : IDS_MENU_EN_BASE;
  for (const MenuText& item : kMenuTexts) {
    CString text = AfxLoadString(base + static_cast<UINT>(item.offset));
    if (item.id == ID_LANGUAGE && !zh && g_dwSystemLcid == kChineseLocale) text = "中文";
    SetMenuText(m_menuPreset, item.id, text);
    SetMenuText(m_menuSystem, item.id, text);
  }
  SetMenuText(m_menuSystem, ID_FACTORY_RESET, zh ? "恢复出厂设置" : "Restore factory settings");
}

// The strips, the output page, the input-mix page's panels and the gain strip.
void CNarvelView::ApplyLanguageToPanels() {
  ApplyLanguageToStrips();
  if (m_pageOutput.GetSafeHwnd()) m_pageOutput.ApplyLanguage();
  if (m_pageMix.GetSafeHwnd()) m_pageMix.UpdatePanels();
  if (!m_gainStrip.GetSafeHwnd()) return;
  m_gainStrip.SetBackground(g_nLanguage ? IDB_GAIN_PANEL_ZH : IDB_GAIN_PANEL_EN);
  m_gainStrip.m_editLevel.ToggleOffText();
  m_gainStrip.ApplyLanguage();
}

// Background, link-group button (its on picture marks the output's group slot) and role text.
void CNarvelView::ApplyLanguageToStrips() {
  const bool zh = g_nLanguage != 0;
  const UINT back = zh ? IDB_STRIP_BACK_ZH : IDB_STRIP_BACK_EN;
  const UINT none = zh ? IDB_STRIP_GROUP_NONE_ZH : IDB_STRIP_GROUP_NONE_EN;
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    COutRoute_Dlg* strip = GetViewStrip(i);
    if (!strip) continue;
    strip->SetBackground(back, back, back, back);
    const int slot = StripGroupSlot(i);
    const UINT on = slot < 0 ? none : static_cast<UINT>(zh ? strip->m_nGroupBmpZh[slot] : strip->m_nGroupBmpEn[slot]);
    strip->m_btnLinkGroup.SetBitmaps(none, none, none, on, on, on);
    strip->SetLanguage(zh ? 1 : 0);
    strip->UpdateSpeakerTypeText();
  }
}
