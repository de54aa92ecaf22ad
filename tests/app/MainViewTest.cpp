// The main view's first update, form, language, preset-name display, keys, page switch and reload,
// with the transfer popup and the traffic log it owns.
#include "MainViewFixture.h"
#include "app/LockDataDlg.h"
#include "model/DataDefine.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/CodePage.h"
#include "platform/gui/Resources.h"
#include "res/SkinLook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QWindow>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

TEST_F(MainViewTest, FirstUpdateShowsTheTitleControlsAndHidesTheRest) {
  for (int id : {static_cast<int>(IDC_CONNECT), IDC_MENU_PRESET, IDC_MENU_SYSTEM, IDC_MINIMISE, IDC_CLOSE, IDC_MIX_BUTTON, IDC_LR_LINK,
                 IDC_OUTPUT_MAP, IDC_RECALL, IDC_STORE, IDC_INPUT_MODE, IDC_PAGE_AREA})
    EXPECT_TRUE(Visible(id)) << id;
  // The language switch of the first update hides the page buttons and the lamp for good.
  for (int id : {IDC_PAGE_0, IDC_PAGE_1, IDC_PAGE_2, static_cast<int>(IDC_LINK_LAMP), IDC_PRESET_NAME, IDC_NAME_EDIT, IDC_PROGRESS,
                 IDC_LOCK, IDC_STRIPS_LOCK, IDC_ALT_SOURCE, IDC_PAGE_SWITCH, IDC_MENU_8803, IDC_MENU_REPORT,
                 IDC_POSITION_1, IDC_POSITION_4})
    EXPECT_FALSE(Visible(id)) << id;
  EXPECT_FALSE(Item(IDC_PRESET_NAME)->IsWindowEnabled());
  // Form units at Arial 8 point: 1.5 pixels across and 1.75 down.
  CRect rc;
  Item(IDC_PAGE_AREA)->GetWindowRect(&rc);
  view->ScreenToClient(&rc);
  EXPECT_EQ(rc.left, 2);
  EXPECT_EQ(rc.top, 119);
  EXPECT_EQ(dynamic_cast<CBitButton*>(Item(IDC_STORE)), &view->m_btnStore);
  EXPECT_EQ(dynamic_cast<CXPButton*>(Item(IDC_CONNECT)), &view->m_btnConnect);
}

TEST_F(MainViewTest, FirstUpdateSetsTheSharedPointersGroupsAndHelpPaths) {
  EXPECT_EQ(g_pMainView, view.get());
  EXPECT_EQ(GetMainDialogHost(), view.get());
  EXPECT_EQ(g_pCommand, &view->Link().Command());
  ASSERT_NE(g_pDisplayDlg, nullptr);
  EXPECT_EQ(g_pTransferProgress, &g_pDisplayDlg->m_ctlProgress);
  EXPECT_FALSE(g_pDisplayDlg->IsWindowVisible());
  ASSERT_NE(g_pLockDataDlg, nullptr);
  EXPECT_FALSE(g_pLockDataDlg->IsWindowVisible());
  EXPECT_TRUE(view->m_msgBox.IsCreated());
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) EXPECT_EQ(g_nLinkGroup[i], i);
  EXPECT_EQ(g_szHelpFileEn, view->m_szStartDir + "/EN_Help.chm");
  EXPECT_EQ(g_szHelpFileZh, view->m_szStartDir + "/CH_Help.chm");
  EXPECT_EQ(g_szAppDir, view->m_szStartDir);
  EXPECT_FALSE(view->m_szStartDir.IsEmpty());
}

TEST_F(MainViewTest, TheViewsPointersAndPopupsGoWithIt) {
  view->DestroyWindow();
  view.reset();
  EXPECT_EQ(g_pMainView, nullptr);
  EXPECT_EQ(GetMainDialogHost(), nullptr);
  EXPECT_EQ(g_pCommand, nullptr);
  EXPECT_EQ(g_pDisplayDlg, nullptr);
  EXPECT_EQ(g_pTransferProgress, nullptr);
  EXPECT_EQ(g_pLockDataDlg, nullptr);
}

TEST_F(MainViewTest, TheStartUpTimerConnectsOnceAfterThreeHundredMilliseconds) {
  GuiTest::AdvanceTimers(299);
  GuiTest::RunPending();
  EXPECT_EQ(g_nLinkType, LINK_NONE);
  GuiTest::AdvanceTimers(1);
  GuiTest::RunPending();
  EXPECT_EQ(g_nLinkType, LINK_USB);
  EXPECT_TRUE(PumpViewUntil([&] { return Requests(ItemRead(ITEM_VERSION)) > 0; }));
  view->ToggleConnection();
  GuiTest::AdvanceTimers(1000);
  GuiTest::RunPending();
  EXPECT_EQ(g_nLinkType, LINK_NONE);
}

