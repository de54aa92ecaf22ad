// The main view's link management: the connect button and its menus, the lamp and the connect
// button's pictures, the messages that close a link, the update links and their boxes.
#include "ViewLinkFixture.h"

#include "dialogs/Adv_Seting.h"
#include "model/SpeakerGroups.h"
#include "platform/gui/MessageBoxHook.h"
#include "res/ResourceDialogs.h"
#include "res/SharedDrawing.h"

#include <cstring>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// One popup entry as the hook saw it, its command id and text. The defaulted equality compares
// both fields, so a whole menu can be checked as a vector in one EXPECT_EQ.
struct OfferedItem {
  UINT id;
  std::string text;
  bool operator==(const OfferedItem&) const = default;
};

// Lets googletest print an item as its id and text when a menu comparison fails, so the failure
// message shows which entry differs.
std::ostream& operator<<(std::ostream& os, const OfferedItem& item) { return os << item.id << " " << item.text; }

// Adds popup recording to the view fixture. The anonymous namespace keeps it, OfferedItem and the
// printer local to this file.
class LinkTest : public ViewLinkTest {
protected:
  // Records the items of every popup the view tracks and answers with the given command (0 dismisses).
  void AnswerPopups(UINT answer) {
    // The hook stands in for tracking the popup. It copies each item's id and text, appends the
    // menu as one entry of offered, and returns answer as the chosen command. A test thus sees
    // what was offered and also drives the choice. A later call replaces the hook, while offered
    // keeps growing across calls.
    AfxSetPopupMenuHook([this, answer](const CMenu& menu, CPoint) {
      std::vector<OfferedItem> items;
      for (const CMenu::Item& item : menu.Items()) items.push_back({item.id, item.text.GetString()});
      offered.push_back(items);
      return answer;
    });
  }

  // One entry per popup shown, in the order shown. Tests index it to check the first or second
  // menu.
  std::vector<std::vector<OfferedItem>> offered;
};

}  // namespace

// SetUp leaves the module unreachable and one emulated processor plugged in, so the button opens
// USB straight away. A second press closes the link in two steps: the worker at once, the handle
// after a timed pause.
TEST_F(LinkTest, OneFreeProcessorWithoutAModuleOpensAtOnceAndTheButtonClosesItAgain) {
  AnswerPopups(0);
  ConnectWithButton();
  EXPECT_TRUE(offered.empty()) << "no menu";
  EXPECT_TRUE(view->Link().IsConnected());
  EXPECT_FALSE(view->IsLampBlinking());
  EXPECT_EQ(view->GetLampText(), "Connected device");
  // 8743 is the connected picture for language 0 and 8753 the not-connected one.
  // TheLampAndButtonFollowTheLanguage lists all four pictures.
  EXPECT_EQ(view->m_btnConnect.ChooseBitmap(), 8743u);

  view->ToggleConnection();
  EXPECT_FALSE(view->Link().HasCommThread()) << "the worker stops at once";
  EXPECT_TRUE(view->Link().IsUsbOpen()) << "the link closes after the pause, which a timer waits";
  EXPECT_EQ(g_nLinkType, LINK_USB);
  // Advancing the window timers by LinkClosePause fires the deferred close. Only then are the USB
  // handle, the connected flag and the link type cleared.
  GuiTest::AdvanceTimers(TimingMs(TimingId::LinkClosePause));
  EXPECT_FALSE(view->Link().IsUsbOpen());
  EXPECT_FALSE(view->Link().IsConnected());
  EXPECT_EQ(g_nLinkType, LINK_NONE);
  EXPECT_TRUE(view->IsLampBlinking());
  EXPECT_EQ(view->GetLampText(), "Not connected devices");
  EXPECT_EQ(view->m_btnConnect.ChooseBitmap(), 8753u);
  // A close the user asked for shows no box. On failure, the printed list shows which boxes came.
  EXPECT_TRUE(boxes.Requests().empty()) << ::testing::PrintToString(BoxTexts());
}

