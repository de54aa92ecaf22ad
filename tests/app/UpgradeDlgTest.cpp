// The upgrade dialog run modally over the main view and the emulated processor: its texts, the
// choice of link by the Update button, a whole update over USB, the wait thread's result, Quit and
// the keys that must not close it; the firmware file dialog; the connection dialog's link choice.
#include "ViewLinkFixture.h"
#include "app/ConnectDlg.h"
#include "app/UpdateTransferView.h"
#include "app/UpgradeDlg.h"
#include "res/ResourceApp.h"
#include "res/ResourceLink.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Hands the engine's calls to the windows' surfaces; the worker (never the test's own thread) waits at
// the update's first status (the burst's, before anything is sent) until the test lets it go or the
// link stops it, so what a click began is looked at while it runs, however long the click keeps the
// message loop turning.
class CHeldTransferView : public ITransferView {
public:
  CHeldTransferView(const char* heldAt, CLinkHost& link)
      : m_heldAt(heldAt), m_go(CreateEvent(nullptr, TRUE, FALSE, nullptr)), m_exit(link.GetCommEvent(CLinkHost::COMM_EXIT)) {}
  ~CHeldTransferView() override {
    LetGo();
    CloseHandle(m_go);
  }
  void SetTransferPos(int pos) override { UpdateTransferView().SetTransferPos(pos); }
  void StepUpdate(UpdateStep step) override { UpdateTransferView().StepUpdate(step); }
  void SetUpdateStatus(const CString& text) override {
    const HANDLE ends[] = {m_go, m_exit};
    if (text.str() == m_heldAt && std::this_thread::get_id() != m_testThread) {
      m_reached.store(true, std::memory_order_relaxed);
      WaitForMultipleObjects(2, ends, FALSE, pump::kHangGuardMs);
    }
    UpdateTransferView().SetUpdateStatus(text);
  }
  void LetGo() { SetEvent(m_go); }
  // The worker waits at the held status; told without ordering, so a test that spins on it stays
  // unsynchronised with the worker.
  bool Reached() const { return m_reached.load(std::memory_order_relaxed); }

private:
  std::atomic<bool> m_reached{false};
  const std::string m_heldAt;
  const HANDLE m_go;
  const HANDLE m_exit;
  const std::thread::id m_testThread = std::this_thread::get_id();
};

class UpgradeDlgTest : public ViewLinkTest {
protected:
  void SetUp() override {
    ViewLinkTest::SetUp();
    g_strUpdateFile = WriteFirmware("update.bin", 60).c_str();
  }

  void TearDown() override {
    AfxSetModalHook({});
    g_strUpdateFile.Empty();
    ViewLinkTest::TearDown();
  }