TEST_F(MainViewTest, ThePresetMenuNeverOffersTheMachinePresetItems) {
  EXPECT_EQ(MenuTexts(view->m_menuPreset),
            (std::vector<std::string>{"Load PC Presets File(&O)", "Save As PC Presets File(&S)", "", "Load All Presets",
                                      "Save All Presets"}));
  CMenu* popup = view->m_menuPreset.GetSubMenu(0);
  for (UINT id : {ID_MACHINE_LOAD, ID_MACHINE_SAVE_AS, ID_MACHINE_DELETE}) {
    CString text;
    EXPECT_EQ(popup->GetMenuString(id, text, MF_BYCOMMAND), 0) << id;
  }
  EXPECT_NE(view->m_menuLink.GetSafeHmenu(), nullptr);
}

TEST_F(MainViewTest, TheLanguageItemNamesTheOtherLanguage) {
  const struct {
    int language;
    DWORD lcid;
    const char* item;
  } cases[] = {{0, 0x0409, "Chinese"}, {0, 0x0804, "中文"}, {1, 0x0409, "English"}, {1, 0x0804, "English"}};
  for (const auto& c : cases) {
    g_nLanguage = c.language;
    g_dwSystemLcid = c.lcid;
    view->ApplyLanguage();
    EXPECT_EQ(MenuTexts(view->m_menuSystem)[0], c.item) << c.language << " " << c.lcid;
  }
  EXPECT_EQ(MenuTexts(view->m_menuSystem),
            (std::vector<std::string>{"English", "高级", "固件更新", "帮助(&F)", "关于(&A)...", "恢复出厂设置"}));
}

TEST_F(MainViewTest, ToggleSwapsPicturesTextsAndStoresTheLanguageEachTime) {
  struct Expect {
    int id;
    UINT en, zh;
  };
  const Expect buttons[] = {{IDC_LOCK, 1129, 1125},       {IDC_RECALL, 1214, 1232},   {IDC_STORE, 1218, 1235},
                            {IDC_MIX_BUTTON, 1013, 1011}, {IDC_OUTPUT_MAP, 1169, 1166}, {IDC_STRIPS_LOCK, 1157, 1146},
                            {IDC_LR_LINK, 1142, 1138},    {IDC_PAGE_2, 4306, 4316},   {IDC_PAGE_0, 4303, 4313}};
  auto check = [&](bool zh) {
    for (const Expect& b : buttons)
      EXPECT_EQ(dynamic_cast<CBitButton*>(Item(b.id))->ChooseBitmap(FALSE), zh ? b.zh : b.en) << b.id;
    EXPECT_EQ(view->m_btnMenu[0].ChooseBitmap(), zh ? 8701u : 8720u);
    EXPECT_EQ(view->m_btnConnect.ChooseBitmap(), zh ? 8751u : 8753u);
    EXPECT_EQ(view->GetLampText(), zh ? g_strNotConnectedZh : g_strNotConnectedEn);
    EXPECT_EQ(Stored("DspMcu", "Language"), zh ? "Chinese" : "English");
    EXPECT_EQ(view->m_cmbInputMode.GetCount(), 2);
    // The window layer's own texts, as its file dialogs show them, switch with the view.
    const QString qtChinese = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm";
    const bool translated = zh && QFileInfo::exists(qtChinese);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(),
              translated ? "查找范围：" : "Look in:");
  };
  check(false);
  view->SetLanguage(TRUE);
  EXPECT_EQ(g_nLanguage, 1);
  check(true);
  view->SetLanguage(TRUE);
  EXPECT_EQ(g_nLanguage, 0);
  check(false);
}

TEST_F(MainViewTest, TheInputModeListFollowsTheSource) {
  const struct {
    BYTE source;
    int selection;
  } cases[] = {{1, 0}, {2, 1}, {1, 0}};
  for (const auto& c : cases) {
    g_byPcSourceSet[0] = c.source;
    view->ApplyLanguage();
    EXPECT_EQ(view->m_cmbInputMode.GetCurSel(), c.selection) << int(c.source);
  }
}

TEST_F(MainViewTest, TheUnnamedSetsNameFollowsTheLanguageOnlyWhileLiveAndNoPresetIsCurrent) {
  view->m_btnPresetName.SetWindowText("Custom");
  g_nLanguage = 1;
  view->ApplyLanguage();
  EXPECT_EQ(view->GetShownPresetName(), "Custom");  // not live
  g_bSendLive = 1;
  g_byCurPreset[0] = 3;
  view->ApplyLanguage();
  EXPECT_EQ(view->GetShownPresetName(), "Custom");  // a stored preset is current
  g_byCurPreset[0] = 0;
  view->ApplyLanguage();
  EXPECT_EQ(view->GetShownPresetName(), "自定义");
  g_nLanguage = 0;
  view->ApplyLanguage();
  EXPECT_EQ(view->GetShownPresetName(), "Custom");
  g_bSendLive = 0;
}

TEST_F(MainViewTest, StoredLanguageTextChoosesTheLanguage) {
  const struct {
    const char* stored;
    int language;
  } cases[] = {{"Chinese", 1}, {"chinese", 0}, {"English", 0}, {"Deutsch", 0}};
  for (const auto& c : cases) {
    CSettingsStore::Instance().SetString(Key("DspMcu"), "Language", c.stored);
    g_nLanguage = 1 - c.language;
    CNarvelView other;
    other.OnInitialUpdate();
    EXPECT_EQ(g_nLanguage, c.language) << c.stored;
  }
}

