/*
 * Tests the quick panel CAddSet_Dlg, run modally on a recording host. The fixture's Run gives the
 * panel that host, then installs a modal hook. The hook passes the panel to the test's inspect
 * callback and answers the nested access-code dialog by typing accessCode or pressing its close
 * button. Tests click the panel's bit buttons and send link messages such as WM_DEVICE_BLOCKS_READ
 * and WM_LINK_LOST. They check which buttons show on, which controls each page shows, which host
 * calls were recorded and which message boxes were raised. g_nLanguage and g_bBusy are globals the
 * panel reads; TearDown resets the language, and the test that sets busy clears it itself.
 */
#include "dialogs/AddSet_Dlg.h"
#include "dialogs/Add_PW_Dlg.h"
#include "link/LinkMessages.h"
#include "res/ResourceDialogs.h"
#include "res/ResourceQuickPanel.h"
#include "tests/dialogs/DialogHostRecorder.h"
#include "tests/dialogs/DialogTestUtil.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

using namespace DialogTest;

namespace {

class QuickPanelTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureSharedFonts(); }
  // Tests change the global language, so it is reset to 0 before the next test runs.
  void TearDown() override { g_nLanguage = 0; }

  // Casts the control with that id to CBitButton to read its on state and the bitmap it would
  // choose.
  static CBitButton& Button(CDialog& d, int id) { return *dynamic_cast<CBitButton*>(d.GetDlgItem(id)); }
  static bool On(CDialog& d, int id) { return Button(d, id).IsOn() != FALSE; }
  // Preset ids follow each other from IDC_ADDSET_PRESET1, so Preset(3) is IDC_ADDSET_PRESET1 + 2.
  static int Preset(int n) { return IDC_ADDSET_PRESET1 + n - 1; }
  // The presets shown as on, by number.
  static std::vector<int> PresetsOn(CDialog& d) {
    std::vector<int> on;
    for (int n = 1; n <= 10; ++n)
      if (On(d, Preset(n))) on.push_back(n);
    return on;
  }

  // Runs a panel on the fake view; a nested access-code dialog gets accessCode typed and OK, or is
  // closed by its close button when accessCode is null.
  INT_PTR Run(CAddSet_Dlg& p, const std::function<void(CDialog&)>& inspect) {
    p.SetView(&view);
    // The hook sees every modal dialog shown while the panel runs; anything but the access dialog
    // goes to inspect.
    AfxSetModalHook([&](CDialog& shown) {
      if (!dynamic_cast<CAdd_PW_Dlg*>(&shown)) return inspect(shown);
      ++accessRuns;
      if (!accessCode) return GuiTest::Click(&shown, IDC_ADD_PW_CLOSE);
      // Each character is sent as both key code and character code, the same way Add_PW_DlgTest
      // types.
      for (const char* c = accessCode; *c; ++c)
        GuiTest::Key(shown.GetDlgItem(IDC_ADD_PW_CODE), static_cast<UINT>(*c), static_cast<UINT>(*c));
      GuiTest::Click(&shown, IDOK);
    });
    const INT_PTR result = p.DoModal();
    // The hook is removed so dialogs shown later are not answered by this test's lambda.
    AfxSetModalHook(nullptr);
    return result;
  }
  // Runs the fixture's own panel.
  INT_PTR Run(const std::function<void(CDialog&)>& inspect) { return Run(panel, inspect); }

  CDialogHostRecorder view;
  CAddSet_Dlg panel;
  int accessRuns = 0;
  // Null means the access dialog is closed by its close button rather than given a code.
  const char* accessCode = nullptr;
};

}  // namespace