  // A controller-only firmware file of that many image bytes.
  std::string WriteFirmware(const char* name, int imageBytes) {
    const std::string path = m_dir.path().toStdString() + "/" + name;
    QByteArray bytes("WMCU");
    for (int i = 0; i < imageBytes; ++i) bytes.append(static_cast<char>(i + 1));
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Runs the dialog modally with the body on screen; the body ends it (Quit) or the test does after.
  void RunDialog(const std::function<void(CUpgradeDlg&)>& body) {
    CUpgradeDlg dlg(view.get());
    dlg.m_nWaitPeriodMs = 3600 * 1000;  // the wait thread ticks only when a test says so
    AfxSetModalHook([&](CDialog&) {
      body(dlg);
      if (dlg.IsWindowVisible()) dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    AfxSetModalHook({});
  }

  static CString TextOf(CWnd* wnd) {
    CString text;
    wnd->GetWindowText(text);
    return text;
  }

  // The items of a tracked popup; the answer picks one (0 cancels).
  void AnswerPopup(UINT answer) {
    popupItems.clear();
    AfxSetPopupMenuHook([this, answer](const CMenu& menu, CPoint) {
      for (const CMenu::Item& item : menu.Items()) popupItems.push_back({item.id, item.text.GetString()});
      return answer;
    });
  }

  std::vector<std::pair<UINT, std::string>> popupItems;
};

TEST_F(UpgradeDlgTest, OpensWithItsTextsThePathAndAnEmptyRedStatusPublished) {
  for (int language : {0, 1}) {
    g_nLanguage = language;
    RunDialog([&](CUpgradeDlg& dlg) {
      EXPECT_STREQ(TextOf(&dlg).GetString(), language ? "设备固件更新" : "Device Firmware Update");
      EXPECT_STREQ(dlg.m_grpInterface.GetCaption().GetString(), language ? "通信接口" : "Communication interface");
      EXPECT_STREQ(TextOf(&dlg.m_btnUpdate).GetString(), language ? "更新" : "Update");
      EXPECT_STREQ(TextOf(&dlg.m_btnQuit).GetString(), language ? "退出" : "Quit");
      EXPECT_STREQ(TextOf(&dlg.m_edFile).GetString(), g_strUpdateFile.GetString());
      EXPECT_EQ(dlg.m_stStatus.GetTextColor(), RGB(255, 0, 0));
      EXPECT_TRUE(TextOf(&dlg.m_stStatus).IsEmpty());
      EXPECT_EQ(g_pUpdateStatus.load(), &dlg.m_stStatus);
      EXPECT_EQ(g_pUpdateProgress.load(), &dlg.m_ctlProgress);
      CRect rc;
      dlg.GetWindowRect(&rc);
      EXPECT_EQ(rc.Width(), UPGRADE_WIDTH);
      EXPECT_EQ(rc.Height(), UPGRADE_HEIGHT);
      EXPECT_GE(dlg.m_cbPort.GetCount(), 1) << "the port list holds at least NULL";
    });
    EXPECT_EQ(g_pUpdateStatus.load(), nullptr) << "unpublished when the dialog closes";
    EXPECT_EQ(g_pUpdateProgress.load(), nullptr);
  }
}

TEST_F(UpgradeDlgTest, EnterEscapeAndTheTitleBarCloseDoNotEndTheDialogDuringAnUpdate) {
  RunDialog([&](CUpgradeDlg& dlg) {
    GuiTest::Key(&dlg, VK_RETURN);
    GuiTest::Key(&dlg, VK_ESCAPE);
    GuiTest::RunPending();
    EXPECT_TRUE(dlg.IsWindowVisible());
    g_nFlag[FLAG_UPDATE_MODE] = 1;
    boxes.Push(IDNO);
    dlg.SendMessage(WM_CLOSE, 0, 0);
    GuiTest::RunPending();
    EXPECT_TRUE(dlg.IsWindowVisible()) << "the answer no keeps the dialog";
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "Update is not completed, will be forced to exit the damaged equipment, whether to exit?");
    EXPECT_EQ(boxes.Requests()[0].type, MB_YESNO);
    g_nFlag[FLAG_UPDATE_MODE] = 0;
    GuiTest::Click(&dlg, IDC_UPG_QUIT);
    EXPECT_FALSE(dlg.IsWindowVisible()) << "Quit without an update closes at once";
  });
  EXPECT_EQ(BoxTexts().size(), 1u);
}

TEST_F(UpgradeDlgTest, OneProcessorAndNoModuleUpdateOverUsbToTheEnd) {
  CHeldTransferView held("Connected Usb", view->Link());
  view->Link().Command().SetTransferView(&held);
  RunDialog([&](CUpgradeDlg& dlg) {
    GuiTest::Click(&dlg, IDC_UPG_UPDATE);
    EXPECT_TRUE(dlg.m_bLinkOpened);
    EXPECT_EQ(g_nLinkType, LINK_USB);
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 1);
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_RUNNING], 0);
    EXPECT_EQ(dlg.m_ctlProgress.GetRangeUpper(), view->Link().GetUpdateFile().GetUpdateFrameCount());
    held.LetGo();
    ASSERT_TRUE(PumpViewUntil([&] { return g_bUpdateDone != 0; }));
    EXPECT_EQ(Requests(ItemWrite(57)), 1u) << "\"HEXEnd\" reached the processor";
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 0);
    GuiTest::RunPending();
    EXPECT_STREQ(TextOf(&dlg.m_stStatus).GetString(), "Update successfully") << "the engine's status reaches the line";
    EXPECT_GT(dlg.m_ctlProgress.GetPos(), 0);
    GuiTest::Click(&dlg, IDC_UPG_QUIT);
    EXPECT_FALSE(dlg.IsWindowVisible());
  });
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Update successfully"}));
  view->Link().Command().SetTransferView(nullptr);
}