// The processor's version can reach the view after the button began to close the link (the worker
// read it just before it stopped): it starts no read-back and shows no failure box.
TEST_F(LinkTest, AVersionArrivingAfterTheButtonsCloseStartsNothing) {
  // The worker may post a version it read just before stopping. This test sends one by hand after
  // the button has begun the close.
  AnswerPopups(0);
  ConnectWithButton();
  view->ToggleConnection();
  // Drops whatever frames the close left queued, so the next check sees only frames the late
  // version would queue.
  TakeQueue();
  // Snapshot of the live-send flag, so the test can show the late version leaves it unchanged.
  const int live = g_bSendLive;
  // Puts a version string in place, as the worker does before it posts WM_DEVICE_VERSION.
  std::strcpy(g_szDeviceVersion, "MDZQ-FV1.00");
  view->SendMessage(WM_DEVICE_VERSION, 0, 0);
  EXPECT_TRUE(TakeQueue().empty());
  EXPECT_EQ(g_bSendLive, live);
  // Lets the close finish, so the link is closed and no failure box came from the late version.
  PassLinkClosePause();
  EXPECT_FALSE(view->Link().IsConnected());
  EXPECT_TRUE(boxes.Requests().empty()) << ::testing::PrintToString(BoxTexts());
}

// Each row pairs a language and a state with the button's picture and the lamp text. The lamp
// blinks only when not connected.
TEST_F(LinkTest, TheLampAndButtonFollowTheLanguage) {
  const struct {
    int language;
    BOOL connected;
    UINT first;
    const char* text;
  } cases[] = {{1, TRUE, 8741, "已连接设备"}, {1, FALSE, 8751, "未连接设备"}, {0, TRUE, 8743, "Connected device"},
               {0, FALSE, 8753, "Not connected devices"}};
  for (const auto& c : cases) {
    g_nLanguage = c.language;
    // ShowConnectionState sets the lamp and button without opening a link, so only the display is
    // tested here.
    view->ShowConnectionState(c.connected);
    EXPECT_EQ(view->m_btnConnect.ChooseBitmap(), c.first) << c.text;
    EXPECT_EQ(view->GetLampText(), c.text);
    EXPECT_EQ(view->IsLampBlinking(), !c.connected) << c.text;
  }
}

// With one USB device and the module counted as reachable, the button asks through a menu with the
// plain USB and WIFI entries.
TEST_F(LinkTest, TheMenuOffersUsbAndTheModuleWhenBothAreThere) {
  AnswerPopups(0);
  view->Link().Net().m_bReachable = 1;
  view->ToggleConnection();
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0], (std::vector<OfferedItem>{{ID_LINK_USB, "USB"}, {ID_LINK_NETWORK, "WIFI"}}));
  // The hook answered 0, so the menu was dismissed and no link type was set.
  EXPECT_EQ(g_nLinkType, LINK_NONE) << "a dismissed menu opens nothing";
}

// With two devices, the USB entries become numbered picks starting at ID_LINK_PICK_FIRST. The
// network entry then shows the target address from GetNetTarget instead of WIFI.
TEST_F(LinkTest, TwoProcessorsAreNumberedAndTheChosenOneIsOpened) {
  const std::string second = emulator->Hid().AddSecondDevice();
  AnswerPopups(0);
  view->Link().Net().m_bReachable = 1;
  view->ToggleConnection();
  ASSERT_EQ(offered.size(), 1u);
  CString ip;
  int port = 0;
  GetNetTarget(&ip, &port);
  EXPECT_EQ(offered[0], (std::vector<OfferedItem>{{ID_LINK_PICK_FIRST, "USB1"},
                                                  {ID_LINK_PICK_FIRST + 1, "USB2"},
                                                  {ID_LINK_NETWORK, ip.GetString()}}));

  // Second round: the module is unreachable, and the hook picks the second device.
  view->Link().Net().m_bReachable = 0;
  AnswerPopups(ID_LINK_PICK_FIRST + 1);
  view->ToggleConnection();
  // Lets the picked command reach the view before the link is checked.
  GuiTest::RunPending();
  ASSERT_EQ(offered.size(), 2u);
  // The menu holds only the two USB picks.
  EXPECT_EQ(offered[1].size(), 2u) << "no address without a module";
  EXPECT_TRUE(view->Link().IsConnected());
  // The opened path is the one AddSecondDevice returned, so the pick maps to the right device.
  EXPECT_EQ(std::string(view->Link().GetHidPath().GetString()), second);
}

// Unplugging the processor in use closes the link the view's way: the worker stops, no link type is
// left, an update that was running ends with its failure box, and the USB failure box follows. The
// view takes the removal notices as its first update has it, and the worker is held between
// transactions, so the notice, not a failed transfer, ends the link.
class UnplugTest : public LinkTest, public ::testing::WithParamInterface<bool> {};

