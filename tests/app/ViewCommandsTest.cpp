// The commands of the view's title area: the two popups and what each item opens, once per choice;
// the greying of the whole-machine items; the factory reset, help, version and update commands; the
// page, input-mix and listening-position buttons; close with its clean-up and the window drag.
#include "MainViewFixture.h"
#include "app/LockDataDlg.h"
#include "app/ProgramDlg.h"
#include "app/UpgradeDlg.h"
#include "app/VersionDlg.h"
#include "dialogs/InitDlg.h"
#include "dialogs/InputNoise.h"
#include "dialogs/MessageBox.h"
#include "model/KTV_OutData.h"
#include "res/Resource.h"
#include "res/ResourceApp.h"
#include "res/ResourceOutputPage.h"

#include <QFile>

#include <typeinfo>

namespace {

// What a command did, in order: the dialogs it opened (by class), file dialogs, desktop opens.
class ViewCommandsTest : public MainViewTest {
protected:
  void SetUp() override {
    MainViewTest::SetUp();
    NoAutoConnect();
    AfxSetModalHook([this](CDialog& dialog) {
      m_actions.push_back(DialogKind(dialog));
      if (m_onDialog) m_onDialog(dialog);
      dialog.EndDialog(m_dialogResult);
    });
    AfxSetFileDialogHook([this](const FileDialogRequest& request, CString&) {
      m_actions.push_back(request.open ? "open file" : "save file");
      return false;
    });
    AfxSetShellOpenHook([this](const CString& file) {
      m_actions.push_back(std::string("shell ") + file.GetString());
      return m_shellOpens;
    });
    AfxSetPopupMenuHook([this](const CMenu& menu, CPoint) {
      m_popups.push_back(&menu);
      return m_choice;
    });
  }

  void TearDown() override {
    AfxSetModalHook(nullptr);
    AfxSetShellOpenHook({});
    g_nFlag[FLAG_UPDATE_MODE] = 0;
    g_nFlag[FLAG_UPDATE_RUNNING] = 0;
    MainViewTest::TearDown();
  }

  static std::string DialogKind(CDialog& dialog) {
    if (dynamic_cast<CUpgradeDlg*>(&dialog)) return "upgrade";
    if (dynamic_cast<CInputNoise*>(&dialog)) return "advanced";
    if (dynamic_cast<CVersionDlg*>(&dialog)) return "version";
    if (dynamic_cast<CInitDlg*>(&dialog)) return "factory reset";
    if (dynamic_cast<CMessageBox*>(&dialog)) return "box";
    if (auto* manager = dynamic_cast<CProgramDlg*>(&dialog)) return "machine presets " + std::to_string(manager->m_nMode);
    return typeid(dialog).name();
  }

  // Opens the popup of the button and chooses the item (0 dismisses it).
  void Choose(int button, UINT item) {
    m_choice = item;
    GuiTest::Click(view.get(), button);
    GuiTest::RunPending();
  }