TEST_F(QuickPanelTest, OpensOnTheMainPageAtTheBackgroundSizeWithEveryButtonOff) {
  for (int language : {0, 1}) {
    g_nLanguage = language;
    CAddSet_Dlg fresh;
    Run(fresh, [&](CDialog& d) {
      CRect rc;
      d.GetWindowRect(&rc);
      EXPECT_EQ(rc.Size(), CSize(ADDSET_BACK_WIDTH, ADDSET_BACK_HEIGHT));
      EXPECT_EQ(Text(d, 0), "Tavro");
      EXPECT_FALSE(d.GetStyle() & WS_CHILD);
      EXPECT_EQ(fresh.m_nPageFlag, 0);
      for (int id : {IDC_ADDSET_SETTINGS, IDC_ADDSET_SHOW_PRESETS, IDC_ADDSET_LANGUAGE}) EXPECT_TRUE(Shown(d, id)) << id;
      for (int id : {Preset(1), Preset(6), IDC_ADDSET_BACK}) EXPECT_FALSE(Shown(d, id)) << id;
      EXPECT_EQ(On(d, IDC_ADDSET_LANGUAGE), language != 0);
      EXPECT_FALSE(On(d, IDC_ADDSET_CONNECT));
      EXPECT_TRUE(PresetsOn(d).empty());
      // The expected bitmap ids differ by language for Connect and preset 1; preset 6 has one id
      // in both languages and preset 7 has none.
      EXPECT_EQ(Button(d, IDC_ADDSET_CONNECT).ChooseBitmap(FALSE), language ? 884u : 890u);
      EXPECT_EQ(Button(d, Preset(1)).ChooseBitmap(FALSE), language ? 896u : 916u);
      EXPECT_EQ(Button(d, Preset(6)).ChooseBitmap(FALSE), 901u);
      EXPECT_EQ(Button(d, Preset(7)).ChooseBitmap(FALSE), 0u);
      d.EndDialog(IDCANCEL);
    });
  }
}

// The host is left unconnected, so a preset click must be refused with one OK box in the current
// language.
TEST_F(QuickPanelTest, APresetWithoutALinkIsRefusedWithTheConnectionFailureBox) {
  const struct {
    int language;
    const char* message;
  } cases[] = {{0, "Connection failure!"}, {1, "连接失败  请检查USB线缆是否插好或重启计算机和设备后再尝试连接!"}};
  for (const auto& c : cases) {
    g_nLanguage = c.language;
    CMessageBoxAnswerer answers({IDOK});
    CAddSet_Dlg fresh;
    Run(fresh, [&](CDialog& d) {
      GuiTest::Click(&d, IDC_ADDSET_SHOW_PRESETS);
      GuiTest::Click(&d, Preset(3));
      EXPECT_TRUE(PresetsOn(d).empty());
      d.EndDialog(IDCANCEL);
    });
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, c.message);
    EXPECT_EQ(answers.Requests()[0].type, static_cast<UINT>(MB_OK));
    EXPECT_EQ(answers.Requests()[0].code, 0u);
    // A refused preset reads nothing from the device and leaves the current preset at 0.
    EXPECT_EQ(view.Count("ReadPresetFromDevice"), 0);
    EXPECT_EQ(fresh.m_nCurPreset, 0);
  }
}

