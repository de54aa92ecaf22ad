// The view with its output page and output strips: where they sit, the page switch and reload, the
// view as the strips' host, the band rows after the view's own changes, the master level of the gain
// strip, the processor's source on the page, the language of the strips, and the update's surfaces.
#include "MainViewFixture.h"
#include "model/DataDefine.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerRole.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePages.h"
#include "res/ResourceStrips.h"

#include <QFileInfo>

#include <cstdlib>
#include <thread>

namespace {

class MainViewPagesTest : public MainViewTest {
protected:
  void SetUp() override {
    g_nCurOutput = 0;
    SetInputSource(1);
    std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
    MainViewTest::SetUp();
    NoAutoConnect();
  }
  void TearDown() override {
    view->Link().SetConnected(FALSE);
    g_nLinkType = LINK_NONE;
    g_bSendLive = 0;
    MainViewTest::TearDown();
    g_nCurOutput = 0;
    std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
  }

  COutputDlg& Page() const { return view->m_pageOutput; }
  CWnd* PageItem(int id) const { return GuiTest::Find(&view->m_pageOutput, id); }
  CString PageText(int id) const {
    CString text;
    PageItem(id)->GetWindowText(text);
    return text;
  }
  // A control's notice to the output page, as a click or a field's commit sends it.
  void NotifyPage(int id) {
    CWnd* control = PageItem(id);
    Page().SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(static_cast<WORD>(id), 0)),
                       reinterpret_cast<LPARAM>(control->m_hWnd));
    GuiTest::RunPending();
  }
  CRect InView(CWnd& child) const {
    CRect rc;
    child.GetWindowRect(&rc);
    view->ScreenToClient(&rc);
    return rc;
  }
  CFilter* Band(int output, int band) const { return model->GetOutput(output)->GetBand(band); }
};

TEST_F(MainViewPagesTest, TheOutputPageFillsThePageAreaAndEachStripSitsOverItsOutput) {
  ASSERT_NE(Page().GetSafeHwnd(), nullptr);
  EXPECT_EQ(Page().GetParent(), &view->m_tab);
  EXPECT_TRUE(Page().IsWindowVisible()) << "page 1, the output page, is shown at start";
  CRect area, page;
  view->m_tab.GetClientRect(&area);
  Page().GetWindowRect(&page);
  view->m_tab.ScreenToClient(&page);
  EXPECT_EQ(page, area);
  EXPECT_EQ(COutRoute_Dlg::GetHost(), static_cast<IOutStripHost*>(view.get()));
  EXPECT_EQ(view->m_rcArea[4], CRect(8, 66, 1286, 114));
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    SCOPED_TRACE(i);
    COutRoute_Dlg& strip = view->m_strips[i];
    ASSERT_NE(strip.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(strip.IsWindowVisible());
    EXPECT_EQ(InView(strip), CRect(20 + 163 * i, 66, 20 + 163 * i + 102, 66 + 48));
    EXPECT_EQ(strip.m_nIndex, i);
    EXPECT_EQ(strip.m_pOutData, model->GetOutput(i));
    EXPECT_EQ(strip.m_pOwner, view.get());
    EXPECT_EQ(strip.m_nLinkMask, 1 << i);
    EXPECT_EQ(view->GetViewStrip(i), &strip);
    EXPECT_EQ(strip.m_btnTitle.IsOn(), i == 0) << "only the selected output's strip is selected";
    EXPECT_EQ(strip.m_btnTitle.ChooseBitmap(FALSE), i == 0 ? 819u + 3 * i : 818u + 3 * i);
    EXPECT_EQ(strip.m_btnSpeakerType.ChooseBitmap(FALSE), i == 0 ? IDB_STRIP_TYPE_ACTIVE : IDB_STRIP_TYPE);
  }
}

// A dialog that stores the "Line_Set" number through the view gets the output page's graph drawn
// again without a highlighted band.
TEST_F(MainViewPagesTest, StoringTheLineSetRedrawsTheOutputGraphWithoutAHighlightedBand) {
  Page().GetGraph().Redraw(5);
  ASSERT_EQ(Page().GetGraph().GetSelBand(), 5);
  g_nLineSet = 7;
  IDialogHost& host = *view;
  EXPECT_EQ(host.SaveLineSet(), 1);
  EXPECT_EQ(Stored("Line_Set", "Line_Set"), "7");
  EXPECT_EQ(Page().GetGraph().GetSelBand(), -1);
}

TEST_F(MainViewPagesTest, OnlyPageOneShowsTheOutputPageAndShowingItLoadsTheSelectedOutput) {
  view->ShowPage(PAGE_SYSTEM, TRUE);
  EXPECT_FALSE(Page().IsWindowVisible());
  Band(0, 4)->SetGainIndex(260);
  view->ShowPage(PAGE_INPUT, TRUE);
  EXPECT_FALSE(Page().IsWindowVisible());
  view->ShowPage(PAGE_OUTPUT, TRUE);
  EXPECT_TRUE(Page().IsWindowVisible());
  EXPECT_EQ(PageText(IDC_OUT_BAND_GAIN_EDIT + 4), "6.0");
}