// Runs twice, with and without update mode. The expected boxes differ only by the update's failure
// box, which comes first.
TEST_P(UnplugTest, UnpluggingTheProcessorInUseClosesTheLinkTheViewsWay) {
  const bool updating = GetParam();
  // Registers for device notices, so that unplugging the emulated device reaches the view as a
  // removal.
  view->Link().RegisterHidNotification();
  AnswerPopups(0);
  ConnectWithButton();
  // Holds the worker and waits until it has stopped running. No transfer is in flight when the
  // device goes, so only the removal notice can end the link.
  view->Link().SuspendCommThread();
  ASSERT_TRUE(PumpViewUntil([&] { return !view->Link().IsCommRunning(); }));
  // Update mode is set directly on the flag. The view must clear it as it closes.
  g_nFlag[FLAG_UPDATE_MODE] = updating ? 1 : 0;
  emulator->Hid().Unplug();
  ASSERT_TRUE(PumpViewUntil([&] { return !view->Link().IsConnected(); }));
  EXPECT_FALSE(view->Link().HasCommThread());
  EXPECT_FALSE(view->Link().IsUsbOpen());
  EXPECT_EQ(g_nLinkType, LINK_NONE);
  EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 0);
  const std::vector<std::string> expected =
      updating ? std::vector<std::string>{"The firmware update failed", "Connection failure!"}
               : std::vector<std::string>{"Connection failure!"};
  EXPECT_EQ(BoxTexts(), expected);
}

INSTANTIATE_TEST_SUITE_P(Link, UnplugTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DuringAnUpdate" : "WithParameters"; });

// Unplugs the only device and waits until the backend is idle. RunPending lets the view take the
// removal before the button is pressed.
TEST_F(LinkTest, NothingToConnectSaysSo) {
  emulator->Hid().Unplug();
  ASSERT_TRUE(emulator->Hid().WaitIdle(pump::kHangGuardMs));
  GuiTest::RunPending();
  view->ToggleConnection();
  // With no device and no reachable module, the button shows a single box instead of a menu.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"No connection can be opened"}));
  EXPECT_EQ(g_nLinkType, LINK_NONE);
}

TEST_F(LinkTest, AFailedUsbConnectLeavesNoLinkTypeSoTheNetworkCanOpenNext) {
  emulator->Hid().Unplug();
  ASSERT_TRUE(emulator->Hid().WaitIdle(pump::kHangGuardMs));
  GuiTest::RunPending();
  // A direct USB connect with no device fails with the connection box.
  view->OnConnectUsb();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Connection failure!"}));
  EXPECT_EQ(g_nLinkType, LINK_NONE);

  // The emulator listens on TCP, and the port it reports through TcpPort becomes the network
  // target.
  ASSERT_TRUE(emulator->StartTcp(0));
  SetNetTarget("127.0.0.1", emulator->TcpPort());
  // Both the probe and the view's reachable flag must answer yes for the network connect to go
  // ahead.
  probe.answer = true;
  view->Link().Net().m_bReachable = 1;
  EXPECT_TRUE(view->ConnectNetworkOrShowFailure());
  EXPECT_EQ(g_nLinkType, LINK_NET);
  ASSERT_TRUE(PumpViewUntil([&] { return Requests(ItemRead(ITEM_VERSION)) > 0; }));
  // A second network connect while LINK_NET is in use returns false.
  EXPECT_FALSE(view->ConnectNetworkOrShowFailure()) << "refused while a link is in use";
  // The box count stays at the single USB failure box, so the refusal added none.
  EXPECT_EQ(boxes.Requests().size(), 1u) << "the refusal is silent";
}

TEST_F(LinkTest, AnUnreachableModuleShowsTheNetworkFailure) {
  // In language 1, an unreachable module gets the language-1 Wi-Fi failure text with the timed
  // prompt code, and no link type is set.
  g_nLanguage = 1;
  EXPECT_FALSE(view->ConnectNetworkOrShowFailure());
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(CString(boxes.Requests()[0].text.c_str()), g_strWifiLinkFailZh);
  EXPECT_EQ(boxes.Requests()[0].code, MSGBOX_CODE_PROMPT_TIMED);
  EXPECT_EQ(g_nLinkType, LINK_NONE);
}

// Two lost-link notices, with lParam 0 and 2, produce one close and one box. The second finds
// nothing left to close. The close also empties the queue and clears busy and live-send.
TEST_F(LinkTest, ALostLinkClosesOnceWithTheFailureBox) {
  ConnectWithButton();
  view->PostMessage(WM_LINK_LOST, 0, 0);
  view->PostMessage(WM_LINK_LOST, 0, 2);
  GuiTest::RunPending();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Connection failure!"}));
  EXPECT_FALSE(view->Link().IsConnected());
  EXPECT_EQ(g_nLinkType, LINK_NONE);
  EXPECT_EQ(view->Link().Command().GetQueueCount(), 0);
  EXPECT_EQ(g_bBusy, 0);
  EXPECT_EQ(g_bSendLive, 0);
}

TEST_F(LinkTest, ALinkLostDuringAnUpdateReportsTheUpdateFirst) {
  ConnectWithButton();
  // In update mode, the update's failure box comes before the connection box, and update mode is
  // cleared.
  g_nFlag[FLAG_UPDATE_MODE] = 1;
  view->PostMessage(WM_LINK_LOST, 0, 0);
  GuiTest::RunPending();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"The firmware update failed", "Connection failure!"}));
  EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 0);
}