// The language is switched (the SYSTEM menu's command, sent straight to the view) while the link worker,
// running an update, has just read it to pick the status text it hands to the view, and waits there.
// Nothing orders the switch with that read but the language being atomic; the worker's later texts are
// in the new language.
TEST_F(UpgradeDlgTest, TheLanguageSwitchedWhileTheWorkerReadsItForAStatus) {
  CHeldTransferView held("Connected Usb", view->Link());
  view->Link().Command().SetTransferView(&held);
  RunDialog([&](CUpgradeDlg& dlg) {
    GuiTest::Click(&dlg, IDC_UPG_UPDATE);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(pump::kHangGuardMs);
    while (!held.Reached() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    ASSERT_TRUE(held.Reached());
    view->SendMessage(WM_COMMAND, ID_LANGUAGE, 0);
    EXPECT_EQ(g_nLanguage, 1);
    held.LetGo();
    ASSERT_TRUE(PumpViewUntil([&] { return g_bUpdateDone != 0; }));
    GuiTest::RunPending();
    EXPECT_STREQ(TextOf(&dlg.m_stStatus).GetString(), "更新完成") << "the worker's last status is in the new language";
    GuiTest::Click(&dlg, IDC_UPG_QUIT);
  });
  view->Link().Command().SetTransferView(nullptr);
  view->SendMessage(WM_COMMAND, ID_LANGUAGE, 0);
  EXPECT_EQ(g_nLanguage, 0);
}

// The engine's calls come from a link thread: they reach the open dialog only through posts to the
// view, which moves the bar. A step the link thread makes while the dialog resets its bar for a new
// attempt (the thread and the reset ordered by nothing but the posts) moves on from the reset, never
// back to where the earlier attempt left the bar; nothing reaches a closed dialog.
TEST_F(UpgradeDlgTest, TheEnginesProgressAndStatusReachTheOpenDialogOnly) {
  CUpdateTransferView& surfaces = UpdateTransferView();
  ASSERT_TRUE(view->Link().LoadUpdateFile());
  const int frames = view->Link().GetUpdateFile().GetUpdateFrameCount();
  ASSERT_GE(frames, 2);
  RunDialog([&](CUpgradeDlg& dlg) {
    dlg.m_ctlProgress.SetRange(0, 40);
    std::atomic<bool> reset{false};
    std::thread link([&] {
      for (int i = 0; i < 7; ++i) surfaces.StepUpdate(UpdateStep::Forward);
      surfaces.SetUpdateStatus(CString("Programming Do not interrupt"));
      while (!reset.load(std::memory_order_relaxed)) std::this_thread::yield();
      surfaces.StepUpdate(UpdateStep::ShortOfEnd);
    });
    const bool stepped = PumpViewUntil([&] { return dlg.m_ctlProgress.GetPos() == 7; });
    EXPECT_TRUE(stepped);
    dlg.SendMessage(WM_UPDATE_DEVICE_READY, 0, 1);
    EXPECT_EQ(dlg.m_ctlProgress.GetRangeUpper(), frames);
    EXPECT_EQ(dlg.m_ctlProgress.GetPos(), 0);
    reset.store(true, std::memory_order_relaxed);
    link.join();
    GuiTest::RunPending();
    EXPECT_EQ(dlg.m_ctlProgress.GetPos(), 1);
    EXPECT_STREQ(TextOf(&dlg.m_stStatus).GetString(), "Programming Do not interrupt");
  });
  EXPECT_EQ(g_pUpdateProgress.load(), nullptr);
  surfaces.SetUpdateStatus(CString("late"));
  surfaces.StepUpdate(UpdateStep::ToEnd);
  GuiTest::RunPending();
}

TEST_F(UpgradeDlgTest, TheUpdateButtonOffersAMenuWhenMoreThanOneLinkIsThere) {
  const std::string second = emulator->Hid().AddSecondDevice();
  GuiTest::RunPending();
  view->Link().Net().m_bReachable = 1;
  CHeldTransferView held("Connected Usb", view->Link());  // the update runs until Quit aborts it
  view->Link().Command().SetTransferView(&held);
  RunDialog([&](CUpgradeDlg& dlg) {
    AnswerPopup(0);
    GuiTest::Click(&dlg, IDC_UPG_UPDATE);
    EXPECT_EQ(popupItems, (std::vector<std::pair<UINT, std::string>>{
                         {ID_LINK_PICK_FIRST, "USB1"}, {ID_LINK_PICK_FIRST + 1, "USB2"}, {ID_LINK_NETWORK, g_strDeviceIp.GetString()}}));
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 0) << "a cancelled menu starts nothing";
    view->Link().Net().m_bReachable = 0;
    AnswerPopup(ID_LINK_PICK_FIRST + 1);
    GuiTest::Click(&dlg, IDC_UPG_UPDATE);
    EXPECT_EQ(popupItems.size(), 2u) << "without the module only the processors";
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 1);
    EXPECT_STREQ(view->Link().GetHidPath().GetString(), second.c_str()) << "USB2 updates the second processor";
    boxes.Push(IDYES);
    GuiTest::Click(&dlg, IDC_UPG_QUIT);
    EXPECT_FALSE(dlg.IsWindowVisible());
  });
  view->Link().Command().SetTransferView(nullptr);
  EXPECT_FALSE(view->Link().IsConnected()) << "Quit with yes aborts the update";
  EXPECT_EQ(g_bCommPaused, 0);
  EXPECT_EQ(BoxTexts().back(), "The firmware update failed!");
}

