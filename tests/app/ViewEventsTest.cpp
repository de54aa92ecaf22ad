// The view's answers to the processor's replies: the version check of a new link, the loaded
// read-back, the speaker types, the status poll and the Wi-Fi reset result.
#include "ViewLinkFixture.h"
#include "model/DataDefine.h"
#include "model/SpeakerRole.h"
#include "dialogs/Adv_Seting.h"
#include "dialogs/MessageBox.h"
#include "res/ResourceDialogs.h"

#include <cstdlib>
#include <cstring>

namespace {

// Each test starts from an all-zero current image, live sending off and preset 0, and ends with
// the link dropped and no link type, so neither the image bytes nor the connection state carry
// into the next test.
class ViewEventsTest : public ViewLinkTest {
protected:
  void SetUp() override {
    ViewLinkTest::SetUp();
    // Tests write only the image bytes they check; every other byte stays zero, so a lock marker,
    // for one, is absent unless a test sets it.
    std::memset(&g_CurImage, 0, sizeof g_CurImage);
    // Starting at 0 lets the recall test see the read-back turn live sending on.
    g_bSendLive = 0;
    g_byCurPreset[0] = 0;
  }

  void TearDown() override {
    view->Link().SetConnected(FALSE);
    g_nLinkType = LINK_NONE;
    ViewLinkTest::TearDown();
  }
};

TEST_F(ViewEventsTest, ARecallsReadBackLoadsTheModelAndKeepsItsPresetForTheChangeNotice) {
  // Set busy first so the read-back can be seen clearing it.
  g_bBusy = 1;
  BYTE* out0 = ImageBlock(g_CurImage, BLOCK_OUTPUT, 0);
  out0[OUT_GAIN] = 0x20;
  std::strcpy(reinterpret_cast<char*>(g_CurImage.byName), "Stage");
  // The wParam 3 is the recalled preset; it is expected to be kept in FLAG_ITEM98_VALUE, while the
  // shown name comes from the image's byName.
  view->SendMessage(WM_DEVICE_BLOCKS_READ, 3, 0);
  EXPECT_EQ(g_nFlag[FLAG_ITEM98_VALUE], 3);
  EXPECT_EQ(g_nFlag[FLAG_DATA_LOCKED], 0);
  EXPECT_EQ(g_bSendLive, 1);
  EXPECT_EQ(g_bBusy, 0);
  EXPECT_EQ(view->GetShownPresetName(), "Stage");
}

TEST_F(ViewEventsTest, AnImageWithTheLockMarkerIsLockedWithOutputZerosPassword) {
  // The marker sits in output block 3, but the password is taken from output block 0, so the two
  // come from different blocks.
  BYTE* out3 = ImageBlock(g_CurImage, BLOCK_OUTPUT, 3);
  out3[OUT_LOCK_MARK] = '!';
  // Six bytes without a terminator; the zeroed image after them ends the password, giving
  // "abc123".
  std::memcpy(ImageBlock(g_CurImage, BLOCK_OUTPUT, 0) + OUT_PASSWORD, "abc123", 6);
  view->SendMessage(WM_DEVICE_BLOCKS_READ, 0, 0);
  EXPECT_EQ(g_nFlag[FLAG_DATA_LOCKED], 1);
  EXPECT_EQ(g_strLockPassword, "abc123");
  EXPECT_TRUE(view->m_btnLock.IsOn());
}

TEST_F(ViewEventsTest, RepeatedRolesOfItemSixAreClearedAndWrittenBack) {
  PretendConnected();
  // Zero every role so only outputs 2 and 5 carry one, both the same.
  std::memset(g_bySystemSpkType, 0, sizeof g_bySystemSpkType);
  g_bySystemSpkType[2] = SPK_FL_WOOFER;
  g_bySystemSpkType[5] = SPK_FL_WOOFER;
  // The first holder, output 2, keeps the role; the later duplicate, output 5, is cleared both in
  // g_SpkRole and in the system speaker types.
  view->SendMessage(WM_DEVICE_SETUP_READ, 0, 0);
  EXPECT_EQ(g_SpkRole.byOutRole[2], SPK_FL_WOOFER);
  EXPECT_EQ(g_SpkRole.byOutRole[5], 0);
  EXPECT_EQ(g_bySystemSpkType[5], 0);
  EXPECT_EQ(model->GetOutput(2)->GetSpeakerType(), SPK_FL_WOOFER);
  // The correction goes back to the processor as a speaker-type write followed by a preset-name
  // write, in that order.
  const std::vector<QueuedFrame> queued = TakeQueue();
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_TRUE(queued[0].IsItemWrite(ITEM_SPK_TYPE_LOW));
  EXPECT_TRUE(queued[1].IsItemWrite(ITEM_PRESET_NAME));
}

TEST_F(ViewEventsTest, TheStatusPollTakesASourceTheProcessorChangedButNotOnceAfterTheUsersChoice) {
  PretendConnected();
  SetInputSource(1);
  g_nDevStatus[14] = 2;
  view->SendMessage(WM_DEVICE_STATUS, 0, 14);  // not a whole status
  EXPECT_EQ(InputSource(), 1);
  // A user's pending choice makes the next whole status ignore the processor's source once and
  // clear the flag.
  view->m_bSourceChangePending = TRUE;
  view->SendMessage(WM_DEVICE_STATUS, 0, 15);
  EXPECT_EQ(InputSource(), 1);
  EXPECT_FALSE(view->m_bSourceChangePending);
  // The following whole status takes source 2, mirrors it into g_byPcSourceSet[0], and queues
  // nothing back.
  view->SendMessage(WM_DEVICE_STATUS, 0, 15);
  EXPECT_EQ(InputSource(), 2);
  EXPECT_EQ(g_byPcSourceSet[0], 2);
  EXPECT_TRUE(TakeQueue().empty());
}

TEST_F(ViewEventsTest, TheWifiResetResultOverUsbIsReported) {
  PretendConnected();
  g_bBusy = 1;
  // lParam 1 reports success and 0 failure; either clears the busy flag, and the box shows that
  // result's English string.
  view->SendMessage(WM_WIFI_RESET_RESULT, 0, 1);
  EXPECT_EQ(g_bBusy, 0);
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_EQ(BoxTexts().back(), g_strWifiResetOkEn.GetString());
  view->SendMessage(WM_WIFI_RESET_RESULT, 0, 0);
  EXPECT_EQ(BoxTexts().back(), g_strWifiResetFailEn.GetString());
}

// A reset acknowledged over USB puts the module's factory address and port into the open network
// dialog (they are only shown there; nothing connects to them); a refusal, or a reset with the dialog
// closed, leaves the address the user set.
TEST_F(ViewEventsTest, AWifiResetOverUsbShowsTheFactoryAddressInTheOpenNetworkDialog) {
  // The real target is saved here and restored at the end, because each case overwrites it.
  const CString savedIp = g_strDeviceIp;
  const int savedPort = g_nNetPort;
  const struct {
    bool dialogOpen;
    LPARAM result;
    const char* ip;
    const char* port;
  } cases[] = {{true, 1, "10.10.100.254", "8899"}, {true, 0, "127.0.0.1", "4321"}, {false, 1, "127.0.0.1", "4321"}};
  PretendConnected();
  g_nLinkType = LINK_USB;
  for (const auto& c : cases) {
    SetNetTarget("127.0.0.1", 4321);
    CString shownIp, shownPort;
    // The fields are read only while g_pAdvSetDlg names an open dialog; with it closed, shownIp
    // and shownPort stay empty and only the stored target is checked.
    const auto reset = [&] {
      view->SendMessage(WM_WIFI_RESET_RESULT, 0, c.result);
      if (!g_pAdvSetDlg) return;
      g_pAdvSetDlg->GetDlgItem(IDC_ADV_ADDRESS)->GetWindowText(shownIp);
      g_pAdvSetDlg->GetDlgItem(IDC_ADV_PORT)->GetWindowText(shownPort);
    };
    if (c.dialogOpen) {
      CAdv_Seting dialog;
      dialog.m_pData = view->GetModel();
      dialog.m_pView = view.get();
      // The result arrives while the dialog is modal, so g_pAdvSetDlg points at it, and the dialog
      // then closes with IDCANCEL.
      AfxSetModalHook([&](CDialog& d) {
        reset();
        d.EndDialog(IDCANCEL);
      });
      dialog.DoModal();
      // The hook captures this iteration's locals by reference, so it is cleared before they go
      // out of scope.
      AfxSetModalHook(nullptr);
      EXPECT_EQ(shownIp, c.ip) << c.result;
      EXPECT_EQ(shownPort, c.port) << c.result;
    } else {
      reset();
    }
    // Even though the dialog was cancelled, an acknowledged reset leaves the stored target at the
    // factory address.
    CString ip;
    int port = 0;
    GetNetTarget(&ip, &port);
    EXPECT_EQ(ip, c.ip) << c.dialogOpen << c.result;
    EXPECT_EQ(port, std::atoi(c.port)) << c.dialogOpen << c.result;
  }
  SetNetTarget(savedIp, savedPort);
}

// The processor's version decides whether the new link stays: another family closes it silently,
// another major version closes it with a box that names the versions that fit; the box goes through
// the program's box path, so it is answered here instead of waiting for a click.
TEST_F(ViewEventsTest, TheVersionCheckKeepsOnlyTheSameMajorVersionAndExplainsAMismatch) {
  const struct {
    const char* version;
    int language;
    bool kept;
    const char* text;  // nullptr: no box
    UINT code;
  } cases[] = {
      {"MDZQ-FV1.37", 0, true, nullptr, 0},
      {"XDZQ-FV1.00", 0, false, nullptr, 0},
      {"MDZQ-FV2.00", 0, false,
       " If software version is lower than the device version, only the software at version, PPKW-MV2.01 to "
       "PPKW-MV2.99, can be connected with this device.",
       MSGBOX_CODE_WARNING_EN},
      {"MDZQ-FV2.00", 1, false,
       "PC软件版本比设备版本号低，只有版本号为“PPKW-MV2.01到PPKW-MV2.99”之间的PC软件才能和该版本的设备连接。",
       MSGBOX_CODE_WARNING_ZH},
      {"MDZQ-FV0.50", 0, false,
       " If device version is lower than the software version, only the device at version, MPKW-MV1.01 to "
       "MPKW-MV1.99, can be connected with this software.",
       MSGBOX_CODE_WARNING_EN},
      {"MDZQ-FVa.00", 1, false,
       "设备版本比PC软件版本号低，只有版本号为“MPKW-MV1.01到MPKW-MV1.99”之间的设备才能和该版本的PC软件连接。",
       MSGBOX_CODE_WARNING_ZH},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + (c.language ? " zh" : " en"));
    g_nLanguage = c.language;
    // Clearing live sending makes the pump below wait for this connection's own outcome: either
    // live sending turns on (kept) or the link closes.
    g_bSendLive = 0;
    const size_t boxesBefore = boxes.Requests().size();
    emulator->Device().SetVersion(c.version);
    ConnectWithButton();
    ASSERT_TRUE(PumpViewUntil([&] { return g_bSendLive != 0 || !view->Link().IsConnected(); }));
    EXPECT_EQ(view->Link().IsConnected() != FALSE, c.kept);
    if (c.kept) {
      EXPECT_EQ(std::string(g_szDeviceVersion), c.version);
      // A kept link must go on to issue its read-back request; the button then closes it so the
      // next case connects afresh.
      EXPECT_TRUE(PumpViewUntil([&] { return Requests("A2 read a=1 p=0 b=4 i=7 ") > 0; })) << "the read-back runs";
      view->ToggleConnection();
    } else {
      // A rejected version leaves all 11 version bytes as spaces.
      EXPECT_EQ(std::string(g_szDeviceVersion, 11), std::string(11, ' '));
      EXPECT_TRUE(view->Link().Command().GetHead() == nullptr) << "the queue is emptied";
    }
    ASSERT_EQ(boxes.Requests().size(), boxesBefore + (c.text ? 1 : 0));
    if (c.text) {
      EXPECT_EQ(boxes.Requests().back().text, c.text);
      EXPECT_EQ(boxes.Requests().back().code, c.code);
      EXPECT_EQ(boxes.Requests().back().type, static_cast<UINT>(MB_OK));
    }
    // Wait out the close pause until no link type remains, so the next case starts disconnected.
    PassLinkClosePause();
    ASSERT_TRUE(PumpViewUntil([&] { return g_nLinkType == LINK_NONE; }));
  }
  // Restore English for later tests.
  g_nLanguage = 0;
}

}  // namespace