TEST_F(LinkTest, OnlyTheFinishedStepEndsAnUpdate) {
  ConnectWithButton();
  // A finished notice whose lParam is not UPDATE_FINISHED_CODE is ignored. The link stays open and
  // no box is shown.
  view->PostMessage(WM_UPDATE_FINISHED, 0, 56);
  GuiTest::RunPending();
  EXPECT_TRUE(view->Link().IsConnected());
  EXPECT_TRUE(boxes.Requests().empty());

  g_nFlag[FLAG_UPDATE_MODE] = 1;
  // Only UPDATE_FINISHED_CODE closes the link, leaves update mode and shows the success box.
  view->PostMessage(WM_UPDATE_FINISHED, 0, UPDATE_FINISHED_CODE);
  GuiTest::RunPending();
  EXPECT_FALSE(view->Link().IsConnected());
  EXPECT_EQ(g_nLinkType, LINK_NONE);
  EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 0);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Update successfully"}));
}

TEST_F(LinkTest, AnOutdatedFirmwareIsReportedWithOrWithoutALink) {
  // With no link, the notice only shows its box. Once a link is open, the same notice also closes
  // it and shows a second box.
  view->PostMessage(WM_FIRMWARE_OUTDATED, 0, 0);
  GuiTest::RunPending();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Please Update the Firmware!"}));
  ConnectWithButton();
  view->PostMessage(WM_FIRMWARE_OUTDATED, 0, 0);
  GuiTest::RunPending();
  EXPECT_FALSE(view->Link().IsConnected());
  EXPECT_EQ(boxes.Requests().size(), 2u);
}

// An empty reply during an update ends it as failed, as a reject does: the link closes, update mode
// ends and the failure text is shown in place of the request for new firmware.
TEST_F(LinkTest, AnEmptyReplyDuringAnUpdateEndsItAsFailed) {
  // The update connect is made with the link type already set to USB, as ReconnectForUpdate is
  // before its own tries.
  g_nLinkType = LINK_USB;
  ASSERT_TRUE(view->ConnectUsbForUpdate(emu::CEmuHidBackend::kDefaultPath));
  // During an update, this notice ends the update as failed instead of asking for new firmware.
  view->PostMessage(WM_FIRMWARE_OUTDATED, 0, 0);
  GuiTest::RunPending();
  EXPECT_FALSE(view->Link().IsConnected());
  EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 0);
  EXPECT_EQ(g_nLinkType, LINK_NONE);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"The firmware update failed"}));
}

TEST_F(LinkTest, TheTransferEndClearsBusy) {
  g_bBusy = 1;
  // A transfer-done notice with lParam 1 is enough to clear busy, with no link open.
  view->PostMessage(WM_TRANSFER_DONE, 0, 1);
  GuiTest::RunPending();
  EXPECT_EQ(g_bBusy, 0);
}

TEST_F(LinkTest, TheStartUpConnectOpensTheProcessorAndStartsTheWatch) {
  // The start-up connect opens the processor and starts the Wi-Fi watch that SetUp stopped.
  view->PostMessage(WM_AUTO_CONNECT, 0, 0);
  GuiTest::RunPending();
  EXPECT_TRUE(view->Link().IsConnected());
  EXPECT_TRUE(view->Link().Net().IsMonitorOn());
  ASSERT_TRUE(PumpViewUntil([&] { return Requests(ItemRead(ITEM_VERSION)) > 0; }));
  // Checked after the version was read, so the single handshake request comes before it.
  EXPECT_EQ(Requests(ItemRead(ITEM_HANDSHAKE)), 1u) << "the handshake comes first";
}