TEST_F(UpgradeDlgTest, OneProcessorAndTheModuleOfferTheLinkMenuWithTheAddress) {
  view->Link().Net().m_bReachable = 1;
  RunDialog([&](CUpgradeDlg& dlg) {
    AnswerPopup(0);
    GuiTest::Click(&dlg, IDC_UPG_UPDATE);
    EXPECT_EQ(popupItems, (std::vector<std::pair<UINT, std::string>>{{ID_LINK_USB, "USB"}, {ID_LINK_NETWORK, g_strDeviceIp.GetString()}}));
    dlg.SendMessage(WM_COMMAND, ID_LINK_USB, 0);
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 1) << "the menu's USB item starts the update over USB";
    view->AbortUpdate();
  });
}

// The menu's address item updates over the network: the module's update link opens in update mode;
// a module that takes no connection leaves the dialog waiting for it with the network named.
TEST_F(UpgradeDlgTest, TheMenusNetworkItemUpdatesOverTheNetworkOrWaitsForTheModule) {
  ASSERT_TRUE(emulator->StartTcp(0));
  SetNetTarget("127.0.0.1", emulator->TcpPort());
  probe.answer = true;
  const struct {
    bool moduleTakes;
    int updateMode, waiting;
  } cases[] = {{true, 1, 0}, {false, 0, 1}};
  CHeldTransferView held("Connected NetWork", view->Link());  // the update runs until it is aborted
  view->Link().Command().SetTransferView(&held);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moduleTakes);
    emulator->Tcp().RefuseNewClients(!c.moduleTakes);
    ASSERT_TRUE(PumpViewUntil([&] { return emulator->Tcp().Listening() == c.moduleTakes; }));
    view->Link().Net().m_bReachable = 1;
    RunDialog([&](CUpgradeDlg& dlg) {
      AnswerPopup(ID_LINK_NETWORK);
      GuiTest::Click(&dlg, IDC_UPG_UPDATE);
      EXPECT_EQ(g_nLinkType, LINK_NET);
      EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], c.updateMode);
      EXPECT_EQ(g_nFlag[FLAG_UPDATE_RUNNING], c.waiting) << "the wait for the module runs";
      EXPECT_EQ(view->Link().IsConnected(), c.moduleTakes);
      view->AbortUpdate();
      dlg.m_pWaitThread->StopTimer();
      g_nFlag[FLAG_UPDATE_RUNNING] = 0;
    });
    g_nLinkType = LINK_NONE;
  }
  view->Link().Command().SetTransferView(nullptr);
}

TEST_F(UpgradeDlgTest, NothingToOpenOrAFileThatDoesNotLoadStartsNothing) {
  RunDialog([&](CUpgradeDlg& dlg) {
    dlg.m_edFile.SetWindowText((m_dir.path().toStdString() + "/missing.bin").c_str());
    GuiTest::Click(&dlg, IDC_UPG_UPDATE);
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 0);
    EXPECT_FALSE(view->Link().IsConnected());
    EXPECT_TRUE(g_strUpdateFile.IsEmpty()) << "the loader forgets a file it cannot read";
    emulator->Hid().Unplug();
    ASSERT_TRUE(emulator->Hid().WaitIdle(pump::kHangGuardMs));
    GuiTest::RunPending();
    GuiTest::Click(&dlg, IDC_UPG_UPDATE);
  });
  EXPECT_EQ(BoxTexts().back(), "No connection can be opened");
}