TEST_F(MainViewTest, SetPresetNameCutsTheNameAndStoresOnlyItsSingleByteCharacters) {
  const struct {
    std::string name, shown, stored;
  } cases[] = {
      {"Rock", "Rock", "Rock"},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL", "ABCDEFGHIJKLM"},  // 13 bytes, byte 11 single: 12 shown
      {"ABCDEFGHIJK\xe4\xb8\xad", "ABCDEFGHIJK\xe4\xb8\xad", "ABCDEFGHIJK"},
      {"\xe9\x9f\xb3\xe4\xb9\x90", "\xe9\x9f\xb3\xe4\xb9\x90", "Custom"},  // no single-byte character
      {"", "", "Custom"},
      // Six double-byte characters, then a seventh cut in half: the half is not shown.
      {"\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b\xe4\xba\x94\xe5\x85\xad\xe4\xb8\x83",
       "\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b\xe4\xba\x94\xe5\x85\xad", "Custom"},
  };
  for (const auto& c : cases) {
    g_bNameChanged = 0;
    view->SetPresetName(c.name.c_str());
    EXPECT_EQ(view->GetShownPresetName(), c.shown.c_str()) << c.name;
    CString edit;
    view->m_editName.GetWindowText(edit);
    EXPECT_EQ(edit, c.shown.c_str()) << c.name;
    EXPECT_EQ(g_strShownName, c.shown.c_str());
    EXPECT_EQ(view->m_btnPresetName.IsOn(), !c.shown.empty()) << c.name;
    EXPECT_EQ(ImageName(), c.stored) << c.name;
    EXPECT_EQ(g_bNameChanged, 1);
  }
}

TEST_F(MainViewTest, ShownNamesComeFromTheImage) {
  std::strcpy(reinterpret_cast<char*>(g_CurImage.byName), "Jazz");
  view->ShowPresetName(FALSE);
  EXPECT_EQ(view->GetShownPresetName(), "Jazz");
  EXPECT_TRUE(view->m_btnPresetName.IsOn());
  EXPECT_EQ(g_bNameChanged, 0);
  std::strcpy(reinterpret_cast<char*>(g_CurImage.byName), "Custom");
  const struct {
    int language;
    BYTE preset;
    const char* shown;
  } loaded[] = {{1, 0, "自定义"}, {1, 2, "Custom"}, {0, 0, "Custom"}};
  for (const auto& c : loaded) {
    g_nLanguage = c.language;
    g_byCurPreset[0] = c.preset;
    view->ShowLoadedPresetName();
    EXPECT_EQ(view->GetShownPresetName(), c.shown) << c.language << " " << int(c.preset);
  }
  std::memset(g_CurImage.byName, 0, sizeof g_CurImage.byName);
  view->ShowLoadedPresetName();
  EXPECT_EQ(view->GetShownPresetName(), "");
  EXPECT_FALSE(view->m_btnPresetName.IsOn());
}

// The notice acts only while the scheduler's rename stands (the set changed and named "Custom"): one
// that comes after the set was named again (a recall, a save, a read-back cleared "data changed", or
// the name is another) shows nothing and has the current preset kept.
TEST_F(MainViewTest, TheSchedulersNameNoticeShowsCustomInTheLanguageWhileTheRenameStands) {
  struct Case {
    const char* name;
    int dataChanged;
    const char* image;
    int language;
    const char* shown;  // the name button after the notice
  };
  const Case cases[] = {
      {"the rename stands", 1, "Custom", 0, "Custom"},
      {"the rename stands, Chinese", 1, "Custom", 1, "自定义"},
      {"a recall cleared data changed", 0, "Evening", 0, "Evening"},
      {"a stored preset named Custom recalled", 0, "Custom", 1, "Evening"},
      {"named again, then changed", 1, "Evening", 0, "Evening"},
  };
  for (const Case& c : cases) {
    g_nLanguage = c.language;
    g_bNameChanged = 0;
    g_bDataChanged = c.dataChanged;
    StringToField(g_CurImage.byName, PRESET_NAME_SIZE, c.image);
    view->m_btnPresetName.SetWindowText("Evening");
    view->m_btnPresetName.SetOn(FALSE);
    view->SendMessage(WM_PRESET_NAME_CHANGED, 0, 0);
    const bool acted = std::string(c.shown) != "Evening";
    EXPECT_EQ(view->GetShownPresetName(), c.shown) << c.name;
    EXPECT_EQ(view->m_btnPresetName.IsOn(), acted) << c.name;
    EXPECT_EQ(g_bNameChanged, acted ? 1 : 0) << c.name;
  }
}