TEST_F(LinkTest, TheStartUpConnectStaysSilentWithoutAProcessor) {
  // With no device plugged in, the start-up connect still starts the watch and shows no box.
  emulator->Hid().Unplug();
  ASSERT_TRUE(emulator->Hid().WaitIdle(pump::kHangGuardMs));
  view->PostMessage(WM_AUTO_CONNECT, 0, 0);
  GuiTest::RunPending();
  EXPECT_FALSE(view->Link().IsConnected());
  EXPECT_TRUE(view->Link().Net().IsMonitorOn());
  EXPECT_TRUE(boxes.Requests().empty());
}

TEST_F(LinkTest, AnUpdateLinkOpensWithoutAHandshakeInFirmwareMode) {
  g_nLinkType = LINK_USB;
  // An update connect turns on update mode and starts the worker, but sends no handshake.
  ASSERT_TRUE(view->ConnectUsbForUpdate(emu::CEmuHidBackend::kDefaultPath));
  EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 1);
  EXPECT_TRUE(view->Link().HasCommThread());
  EXPECT_EQ(Requests(ItemRead(ITEM_HANDSHAKE)), 0u);
  // AbortUpdate closes the link and clears update mode. Its box text ends with "!", unlike the
  // update-failure text shown elsewhere.
  view->AbortUpdate();
  EXPECT_FALSE(view->Link().IsConnected());
  EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 0);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"The firmware update failed!"}));
}

// The reopen runs on the wait thread; its boxes arrive as messages the view shows.
TEST_F(LinkTest, AFailedReopenForAnUpdateReportsByLinkTypeFromTheWaitThread) {
  // Quiet tries fail but keep the link type and update mode. Loud ones clear both and show boxes.
  // Only the network's loud try adds the update failure box after the connection box.
  const struct {
    int linkType;
    BOOL quiet;
    std::vector<std::string> texts;
    int linkTypeAfter;  // a wait goes on with its link type; a failed last try leaves none
  } cases[] = {
      {LINK_NET, TRUE, {}, LINK_NET},
      {LINK_NET, FALSE, {"Connection failure!", "The firmware update failed"}, LINK_NONE},
      {LINK_USB, TRUE, {}, LINK_USB},
      {LINK_USB, FALSE, {"Connection failure!"}, LINK_NONE},
  };
  emulator->Hid().Unplug();
  ASSERT_TRUE(emulator->Hid().WaitIdle(pump::kHangGuardMs));
  GuiTest::RunPending();
  for (const auto& c : cases) {
    // A fresh answerer for each case, so its requests hold only that case's boxes.
    CMessageBoxAnswerer answerer;
    g_nLinkType = c.linkType;
    g_nFlag[FLAG_UPDATE_MODE] = 1;
    BOOL result = TRUE;
    // The reopen runs on its own thread and is joined before any check. No boxes appear until
    // RunPending on this thread delivers them, so they must be posted, not shown directly.
    std::thread wait([&] { result = view->ReconnectForUpdate(c.quiet); });
    wait.join();
    EXPECT_FALSE(result);
    EXPECT_TRUE(answerer.Requests().empty()) << "nothing is shown off the interface thread";
    GuiTest::RunPending();
    std::vector<std::string> texts;
    for (const auto& r : answerer.Requests()) texts.push_back(r.text);
    EXPECT_EQ(texts, c.texts) << c.linkType << " quiet " << c.quiet;
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], c.quiet ? 1 : 0);
    EXPECT_EQ(g_nLinkType, c.linkTypeAfter) << c.linkType << " quiet " << c.quiet;
  }
}

TEST_F(LinkTest, TheModuleFoundByTheWatchIsOpenedOnlyWhenNoLinkIsInUse) {
  // First half: a module found while USB is in use is ignored, without a box.
  ASSERT_TRUE(emulator->StartTcp(0));
  SetNetTarget("127.0.0.1", emulator->TcpPort());
  probe.answer = true;
  g_nLinkType = LINK_USB;
  view->PostMessage(WM_NET_DEVICE_FOUND, 0, 0);
  GuiTest::RunPending();
  EXPECT_EQ(g_nLinkType, LINK_USB);
  EXPECT_TRUE(boxes.Requests().empty());

  g_nLinkType = LINK_NONE;
  // Second half: with no link and the watch running, the found module opens as LINK_NET and the
  // watch stops.
  view->Link().Net().StartMonitor();
  view->Link().Net().m_bReachable = 1;
  view->PostMessage(WM_NET_DEVICE_FOUND, 0, 0);
  GuiTest::RunPending();
  EXPECT_EQ(g_nLinkType, LINK_NET);
  EXPECT_FALSE(view->Link().Net().IsMonitorOn()) << "the watch stops once the module is open";
}