TEST_F(MainViewPagesTest, TabOnTheOutputPageGoesToTheFirstBandField) {
  view->SetFocus();
  MSG msg{view->GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0};
  EXPECT_FALSE(view->PreTranslateMessage(&msg));
  GuiTest::RunPending();
  EXPECT_EQ(CWnd::GetFocus(), PageItem(IDC_OUT_BAND_FREQ_EDIT));
}

// The reload shows what the model and images hold: the output page, the role texts of the strips.
TEST_F(MainViewPagesTest, TheReloadShowsTheModelOnThePageAndTheStrips) {
  Band(0, 2)->SetGainIndex(150);
  g_SpkRole.byOutRole[5] = SPK_SUB;
  view->RefreshPages();
  EXPECT_EQ(PageText(IDC_OUT_BAND_GAIN_EDIT + 2), "-5.0");
  CString role;
  view->m_strips[5].m_btnSpeakerType.GetWindowText(role);
  EXPECT_EQ(role, "Subwoofer");
  EXPECT_TRUE(PageItem(4623)->IsWindowVisible()) << "the role's speaker-position button";
}

// After an equaliser reset or a confirmed mode switch the rows show the reset bands, so a spin step
// starts from 0 dB and not from the value shown before.
TEST_F(MainViewPagesTest, AfterAResetOrAModeSwitchTheBandRowsShowTheModel) {
  for (int button : {IDC_OUT_EQ_RESET, IDC_OUT_EQ_MODE}) {
    SCOPED_TRACE(button);
    model->GetOutput(0)->SetEqMode(0);
    Band(0, 3)->SetGainIndex(250);
    ASSERT_TRUE(Page().LoadChannel());
    ASSERT_EQ(PageText(IDC_OUT_BAND_GAIN_EDIT + 3), "5.0");
    boxes.Push(IDYES);
    NotifyPage(button);
    EXPECT_EQ(Band(0, 3)->GetGainIndex(), 200);
    EXPECT_EQ(PageText(IDC_OUT_BAND_GAIN_EDIT + 3), "0.0");
    static_cast<CNumSpin*>(PageItem(IDC_OUT_BAND_GAIN_SPIN + 3))->Step(1);
    GuiTest::RunPending();
    EXPECT_EQ(Band(0, 3)->GetGainIndex(), 201);
    TakeQueue();
  }
}

// A level typed into the gain strip or dragged on its slider is the master volume; a muted processor
// is unmuted with it and item 5 is marked for sending. The same level again changes nothing.
TEST_F(MainViewPagesTest, TheGainStripsLevelBecomesTheMasterVolume) {
  PretendConnected();
  CGainDlg& strip = view->m_gainStrip;
  StoreMasterLevel(20, false);
  g_bySystemData[SYS_MASTER_ENABLE] = 0;
  strip.m_btnMute.SetOn(TRUE);
  strip.m_editLevel.SetFocus();
  strip.m_editLevel.SetSel(0, -1);
  for (char ch : std::string("-20")) GuiTest::Key(&strip.m_editLevel, 0, static_cast<unsigned char>(ch));  // dB
  view->SetFocus();
  GuiTest::RunPending();
  EXPECT_EQ(MasterLevel(), 40);
  EXPECT_EQ(g_bySystemData[SYS_MASTER_ENABLE], 1);
  EXPECT_FALSE(strip.m_btnMute.IsOn());
  EXPECT_EQ(g_nFlag[FLAG_ITEM5_DIRTY], 1);

  g_nFlag[FLAG_ITEM5_DIRTY] = 0;
  strip.m_sliderLevel.SetPos(25);
  strip.SendMessage(WM_SLIDER_MOVED, IDC_GAIN_LEVEL_SLIDER, 0);
  GuiTest::RunPending();
  EXPECT_EQ(MasterLevel(), 25);
  EXPECT_EQ(g_nFlag[FLAG_ITEM5_DIRTY], 1);

  g_nFlag[FLAG_ITEM5_DIRTY] = 0;
  view->SendMessage(WM_MASTER_LEVEL_CHANGED, 0, 0);
  EXPECT_EQ(g_nFlag[FLAG_ITEM5_DIRTY], 0) << "an unchanged level is not sent again";
}

