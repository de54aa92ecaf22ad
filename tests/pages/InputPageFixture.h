// Set-up of the input page tests: a created page, shown as a user would see it, on a fresh parameter
// set, source 1 (Hi.Level) in the stereo AUX layout, every source button present, no lock and no
// fallback source.
#pragma once

#include "model/KTV_Data.h"
#include "model/Music_InData.h"
#include "model/SpeakerGroups.h"
#include "pages/InPutDlg.h"
#include "tests/pages/PageFixture.h"

#include <memory>

class InputPageFixture : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    SetInputSource(1);
    SetInputLayout(0);
    g_byPcSourceSet[2] = 3;
    g_byPcSourceSet[3] = 0;
    g_byPcSourceSet[4] = 6;
    g_bySystemData[4] = 0;
    g_AltSrcTable.Init();
    m_page.m_pView = &m_view;
    ASSERT_TRUE(m_page.Create(IDD_INPUT_PAGE, &m_parent));
    m_page.ShowWindow(SW_SHOW);
    m_page.AttachData(m_data.get());
    m_page.ShowInputSource(FALSE);
    GuiTest::RunPending();
    m_parent.notices.clear();
  }
  void TearDown() override {
    SetInputSource(1);
    SetInputLayout(0);
    g_byPcSourceSet[2] = 3;
    g_bySystemData[4] = 0;
    PageTest::TearDown();
  }
  static bool Visible(CWnd& w) { return (w.GetStyle() & WS_VISIBLE) != 0; }
  CMusic_InData* Input() { return m_data->GetInput(InputSource()); }

  std::unique_ptr<CKTV_Data> m_data = std::make_unique<CKTV_Data>();
  CInPutDlg m_page;
};