TEST_F(LinkTest, AStartUpConnectAfterAnArrivalKeepsTheOpenDevice) {
  ConnectWithButton();
  const CString first = view->Link().GetHidPath();
  // A second device arriving, then a start-up connect, must not switch away from the device
  // already open.
  emulator->Hid().AddSecondDevice();
  ASSERT_TRUE(emulator->Hid().WaitIdle(pump::kHangGuardMs));
  view->PostMessage(WM_AUTO_CONNECT, 0, 0);
  GuiTest::RunPending();
  EXPECT_EQ(view->Link().GetHidPath(), first);
  EXPECT_TRUE(view->Link().IsConnected());
  EXPECT_TRUE(view->Link().IsUsbOpen());
}

TEST_F(LinkTest, TheUsbFailureBoxStaysAwayDuringAnUpdate) {
  // The USB failure box is shown outside update mode and suppressed inside it.
  for (int updating : {0, 1}) {
    CMessageBoxAnswerer answerer;
    g_nFlag[FLAG_UPDATE_MODE] = updating;
    view->ShowUsbFailure();
    EXPECT_EQ(answerer.Requests().size(), updating ? 0u : 1u) << updating;
  }
}

TEST_F(LinkTest, AReopenForAnUpdateStartsTheWorkerInFirmwareModeAndWarnsWhenTheDialogIsOpen) {
  g_nLinkType = LINK_USB;
  // With the device present, a quiet reopen from another thread succeeds and starts the worker in
  // update mode. The test stops and closes the link itself before the second half.
  std::thread([&] { EXPECT_TRUE(view->ReconnectForUpdate(TRUE)); }).join();
  EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 1);
  EXPECT_TRUE(view->Link().HasCommThread());
  view->Link().StopComm(TRUE);
  view->Link().CloseUsbLink();

  emulator->Hid().Unplug();
  ASSERT_TRUE(emulator->Hid().WaitIdle(pump::kHangGuardMs));
  CStatic statusLine;
  // A status line set here marks the upgrade dialog as open. It is reset before statusLine goes
  // out of scope.
  g_pUpdateStatus = &statusLine;
  g_nLinkType = LINK_USB;
  // With no device, the loud reopen fails. The connection box is followed by the update-failed box
  // for the open dialog.
  std::thread([&] { EXPECT_FALSE(view->ReconnectForUpdate(FALSE)); }).join();
  GuiTest::RunPending();
  g_pUpdateStatus = nullptr;
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Connection failure!", "The firmware update failed!"}));
}

TEST_F(LinkTest, ANetworkRetryWithoutTheModuleClosesTheLink) {
  g_nLinkType = LINK_NET;
  view->Link().SetConnected(TRUE);
  // No retries are left and the module is not reachable, so the retry gives up. The close waits
  // its pause on a timer first.
  g_nNetRetry = 0;
  view->PostMessage(WM_NET_RETRY, 0, 0);
  GuiTest::RunPending();
  EXPECT_EQ(g_nLinkType, LINK_NET) << "the reconnect waits its pause on a timer";
  PassLinkClosePause();
  EXPECT_EQ(g_nLinkType, LINK_NONE);
  EXPECT_FALSE(view->Link().IsConnected());
  EXPECT_EQ(g_nNetRetry, 0);
  // The box is shown before the link type is cleared.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Connection failure!"})) << "shown while the link type still names the network";
}

TEST_F(LinkTest, ASerialCloseKeepsTheLinkTypeAndTheLamp) {
  int master = -1, slave = -1;
  char name[128] = {};
  // openpty gives a pseudo-terminal pair. Its slave name serves as the COM port, so OpenSerialLink
  // opens a real tty.
  ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
  g_strComPort = name;
  g_nLinkType = LINK_SERIAL;
  view->ShowConnectionState(TRUE);
  ASSERT_TRUE(view->OpenSerialLink());
  EXPECT_TRUE(view->Link().IsConnected());
  g_bBusy = 1;
  g_bSendLive = 1;
  // Closing a serial link clears connected, busy and live-send, but keeps LINK_SERIAL and the
  // lamp's state.
  view->CloseByLinkType();
  EXPECT_FALSE(view->Link().IsConnected());
  EXPECT_EQ(g_nLinkType, LINK_SERIAL);
  EXPECT_EQ(g_bBusy, 0);
  EXPECT_EQ(g_bSendLive, 0);
  EXPECT_FALSE(view->IsLampBlinking()) << "the lamp stays as it was";
  ::close(master);
  ::close(slave);
  // g_strComPort is global, so it is cleared for the tests that follow.
  g_strComPort.Empty();
}