// The gain strip's mute button mutes and unmutes the processor through item 5's master-enable byte.
TEST_F(MainViewPagesTest, TheGainStripsMuteButtonReachesItemFive) {
  PretendConnected();
  g_bySystemData[SYS_MASTER_ENABLE] = 1;
  for (BYTE expected : {0, 1}) {
    g_nFlag[FLAG_ITEM5_DIRTY] = 0;
    GuiTest::Click(&view->m_gainStrip, IDC_GAIN_MUTE);
    EXPECT_EQ(g_bySystemData[SYS_MASTER_ENABLE], expected);
    EXPECT_EQ(view->m_gainStrip.m_btnMute.IsOn(), expected == 0);
    EXPECT_EQ(g_nFlag[FLAG_ITEM5_DIRTY], 1);
  }
}

// A click on another output's speaker-position button selects it on the view's own strips.
TEST_F(MainViewPagesTest, ASpeakerPositionClickSelectsTheViewsStrips) {
  g_SpkRole.byOutRole[0] = SPK_FL_TWEETER;
  g_SpkRole.byOutRole[3] = SPK_SUB;
  view->RefreshPages();
  NotifyPage(4623);
  EXPECT_EQ(g_nCurOutput, 3);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) EXPECT_EQ(view->m_strips[i].m_btnTitle.IsOn(), i == 3) << i;
}

// A strip joining the selected output's group takes that output's settings on the processor (the
// group switched off around the copy) and the group's strips are selected together.
TEST_F(MainViewPagesTest, AStripJoiningTheSelectedGroupTakesItsSettingsThroughTheView) {
  PretendConnected();
  g_bSendLive = 1;
  Band(0, 7)->SetGainIndex(230);
  view->m_strips[0].SendMessage(WM_GROUPBTN_CLICK, WM_LBUTTONDBLCLK, 0);
  view->m_strips[2].SendMessage(WM_GROUPBTN_CLICK, WM_LBUTTONDOWN, 0);
  GuiTest::RunPending();
  EXPECT_EQ(g_nLinkGroup[2], g_nLinkGroup[0]);
  EXPECT_EQ(Band(2, 7)->GetGainIndex(), 230);
  EXPECT_TRUE(view->m_strips[0].m_btnTitle.IsOn());
  EXPECT_TRUE(view->m_strips[2].m_btnTitle.IsOn());
  EXPECT_FALSE(view->m_strips[1].m_btnTitle.IsOn());
  std::vector<std::string> frames;
  for (const QueuedFrame& f : TakeQueue())
    if (f.block == BLOCK_OUTPUT) frames.push_back((f.payload.size() > 8 ? "block" : "level") + std::to_string(f.channel));
  // The joining output is off on the processor while its block changes, like the source's group.
  EXPECT_EQ(frames, (std::vector<std::string>{"level0", "level2", "block2", "level2", "level0"}));
}

// The view's whole-channel copy into the shown output shows it at once.
TEST_F(MainViewPagesTest, ACopyIntoTheShownOutputIsShown) {
  Band(3, 0)->SetGainIndex(260);
  view->CopyOutputChannel(3, 0);
  EXPECT_EQ(Band(0, 0)->GetGainIndex(), 260);
  EXPECT_EQ(PageText(IDC_OUT_BAND_GAIN_EDIT), "6.0");
  EXPECT_TRUE(TakeQueue().empty()) << "nothing is queued without a link";
}

// The processor's own source change is shown on the page; a source code outside 0-6 names no source
// and changes, shows and sends nothing.
TEST_F(MainViewPagesTest, AStatusShowsTheProcessorsSourceOnlyWhenItIsOne) {
  PretendConnected();
  auto indicator = [&] { return static_cast<CBitButton*>(PageItem(IDC_OUT_SOURCE_PICTURE))->ChooseBitmap(TRUE); };
  const UINT shownBefore = indicator();
  for (int source : {9, 7, -1, 255}) {
    g_nDevStatus[14] = source;
    view->SendMessage(WM_DEVICE_STATUS, 0, 15);
    EXPECT_EQ(InputSource(), 1) << source;
    EXPECT_EQ(g_byPcSourceSet[0], 1) << source;
    EXPECT_EQ(indicator(), shownBefore) << source;
  }
  g_byPcSourceSet[0] = 1;
  g_nDevStatus[14] = 3;
  view->SendMessage(WM_DEVICE_STATUS, 0, 15);
  EXPECT_EQ(InputSource(), 3);
  EXPECT_EQ(g_byPcSourceSet[0], 3);
  EXPECT_EQ(indicator(), IDB_OUT_SOURCE_EN + 3);
  EXPECT_TRUE(TakeQueue().empty());
}

TEST_F(MainViewPagesTest, TheStripsFollowTheLanguage) {
  g_SpkRole.byOutRole[1] = SPK_SUB;
  for (int language : {1, 0}) {
    g_nLanguage = language;
    view->ApplyLanguage();
    CString role;
    view->m_strips[1].m_btnSpeakerType.GetWindowText(role);
    EXPECT_EQ(role, language ? "超低频" : "Subwoofer");
    EXPECT_EQ(view->m_strips[1].GetLanguage(), language);
    EXPECT_EQ(view->m_strips[1].m_btnLinkGroup.ChooseBitmap(FALSE),
              language ? IDB_STRIP_GROUP_NONE_ZH : IDB_STRIP_GROUP_NONE_EN);
  }
}