  // A button the form keeps hidden, pressed as its notification reaches the view.
  void Press(int id) {
    CWnd* control = Item(id);
    ASSERT_NE(control, nullptr) << id;
    view->SendMessage(WM_COMMAND, MAKELONG(id, BN_CLICKED), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    GuiTest::RunPending();
  }

  static std::vector<UINT> ItemIds(const CMenu& menu) {
    std::vector<UINT> ids;
    for (const CMenu::Item& item : menu.Items()) ids.push_back(item.id);
    return ids;
  }
  static bool Greyed(const CMenu& menu, size_t position) { return (menu.Items()[position].flags & MF_GRAYED) != 0; }

  std::vector<std::string> m_actions;
  std::vector<const CMenu*> m_popups;
  std::function<void(CDialog&)> m_onDialog;
  UINT m_choice = 0;
  int m_dialogResult = IDCANCEL;
  bool m_shellOpens = true;
};

TEST_F(ViewCommandsTest, EachMenuItemActsOncePerChoiceAndOpeningAMenuRunsNothing) {
  PretendConnected();
  g_szHelpFileEn = (m_dir.path() + "/missing.chm").toUtf8().constData();
  const struct {
    int button;
    UINT item;
    std::vector<std::string> actions;
  } cases[] = {
      {IDC_MENU_SYSTEM, ID_ADVANCED, {"advanced"}},
      {IDC_MENU_SYSTEM, ID_FIRMWARE_UPDATE, {"upgrade"}},
      {IDC_MENU_SYSTEM, ID_HELP_FILE, {"box"}},
      {IDC_MENU_SYSTEM, ID_ABOUT, {"version"}},
      {IDC_MENU_SYSTEM, ID_FACTORY_RESET, {"factory reset"}},
      {IDC_MENU_PRESET, ID_FILE_LOAD_PRESET, {"open file"}},
      {IDC_MENU_PRESET, ID_FILE_SAVE_PRESET, {"save file"}},
      {IDC_MENU_PRESET, ID_FILE_LOAD_ALL, {"open file"}},
      {IDC_MENU_PRESET, ID_FILE_SAVE_ALL, {"save file"}},
  };
  for (const auto& c : cases) {
    m_actions.clear();
    Choose(c.button, 0);
    EXPECT_TRUE(m_actions.empty()) << c.item;
    Choose(c.button, c.item);
    EXPECT_EQ(m_actions, c.actions) << c.item;
  }
  EXPECT_TRUE(TakeQueue().empty());
  // The language item switches once per choice, and back.
  Choose(IDC_MENU_SYSTEM, 0);
  EXPECT_EQ(g_nLanguage, 0);
  for (int expected : {1, 0}) {
    Choose(IDC_MENU_SYSTEM, ID_LANGUAGE);
    EXPECT_EQ(g_nLanguage, expected);
    EXPECT_EQ(g_strLanguage, expected ? "Chinese" : "English");
  }
}

TEST_F(ViewCommandsTest, TheSystemPopupOpensBelowItsButtonInItsOrderWithNothingGreyed) {
  Choose(IDC_MENU_SYSTEM, 0);
  ASSERT_EQ(m_popups.size(), 1u);
  EXPECT_EQ(ItemIds(*m_popups[0]),
            (std::vector<UINT>{ID_LANGUAGE, ID_ADVANCED, ID_FIRMWARE_UPDATE, ID_HELP_FILE, ID_ABOUT, ID_FACTORY_RESET}));
  for (size_t i = 0; i < m_popups[0]->Items().size(); ++i) EXPECT_FALSE(Greyed(*m_popups[0], i)) << i;
}

// The whole-machine items need the processor, and wait while a counted transfer runs: a second
// "Save All Presets" would overwrite the chosen path and queue the reads again.
TEST_F(ViewCommandsTest, TheWholeMachineItemsAreGreyedWithoutALinkOrWhileATransferRuns) {
  const struct {
    bool connected;
    int busy;
    bool greyed;
  } cases[] = {{false, 0, true}, {true, 0, false}, {true, 1, true}, {false, 1, true}};
  for (const auto& c : cases) {
    view->Link().SetConnected(c.connected);
    g_bBusy = c.busy;
    m_popups.clear();
    Choose(IDC_MENU_PRESET, 0);
    ASSERT_EQ(m_popups.size(), 1u);
    const CMenu& popup = *m_popups[0];
    EXPECT_EQ(ItemIds(popup), (std::vector<UINT>{ID_FILE_LOAD_PRESET, ID_FILE_SAVE_PRESET, 0, ID_FILE_LOAD_ALL, ID_FILE_SAVE_ALL}));
    EXPECT_FALSE(Greyed(popup, 0));
    EXPECT_FALSE(Greyed(popup, 1));
    EXPECT_EQ(Greyed(popup, 3), c.greyed) << c.connected << c.busy;
    EXPECT_EQ(Greyed(popup, 4), c.greyed) << c.connected << c.busy;
  }
}

// The link is checked when the OK comes: one lost, or closing by the connect button, while the
// confirmation was open takes nothing and the user is told.
TEST_F(ViewCommandsTest, AFactoryResetQueuesItemNinetySixOnceOnlyWhenConfirmedWithALink) {
  enum class Meanwhile { Nothing, LinkLost, ButtonClose };
  const struct {
    bool connected;
    int answer;
    Meanwhile meanwhile;
    size_t frames;
    std::vector<std::string> boxes;
  } cases[] = {
      {true, IDOK, Meanwhile::Nothing, 1, {}},
      {false, IDOK, Meanwhile::Nothing, 0, {"No connection can be opened"}},
      {true, IDCANCEL, Meanwhile::Nothing, 0, {}},
      {false, IDCANCEL, Meanwhile::Nothing, 0, {}},
      {true, IDOK, Meanwhile::LinkLost, 0, {"No connection can be opened"}},
      {true, IDOK, Meanwhile::ButtonClose, 0, {"No connection can be opened"}},
  };
  for (const auto& c : cases) {
    view->Link().SetConnected(c.connected);
    g_nLinkType = c.connected ? LINK_USB : LINK_NONE;
    m_dialogResult = c.answer;
    m_onDialog = [&](CDialog&) {
      if (c.meanwhile == Meanwhile::LinkLost) view->Link().SetConnected(FALSE);
      if (c.meanwhile == Meanwhile::ButtonClose) view->m_bClosePending = TRUE;
    };
    const size_t boxesBefore = boxes.Requests().size();
    Choose(IDC_MENU_SYSTEM, ID_FACTORY_RESET);
    view->m_bClosePending = FALSE;
    const std::vector<QueuedFrame> frames = TakeQueue();
    ASSERT_EQ(frames.size(), c.frames) << c.connected << " " << c.answer;
    if (c.frames) {
      EXPECT_TRUE(frames[0].IsItemWrite(ITEM_FACTORY_RESET));
      EXPECT_EQ(frames[0].preset, 0);
      EXPECT_TRUE(frames[0].endsTransfer) << "its acknowledge is reported to the view";
    }
    std::vector<std::string> shown;
    for (size_t i = boxesBefore; i < boxes.Requests().size(); ++i) shown.push_back(boxes.Requests()[i].text);
    EXPECT_EQ(shown, c.boxes) << c.connected << " " << c.answer;
    if (!shown.empty()) {
      EXPECT_EQ(boxes.Requests().back().code, MSGBOX_CODE_PROMPT_TIMED);
    }
    view->OwedTransfers().ForgetQueuedEnds();
  }
}

// Once the processor acknowledges its reset, its whole set is read back as a new link reads it: the
// stored presets' names and the system items, then the live set's blocks, under the popup that locks
// the window. An edit the scheduler had not yet taken goes with the set the reset replaced; a reset
// whose link is lost before its acknowledge reads nothing.
TEST_F(ViewCommandsTest, TheAcknowledgedFactoryResetReadsTheProcessorsWholeSetBack) {
  PretendConnected();
  g_bSendLive = 1;
  CKTV_OutData* output = model->GetOutput(0);
  output->SetGain(output->GetGain() == 300 ? 310 : 300);
  ASSERT_TRUE(model->HasUnsentChanges());
  m_dialogResult = IDOK;
  Choose(IDC_MENU_SYSTEM, ID_FACTORY_RESET);
  EXPECT_FALSE(model->HasUnsentChanges()) << "an edit left to follow the reset onto the factory set";
  EXPECT_EQ(view->GetTransferPopupShown(), -1) << "nothing read before the acknowledge";

  const std::vector<QueuedFrame> reset = AcknowledgeQueue();
  ASSERT_EQ(reset.size(), 1u);
  EXPECT_TRUE(reset[0].IsItemWrite(ITEM_FACTORY_RESET));
  const std::vector<QueuedFrame> reads = TakeQueue();
  std::vector<std::pair<int, int>> items;  // (item, preset) of the system item reads
  std::vector<std::pair<int, int>> blocks;
  for (const QueuedFrame& f : reads) {
    ASSERT_EQ(f.command, CMD_READ);
    if (f.block == BLOCK_SYSTEM) items.emplace_back(f.channel, f.preset);
    else blocks.emplace_back(f.block, f.channel);
  }
  const std::vector<std::pair<int, int>> wantedItems = {
      {ITEM_PRESET_NAME, 1}, {ITEM_PRESET_NAME, 2}, {ITEM_PRESET_NAME, 3}, {ITEM_PRESET_NAME, 4},
      {ITEM_PRESET_NAME, 5}, {ITEM_PRESET_NAME, 6}, {ITEM_PRESET_NAME, 0}, {ITEM_CUR_PRESET, 0},
      {ITEM_SOURCE_SET, 0}, {ITEM_SYSTEM_DATA, 0}, {ITEM_SPK_TYPE_LOW, 0}};
  EXPECT_EQ(items, wantedItems);
  ASSERT_EQ(blocks.size(), static_cast<size_t>(INPUT_CHANNELS + OUTPUT_CHANNELS));
  EXPECT_EQ(blocks.front(), std::make_pair(BLOCK_INPUT, 0));
  EXPECT_EQ(blocks.back(), std::make_pair(BLOCK_OUTPUT, OUTPUT_CHANNELS - 1));
  EXPECT_TRUE(reads.back().lastOfRead);
  EXPECT_EQ(reads.front().index, 0) << "the popup's count starts afresh";
  EXPECT_EQ(g_bBusy, 1);
  EXPECT_EQ(view->GetTransferPopupShown(), 0) << "the popup over the window";
  view->ResetLinkControls();
  g_bBusy = 0;
  g_bSendLive = 0;
}

// Lost before its acknowledge: the link's loss tells it, and an acknowledge taken late reads nothing.
TEST_F(ViewCommandsTest, AFactoryResetLostBeforeItsAcknowledgeReadsNothing) {
  PretendConnected();
  m_dialogResult = IDOK;
  Choose(IDC_MENU_SYSTEM, ID_FACTORY_RESET);
  ASSERT_EQ(view->Link().Command().GetQueueCount(), 1);
  const size_t boxesBefore = boxes.Requests().size();
  view->SendMessage(WM_LINK_LOST, 0, 0);
  GuiTest::RunPending();
  view->SendMessage(WM_TRANSFER_DONE, 0, TRANSFER_DONE_END_FRAME);
  EXPECT_EQ(view->Link().Command().GetQueueCount(), 0);
  EXPECT_EQ(g_bBusy, 0);
  ASSERT_EQ(boxes.Requests().size(), boxesBefore + 1);
  EXPECT_EQ(boxes.Requests().back().text, "Connection failure!");
  EXPECT_EQ(view->GetTransferPopupShown(), -1);
}

// Acknowledged while the connect button's close waits for its pause: the worker has stopped, so nothing
// is read on the closing link.
TEST_F(ViewCommandsTest, AFactoryResetAcknowledgedAsTheLinkClosesReadsNothing) {
  PretendConnected();
  m_dialogResult = IDOK;
  Choose(IDC_MENU_SYSTEM, ID_FACTORY_RESET);
  view->m_bClosePending = TRUE;
  ASSERT_EQ(AcknowledgeQueue().size(), 1u);
  EXPECT_EQ(view->Link().Command().GetQueueCount(), 0);
  EXPECT_EQ(view->GetTransferPopupShown(), -1);
  view->m_bClosePending = FALSE;
}

// The opener is asked only for a file that exists; a missing file or a refusal shows the Quit box.
TEST_F(ViewCommandsTest, HelpOpensTheLanguagesFileOnlyWhenItExistsElseShowsTheBox) {
  const CString present = (m_dir.path() + "/EN_Help.chm").toUtf8().constData();
  const CString presentZh = (m_dir.path() + "/CH_Help.chm").toUtf8().constData();
  for (const CString& file : {present, presentZh}) {
    QFile f(QString::fromUtf8(file.GetString()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const CString missing = (m_dir.path() + "/none.chm").toUtf8().constData();
  const struct {
    int language;
    CString file;
    bool opens;
    std::vector<std::string> actions;
    const char* text;
    const char* caption;
  } cases[] = {
      {0, present, true, {"shell " + std::string(present.GetString())}, nullptr, nullptr},
      {1, presentZh, true, {"shell " + std::string(presentZh.GetString())}, nullptr, nullptr},
      {0, present, false, {"shell " + std::string(present.GetString()), "box"}, "Not find help file!", "Help"},
      {0, missing, true, {"box"}, "Not find help file!", "Help"},
      {1, missing, true, {"box"}, "没有发现帮助文件!", "帮助"},
  };
  for (const auto& c : cases) {
    g_nLanguage = c.language;
    (c.language ? g_szHelpFileZh : g_szHelpFileEn) = c.file;
    m_shellOpens = c.opens;
    m_actions.clear();
    std::string text, caption;
    m_onDialog = [&](CDialog& box) {
      CString title;
      box.GetWindowText(title);
      caption = title.GetString();
      CString body;
      box.GetDlgItemText(IDC_MSGBOX_TEXT, body);
      text = body.GetString();
      EXPECT_FALSE(box.GetDlgItem(IDOK)->IsWindowVisible());
    };
    view->OnHelpFile();
    EXPECT_EQ(m_actions, c.actions) << c.file.GetString();
    EXPECT_EQ(text, c.text ? c.text : "");
    EXPECT_EQ(caption, c.caption ? c.caption : "");
  }
}

// Whatever the dialogs leave behind, no update mode, wait, link type of an update link that never
// opened, or update surface outlives them.
TEST_F(ViewCommandsTest, TheUpdateAndVersionCommandsLeaveNoUpdateModeBehind) {
  m_onDialog = [](CDialog& dialog) {
    if (dynamic_cast<CVersionDlg*>(&dialog)) return;
    g_nFlag[FLAG_UPDATE_MODE] = 1;
    g_nFlag[FLAG_UPDATE_RUNNING] = 1;
    g_nLinkType = LINK_NET;
  };
  for (UINT item : {ID_FIRMWARE_UPDATE, ID_ABOUT}) {
    g_nFlag[FLAG_UPDATE_MODE] = 1;
    Choose(IDC_MENU_SYSTEM, item);
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 0) << item;
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_RUNNING], 0) << item;
    EXPECT_EQ(g_nLinkType, LINK_NONE) << item;
    EXPECT_EQ(g_pUpdateStatus.load(), nullptr);
    EXPECT_EQ(g_pUpdateProgress.load(), nullptr);
  }
}

// The machine-preset commands have no menu item left, yet each still opens the manager in its mode
// for the view, which the manager's pointer names only while it is open.
TEST_F(ViewCommandsTest, TheMachinePresetCommandsOpenTheManagerInTheirModes) {
  const CProgramDlg* open = nullptr;
  CNarvelView* given = nullptr;
  m_onDialog = [&](CDialog& dialog) {
    open = dynamic_cast<CProgramDlg*>(g_pProgramDlg);
    if (auto* manager = dynamic_cast<CProgramDlg*>(&dialog)) given = manager->m_pView;
  };
  const struct {
    UINT id;
    const char* action;
  } cases[] = {{ID_MACHINE_LOAD, "machine presets 0"}, {ID_MACHINE_SAVE_AS, "machine presets 1"},
               {ID_MACHINE_DELETE, "machine presets 2"}};
  for (const auto& c : cases) {
    m_actions.clear();
    open = nullptr;
    given = nullptr;
    view->SendMessage(WM_COMMAND, c.id);
    EXPECT_EQ(m_actions, std::vector<std::string>{c.action}) << c.id;
    EXPECT_NE(open, nullptr) << c.id;
    EXPECT_EQ(given, view.get()) << c.id;
    EXPECT_EQ(g_pProgramDlg, nullptr) << c.id;
  }
  EXPECT_TRUE(TakeQueue().empty());
}

// A page button of the page shown does nothing (the output page is not reloaded); the output page's
// message switches to page 2 always.
TEST_F(ViewCommandsTest, APageButtonOfTheShownPageDoesNothingWhilePageTwosMessageAlwaysSwitches) {
  const struct {
    int startPage;
    int trigger;  // a page button, or 0 for WM_SHOW_PAGE2
    int page;
    bool outputShown;
  } cases[] = {
      {PAGE_OUTPUT, IDC_PAGE_1, PAGE_OUTPUT, true},  {PAGE_OUTPUT, IDC_PAGE_0, PAGE_INPUT, false},
      {PAGE_OUTPUT, 0, PAGE_SYSTEM, false},          {PAGE_SYSTEM, 0, PAGE_SYSTEM, false},
      {PAGE_SYSTEM, IDC_PAGE_2, PAGE_SYSTEM, false}, {PAGE_SYSTEM, IDC_PAGE_1, PAGE_OUTPUT, true},
  };
  for (const auto& c : cases) {
    view->ShowPage(c.startPage, TRUE);
    if (c.trigger) Press(c.trigger);
    else view->SendMessage(WM_SHOW_PAGE2, 0, 0);
    EXPECT_EQ(g_nCurPage, c.page) << c.startPage << " " << c.trigger;
    EXPECT_EQ(view->m_pageOutput.IsWindowVisible() != FALSE, c.outputShown) << c.startPage << " " << c.trigger;
  }
  // The shown output page is not reloaded by its own button.
  view->ShowPage(PAGE_OUTPUT, TRUE);
  auto* level = dynamic_cast<CNumEdit*>(view->m_pageOutput.GetDlgItem(IDC_OUT_LEVEL_EDIT));
  ASSERT_NE(level, nullptr);
  const int shown = level->GetValue();
  model->GetOutput(g_nCurOutput)->SetGain(shown == 0 ? 10 : 0);
  Press(IDC_PAGE_1);
  EXPECT_EQ(level->GetValue(), shown);
}

// A button of the view held in repeat mode tells the view of each tick; the view hears a repeat, not
// the output page's request for page 2, so the page shown stays.
TEST_F(ViewCommandsTest, AHeldRepeatingButtonOfTheViewLeavesThePageShown) {
  view->ShowPage(PAGE_OUTPUT, TRUE);
  view->m_btnConnect.EnableRepeat(TRUE);
  view->m_btnConnect.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  GuiTest::AdvanceTimers(3 * XPBTN_REPEAT_MS);
  GuiTest::RunPending();
  view->m_btnConnect.KillTimer(IDT_XPBTN_REPEAT);
  view->m_btnConnect.EnableRepeat(FALSE);
  ReleaseCapture();
  EXPECT_EQ(view->m_btnConnect.GetRepeatCount(), 3) << "the button did repeat";
  EXPECT_EQ(g_nCurPage, PAGE_OUTPUT);
  EXPECT_TRUE(view->m_pageOutput.IsWindowVisible());
}

TEST_F(ViewCommandsTest, TheInputMixTogglesShowTheMixOrOutputPageAndOnlyTheVisibleOneHeedsTheLock) {
  const struct {
    int button;
    BOOL lock;
    bool mixShown;
    bool outputShown;
  } cases[] = {
      {IDC_MIX_BUTTON, FALSE, true, false},
      {IDC_MIX_BUTTON, TRUE, false, false},
      {IDC_PAGE_SWITCH, FALSE, true, false},
      {IDC_PAGE_SWITCH, TRUE, true, false},
  };
  for (const auto& c : cases) {
    CBitButton& toggle = c.button == IDC_MIX_BUTTON ? view->m_btnMix : view->m_btnPageSwitch;
    toggle.SetOn(FALSE);
    view->m_btnLock.SetOn(c.lock);
    view->ShowPage(PAGE_OUTPUT, FALSE);
    view->m_pageMix.ShowWindow(SW_HIDE);
    if (c.button == IDC_MIX_BUTTON) GuiTest::Click(&toggle, c.button);
    else Press(c.button);
    EXPECT_TRUE(toggle.IsOn()) << c.button << c.lock;
    EXPECT_EQ(view->m_pageMix.IsWindowVisible() != FALSE, c.mixShown) << c.button << c.lock;
    EXPECT_EQ(view->m_pageOutput.IsWindowVisible() != FALSE, c.outputShown) << c.button << c.lock;
    if (c.button == IDC_MIX_BUTTON) GuiTest::Click(&toggle, c.button);
    else Press(c.button);
    EXPECT_FALSE(toggle.IsOn()) << c.button << c.lock;
    EXPECT_FALSE(view->m_pageMix.IsWindowVisible()) << c.button << c.lock;
    EXPECT_EQ(view->m_pageOutput.IsWindowVisible() != FALSE, !c.lock || c.button == IDC_PAGE_SWITCH)
        << c.button << c.lock;
  }
}

TEST_F(ViewCommandsTest, AListeningPositionIsStoredAndQueuedOnlyWhenItChanges) {
  PretendConnected();
  const struct {
    int current;
    int button;
    int position;
    size_t frames;
  } cases[] = {
      {0, IDC_POSITION_1, 0, 0}, {0, IDC_POSITION_3, 2, 1}, {3, IDC_POSITION_4, 3, 0}, {3, IDC_POSITION_1, 0, 1}};
  for (const auto& c : cases) {
    g_bySoundDelayField[64] = static_cast<BYTE>(c.current);
    Press(c.button);
    EXPECT_EQ(g_bySoundDelayField[64], c.position) << c.button;
    const std::vector<QueuedFrame> frames = TakeQueue();
    ASSERT_EQ(frames.size(), c.frames) << c.button;
    if (c.frames) {
      EXPECT_TRUE(frames[0].IsItemWrite(ITEM_SOUND_FIELD));
      EXPECT_EQ(frames[0].payload.at(64), c.position);
    }
  }
}

// The close button cleans up and marks the view, so its destruction does not clean up again.
TEST_F(ViewCommandsTest, CloseThenDestructionRunsTheCleanUpOnce) {
  for (bool byButton : {true, false}) {
    if (!view) {
      view = std::make_unique<CNarvelView>();
      ASSERT_TRUE(view->Create("View", "view", WS_POPUP, CRect(0, 0, 1284, 733), nullptr, 0));
      view->AttachLink();
      view->AttachModel(model.get());
      view->OnInitialUpdate();
      NoAutoConnect();
    }
    if (byButton) GuiTest::Click(view.get(), IDC_CLOSE);
    EXPECT_EQ(view->m_nCloseCleanUps, byButton ? 1 : 0);
    if (byButton) {
      EXPECT_EQ(g_pDisplayDlg, nullptr);
      EXPECT_EQ(g_pLockDataDlg, nullptr);
      EXPECT_EQ(view->m_cmbInputMode.GetCount(), 0);
    }
    view->DestroyWindow();
    EXPECT_EQ(view->m_nCloseCleanUps, 1) << byButton;
    view.reset();
  }
}

// The frame follows the cursor's travel from the press on the background; a press that a child
// control takes moves nothing.
TEST_F(ViewCommandsTest, ADragByTheBackgroundMovesTheWindowByTheCursorsTravel) {
  view->MoveWindow(100, 50, 1284, 733);
  CRect start;
  view->GetWindowRect(&start);
  const CPoint press(1000, 5);
  GuiTest::Mouse(view.get(), WM_LBUTTONDOWN, press, MK_LBUTTON);
  GuiTest::Mouse(view.get(), WM_MOUSEMOVE, press + CSize(30, 12), MK_LBUTTON);
  GuiTest::Mouse(view.get(), WM_MOUSEMOVE, press + CSize(45, -8), MK_LBUTTON);
  GuiTest::Mouse(view.get(), WM_LBUTTONUP, press + CSize(45, -8));
  CRect moved;
  view->GetWindowRect(&moved);
  EXPECT_EQ(moved.TopLeft(), start.TopLeft() + CSize(75, 4));
  EXPECT_EQ(moved.Size(), start.Size());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // Released: moving on moves nothing; a press on a child control starts no drag.
  GuiTest::Mouse(view.get(), WM_MOUSEMOVE, press + CSize(90, 40));
  CWnd* child = Item(IDC_MENU_PRESET);
  GuiTest::Mouse(child, WM_LBUTTONDOWN, CPoint(2, 2), MK_LBUTTON);
  GuiTest::Mouse(view.get(), WM_MOUSEMOVE, press + CSize(120, 60), MK_LBUTTON);
  GuiTest::Mouse(child, WM_LBUTTONUP, CPoint(2, 2));
  CRect after;
  view->GetWindowRect(&after);
  EXPECT_EQ(after, moved);
}

}  // namespace

namespace {

// Nothing in the program starts the demo meters; started, each 200 ms tick fills the meters while
// system byte 4 is set, and a stop ends the ticks.
TEST_F(ViewCommandsTest, TheDemoMetersTickOnlyWhileStartedAndByteFourIsSet) {
  const auto meters = [] { return std::vector<int>(g_nDevStatus + 6, g_nDevStatus + 15); };
  const auto clear = [] { std::fill(g_nDevStatus + 6, g_nDevStatus + 15, -1); };
  clear();
  g_bySystemData[SYS_MANUAL_SOURCE_OFF] = 1;
  GuiTest::AdvanceTimers(400);
  EXPECT_EQ(meters(), std::vector<int>(9, -1)) << "not started";
  view->EnableDemoMeters(TRUE);
  GuiTest::AdvanceTimers(199);
  EXPECT_EQ(meters(), std::vector<int>(9, -1));
  GuiTest::AdvanceTimers(1);
  const std::vector<int> ticked = meters();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(ticked[static_cast<size_t>(i)], ticked[0]);
    EXPECT_GE(ticked[0], 0);
    EXPECT_LT(ticked[0], 20);
  }
  EXPECT_GE(ticked[8], 0);
  EXPECT_LT(ticked[8], 6);
  clear();
  g_bySystemData[SYS_MANUAL_SOURCE_OFF] = 0;
  GuiTest::AdvanceTimers(200);
  EXPECT_EQ(meters(), std::vector<int>(9, -1)) << "byte 4 clear";
  g_bySystemData[SYS_MANUAL_SOURCE_OFF] = 1;
  view->EnableDemoMeters(FALSE);
  GuiTest::AdvanceTimers(400);
  EXPECT_EQ(meters(), std::vector<int>(9, -1)) << "stopped";
  g_bySystemData[SYS_MANUAL_SOURCE_OFF] = 0;
}

}  // namespace