// The open link is closed only for an update that can start: a file that does not load, or a module
// that does not answer, leaves it as it was, with the loader's or the link's failure box.
TEST_F(UpgradeDlgTest, AnUpdateThatCannotStartKeepsTheOpenLink) {
  ConnectWithButton();
  view->Link().Net().m_bReachable = 1;
  probe.answer = false;
  RunDialog([&](CUpgradeDlg& dlg) {
    dlg.m_edFile.SetWindowText((m_dir.path().toStdString() + "/missing.bin").c_str());
    AnswerPopup(ID_LINK_USB);
    GuiTest::Click(&dlg, IDC_UPG_UPDATE);
    EXPECT_TRUE(view->Link().IsConnected()) << "no file";
    dlg.m_edFile.SetWindowText(WriteFirmware("update.bin", 60).c_str());
    AnswerPopup(ID_LINK_NETWORK);
    GuiTest::Click(&dlg, IDC_UPG_UPDATE);
    EXPECT_TRUE(view->Link().IsConnected()) << "no module";
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE] + g_nFlag[FLAG_UPDATE_RUNNING], 0);
  });
  EXPECT_EQ(g_nLinkType, LINK_USB);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Update file error!", "Connection failure!"}));
}

// Quit while the wait thread tries a module that answers but takes no connection: the wait ends and
// no link type is left, so the connect button opens the module again.
TEST_F(UpgradeDlgTest, QuitDuringTheWaitLeavesNoLinkTypeAndTheButtonConnectsAgain) {
  emulator->Hid().Unplug();
  ASSERT_TRUE(emulator->Hid().WaitIdle(pump::kHangGuardMs));
  ASSERT_TRUE(emulator->StartTcp(0));
  SetNetTarget("127.0.0.1", emulator->TcpPort());
  emulator->Tcp().RefuseNewClients(true);
  ASSERT_TRUE(PumpViewUntil([&] { return !emulator->Tcp().Listening(); }));
  view->Link().Net().m_bReachable = 1;
  probe.answer = true;
  RunDialog([&](CUpgradeDlg& dlg) {
    GuiTest::Click(&dlg, IDC_UPG_UPDATE);
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_RUNNING], 1) << "the module did not open: the wait runs";
    GuiTest::Click(&dlg, IDC_UPG_QUIT);
    EXPECT_FALSE(dlg.IsWindowVisible());
  });
  EXPECT_EQ(g_nFlag[FLAG_UPDATE_RUNNING], 0);
  EXPECT_EQ(g_nLinkType, LINK_NONE);
  emulator->Tcp().RefuseNewClients(false);
  ASSERT_TRUE(PumpViewUntil([&] { return emulator->Tcp().Listening(); }));
  view->ToggleConnection();
  EXPECT_EQ(g_nLinkType, LINK_NET);
  EXPECT_TRUE(PumpViewUntil([&] { return Requests(ItemRead(ITEM_HANDSHAKE)) > 0; }));
}

TEST_F(UpgradeDlgTest, UpdateIsIgnoredWhileAnUpdateLinkIsOpenOrAWaitRuns) {
  RunDialog([&](CUpgradeDlg& dlg) {
    for (int flag : {FLAG_UPDATE_MODE, FLAG_UPDATE_RUNNING}) {
      g_nFlag[flag] = 1;
      GuiTest::Click(&dlg, IDC_UPG_UPDATE);
      EXPECT_FALSE(view->Link().IsConnected()) << flag;
      g_nFlag[flag] = 0;
    }
  });
}