// "Save All Presets" ends in the whole-machine file at the path chosen before the read.
TEST_F(MainViewPagesTest, TheEndOfAWholeMachineReadWritesTheChosenFile) {
  g_strAllPresetPath = (m_dir.path().toStdString() + "/all.vpax").c_str();
  g_bBusy = 1;
  view->SendMessage(WM_ALL_PRESETS_READ, 6, 0);
  EXPECT_TRUE(QFileInfo(QString::fromUtf8(g_strAllPresetPath.GetString())).size() > 0);
  EXPECT_EQ(g_bBusy, 0);
}

// The update's surfaces: its boxes on the view, the popup's range from the link worker by a post.
TEST_F(MainViewPagesTest, TheUpdatesBoxesAndPopupRangeReachTheView) {
  view->ShowUpdateMessage("Update failed", 2001);
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_EQ(BoxTexts().back(), "Update failed");
  EXPECT_EQ(boxes.Requests().back().code, 2001u);
  std::thread worker([&] { static_cast<IUpdateUi&>(*view).SetTransferPopupRange(57); });
  worker.join();
  EXPECT_NE(Popup().m_ctlProgress.GetRangeUpper(), 57);
  GuiTest::RunPending();
  EXPECT_EQ(Popup().m_ctlProgress.GetRangeUpper(), 57);
  EXPECT_EQ(view->TransferPopup().Upper(), 57);
}

// The start against the emulated processor: the read-back's popup bar runs to its end, the page shows
// output 0 and the strips the roles as the processor holds them. With TAVRO_VIEW_GRABS set to a folder
// the view is grabbed there in both languages for a look.
TEST_F(MainViewPagesTest, AReadBackShowsTheProcessorsSetOnThePageAndTheStrips) {
  std::vector<BYTE> live = emulator->Device().Image(0);
  BYTE* out0 = live.data() + IMG_OUTPUT;
  const auto put16 = [](BYTE* at, int value) {
    at[0] = static_cast<BYTE>(value & 0xFF);
    at[1] = static_cast<BYTE>(value >> 8);
  };
  put16(out0 + BandOffset(4) + BAND_GAIN, 230 + 400);
  put16(out0 + OUT_XOVER + XO_HP_FREQ, 120);
  put16(out0 + OUT_DELAY, 96);
  emulator->Device().SetImage(0, live);
  emulator->Device().SetItem(ITEM_SPK_TYPE_LOW, {SPK_FL_TWEETER, SPK_FR_TWEETER, SPK_FL_WOOFER, SPK_FR_WOOFER,
                                                 SPK_C_FULL, SPK_SUB, 0, 0});
  ConnectWithButton();
  // The end of the batch (the busy flag) is posted before the last block itself: wait for the page too.
  ASSERT_TRUE(PumpViewUntil([&] {
    return g_bSendLive && !g_bBusy && Requests("A2 read a=1 p=0 b=4 i=7 ") > 0 &&
           PageText(IDC_OUT_BAND_GAIN_EDIT + 4) == "3.0";
  }));
  GuiTest::RunPending();
  EXPECT_EQ(Popup().m_ctlProgress.GetPos(), Popup().m_ctlProgress.GetRangeUpper());
  EXPECT_GT(Popup().m_ctlProgress.GetRangeUpper(), 0);
  EXPECT_EQ(PageText(IDC_OUT_BAND_GAIN_EDIT + 4), "3.0");
  EXPECT_EQ(static_cast<CNumEdit*>(PageItem(IDC_OUT_HPF_FREQ_EDIT))->GetValue(), 120);
  EXPECT_EQ(static_cast<CNumEdit*>(PageItem(IDC_OUT_DELAY_EDIT))->GetValue(), 96);
  CString role;
  view->m_strips[5].m_btnSpeakerType.GetWindowText(role);
  EXPECT_EQ(role, "Subwoofer");
  if (const char* folder = std::getenv("TAVRO_VIEW_GRABS")) {
    for (int language : {0, 1}) {
      g_nLanguage = language;
      view->ApplyLanguage();
      GuiTest::RunPending();
      GuiTest::GrabToPng(view.get(), std::string(folder) + (language ? "/view-zh.png" : "/view-en.png"));
    }
  }
  view->ToggleConnection();
  PassLinkClosePause();
  ASSERT_TRUE(PumpViewUntil([&] { return g_nLinkType == LINK_NONE; }));
  EXPECT_EQ(emulator->ViolationCount(), 0u);
}

}  // namespace