TEST_F(MainViewTest, EnterAndEscapeOnlyTakeTheFocusAndTabIsSwallowedOnEveryPage) {
  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    view->m_editName.SetFocus();
    MSG msg{view->m_editName.GetSafeHwnd(), WM_KEYDOWN, key, 0};
    EXPECT_FALSE(view->PreTranslateMessage(&msg));
    EXPECT_EQ(CWnd::GetFocus(), view.get()) << key;
  }
  for (int page : {PAGE_INPUT, PAGE_OUTPUT, PAGE_SYSTEM}) {
    g_nCurPage = page;
    MSG msg{view->GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0};
    EXPECT_FALSE(view->PreTranslateMessage(&msg)) << page;
  }
}

TEST_F(MainViewTest, ShowPageMovesTheOnStateBetweenThePageButtons) {
  auto on = [&](int id) { return dynamic_cast<CBitButton*>(Item(id))->IsOn(); };
  EXPECT_TRUE(on(IDC_PAGE_1));
  view->ShowPage(PAGE_SYSTEM, TRUE);
  EXPECT_EQ(g_nCurPage, PAGE_SYSTEM);
  EXPECT_FALSE(on(IDC_PAGE_1));
  EXPECT_TRUE(on(IDC_PAGE_2));
  view->ShowPage(PAGE_INPUT, FALSE);  // only shows the current page again
  EXPECT_EQ(g_nCurPage, PAGE_SYSTEM);
  EXPECT_FALSE(on(IDC_PAGE_0));
  view->ShowPage(PAGE_INPUT, TRUE);
  EXPECT_TRUE(on(IDC_PAGE_0));
  EXPECT_FALSE(on(IDC_PAGE_2));
}

// The processor may report any 16-bit value (0xFFFF is -1); the 0-66 strip shows anything outside as 60.
TEST_F(MainViewTest, TheReloadReplacesAMasterVolumeOutsideTheRange) {
  const struct {
    int stored, shown;
  } cases[] = {{70, MASTER_LEVEL_FALLBACK}, {67, MASTER_LEVEL_FALLBACK}, {66, 66}, {0, 0},
               {-1, MASTER_LEVEL_FALLBACK}, {-3, MASTER_LEVEL_FALLBACK}};
  for (const auto& c : cases) {
    StoreMasterLevel(c.stored, false);
    view->RefreshPages();
    EXPECT_EQ(MasterLevel(), c.shown) << c.stored;
    EXPECT_EQ(view->m_gainStrip.GetLevel(), c.shown) << c.stored;
  }
}

TEST_F(MainViewTest, ThePaintCopiesTheBackgroundOfTheLanguage) {
  for (int language : {0, 1}) {
    g_nLanguage = language;
    view->Invalidate();
    const QImage shot = GuiTest::Grab(view.get());
    const QImage back = AfxLoadPicture(language ? IDB_VIEW_BACK_ZH : IDB_VIEW_BACK_EN, PictureType::Bitmap);
    ASSERT_FALSE(back.isNull());
    // Points of the title area and of the strip band between two strips, which no child window covers.
    for (QPoint p : {QPoint(40, 10), QPoint(1000, 8), QPoint(150, 90)})
      EXPECT_EQ(shot.pixel(p + QPoint(2, 0)), back.pixel(p)) << language << " " << p.x() << "," << p.y();
  }
}

// The transfer popup.

TEST_F(MainViewTest, APopupWhoseTransferEndedBeforeTheFirstTickHidesOnIt) {
  NoAutoConnect();
  Popup().ShowTransfer(FALSE);
  EXPECT_TRUE(Popup().IsWindowVisible());
  EXPECT_FALSE(view->IsWindowEnabled());  // the parent is disabled for the transfer
  EXPECT_EQ(Popup().GetMessageText(), "Data transmission");
  GuiTest::AdvanceTimers(TRANSFER_TICK_MS - 1);
  EXPECT_TRUE(Popup().IsWindowVisible());
  GuiTest::AdvanceTimers(1);
  EXPECT_FALSE(Popup().IsWindowVisible());
  EXPECT_EQ(Popup().GetMessageText(), "End of data transmission");
  EXPECT_TRUE(view->IsWindowEnabled());
}

TEST_F(MainViewTest, APopupBlinksWhileBusy) {
  NoAutoConnect();
  g_nLanguage = 1;
  g_bBusy = 1;
  Popup().ShowTransfer(FALSE);
  EXPECT_EQ(Popup().GetMessageText(), "数据正在传输中");
  CString caption;
  Popup().GetWindowText(caption);
  EXPECT_EQ(caption, "数据传输");
  const QColor light = SkinLook::Text();
  const COLORREF colours[] = {RGB(255, 0, 0), RGB(light.red(), light.green(), light.blue()), RGB(255, 0, 0)};
  for (COLORREF colour : colours) {
    GuiTest::AdvanceTimers(TRANSFER_TICK_MS);
    EXPECT_EQ(Popup().m_stText.GetTextColor(), colour);
    EXPECT_TRUE(Popup().IsWindowVisible());
  }
  g_bBusy = 0;
  GuiTest::AdvanceTimers(TRANSFER_TICK_MS);
  EXPECT_EQ(Popup().GetMessageText(), "数据传输结束");
  EXPECT_FALSE(Popup().IsWindowVisible());
}

