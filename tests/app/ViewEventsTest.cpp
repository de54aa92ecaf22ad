// The view's answers to the processor's replies: the loaded read-back, the speaker types, the status
// poll and the Wi-Fi reset result.
#include "ViewLinkFixture.h"
#include "model/DataDefine.h"
#include "model/SpeakerRole.h"

#include <cstring>

namespace {

class ViewEventsTest : public ViewLinkTest {
protected:
  void SetUp() override {
    ViewLinkTest::SetUp();
    std::memset(&g_CurImage, 0, sizeof g_CurImage);
    g_bSendLive = 0;
    g_byCurPreset[0] = 0;
  }

  void TearDown() override {
    view->m_bConnected = FALSE;
    g_nLinkType = LINK_NONE;
    ViewLinkTest::TearDown();
  }
};

TEST_F(ViewEventsTest, ARecallsReadBackLoadsTheModelAndKeepsItsPresetForTheChangeNotice) {
  g_bBusy = 1;
  BYTE* out0 = ImageBlock(g_CurImage, BLOCK_OUTPUT, 0);
  out0[OUT_GAIN] = 0x20;
  std::strcpy(reinterpret_cast<char*>(g_CurImage.byName), "Stage");
  view->SendMessage(WM_DEVICE_BLOCKS_READ, 3, 0);
  EXPECT_EQ(g_nFlag[FLAG_ITEM98_VALUE], 3);
  EXPECT_EQ(g_nFlag[FLAG_DATA_LOCKED], 0);
  EXPECT_EQ(g_bSendLive, 1);
  EXPECT_EQ(g_bBusy, 0);
  EXPECT_EQ(view->GetShownPresetName(), "Stage");
}

TEST_F(ViewEventsTest, AnImageWithTheLockMarkerIsLockedWithOutputZerosPassword) {
  BYTE* out3 = ImageBlock(g_CurImage, BLOCK_OUTPUT, 3);
  out3[OUT_LOCK_MARK] = '!';
  std::memcpy(ImageBlock(g_CurImage, BLOCK_OUTPUT, 0) + OUT_PASSWORD, "abc123", 6);
  view->SendMessage(WM_DEVICE_BLOCKS_READ, 0, 0);
  EXPECT_EQ(g_nFlag[FLAG_DATA_LOCKED], 1);
  EXPECT_EQ(g_strLockPassword, "abc123");
  EXPECT_TRUE(view->m_btnLock.IsOn());
}

TEST_F(ViewEventsTest, RepeatedRolesOfItemSixAreClearedAndWrittenBack) {
  PretendConnected();
  std::memset(g_bySystemSpkType, 0, sizeof g_bySystemSpkType);
  g_bySystemSpkType[2] = SPK_FL_WOOFER;
  g_bySystemSpkType[5] = SPK_FL_WOOFER;
  view->SendMessage(WM_DEVICE_SETUP_READ, 0, 0);
  EXPECT_EQ(g_SpkRole.byOutRole[2], SPK_FL_WOOFER);
  EXPECT_EQ(g_SpkRole.byOutRole[5], 0);
  EXPECT_EQ(g_bySystemSpkType[5], 0);
  EXPECT_EQ(model->GetOutput(2)->GetSpeakerType(), SPK_FL_WOOFER);
  const std::vector<QueuedFrame> queued = TakeQueue();
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_TRUE(queued[0].IsItemWrite(ITEM_SPK_TYPE_LOW));
  EXPECT_TRUE(queued[1].IsItemWrite(ITEM_PRESET_NAME));
}

TEST_F(ViewEventsTest, TheStatusPollTakesASourceTheProcessorChangedButNotOnceAfterTheUsersChoice) {
  PretendConnected();
  g_nInputSource = 1;
  g_byPcSourceSet[0] = 1;
  g_nDevStatus[14] = 2;
  view->SendMessage(WM_DEVICE_STATUS, 0, 14);  // not a whole status
  EXPECT_EQ(g_nInputSource, 1);
  view->m_bSourceChangePending = TRUE;
  view->SendMessage(WM_DEVICE_STATUS, 0, 15);
  EXPECT_EQ(g_nInputSource, 1);
  EXPECT_FALSE(view->m_bSourceChangePending);
  view->SendMessage(WM_DEVICE_STATUS, 0, 15);
  EXPECT_EQ(g_nInputSource, 2);
  EXPECT_EQ(g_byPcSourceSet[0], 2);
  EXPECT_TRUE(TakeQueue().empty());
}

TEST_F(ViewEventsTest, TheWifiResetResultOverUsbIsReported) {
  PretendConnected();
  g_bBusy = 1;
  view->SendMessage(WM_WIFI_RESET_RESULT, 0, 1);
  EXPECT_EQ(g_bBusy, 0);
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_EQ(BoxTexts().back(), g_strWifiResetOkEn.GetString());
  view->SendMessage(WM_WIFI_RESET_RESULT, 0, 0);
  EXPECT_EQ(BoxTexts().back(), g_strWifiResetFailEn.GetString());
}

}  // namespace
