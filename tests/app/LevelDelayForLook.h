// The level and delay page opened on its own as a dialog for a look at it: a host that only records,
// a fresh model and a speaker role on every output (so every column, delay field and group link
// shows), loaded, labelled and laid out as its owner does once the window exists. The roles are
// cleared again when the page goes.
#pragma once

#include "dialogs/Level_Delay_Dlg.h"
#include "model/KTV_Data.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRole.h"
#include "tests/dialogs/DialogHostRecorder.h"

#include <cstring>
#include <memory>

class CLevelDelayForLook : public CLevel_Delay_Dlg {
public:
  CLevelDelayForLook() : m_data(std::make_unique<CKTV_Data>()) {
    m_pView = &m_host;
    m_pData = m_data.get();
    static constexpr BYTE kRoles[OUTPUT_CHANNELS] = {SPK_FL_TWEETER, SPK_FL_WOOFER, SPK_FR_TWEETER, SPK_FR_WOOFER,
                                                SPK_RL_FULL,    SPK_RR_FULL,   SPK_C_FULL,     SPK_SUB};
    std::memcpy(g_SpkRole.byOutRole, kRoles, sizeof kRoles);
    g_SpkGroups.Analyse();
  }
  ~CLevelDelayForLook() override {
    std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
    g_SpkGroups.Analyse();
  }

protected:
  BOOL OnInitDialog() override {
    const BOOL result = CLevel_Delay_Dlg::OnInitDialog();
    LoadPage();
    ApplyLanguage();
    RefreshSources();
    return result;
  }

private:
  CDialogHostRecorder m_host;
  std::unique_ptr<CKTV_Data> m_data;
};