TEST_F(MainViewTest, TheFactoryResetBarCreepsThenFillsAndHoldsBeforeTheEnd) {
  NoAutoConnect();
  g_bBusy = 1;
  Popup().SetFactoryMode(0);
  Popup().ShowTransfer(TRUE);
  EXPECT_EQ(Popup().GetMessageText(), "Load factory defaults");
  for (int tick = 0; tick < 30; ++tick) GuiTest::AdvanceTimers(TRANSFER_TICK_MS);
  EXPECT_EQ(Popup().m_ctlProgress.GetPos(), 30);
  EXPECT_EQ(Popup().m_ctlProgress.GetRangeUpper(), 110);
  g_bBusy = 0;
  GuiTest::AdvanceTimers(TRANSFER_TICK_MS);
  EXPECT_EQ(Popup().m_ctlProgress.GetPos(), 110);
  GuiTest::AdvanceTimers(11 * TRANSFER_TICK_MS);  // 2.2 s full
  EXPECT_TRUE(Popup().IsWindowVisible());
  GuiTest::AdvanceTimers(TRANSFER_TICK_MS);  // 2.4 s
  EXPECT_FALSE(Popup().IsWindowVisible());
  EXPECT_EQ(Popup().GetMessageText(), "Load factory default success");
  EXPECT_FALSE(Popup().IsFactoryMode());
}

TEST_F(MainViewTest, TheFactoryBarNeverCreepsToItsEndWhileTheResetRuns) {
  NoAutoConnect();
  g_bBusy = 1;
  Popup().SetFactoryMode(0);
  Popup().ShowTransfer(TRUE);
  for (int tick = 0; tick < 200; ++tick) GuiTest::AdvanceTimers(TRANSFER_TICK_MS);
  EXPECT_EQ(Popup().m_ctlProgress.GetPos(), 108);
  EXPECT_TRUE(Popup().IsWindowVisible());
  Popup().EndTransfer();
}

TEST_F(MainViewTest, OverADialogThePopupDisablesThatDialogInsteadOfTheView) {
  NoAutoConnect();
  CDialog program(IDD_DISPLAY, view.get());
  ASSERT_TRUE(program.Create(IDD_DISPLAY, view.get()));
  g_pProgramDlg = &program;
  g_bBusy = 1;
  Popup().ShowTransfer(TRUE);
  EXPECT_FALSE(program.IsWindowEnabled());
  EXPECT_TRUE(view->IsWindowEnabled());
  g_bBusy = 0;
  GuiTest::AdvanceTimers(TRANSFER_TICK_MS);
  EXPECT_TRUE(program.IsWindowEnabled());
  EXPECT_FALSE(Popup().IsWindowVisible());
  g_pProgramDlg = nullptr;
  program.DestroyWindow();
}

TEST_F(MainViewTest, NeitherKeysNorCloseEndThePopup) {
  g_bBusy = 1;
  Popup().ShowTransfer(FALSE);
  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    MSG msg{Popup().GetSafeHwnd(), WM_KEYDOWN, key, 0};
    EXPECT_TRUE(Popup().PreTranslateMessage(&msg));
    GuiTest::Key(&Popup(), key);
  }
  Popup().SendMessage(WM_CLOSE);
  EXPECT_TRUE(Popup().IsWindowVisible());
  Popup().EndTransfer();
  EXPECT_TRUE(view->IsWindowEnabled());
}