// The serial port's error report is the one box that is the system's own: no owner, the caption
// "Application Error" and the error icon; the program's box shows nothing.
TEST_F(LinkTest, TheSerialErrorReportIsTheSystemsBox) {
  struct Shown {
    std::string text, caption;
    UINT type;
  };
  std::vector<Shown> shown;
  // The handler records each system box and answers IDOK. The previous handler is kept so it can
  // be restored.
  SystemMessageBoxHandler previous = SetSystemMessageBoxHandler([&](LPCSTR text, LPCSTR caption, UINT type) {
    shown.push_back({text, caption, type});
    return IDOK;
  });
  view->ShowApplicationError("WARNING:  tcsetattr() Failed with the following error: \nx\n");
  // Restored before the assertions, so a failing ASSERT returning early cannot leave the recording
  // handler installed.
  SetSystemMessageBoxHandler(std::move(previous));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "WARNING:  tcsetattr() Failed with the following error: \nx\n");
  EXPECT_EQ(shown[0].caption, "Application Error");
  EXPECT_EQ(shown[0].type, MB_OK | MB_ICONERROR);
  EXPECT_TRUE(BoxTexts().empty());
}

// The update's reopen over the serial line, quiet (the wait thread's tries) or loud (its last try),
// opens the named port and starts the worker in update mode. A port that does not open is never taken
// for an open one: a quiet try only fails (the queue stays for the next try), the loud one ends the
// update (no link, no update mode, the queue emptied) and tells the user, in the current language,
// that the link failed.
struct SerialReopen {
  // Instance name, quiet or loud, whether the port exists, the language, and the boxes expected.
  const char* name;
  BOOL quiet;
  bool opens;
  int language;
  std::vector<std::string> boxes;
};

class SerialReopenTest : public ViewLinkTest, public ::testing::WithParamInterface<SerialReopen> {};

TEST_P(SerialReopenTest, OpensTheNamedPortOrFails) {
  const SerialReopen& c = GetParam();
  int master = -1, slave = -1;
  char name[128] = {};
  ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
  // A port that opens uses the pty's name. The other case uses a path that does not exist.
  g_strComPort = c.opens ? name : "/dev/tavro-no-such-port";
  g_nLinkType = LINK_SERIAL;
  g_nLanguage = c.language;
  g_nFlag[FLAG_UPDATE_MODE] = 0;
  // One frame is queued, so the failure path shows whether the queue is kept (quiet) or emptied
  // (loud).
  view->Link().Command().Enqueue(BuildSystemRequest(ITEM_STATUS, 0));
  EXPECT_EQ(view->ReconnectForUpdate(c.quiet), c.opens ? TRUE : FALSE);
  GuiTest::RunPending();
  // Reads the slave's line settings. The output speed is B57600 only when the view opened and
  // configured the port.
  termios line{};
  ASSERT_EQ(::tcgetattr(slave, &line), 0);
  EXPECT_EQ(::cfgetospeed(&line) == B57600, c.opens) << "the port opened at the update's 57600 baud";
  EXPECT_EQ(view->Link().IsConnected(), c.opens ? TRUE : FALSE);
  EXPECT_EQ(view->Link().HasCommThread(), c.opens);
  EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], c.opens ? 1 : 0);
  EXPECT_EQ(BoxTexts(), c.boxes);
  // An opened port is closed through AbortUpdate. A failed one keeps one frame for a quiet try and
  // none for a loud one.
  if (c.opens) {
    view->AbortUpdate();
  } else {
    EXPECT_EQ(view->Link().Command().GetQueueCount(), c.quiet ? 1 : 0);
  }
  EXPECT_FALSE(view->Link().IsConnected());
  ::close(master);
  ::close(slave);
  g_strComPort.Empty();
}

