// Set-up of the channel-page tests: a parent window that records what the pages post to it, a main
// view whose posted messages and queued frames the tests read, and the shared fonts.
#pragma once

#include "app/NarvelView.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/SharedDrawing.h"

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

// The main view with its queue and link state within reach, recording the user messages posted to it.
class CMixTestView : public CNarvelView {
public:
  using CLinkHost::m_bConnected;
  using CLinkHost::m_command;
  std::vector<PageNotice> notices;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER + 8000) {
      notices.push_back({message, wParam, lParam});
      return 0;
    }
    return CNarvelView::WindowProc(message, wParam, lParam);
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
    ASSERT_TRUE(m_view.Create("Static", "view", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  }
  void TearDown() override {
    g_nLanguage = 0;
    g_nCurOutput = 0;
    m_view.m_command.ClearQueue();
  }

  int QueuedFrames() { return m_view.m_command.GetQueueCount(); }

  CPageNoticeWnd m_parent;
  CMixTestView m_view;
};
