// The main view after its first update, as the program starts it: a window of the main form's size
// with the pages, strips, popups and menus, on the emulated processor's fixture.
#pragma once

#include "ViewLinkFixture.h"
#include "app/DisplayDlg.h"

#include <cstring>
#include <string>
#include <vector>

class MainViewTest : public ViewLinkTest {
protected:
  void SetUp() override {
    ViewLinkTest::SetUp();
    g_nCurPage = PAGE_OUTPUT;
    g_bSendLive = 0;
    g_bBusy = 0;
    g_byCurPreset[0] = 0;
    g_dwSystemLcid = 0x0409;
    std::memset(&g_CurImage, 0, sizeof g_CurImage);
    view->MoveWindow(0, 0, 1284, 733);
    view->ShowWindow(SW_SHOW);
    view->OnInitialUpdate();
  }

  void TearDown() override {
    g_pProgramDlg = nullptr;
    ViewLinkTest::TearDown();
    g_nLanguage = 0;
    g_bBusy = 0;
  }

  // Links the view to the emulator on loopback and waits for the whole read-back.
  void ConnectOverLoopback() {
    ASSERT_TRUE(emulator->StartTcp(0));
    SetNetTarget("127.0.0.1", emulator->TcpPort());
    probe.answer = true;
    view->Link().Net().m_bReachable = 1;
    ASSERT_TRUE(view->ConnectNetworkOrShowFailure());
    ASSERT_TRUE(PumpViewUntil([&] { return g_bSendLive && !g_bBusy && Requests("A2 read a=1 p=0 b=4 i=7 ") > 0; }));
  }

  // The popup's tests run the clock past the start-up connect, which would start a read-back.
  void NoAutoConnect() { view->KillTimer(IDT_AUTOCONNECT); }

  CWnd* Item(int id) const { return view->GetDlgItem(id); }
  bool Visible(int id) const { return Item(id) && Item(id)->IsWindowVisible(); }
  CDisplayDlg& Popup() const { return *g_pDisplayDlg; }

  static std::vector<std::string> MenuTexts(CMenu& menu) {
    std::vector<std::string> texts;
    CMenu* popup = menu.GetSubMenu(0);
    for (int i = 0; popup && i < popup->GetMenuItemCount(); ++i) {
      CString text;
      popup->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
      texts.push_back(text.GetString());
    }
    return texts;
  }

  static std::string ImageName() { return std::string(reinterpret_cast<const char*>(g_CurImage.byName)); }
};