TEST_F(UpgradeDlgTest, TheWaitThreadsResultSetsTheBarOrTheFailureStatus) {
  RunDialog([&](CUpgradeDlg& dlg) {
    ASSERT_TRUE(view->Link().LoadUpdateFile());
    g_nFlag[FLAG_UPDATE_RUNNING] = 1;
    dlg.PostMessage(WM_UPDATE_DEVICE_READY, 0, 1);
    GuiTest::RunPending();
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_RUNNING], 0);
    EXPECT_EQ(dlg.m_ctlProgress.GetRangeUpper(), view->Link().GetUpdateFile().GetUpdateFrameCount());
    EXPECT_TRUE(TextOf(&dlg.m_stStatus).IsEmpty());
    g_nFlag[FLAG_UPDATE_RUNNING] = 1;
    dlg.PostMessage(WM_UPDATE_DEVICE_READY, 0, 0);
    GuiTest::RunPending();
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_RUNNING], 0);
    EXPECT_STREQ(TextOf(&dlg.m_stStatus).GetString(), "The firmware update failed");
  });
}

// The processor answers only on the 7th tick: the update link opens then and no failure is shown.
TEST_F(UpgradeDlgTest, AProcessorBackOnTheSeventhTickStartsTheTransfer) {
  RunDialog([&](CUpgradeDlg& dlg) {
    ASSERT_TRUE(view->Link().LoadUpdateFile());
    g_nLinkType = LINK_USB;
    emulator->Hid().Unplug();
    ASSERT_TRUE(emulator->Hid().WaitIdle(pump::kHangGuardMs));
    GuiTest::RunPending();
    const UINT id = dlg.m_pWaitThread->StartTimer(dlg.m_nWaitPeriodMs);
    g_nFlag[FLAG_UPDATE_RUNNING] = 1;
    for (int tick = 1; tick <= 6; ++tick) dlg.m_pWaitThread->OnTimer(id);
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 0);
    emulator->Hid().Plug();
    GuiTest::RunPending();
    dlg.m_pWaitThread->OnTimer(id);
    GuiTest::RunPending();
    EXPECT_EQ(dlg.m_pWaitThread->m_nResult, 1);
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 1);
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_RUNNING], 0);
    // The engine reaches the status line through the view: the reopened link, no failure.
    EXPECT_STREQ(TextOf(&dlg.m_stStatus).GetString(), "Connected Usb");
    view->AbortUpdate();
  });
}

TEST_F(UpgradeDlgTest, TheFirmwareFileDialogStoresOnlyALowerCaseBinFolder) {
  const struct {
    const char* file;
    BOOL result;
    bool folderSaved;
  } cases[] = {{"fw.bin", TRUE, true}, {"FW.BIN", FALSE, false}};
  for (const auto& c : cases) {
    std::snprintf(view->Folders().m_szHexDir, sizeof view->Folders().m_szHexDir, "%s", "/start");
    const std::string folder = m_dir.path().toStdString() + "/firmware";
    const std::string path = folder + "/" + c.file;
    FileDialogRequest asked;
    AfxSetFileDialogHook([&](const FileDialogRequest& request, CString& chosen) {
      asked = request;
      chosen = path.c_str();
      return true;
    });
    EXPECT_EQ(ChooseUpdateFile(*view), c.result) << c.file;
    EXPECT_TRUE(asked.open);
    EXPECT_STREQ(asked.initialDir.GetString(), "/start");
    EXPECT_STREQ(asked.defaultExt.GetString(), "bin");
    EXPECT_STREQ(g_strUpdateFile.GetString(), path.c_str()) << c.file << ": the path is kept either way";
    EXPECT_STREQ(view->Folders().m_szHexDir, c.folderSaved ? folder.c_str() : "/start") << c.file;
  }
  AfxSetFileDialogHook([](const FileDialogRequest&, CString&) { return false; });
  EXPECT_FALSE(ChooseUpdateFile(*view));
}