// Five cases: quiet and loud, each opening and failing, plus the loud failure in language 1.
INSTANTIATE_TEST_SUITE_P(QuietAndLoud, SerialReopenTest,
                         ::testing::Values(SerialReopen{"QuietOpens", TRUE, true, 0, {}},
                                           SerialReopen{"QuietFails", TRUE, false, 0, {}},
                                           SerialReopen{"LoudOpens", FALSE, true, 0, {}},
                                           SerialReopen{"LoudFails", FALSE, false, 0, {"Connection failure!"}},
                                           SerialReopen{"LoudFailsInChinese", FALSE, false, 1, {"连接失败"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The worker starts from the interface thread or the upgrade dialog's wait thread; the advanced
// dialog's reset button follows it once the view has pumped its notices.
TEST_F(LinkTest, TheWorkerSwitchesTheAdvancedDialogsResetButton) {
  // Shared fonts are created first, so the dialog can create its controls.
  CreateSharedFonts();
  CAdv_Seting dlg;
  dlg.m_pData = model.get();
  // The modal hook runs while the dialog is shown, so the test drives the view from inside it.
  AfxSetModalHook([&](CDialog& shown) {
    CWnd* reset = shown.GetDlgItem(IDC_ADV_WIFI_RESET);
    ASSERT_NE(reset, nullptr);
    g_nLinkType = LINK_USB;
    // The reopen runs on a thread, as the upgrade dialog's wait thread does. RunPending then
    // delivers the worker notices that enable reset, and AbortUpdate's notices disable it again.
    std::thread([&] { view->ReconnectForUpdate(TRUE); }).join();
    GuiTest::RunPending();
    EXPECT_TRUE(reset->IsWindowEnabled());
    view->AbortUpdate();
    GuiTest::RunPending();
    EXPECT_FALSE(reset->IsWindowEnabled());
    // Ending the dialog lets DoModal return, and the hook is removed after it.
    shown.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
  AfxSetModalHook(nullptr);
}

// An open advanced dialog follows a read-back, every status reply and the Wi-Fi reset's result.
TEST_F(LinkTest, TheOpenAdvancedDialogFollowsReadBackStatusAndWifiResetResult) {
  CreateSharedFonts();
  CAdv_Seting dlg;
  dlg.m_pData = model.get();
  // The device address is global. It is saved here and restored after the dialog closes.
  const CString savedIp = g_strDeviceIp;
  AfxSetModalHook([&](CDialog& shown) {
    auto* alt = dynamic_cast<CBitButton*>(shown.GetDlgItem(IDC_ADV_ALT_SOURCE));
    auto* sys2 = dynamic_cast<CNumSpin*>(shown.GetDlgItem(IDC_ADV_SYS2_SPIN));
    ASSERT_NE(alt, nullptr);
    ASSERT_NE(sys2, nullptr);
    // With current entry 3, a status reply sets the fallback button to picture IDB_ADV_ALT_EN + 3.
    g_AltSrcTable.SetCurrent(3);
    view->OnDeviceStatus(0, 0);
    EXPECT_EQ(alt->ChooseBitmap(FALSE), IDB_ADV_ALT_EN + 3) << "a status reply refreshes the fallback button";
    // After a read-back, system byte 2 set to 7 shows as spin position 7.
    g_bySystemData[2] = 7;
    view->OnDeviceBlocksRead(0, 0);
    EXPECT_EQ(sys2->GetPos(), 7) << "a read-back reloads the dialog";
    g_strDeviceIp = "127.0.0.9";
    // With no link and result 1, the address field shows g_strDeviceIp.
    g_nLinkType = LINK_NONE;
    view->OnWifiResetResult(0, 1);
    CString shownIp;
    shown.GetDlgItem(IDC_ADV_ADDRESS)->GetWindowText(shownIp);
    EXPECT_EQ(shownIp, "127.0.0.9") << "the reset's result shows the address in force";
    shown.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
  AfxSetModalHook(nullptr);
  g_strDeviceIp = savedIp;
  g_bySystemData[2] = 0;
}

TEST_F(LinkTest, TheConnectButtonsClickOpensItsMenuJustBelowIt) {
  // The button is created as a child at (20,10)-(65,31) so it has a screen rectangle to measure.
  ASSERT_TRUE(view->m_btnConnect.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(20, 10, 65, 31), view.get(),
                                        IDC_CONNECT));
  view->ShowWindow(SW_SHOW);
  std::vector<CPoint> at;
  // This hook records only where the menu is placed and dismisses it.
  AfxSetPopupMenuHook([&](const CMenu&, CPoint screen) {
    at.push_back(screen);
    return 0u;
  });
  view->Link().Net().m_bReachable = 1;
  GuiTest::Click(view.get(), IDC_CONNECT);
  GuiTest::RunPending();
  ASSERT_EQ(at.size(), 1u);
  CRect rc;
  view->m_btnConnect.GetWindowRect(&rc);
  // The menu opens at the button's left edge, two pixels below its bottom. A bottom at screen y 31
  // gives (left, 33).
  EXPECT_EQ(at[0], CPoint(rc.left, rc.bottom + 2));
}