namespace {

// Stands in for the main window: counts the closes it is sent.
class CCloseCounter : public CWnd {
public:
  int closes = 0;
  BOOL CreateTop() { return Create("Main", "main", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0); }

protected:
  void OnClose() { ++closes; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCloseCounter, CWnd)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

}  // namespace

// The window manager gives the popup the focus while it shows, so its close (Alt+F4) goes on to the
// main window, which defers it to the transfer's end; over a dialog the popup disabled, the dialog
// stays the user's and nothing is passed on. The close comes through the popup's window, as the
// window manager sends it.
TEST_F(MainViewTest, AWindowManagerCloseOfThePopupGoesOnToTheMainWindow) {
  NoAutoConnect();
  CCloseCounter main;
  ASSERT_TRUE(main.CreateTop());
  CWnd* const before = AfxGetApp()->m_pMainWnd;
  AfxGetApp()->m_pMainWnd = &main;
  CDialog program(IDD_DISPLAY, view.get());
  ASSERT_TRUE(program.Create(IDD_DISPLAY, view.get()));
  const struct {
    const char* name;
    bool dialogUnder;
    int closes;
  } cases[] = {{"over the view", false, 1}, {"over the machine-preset manager", true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    main.closes = 0;
    g_pProgramDlg = c.dialogUnder ? &program : nullptr;
    g_bBusy = 1;
    Popup().ShowTransfer(TRUE);
    ASSERT_NE(Popup().GetWidget()->windowHandle(), nullptr);
    Popup().GetWidget()->windowHandle()->close();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(main.closes, c.closes);
    EXPECT_TRUE(Popup().IsWindowVisible()) << "the popup stays until its transfer ends";
    Popup().EndTransfer();
  }
  g_bBusy = 0;
  g_pProgramDlg = nullptr;
  AfxGetApp()->m_pMainWnd = before;
  program.DestroyWindow();
  main.DestroyWindow();
}

TEST_F(MainViewTest, TheLinksBatchesDriveThePopup) {
  PretendConnected();
  view->SendAllToDevice(0, TRUE);
  EXPECT_TRUE(Popup().IsWindowVisible());
  EXPECT_EQ(Popup().m_ctlProgress.GetRangeUpper(), view->Link().GetTransferCount());
  view->ResetLinkControls();
  EXPECT_FALSE(Popup().IsWindowVisible());
  EXPECT_TRUE(view->IsWindowEnabled());
  TakeQueue();
  view->Link().SetConnected(FALSE);
  g_nLinkType = LINK_NONE;
}

// A read-back into the live set, the recall of a stored preset among them, locks the window under its
// popup until the set has been read: the view, or the machine-preset manager the recall came from,
// which stands over the view. A write (a store) leaves the view as it is.
TEST_F(MainViewTest, AReadBackLocksTheWindowUnderItsPopupUntilItEnds) {
  NoAutoConnect();
  CDialog manager(IDD_DISPLAY, view.get());
  ASSERT_TRUE(manager.Create(IDD_DISPLAY, view.get()));
  const struct {
    const char* name;
    std::function<void(CNarvelView&)> run;
    bool fromManager;
    bool viewLocked;
  } cases[] = {
      {"read back", [](CNarvelView& v) { v.ReadPresetFromDevice(0); }, false, true},
      {"recall from the picker", [](CNarvelView& v) { v.ReadPresetFromDevice(2); }, false, true},
      {"recall from the manager", [](CNarvelView& v) { v.ReadPresetFromDevice(2); }, true, false},
      {"store", [](CNarvelView& v) { v.SendAllToDevice(2, TRUE); }, false, false},
  };
  PretendConnected();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_pProgramDlg = c.fromManager ? &manager : nullptr;
    c.run(*view);
    EXPECT_EQ(view->IsWindowEnabled(), !c.viewLocked);
    EXPECT_EQ(manager.IsWindowEnabled(), !c.fromManager);
    g_bBusy = 0;
    GuiTest::AdvanceTimers(TRANSFER_TICK_MS);
    EXPECT_TRUE(view->IsWindowEnabled()) << "the end unlocks the view";
    EXPECT_TRUE(manager.IsWindowEnabled()) << "the end unlocks the manager";
    TakeQueue();
  }
  g_pProgramDlg = nullptr;
  manager.DestroyWindow();
  view->Link().SetConnected(FALSE);
  g_nLinkType = LINK_NONE;
}

// Two transfers queued one behind the other: the first one's end leaves the popup and every window
// either transfer locked as they are (the view under a recall, the picker it came from, the
// machine-preset manager under a transfer over it); only the last end hides the popup and gives every
// window back. Save All locks nothing, so a recall, a store or a file load can be queued behind its
// reads, which end once the stored presets read have been written to the file.
TEST_F(MainViewTest, QueuedTransfersKeepThePopupAndTheirLocksUntilTheLastHasEnded) {
  NoAutoConnect();
  const std::string machineFile = m_dir.path().toStdString() + "/machine";
  AfxSetFileDialogHook([&](const FileDialogRequest&, CString& path) {
    path = machineFile.c_str();
    return true;
  });
  CDialog manager(IDD_DISPLAY, view.get());
  ASSERT_TRUE(manager.Create(IDD_DISPLAY, view.get()));
  CDialog picker(IDD_DISPLAY, view.get());
  ASSERT_TRUE(picker.Create(IDD_DISPLAY, view.get()));
  using Step = std::function<void(CNarvelView&)>;
  const Step load = [](CNarvelView& v) { v.SendAllToDevice(0, FALSE); };
  const Step recall = [](CNarvelView& v) { v.ReadPresetFromDevice(2); };
  const Step store = [](CNarvelView& v) { v.SendAllToDevice(2, TRUE); };
  const Step machine = [](CNarvelView& v) { v.SendAllPresetsToDevice(); };
  const Step saveAll = [](CNarvelView& v) { ASSERT_TRUE(v.ReadAllPresetsFromDevice()); };
  const Step written = [](CNarvelView& v) { v.SendMessage(WM_TRANSFER_DONE, 0, TRANSFER_DONE_WRITE); };
  const Step recalled = [](CNarvelView& v) {
    v.SendMessage(WM_TRANSFER_DONE, 0, TRANSFER_DONE_READ);
    v.SendMessage(WM_DEVICE_BLOCKS_READ, 2, 0);
  };
  const Step allRead = [](CNarvelView& v) {
    v.SendMessage(WM_TRANSFER_DONE, 0, TRANSFER_DONE_READ);
    v.SendMessage(WM_ALL_PRESETS_READ, PRESET_COUNT - 1, 0);
  };
  const struct {
    const char* name;
    Step first, firstEnd, second, secondEnd;
    bool managerOpen, pickerOpen, viewLocked;
  } cases[] = {
      {"a file load, then a recall", load, written, recall, recalled, false, false, true},
      {"a file load, then a recall from the picker", load, written, recall, recalled, false, true, true},
      {"a file load, then a store from the picker", load, written, store, written, false, true, false},
      {"two file loads", load, written, load, written, false, false, false},
      {"a recall, then a store", recall, recalled, store, written, false, false, true},
      {"a whole-machine load, then a file load", machine, written, load, written, false, false, false},
      {"a file load over the manager, then a recall from it", load, written, recall, recalled, true, false, false},
      {"Save All, then a recall", saveAll, allRead, recall, recalled, false, false, true},
      {"Save All, then a store from the picker", saveAll, allRead, store, written, false, true, false},
      {"Save All, then a file load", saveAll, allRead, load, written, false, false, false},
  };
  PretendConnected();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_pProgramDlg = c.managerOpen ? &manager : nullptr;
    c.first(*view);
    if (c.pickerOpen) picker.ShowWindow(SW_SHOW);
    if (c.pickerOpen) picker.SetFocus();
    c.second(*view);
    c.firstEnd(*view);
    GuiTest::AdvanceTimers(2 * TRANSFER_TICK_MS);
    EXPECT_TRUE(Popup().IsWindowVisible()) << "the popup stays while the second transfer runs";
    EXPECT_EQ(view->IsWindowEnabled(), !c.viewLocked);
    EXPECT_EQ(manager.IsWindowEnabled(), !c.managerOpen);
    EXPECT_EQ(picker.IsWindowEnabled(), !c.pickerOpen);
    c.secondEnd(*view);
    GuiTest::AdvanceTimers(TRANSFER_TICK_MS);
    EXPECT_FALSE(Popup().IsWindowVisible());
    EXPECT_TRUE(view->IsWindowEnabled());
    EXPECT_TRUE(manager.IsWindowEnabled());
    EXPECT_TRUE(picker.IsWindowEnabled());
    EXPECT_EQ(g_bBusy, 0);
    picker.ShowWindow(SW_HIDE);
    TakeQueue();
  }
  g_pProgramDlg = nullptr;
  picker.DestroyWindow();
  manager.DestroyWindow();
  view->Link().SetConnected(FALSE);
  g_nLinkType = LINK_NONE;
}

