// The level and delay page in a window of its own on the real view, linked to the emulated
// processor over TCP on 127.0.0.1: what the page changes reaches the processor.
#include "MainViewFixture.h"
#include "dialogs/Level_Delay_Dlg.h"
#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRole.h"

#include <memory>

namespace {

class LevelDelayOnViewTest : public MainViewTest {
protected:
  void SetUp() override {
    // Roles are cleared and the delay unit is set before the base SetUp, which runs the view's
    // first update. The auto-connect timer can only be killed after that update, once the view
    // exists.
    std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
    g_nLDDelayUnit = 1;
    MainViewTest::SetUp();
    NoAutoConnect();
  }
  void TearDown() override {
    // The page is destroyed before its owner window. Roles are cleared and the groups re-analysed
    // last, so the next test starts with no roles.
    if (page && page->m_hWnd) page->DestroyWindow();
    page.reset();
    owner.DestroyWindow();
    MainViewTest::TearDown();
    std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
    g_SpkGroups.Analyse();
  }

  // The owner's part: view and model first, then the window, then loaded, labelled and laid out.
  void OpenPage() {
    ASSERT_TRUE(owner.Create("Static", "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1300, 700), nullptr, 0));
    page = std::make_unique<CLevel_Delay_Dlg>(&owner);
    page->m_pView = view.get();
    page->m_pData = model.get();
    ASSERT_TRUE(page->Create(IDD_LEVEL_DELAY, &owner));
    page->LoadPage();
    page->ApplyLanguage();
    page->RefreshSources();
  }

  int EmulatedDelay(int output) const {
    const std::vector<BYTE> live = emulator->Device().Image(0);
    // The delay sits at IMG_OUTPUT + output × record size + OUT_DELAY in image 0, stored low byte
    // first.
    const BYTE* at = live.data() + IMG_OUTPUT + output * sizeof(OUTPUT_CHANNEL_RECORD) + OUT_DELAY;
    return at[0] | (at[1] << 8);
  }

  CWnd owner;
  std::unique_ptr<CLevel_Delay_Dlg> page;
};

TEST_F(LevelDelayOnViewTest, SourceMasterLevelAndDelayStepReachTheProcessor) {
  emulator->Device().SetItem(ITEM_SPK_TYPE_LOW, {SPK_FL_TWEETER, SPK_FL_MID, 0, 0, 0, 0, 0, 0});
  ConnectOverLoopback();
  OpenPage();

  // Counts the writes made so far, so the wait below looks only for the write caused by this
  // choice.
  const size_t sourceWrites = Requests(ItemWrite(ITEM_SOURCE_SET));
  // Picks source 2 if the current source is 1, otherwise 1, so the choice is always a change.
  page->SelectSource(InputSource() == 1 ? 2 : 1);
  const int source = InputSource();
  ASSERT_TRUE(PumpViewUntil([&] { return Requests(ItemWrite(ITEM_SOURCE_SET)) > sourceWrites; }));
  EXPECT_EQ(emulator->Device().Item(ITEM_SOURCE_SET)[SRC_INPUT], source);

  page->m_spinMaster.SetPos(44);
  // The spin's new position is taken up through the master edit's command, sent with notification
  // code 0.
  page->SendMessage(WM_COMMAND, MAKELONG(IDC_LD_MASTER_EDIT, 0), 0);
  ASSERT_TRUE(PumpViewUntil([&] { return emulator->Device().Item(ITEM_SYSTEM_DATA)[SYS_MASTER_VOLUME] == 44; }));

  ASSERT_NE(page->GetOutDelayCtl(1).pSpin, nullptr);
  const int before = model->GetOutput(1)->GetDelay();
  page->GetOutDelayCtl(1).pSpin->Step(1);
  ASSERT_TRUE(PumpViewUntil([&] { return EmulatedDelay(1) == before + 1; }));

  // Closes the link and waits until it is down before checking that the emulator saw no protocol
  // violations.
  view->ToggleConnection();
  PassLinkClosePause();
  ASSERT_TRUE(PumpViewUntil([&] { return g_nLinkType == LINK_NONE; }));
  EXPECT_EQ(emulator->ViolationCount(), 0u);
}

}  // namespace