TEST_F(QuickPanelTest, ARecalledPresetAndTheDevicesReadBackMoveTheOnButton) {
  view.connected = TRUE;
  Run([&](CDialog& d) {
    GuiTest::Click(&d, IDC_ADDSET_SHOW_PRESETS);
    GuiTest::Click(&d, Preset(3));
    EXPECT_EQ(view.Take(), std::vector<std::string>{"ReadPresetFromDevice 3"});
    EXPECT_EQ(PresetsOn(d), std::vector<int>{3});
    // wParam 5 marks preset 5 on; m_nCurPreset becomes 4, one less than the button number.
    d.SendMessage(WM_DEVICE_BLOCKS_READ, 5);
    EXPECT_EQ(PresetsOn(d), std::vector<int>{5});
    EXPECT_EQ(panel.m_nCurPreset, 4);
    // Values 0 and 7 and above leave both the marked button and m_nCurPreset unchanged.
    for (WPARAM ignored : {0, 7, 10, 11}) {
      d.SendMessage(WM_DEVICE_BLOCKS_READ, ignored);
      EXPECT_EQ(PresetsOn(d), std::vector<int>{5}) << ignored;
      EXPECT_EQ(panel.m_nCurPreset, 4) << ignored;
    }
    d.SendMessage(WM_DEVICE_BLOCKS_READ, 6);
    EXPECT_EQ(PresetsOn(d), std::vector<int>{6});
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(QuickPanelTest, APresetClickWhileATransferRunsIsNotTaken) {
  view.connected = TRUE;
  // g_bBusy marks a transfer in progress; it is cleared again after Run so later tests are not
  // blocked.
  g_bBusy = 1;
  Run([&](CDialog& d) {
    GuiTest::Click(&d, IDC_ADDSET_SHOW_PRESETS);
    GuiTest::Click(&d, Preset(3));
    EXPECT_TRUE(view.Take().empty()) << "no recall in the middle of a transfer";
    EXPECT_TRUE(PresetsOn(d).empty());
    g_bBusy = 0;
    GuiTest::Click(&d, Preset(3));
    EXPECT_EQ(view.Take(), std::vector<std::string>{"ReadPresetFromDevice 3"});
    d.EndDialog(IDCANCEL);
  });
  g_bBusy = 0;
}

// The processor stores six presets: the panel's buttons 7 to 10 ask it for nothing and mark nothing.
TEST_F(QuickPanelTest, PresetButtonsBeyondTheSixStoredPresetsAskNothing) {
  view.connected = TRUE;
  Run([&](CDialog& d) {
    GuiTest::Click(&d, IDC_ADDSET_SHOW_PRESETS);
    GuiTest::Click(&d, Preset(2));
    for (int n : {7, 8, 9, 10}) {
      GuiTest::Click(&d, Preset(n));
      EXPECT_EQ(PresetsOn(d), std::vector<int>{2}) << n;
    }
    EXPECT_EQ(view.Take(), std::vector<std::string>{"ReadPresetFromDevice 2"});
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(QuickPanelTest, ConnectFollowsTheLinkAndALostLinkClearsConnectAndPreset) {
  // No connection at first; Connect calls ToggleConnectionState and the button follows what the
  // host reports afterwards.
  Run([&](CDialog& d) {
    GuiTest::Click(&d, IDC_ADDSET_CONNECT);
    EXPECT_EQ(view.Count("ToggleConnectionState"), 1);
    EXPECT_TRUE(On(d, IDC_ADDSET_CONNECT));
    d.SendMessage(WM_DEVICE_BLOCKS_READ, 2);
    // A lost link clears both the Connect button and the preset marked by the read just before.
    d.SendMessage(WM_LINK_LOST);
    EXPECT_FALSE(On(d, IDC_ADDSET_CONNECT));
    EXPECT_TRUE(PresetsOn(d).empty());

    GuiTest::Click(&d, IDC_ADDSET_CONNECT);
    d.SendMessage(WM_DEVICE_BLOCKS_READ, 4);
    // The third toggle leaves the host unconnected, so Connect and the preset read before it are
    // cleared again.
    view.connectedAfterToggle = FALSE;
    GuiTest::Click(&d, IDC_ADDSET_CONNECT);
    EXPECT_EQ(view.Count("ToggleConnectionState"), 3);
    EXPECT_FALSE(On(d, IDC_ADDSET_CONNECT));
    EXPECT_TRUE(PresetsOn(d).empty());
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(QuickPanelTest, APanelWithoutAHostWorksThroughTheMainViewOrRefusesPresets) {
  CDialogHostRecorder main;
  main.connected = TRUE;
  // RunModal never sets a view, so the panel turns to the registered main host, or to none in the
  // second pass.
  for (IDialogHost* registered : {static_cast<IDialogHost*>(&main), static_cast<IDialogHost*>(nullptr)}) {
    SetMainDialogHost(registered);
    CMessageBoxAnswerer answers({IDOK});
    CAddSet_Dlg fresh;
    RunModal(fresh, [&](CDialog& d) {
      GuiTest::Click(&d, IDC_ADDSET_SHOW_PRESETS);
      GuiTest::Click(&d, Preset(2));
      GuiTest::Click(&d, IDC_ADDSET_CONNECT);
      d.EndDialog(IDCANCEL);
    });
    // With a main host the preset is read; without one it is refused with a box.
    EXPECT_EQ(answers.Requests().size(), registered ? 0u : 1u);
  }
  // Cleared again so the global host does not leak into other tests.
  SetMainDialogHost(nullptr);
  // Only the first pass reaches a host, so each call is recorded once.
  EXPECT_EQ(main.Take(), (std::vector<std::string>{"ReadPresetFromDevice 2", "ToggleConnectionState"}));
  EXPECT_TRUE(view.calls.empty()) << "the test's own host was never given";
}

TEST_F(QuickPanelTest, PagesSwitchTheirControls) {
  Run([&](CDialog& d) {
    GuiTest::Click(&d, IDC_ADDSET_SHOW_PRESETS);
    // Page 1 shows the six stored presets and Back while it hides the main page's buttons; Back
    // returns to page 0.
    EXPECT_EQ(panel.m_nPageFlag, 1);
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(Shown(d, Preset(n))) << n;
    EXPECT_TRUE(Shown(d, IDC_ADDSET_BACK));
    for (int id : {IDC_ADDSET_SETTINGS, IDC_ADDSET_SHOW_PRESETS, IDC_ADDSET_LANGUAGE}) EXPECT_FALSE(Shown(d, id)) << id;
    GuiTest::Click(&d, IDC_ADDSET_BACK);
    EXPECT_EQ(panel.m_nPageFlag, 0);
    EXPECT_TRUE(Shown(d, IDC_ADDSET_SETTINGS));
    EXPECT_FALSE(Shown(d, Preset(1)));
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(QuickPanelTest, TheLanguageButtonTogglesTheLanguageFacesAndTheView) {
  Run([&](CDialog& d) {
    GuiTest::Click(&d, IDC_ADDSET_SHOW_PRESETS);
    const QImage english = GuiTest::Grab(&d);
    GuiTest::Click(&d, IDC_ADDSET_BACK);
    GuiTest::Click(&d, IDC_ADDSET_LANGUAGE);
    EXPECT_EQ(g_nLanguage, 1);
    EXPECT_TRUE(On(d, IDC_ADDSET_LANGUAGE));
    EXPECT_EQ(view.Count("ApplyLanguage"), 1);
    EXPECT_EQ(Button(d, IDC_ADDSET_SETTINGS).ChooseBitmap(FALSE), IDB_ADDSET_SETTINGS_ZH);
    EXPECT_EQ(Button(d, Preset(2)).ChooseBitmap(FALSE), 897u);
    GuiTest::Click(&d, IDC_ADDSET_SHOW_PRESETS);
    // Grabbed on the preset page before and after the switch, the two images must differ.
    EXPECT_NE(GuiTest::Grab(&d), english) << "the preset page's background follows the language";
    GuiTest::Click(&d, IDC_ADDSET_BACK);
    GuiTest::Click(&d, IDC_ADDSET_LANGUAGE);
    EXPECT_EQ(g_nLanguage, 0);
    EXPECT_FALSE(On(d, IDC_ADDSET_LANGUAGE));
    EXPECT_EQ(view.Count("ApplyLanguage"), 2);
    EXPECT_EQ(Button(d, IDC_ADDSET_CONNECT).ChooseBitmap(FALSE), IDB_ADDSET_CONNECT_EN);
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(QuickPanelTest, SettingsCloseThePanelOnlyAfterTheRightCode) {
  const struct {
    const char* code;  // null: the access dialog's close button
    INT_PTR ended;
    int access;
    size_t boxes;
  } cases[] = {{"qm2705", IDOK, 1, 0}, {"QM2705", IDCANCEL, 0, 1}, {nullptr, IDCANCEL, 0, 0}};
  for (const auto& c : cases) {
    CMessageBoxAnswerer answers({IDOK});
    CAddSet_Dlg fresh;
    accessRuns = 0;
    accessCode = c.code;
    bool stillOpen = false;
    const INT_PTR ended = Run(fresh, [&](CDialog& d) {
      GuiTest::Click(&d, IDC_ADDSET_SETTINGS);
      // Whether the panel is still visible after Settings tells whether it ended by itself.
      stillOpen = d.IsWindowVisible() != FALSE;
      if (stillOpen) d.EndDialog(IDCANCEL);
    });
    const char* name = c.code ? c.code : "closed";
    EXPECT_EQ(accessRuns, 1) << name;
    EXPECT_EQ(ended, c.ended) << name;
    EXPECT_EQ(fresh.m_bAccess, c.access) << name;
    EXPECT_EQ(stillOpen, c.access == 0) << name;
    EXPECT_EQ(answers.Requests().size(), c.boxes) << name;
  }
}

TEST_F(QuickPanelTest, CloseWaitsForATransferAndKeysNeverCloseIt) {
  // With transferPopup at 0 the first Close leaves the panel running; set to -1 before the second
  // Close, it ends with IDCANCEL.
  view.transferPopup = 0;
  const INT_PTR ended = Run([&](CDialog& d) {
    GuiTest::Click(&d, IDC_ADDSET_CLOSE);
    GuiTest::RunPending();
    EXPECT_TRUE(d.IsModalRunning());
    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
      // Enter and Escape sent to the Connect button neither close the panel nor press the button,
      // and the focus goes to the panel.
      GuiTest::Key(d.GetDlgItem(IDC_ADDSET_CONNECT), key);
      GuiTest::RunPending();
      EXPECT_TRUE(d.IsModalRunning()) << key;
      EXPECT_EQ(CWnd::GetFocus(), &d) << key;
    }
    EXPECT_EQ(view.Count("ToggleConnectionState"), 0) << "Enter pressed no button";
    GuiTest::Click(&d, IDC_ADDSET_MINIMISE);
    EXPECT_TRUE(d.GetWidget()->windowState() & Qt::WindowMinimized);
    view.transferPopup = -1;
    GuiTest::Click(&d, IDC_ADDSET_CLOSE);
  });
  EXPECT_EQ(ended, IDCANCEL);
  // Closing never grants access.
  EXPECT_EQ(panel.m_bAccess, 0);
}