// A link that closes drops its queue: the transfers queued on it end with it, the popup goes and the
// view is given back; an end that comes after the close ends nothing. Over USB, and over the network
// to the emulator on loopback, whose worker runs the transfers while they are queued: the ends it
// posted before the close are taken in only after it.
TEST_F(MainViewTest, ALinkThatClosesEndsEveryQueuedTransfer) {
  NoAutoConnect();
  const struct {
    const char* name;
    std::function<void()> open;
  } cases[] = {
      {"over USB", [&] { PretendConnected(); }},
      {"over the network", [&] { ConnectOverLoopback(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    ASSERT_EQ(g_bBusy, 0);
    view->SendAllToDevice(0, FALSE);
    view->ReadPresetFromDevice(2);
    view->Link().StopComm(FALSE);
    view->CloseByLinkType();
    EXPECT_EQ(g_bBusy, 0);
    GuiTest::RunPending();
    EXPECT_EQ(g_bBusy, 0);
    GuiTest::AdvanceTimers(TRANSFER_TICK_MS);
    EXPECT_FALSE(Popup().IsWindowVisible());
    EXPECT_TRUE(view->IsWindowEnabled());
    PretendConnected();
    view->SendMessage(WM_TRANSFER_DONE, 0, TRANSFER_DONE_WRITE);
    EXPECT_EQ(g_bBusy, 0);
    view->ReadPresetFromDevice(2);
    EXPECT_EQ(g_bBusy, 1);
    TakeQueue();
    view->Link().SetConnected(FALSE);
    g_nLinkType = LINK_NONE;
    g_bBusy = 0;
    GuiTest::AdvanceTimers(TRANSFER_TICK_MS);
  }
}

// Hands the view's messages on until no transfer is counted, all but those that end a transfer (end),
// which are lost; returns how many were lost, -1 when the transfer did not end within the hang guard.
int HandOnAllButTheEnd(UINT end) {
  int lost = 0;
  const auto handOn = [&] {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == end) ++lost;
      else DispatchMessage(&msg);
    }
  };
  return pump::Until([] { return !g_bBusy; }, std::chrono::milliseconds(pump::kHangGuardMs), handOn) ? lost : -1;
}

// A transfer whose end never reaches the view ends as failed once the link has nothing left to send:
// sending goes on, the popup goes, the view is given back and the user is told what the transfer left,
// in the program's language. Over the network to the emulator, whose worker answers every read; the
// view's messages are handed on one at a time, all but the transfer's end, which is lost. A recall
// leaves the window's set under its naming from before (the recalled preset has a name of its own);
// Save All writes no file, leaves one of that name there before as it was, and says so.
TEST_F(MainViewTest, ATransferWhoseEndIsLostEndsAsFailedOnceTheLinkHasNothingLeftToSend) {
  NoAutoConnect();
  emulator->Device().SetPresetName(0, "Evening");
  emulator->Device().SetPresetName(2, "Recalled");
  ConnectOverLoopback();
  const CString nameBefore = LiveSetNameText();
  const int presetBefore = CurrentPreset();
  ASSERT_EQ(nameBefore, "Evening");
  const std::string fresh = m_dir.path().toStdString() + "/whole.vpax";
  const std::string kept = m_dir.path().toStdString() + "/kept.vpax";
  const std::string keptText = "a whole-machine file saved before";
  ASSERT_TRUE(AtomicWriteFile(kept, keptText));
  std::string path;
  AfxSetFileDialogHook([&](const FileDialogRequest&, CString& chosen) {
    chosen = path.c_str();
    return true;
  });
  const std::string unfinishedEn = "The transfer was cut off: the processor's answers did not complete it. The "
                                   "settings the window shows may not be the processor's.";
  const std::string unwrittenEn = "The presets were not saved: the file \"" + fresh +
                                  "\" was not written. The processor's answers did not complete the read of the stored "
                                  "presets.";
  const std::string keptEn = "The presets were not saved: the file \"" + kept +
                             "\" was not written. The processor's answers did not complete the read of the stored "
                             "presets. The file of that name that was there before is left as it was.";
  const auto recall = [&] { view->ReadPresetFromDevice(2); };
  const auto saveAll = [&] { view->ReadAllPresetsFromDevice(); };
  const struct {
    const char* what;
    int language;
    std::function<void()> start;
    UINT end;
    std::string file;  // Save All's file; empty for a recall
    std::string box;
  } cases[] = {
      {"a recall", 0, recall, WM_DEVICE_BLOCKS_READ, "", unfinishedEn},
      {"a recall in Chinese", 1, recall, WM_DEVICE_BLOCKS_READ, "",
       "数据传输被中断：设备的应答未能完成传输，窗口中的设置可能与设备中的不一致。"},
      {"Save All", 0, saveAll, WM_ALL_PRESETS_READ, fresh, unwrittenEn},
      {"Save All over a file", 0, saveAll, WM_ALL_PRESETS_READ, kept, keptEn},
      {"Save All in Chinese", 1, saveAll, WM_ALL_PRESETS_READ, fresh,
       "整机场景未保存：文件“" + fresh + "”未写入。设备的应答未能完成场景的读取。"},
      {"Save All over a file in Chinese", 1, saveAll, WM_ALL_PRESETS_READ, kept,
       "整机场景未保存：文件“" + kept + "”未写入。设备的应答未能完成场景的读取。原有的同名文件保持不变。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_nLanguage = c.language;
    path = c.file;
    const size_t boxes = BoxTexts().size();
    c.start();
    ASSERT_EQ(g_bBusy, 1);
    ASSERT_EQ(HandOnAllButTheEnd(c.end), 1) << "-1: the transfer did not end";
    EXPECT_EQ(g_bSendLive, 1);
    ASSERT_EQ(BoxTexts().size(), boxes + 1);
    EXPECT_EQ(BoxTexts().back(), c.box);
    EXPECT_EQ(LiveSetNameText(), nameBefore);
    EXPECT_EQ(CurrentPreset(), presetBefore);
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "a file was written without the read";
    std::string keptNow;
    EXPECT_TRUE(ReadWholeFile(kept, keptNow, keptText.size() + 1));
    EXPECT_EQ(keptNow, keptText) << "the file there before was overwritten without the read";
    GuiTest::AdvanceTimers(TRANSFER_TICK_MS);
    EXPECT_FALSE(Popup().IsWindowVisible());
    EXPECT_TRUE(view->IsWindowEnabled());
  }
  g_nLanguage = 0;
  AfxSetFileDialogHook({});
}

TEST_F(MainViewTest, TheLogAppendsWithStampsAndLineEndsAndClears) {
  CLockDataDlg& log = *g_pLockDataDlg;
  log.ShowWindow(SW_SHOW);
  log.AppendWrite("AA 55", FALSE, TRUE);
  log.AppendWrite("01", TRUE, FALSE);
  log.AppendRead("FF", FALSE, FALSE);
  CString written, read;
  log.m_edWrite.GetWindowText(written);
  log.m_edRead.GetWindowText(read);
  EXPECT_EQ(written.Left(7), "AA 55\r\n");
  EXPECT_NE(written.Find("01 (延时(秒)="), -1);
  EXPECT_EQ(written.Right(1), ")");
  EXPECT_EQ(read, "FF");
  GuiTest::Click(&log, IDC_LOG_CLEAR);
  log.m_edWrite.GetWindowText(written);
  EXPECT_EQ(written, "");
  log.AppendRead("x", FALSE, FALSE);
  log.ShowLog();
  log.m_edRead.GetWindowText(read);
  EXPECT_EQ(read, "");
  EXPECT_TRUE(log.IsWindowVisible());
}

}  // namespace