// The dialog wears the program's dark look like the others: a dark body, its buttons in the
// program's faces, the group captions light and centred over their frames; the interface group's
// frame starts hidden.
TEST_F(UpgradeDlgTest, OpensInTheDarkLookWithCentredCaptionsAndTheInterfaceFrameHidden) {
  for (int language : {0, 1}) {
    g_nLanguage = language;
    RunDialog([&](CUpgradeDlg& dlg) {
      const QImage shot = GuiTest::Grab(&dlg);
      EXPECT_LT(qGray(shot.pixel(4, shot.height() - 4)), 80) << language << ": a dark body";
      for (CButton* button : {&dlg.m_btnBrowse, &dlg.m_btnUpdate, &dlg.m_btnQuit})
        EXPECT_EQ(button->GetButtonStyle(), static_cast<UINT>(BS_OWNERDRAW)) << TextOf(button).GetString();
      EXPECT_TRUE(dlg.m_grpFile.IsWindowVisible());
      EXPECT_FALSE(dlg.m_grpInterface.IsWindowVisible());
      CRect frame;
      dlg.m_grpFile.GetWindowRect(&frame);
      dlg.ScreenToClient(&frame);
      const auto lightColumns = [&](int from, int to) {
        int n = 0;
        for (int x = from; x < to; ++x)
          for (int y = frame.top; y < frame.top + 12; ++y)
            if (qGray(shot.pixel(x, y)) > 170) {
              ++n;
              break;
            }
        return n;
      };
      const int centre = frame.CenterPoint().x;
      EXPECT_GT(lightColumns(centre - 20, centre + 20), 10) << language << ": a light caption over the frame's middle";
      EXPECT_EQ(lightColumns(frame.left, frame.left + 40), 0) << language << ": nothing at the frame's left end";
    });
  }
}

class ConnectDlgTest : public AppSettingsTest {
protected:
  void TearDown() override {
    AfxSetModalHook({});
    g_nLinkType = LINK_NONE;
    g_nLanguage = 0;
    AppSettingsTest::TearDown();
  }
};

TEST_F(ConnectDlgTest, OpensOnTheCurrentLinkTypeWithThePortListOnlyForSerial) {
  for (int type : {LINK_NONE, LINK_USB, LINK_NET, LINK_SERIAL}) {
    g_nLinkType = type;
    CConnectDlg dlg;
    AfxSetModalHook([&](CDialog&) {
      EXPECT_EQ(dlg.m_rbUsb.GetCheck(), type == LINK_USB ? BST_CHECKED : BST_UNCHECKED) << type;
      EXPECT_EQ(dlg.m_rbWifi.GetCheck(), type == LINK_NET ? BST_CHECKED : BST_UNCHECKED) << type;
      EXPECT_EQ(dlg.m_rbCom.GetCheck(), type == LINK_SERIAL ? BST_CHECKED : BST_UNCHECKED) << type;
      EXPECT_EQ(dlg.m_cbPort.IsWindowEnabled(), type == LINK_SERIAL) << type;
      EXPECT_FALSE(dlg.m_strPort.IsEmpty());
      dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
  }
}

TEST_F(ConnectDlgTest, LinkStoresTheChosenTypeAndWhetherItChanged) {
  const struct {
    int before;
    int click;  // the radio clicked, 0 none
    int after;
    int unchanged;
  } cases[] = {
      {LINK_NET, IDC_CON_COM, LINK_SERIAL, 0},
      {LINK_USB, IDC_CON_USB, LINK_USB, 1},
      {LINK_SERIAL, IDC_CON_WIFI, LINK_NET, 0},
      {LINK_NONE, 0, LINK_NONE, 1},
  };
  for (const auto& c : cases) {
    g_nLinkType = c.before;
    g_nFlag[FLAG_LINK_UNCHANGED] = 7;
    CConnectDlg dlg;
    INT_PTR result = 0;
    AfxSetModalHook([&](CDialog&) {
      if (c.click) GuiTest::Click(&dlg, c.click);
      EXPECT_EQ(dlg.m_cbPort.IsWindowEnabled(), c.after == LINK_SERIAL) << c.before << "->" << c.after;
      GuiTest::Click(&dlg, IDOK);
    });
    result = dlg.DoModal();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(g_nLinkType, c.after) << c.before;
    EXPECT_EQ(g_nFlag[FLAG_LINK_UNCHANGED], c.unchanged) << c.before << "->" << c.after;
  }
  g_nFlag[FLAG_LINK_UNCHANGED] = 0;
}

TEST_F(ConnectDlgTest, ChineseTextsReplaceTheResourceTexts) {
  g_nLanguage = 1;
  CConnectDlg dlg;
  AfxSetModalHook([&](CDialog&) {
    CString text;
    dlg.GetWindowText(text);
    EXPECT_STREQ(text.GetString(), "联机");
    dlg.m_rbWifi.GetWindowText(text);
    EXPECT_STREQ(text.GetString(), "使用WIFI无线连接到设备");
    EXPECT_EQ(dlg.m_rbCom.GetTextColor(), RGB(0, 0, 0));
    dlg.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
}

}  // namespace
