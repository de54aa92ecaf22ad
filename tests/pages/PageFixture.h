// Set-up of the channel-page tests: a parent window that records what the pages post to it, a recorder
// in the main view's place whose log the tests read, and the shared fonts.
#pragma once

#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/SharedDrawing.h"
#include "tests/pages/PageHostRecorder.h"

#include <gtest/gtest.h>
#include <vector>

struct PageNotice {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Records every user message that reaches it.
class CPageNoticeWnd : public CWnd {
public:
  std::vector<PageNotice> notices;
  std::vector<PageNotice> Take(UINT message) {
    std::vector<PageNotice> taken;
    for (const PageNotice& n : notices)
      if (n.message == message) taken.push_back(n);
    notices.clear();
    return taken;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) notices.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class PageTest : public ::testing::Test {
protected:
  void SetUp() override {
    static const bool fonts = [] {
      CreateSharedFonts();
      return true;
    }();
    (void)fonts;
    g_nLanguage = 0;
    g_nCurOutput = 0;
    ASSERT_TRUE(m_parent.Create("Static", "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1300, 700), nullptr, 0));
  }
  void TearDown() override {
    g_nLanguage = 0;
    g_nCurOutput = 0;
  }

  CPageNoticeWnd m_parent;
  CPageHostRecorder m_view;
};
