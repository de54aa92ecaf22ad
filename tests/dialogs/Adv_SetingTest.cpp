/*
 * Tests the advanced-settings dialog CAdv_Seting, opened modally over a fresh CKTV_Data model and
 * a CDialogHostRecorder that logs each call the dialog makes on its view. SetUp copies the global
 * source-set and system byte arrays, speaker roles, device address, port and line setting, and
 * TearDown writes them back, so tests may change these globals freely. Both also re-initialise the
 * alternate-source table and the link groups. Each test works inside Run, whose callback acts
 * while the modal loop is running and then cancels it. The helpers send the same WM_COMMAND and
 * WM_NOTIFY messages the controls would send, and ChooseSource answers the popup menu through a
 * hook.
 */
#include "dialogs/Adv_Seting.h"
#include "dialogs/PageMessages.h"
#include "link/NetTarget.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/ProgramSettings.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRole.h"
#include "res/ResourceDialogs.h"
#include "tests/dialogs/DialogHostRecorder.h"
#include "tests/dialogs/DialogTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace DialogTest;

namespace {

class AdvSetingTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureSharedFonts();
    std::memcpy(m_savedSource, g_byPcSourceSet, sizeof m_savedSource);
    std::memcpy(m_savedSystem, g_bySystemData, sizeof m_savedSystem);
    m_savedRoles = g_SpkRole;
    m_savedIp = g_strDeviceIp;
    m_savedPort = g_nNetPort;
    m_savedLineSet = g_nLineSet;
    g_AltSrcTable.Init();
    ResetLinkGroups();
    // System byte 3 holds the noise threshold the noise spin shows at opening, so the opening test
    // expects 40, and committing 40 later counts as no change.
    g_bySystemData[3] = 40;
    g_strDeviceIp = "127.0.0.1";
    g_nNetPort = 8899;
    m_data = std::make_unique<CKTV_Data>();
    // Output n gets threshold 100+10n, attack n and release 100n. Output 3 therefore holds
    // threshold 130 and release 300, and the release spin shows 300 as 350 because it runs 50
    // above the stored code (1050 stores 1000).
    for (int n = 0; n < 8; ++n) {
      m_data->GetOutput(n)->SetLimiterThreshold(100 + 10 * n);
      m_data->GetOutput(n)->SetLimiterAttack(n);
      m_data->GetOutput(n)->SetLimiterRelease(100 * n);
    }
  }
  void TearDown() override {
    std::memcpy(g_byPcSourceSet, m_savedSource, sizeof m_savedSource);
    std::memcpy(g_bySystemData, m_savedSystem, sizeof m_savedSystem);
    g_SpkRole = m_savedRoles;
    g_strDeviceIp = m_savedIp;
    g_nNetPort = m_savedPort;
    g_nLineSet = m_savedLineSet;
    // These two globals are not saved in SetUp; they go back to 0, the value tests that set them
    // start from.
    g_bLRLinked = 0;
    g_nLanguage = 0;
    g_AltSrcTable.Init();
    ResetLinkGroups();
    // This clears a menu hook a test left installed after stopping early, so it cannot answer
    // menus in the next test.
    AfxSetPopupMenuHook(nullptr);
  }

  // The model and the recording host are attached before the modal loop starts, so the opening
  // values come from m_data and every view call lands in m_host.
  void Run(const std::function<void(CAdv_Seting&)>& inspect) {
    CAdv_Seting dlg;
    dlg.m_pData = m_data.get();
    dlg.m_pView = &m_host;
    RunModal(dlg, [&](CDialog& d) {
      // While the dialog is open, the global pointer the view uses to reach it must name this
      // instance; the opening test checks that it is null again afterwards.
      EXPECT_EQ(g_pAdvSetDlg, &dlg);
      inspect(dlg);
      d.EndDialog(IDCANCEL);
    });
  }

  // This mimics a committed spin step. The position is set first, because the dialog reads the
  // value back from the spin when it handles the WM_COMMAND that carries the spin's id,
  // notification code 0 and the spin's window.
  static void Commit(CAdv_Seting& d, int spinId, int value) {
    auto* spin = dynamic_cast<CNumSpin*>(d.GetDlgItem(spinId));
    spin->SetPos(value);
    d.SendMessage(WM_COMMAND, MAKELONG(spinId, 0), reinterpret_cast<LPARAM>(spin->m_hWnd));
  }

  static int SpinPos(CAdv_Seting& d, int spinId) { return dynamic_cast<CNumSpin*>(d.GetDlgItem(spinId))->GetPos(); }
  static CListCtrl& Channels(CAdv_Seting& d) { return *dynamic_cast<CListCtrl*>(d.GetDlgItem(IDC_ADV_CHANNEL_LIST)); }

  // This builds an NM_CLICK notification for the given row, as the channel list would send it to
  // the dialog.
  static void ClickChannelRow(CAdv_Seting& d, int row) {
    NMLISTVIEW nm;
    nm.hdr = NMHDR{Channels(d).m_hWnd, IDC_ADV_CHANNEL_LIST, NM_CLICK};
    nm.iItem = row;
    d.SendMessage(WM_NOTIFY, IDC_ADV_CHANNEL_LIST, reinterpret_cast<LPARAM>(&nm));
  }

  // Opens the alternate-source menu and chooses the item of the source (0 dismisses).
  static void ChooseSource(CAdv_Seting& d, UINT item) {
    // The hook answers whichever popup opens with the given command id; 0 stands for a dismissed
    // menu. RunPending lets the dialog finish the queued menu handling before the hook is removed.
    AfxSetPopupMenuHook([item](const CMenu&, CPoint) { return item; });
    d.SendMessage(WM_COMMAND, MAKELONG(IDC_ADV_ALT_SOURCE, 0), 0);
    GuiTest::RunPending();
    AfxSetPopupMenuHook(nullptr);
  }

  std::unique_ptr<CKTV_Data> m_data;
  CDialogHostRecorder m_host;
  // These buffers take a full copy of the global arrays in SetUp and are written back in TearDown.
  BYTE m_savedSource[PC_SOURCE_SET_SIZE];
  BYTE m_savedSystem[SYSTEM_DATA_SIZE];
  SPEAKER_ROLE_TABLE m_savedRoles;
  CString m_savedIp;
  int m_savedPort = 0;
  int m_savedLineSet = 0;
};

}  // namespace

TEST_F(AdvSetingTest, OpeningShowsTheNetworkTheChannelsAndTheFirstOutputsLimiter) {
  g_SpkRole.byOutRole[1] = SPK_SUB;
  Run([&](CAdv_Seting& d) {
    EXPECT_EQ(Text(d, 0), "Advanced Setting");
    CRect rc;
    d.GetWindowRect(&rc);
    // The expected outer size adds 6 and 28 to the 882 by 334 layout.
    EXPECT_EQ(rc.Size(), CSize(882 + 6, 334 + 28));
    EXPECT_EQ(Text(d, IDC_ADV_ADDRESS), "127.0.0.1");
    EXPECT_EQ(Text(d, IDC_ADV_PORT), "8899");
    EXPECT_FALSE(Enabled(d, IDC_ADV_APPLY));
    CListCtrl& list = Channels(d);
    ASSERT_EQ(list.GetItemCount(), 8);
    EXPECT_EQ(list.GetItemText(7, 0), "CH8");
    // Row 0 has no speaker role set and shows the no-role word; row 1 was given SPK_SUB above.
    EXPECT_EQ(list.GetItemText(0, 1), "NULL");
    EXPECT_EQ(list.GetItemText(1, 1), "Subwoofer");
    EXPECT_EQ(list.GetItemText(0, 2), "Edit");
    EXPECT_EQ(list.GetBkColor(), RGB(128, 128, 128));
    EXPECT_EQ(list.GetTextBkColor(), RGB(247, 247, 255));
    EXPECT_TRUE(list.GetItemState(0, LVIS_SELECTED));
    // Level and VPP are two views of output 0's threshold, 100+10·0.
    EXPECT_EQ(SpinPos(d, IDC_ADV_LEVEL_SPIN), 100);
    EXPECT_EQ(SpinPos(d, IDC_ADV_VPP_SPIN), 100);
    EXPECT_EQ(SpinPos(d, IDC_ADV_NOISE_SPIN), 40);
    EXPECT_EQ(Text(d, IDC_ADV_RELEASE_EDIT), "50ms") << "the stored release code 0 shows as 50 ms";
  });
  EXPECT_EQ(g_pAdvSetDlg, nullptr) << "the view cannot reach a dialog that is gone";
}

TEST_F(AdvSetingTest, ChineseCaptionAndColumns) {
  g_nLanguage = 1;
  Run([&](CAdv_Seting& d) {
    EXPECT_EQ(Text(d, 0), "高级");
    EXPECT_EQ(Channels(d).GetItemText(0, 2), "编辑");
    EXPECT_EQ(Channels(d).GetItemText(0, 1), "空");
  });
}

// Source byte 4 stores the alternate source index. The popup has seven items from
// ID_ADV_SOURCE_FIRST: six sources, then OFF, which stores 255.
TEST_F(AdvSetingTest, AlternateSourceChangesOnlyWhenAnotherAllowedItemIsChosen) {
  Run([&](CAdv_Seting& d) {
    // The value 77 is a marker, so that any write to byte 4 shows up.
    g_byPcSourceSet[4] = 77;
    const int current = g_AltSrcTable.GetCurrent();
    AfxSetPopupMenuHook([&](const CMenu& menu, CPoint) {
      CString text;
      menu.GetMenuString(ID_ADV_SOURCE_FIRST, text, MF_BYCOMMAND);
      EXPECT_EQ(text, "S/PDIF");
      menu.GetMenuString(ID_ADV_SOURCE_FIRST + 6, text, MF_BYCOMMAND);
      EXPECT_EQ(text, "OFF");
      menu.GetMenuString(ID_ADV_SOURCE_FIRST + 3, text, MF_BYCOMMAND);
      EXPECT_EQ(text, "AUX1");
      // The disabled state of each menu item must mirror the table's IsAllowed for the same index.
      for (int n = 0; n < 7; ++n)
        EXPECT_EQ((menu.GetMenuState(ID_ADV_SOURCE_FIRST + n, MF_BYCOMMAND) & MF_DISABLED) == 0,
                  g_AltSrcTable.IsAllowed(n) != 0)
            << n;
      return 0u;
    });
    d.SendMessage(WM_COMMAND, MAKELONG(IDC_ADV_ALT_SOURCE, 0), 0);
    GuiTest::RunPending();
    EXPECT_EQ(g_AltSrcTable.GetCurrent(), current) << "opening the menu chooses nothing";
    EXPECT_EQ(g_byPcSourceSet[4], 77);

    // Choosing the item of the current source must leave the byte, the table and the host log
    // unchanged.
    ChooseSource(d, ID_ADV_SOURCE_FIRST + static_cast<UINT>(current));
    EXPECT_EQ(g_byPcSourceSet[4], 77) << "the current source again changes nothing";
    EXPECT_TRUE(m_host.Take().empty()) << "and queues nothing";

    int other = -1;
    // The search covers only the six source items, because item 6 is OFF and not a source.
    for (int n = 0; n < 6 && other < 0; ++n)
      if (n != current && g_AltSrcTable.IsAllowed(n)) other = n;
    ASSERT_GE(other, 0) << "the first layout allows another source";
    {
      ChooseSource(d, ID_ADV_SOURCE_FIRST + static_cast<UINT>(other));
      EXPECT_EQ(g_AltSrcTable.GetCurrent(), other);
      EXPECT_EQ(g_byPcSourceSet[4], other);
      // A real change sends command 2 and then tells the view that the source set changed, in this
      // order.
      EXPECT_EQ(m_host.Take(), (std::vector<std::string>{"SendCmd 2 0", "OnSourceSetChanged"}));
      EXPECT_EQ(dynamic_cast<CBitButton*>(d.GetDlgItem(IDC_ADV_ALT_SOURCE))->ChooseBitmap(FALSE),
                IDB_ADV_ALT_EN + static_cast<UINT>(other));
      // Choosing OFF also moves the button bitmap to the seventh image.
      ChooseSource(d, ID_ADV_SOURCE_FIRST + 6);
      EXPECT_EQ(g_byPcSourceSet[4], 255) << "none is stored as 255";
      EXPECT_EQ(dynamic_cast<CBitButton*>(d.GetDlgItem(IDC_ADV_ALT_SOURCE))->ChooseBitmap(FALSE), IDB_ADV_ALT_EN + 6);
    }
  });
}

// System byte 7 mirrors byte 3; both are written only when the value differs from the one shown.
TEST_F(AdvSetingTest, NoiseThresholdWritesBothBytesOnlyOnAChange) {
  Run([&](CAdv_Seting& d) {
    // The marker 99 reveals whether committing the unchanged 40 writes byte 7.
    g_bySystemData[7] = 99;
    Commit(d, IDC_ADV_NOISE_SPIN, 40);
    EXPECT_EQ(g_bySystemData[7], 99) << "the present value writes nothing";
    EXPECT_TRUE(m_host.Take().empty()) << "and marks nothing";
    Commit(d, IDC_ADV_NOISE_SPIN, 60);
    EXPECT_EQ(g_bySystemData[3], 60);
    EXPECT_EQ(g_bySystemData[7], 60);
    EXPECT_EQ(m_host.Take(), std::vector<std::string>{"SetSystemDataDirty 1"});
  });
}

// Each source spin writes the source byte of the same number, and each commit marks the source set
// dirty once. The system spin writes system byte 2 and marks system data dirty.
TEST_F(AdvSetingTest, RawBytesGoIntoTheirItems) {
  Run([&](CAdv_Seting& d) {
    Commit(d, IDC_ADV_SRC5_SPIN, 33);
    Commit(d, IDC_ADV_SRC6_SPIN, 44);
    Commit(d, IDC_ADV_SRC7_SPIN, 12);
    Commit(d, IDC_ADV_SYS2_SPIN, 55);
    EXPECT_EQ(g_byPcSourceSet[5], 33);
    EXPECT_EQ(g_byPcSourceSet[6], 44);
    EXPECT_EQ(g_byPcSourceSet[7], 12);
    EXPECT_EQ(g_bySystemData[2], 55);
    EXPECT_EQ(m_host.Take(), (std::vector<std::string>{"SetSourceSetDirty 1", "SetSourceSetDirty 1",
                                                       "SetSourceSetDirty 1", "SetSystemDataDirty 1"}));
  });
}

// A commit on either level spin moves the other spin and output 0's limiter threshold.
TEST_F(AdvSetingTest, EitherLevelPairMovesTheOtherAndTheModel) {
  Run([&](CAdv_Seting& d) {
    Commit(d, IDC_ADV_LEVEL_SPIN, 300);
    EXPECT_EQ(SpinPos(d, IDC_ADV_VPP_SPIN), 300);
    EXPECT_EQ(m_data->GetOutput(0)->GetLimiterThreshold(), 300);
    Commit(d, IDC_ADV_VPP_SPIN, 250);
    EXPECT_EQ(SpinPos(d, IDC_ADV_LEVEL_SPIN), 250);
    EXPECT_EQ(m_data->GetOutput(0)->GetLimiterThreshold(), 250);
    // The release spin is 50 above the stored code, so 1050 stores 1000.
    Commit(d, IDC_ADV_RELEASE_SPIN, 1050);
    EXPECT_EQ(m_data->GetOutput(0)->GetLimiterRelease(), 1000);
    Commit(d, IDC_ADV_ATTACK_SPIN, 9);
    EXPECT_EQ(m_data->GetOutput(0)->GetLimiterAttack(), 9);
  });
}

// With g_bLRLinked set, rows whose g_nLinkGroup matches the selected output get Edit in column 2
// and Link in column 3. Selecting a row outside that group clears the old marks.
TEST_F(AdvSetingTest, ChannelClicksSelectAnotherOutputAndMarkTheGroupWhileLinked) {
  g_bLRLinked = 1;
  // Output 5 joins output 3's link group, so selecting row 3 also marks row 5.
  g_nLinkGroup[5] = g_nLinkGroup[3];
  Run([&](CAdv_Seting& d) {
    CListCtrl& list = Channels(d);
    ClickChannelRow(d, 3);
    EXPECT_EQ(d.m_nCurChannel, 3);
    EXPECT_EQ(SpinPos(d, IDC_ADV_LEVEL_SPIN), 130);
    EXPECT_EQ(SpinPos(d, IDC_ADV_RELEASE_SPIN), 350);
    EXPECT_EQ(list.GetItemText(3, 2), "Edit");
    EXPECT_EQ(list.GetItemText(0, 2), "");
    EXPECT_EQ(list.GetItemText(5, 2), "Edit");
    EXPECT_EQ(list.GetItemText(5, 3), "Link");
    COLORREF colour = 0;
    // The cell colour query takes the arguments 3 and 5 and must report red.
    EXPECT_TRUE(dynamic_cast<CListCtrlCl&>(list).GetCellBackColor(3, 5, colour));
    EXPECT_EQ(colour, RGB(255, 0, 0));
    Commit(d, IDC_ADV_LEVEL_SPIN, 200);
    ClickChannelRow(d, 3);
    EXPECT_EQ(SpinPos(d, IDC_ADV_LEVEL_SPIN), 200) << "a click on the selected row changes nothing";
    ClickChannelRow(d, 6);
    EXPECT_EQ(list.GetItemText(5, 3), "") << "the old group's marks go";
  });
}

// Without g_bLRLinked, a shared link group marks nothing beyond the selected row.
TEST_F(AdvSetingTest, WithoutLinkingOnlyTheSelectedRowIsMarked) {
  g_nLinkGroup[5] = g_nLinkGroup[3];
  Run([&](CAdv_Seting& d) {
    ClickChannelRow(d, 3);
    for (int row = 0; row < 8; ++row) EXPECT_EQ(Channels(d).GetItemText(row, 2), row == 3 ? "Edit" : "") << row;
  });
}

// Tab and Enter move through the value edits in a fixed order and skip the hidden source edits.
// Enter on the last edit wraps to the first shown one, Escape does not end the dialog, and
// WM_EDIT_NAVIGATE with VK_LEFT moves backwards.
TEST_F(AdvSetingTest, TabAndEnterWalkTheValueEdits) {
  Run([&](CAdv_Seting& d) {
    d.GetDlgItem(IDC_ADV_NOISE_EDIT)->SetFocus();
    GuiTest::Key(d.GetDlgItem(IDC_ADV_NOISE_EDIT), VK_TAB);
    GuiTest::RunPending();
    EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_ADV_ADDRESS));
    d.GetDlgItem(IDC_ADV_VPP_EDIT)->SetFocus();
    GuiTest::Key(d.GetDlgItem(IDC_ADV_VPP_EDIT), VK_RETURN);
    GuiTest::RunPending();
    EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_ADV_NOISE_EDIT))
        << "after the last edit back to the first shown one: the hidden source fields take no focus";
    d.GetDlgItem(IDC_ADV_ATTACK_EDIT)->SetFocus();
    GuiTest::Key(d.GetDlgItem(IDC_ADV_ATTACK_EDIT), VK_RETURN);
    GuiTest::RunPending();
    EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_ADV_RELEASE_EDIT));
    GuiTest::Key(d.GetDlgItem(IDC_ADV_RELEASE_EDIT), VK_ESCAPE);
    GuiTest::RunPending();
    EXPECT_TRUE(d.IsModalRunning());
    // This starts from the hidden source-5 edit, and the step backwards lands on the VPP edit.
    d.SendMessage(WM_EDIT_NAVIGATE, IDC_ADV_SRC5_EDIT, VK_LEFT);
    EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_ADV_VPP_EDIT));
    d.SendMessage(WM_EDIT_NAVIGATE, IDC_ADV_NOISE_EDIT, VK_LEFT);
    EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_ADV_VPP_EDIT)) << "back from the first shown edit to the last";
  });
}

// Typing 70000 is held at 65535 while the digits go in, an empty-ish 0 becomes 1 when focus
// leaves, and either edit enables Apply. Apply stores the address and port in the globals.
TEST_F(AdvSetingTest, PortStaysWithinItsRangeAndApplySetsTheTarget) {
  Run([&](CAdv_Seting& d) {
    auto* port = dynamic_cast<CEdit*>(d.GetDlgItem(IDC_ADV_PORT));
    port->SetFocus();
    port->SetSel(0, -1);
    // Each character goes through as a key with its character code, so the port edit filters the
    // digits as they arrive.
    for (char ch : std::string("70000")) GuiTest::Key(port, static_cast<UINT>(ch), static_cast<UINT>(ch));
    EXPECT_EQ(Text(d, IDC_ADV_PORT), "65535");
    EXPECT_TRUE(Enabled(d, IDC_ADV_APPLY));
    // The text is set directly, and EN_KILLFOCUS is sent by hand to run the lower-bound check.
    port->SetWindowText("0");
    d.SendMessage(WM_COMMAND, MAKELONG(IDC_ADV_PORT, EN_KILLFOCUS), reinterpret_cast<LPARAM>(port->m_hWnd));
    EXPECT_EQ(Text(d, IDC_ADV_PORT), "1");
    port->SetWindowText("9000");
    d.GetDlgItem(IDC_ADV_ADDRESS)->SetWindowText("127.0.0.2");
    GuiTest::Click(&d, IDC_ADV_APPLY);
    EXPECT_EQ(g_strDeviceIp, "127.0.0.2");
    EXPECT_EQ(g_nNetPort, 9000);
  });
}

// Only a whole dotted IPv4 address can become the module's address: anything else keeps Apply
// disabled, even after a port change, and a click on it stores nothing.
TEST_F(AdvSetingTest, ApplyStaysDisabledUntilTheAddressIsAWholeIpv4Address) {
  // Each case pairs an address text with whether it is a whole dotted IPv4 address. Leading
  // spaces, a fifth part, octets above 255, signs, letters and empty parts are all refused.
  const struct {
    const char* text;
    bool whole;
  } cases[] = {{"127.0.0.2", true},   {"10.10.100.25", true}, {"", false},          {"127.0.0", false},
               {"127.0.0.256", false}, {"127.0.0.1x", false},  {"a.b.c.d", false},   {"1..2.3", false},
               {" 127.0.0.2", false},  {"127.0.0.2.9", false}, {"-1.0.0.1", false}};
  for (const auto& c : cases) {
    // The globals are reset per case, because a case with a whole address stores its address and
    // port through Apply.
    g_strDeviceIp = "127.0.0.1";
    g_nNetPort = 8899;
    Run([&](CAdv_Seting& d) {
      d.GetDlgItem(IDC_ADV_ADDRESS)->SetWindowText(c.text);
      EXPECT_EQ(Enabled(d, IDC_ADV_APPLY), c.whole) << c.text;
      auto* port = dynamic_cast<CEdit*>(d.GetDlgItem(IDC_ADV_PORT));
      port->SetFocus();
      port->SetSel(0, -1);
      for (char ch : std::string("9000")) GuiTest::Key(port, static_cast<UINT>(ch), static_cast<UINT>(ch));
      EXPECT_EQ(Enabled(d, IDC_ADV_APPLY), c.whole) << c.text;
      // The click is sent straight to the handler, not through the disabled button, so the handler
      // itself must refuse to store a partial address.
      d.SendMessage(WM_COMMAND, MAKELONG(IDC_ADV_APPLY, BN_CLICKED), 0);
      EXPECT_EQ(g_strDeviceIp, c.whole ? CString(c.text) : CString("127.0.0.1")) << c.text;
      EXPECT_EQ(g_nNetPort, c.whole ? 9000 : 8899) << c.text;
    });
  }
}

// Each click flips g_nLineSet between 1 and 0, updates the button's on state, and asks the view to
// save the setting.
TEST_F(AdvSetingTest, LineSetTogglesTheSetting) {
  g_nLineSet = 1;
  Run([&](CAdv_Seting& d) {
    auto* button = dynamic_cast<CBitButton*>(d.GetDlgItem(IDC_ADV_LINE_SET));
    EXPECT_TRUE(button->IsOn());
    GuiTest::Click(&d, IDC_ADV_LINE_SET);
    EXPECT_EQ(g_nLineSet, 0);
    EXPECT_FALSE(button->IsOn());
    GuiTest::Click(&d, IDC_ADV_LINE_SET);
    EXPECT_EQ(g_nLineSet, 1);
    EXPECT_EQ(m_host.Take(), (std::vector<std::string>{"SaveLineSet", "SaveLineSet"})) << "each choice is stored";
  });
}

TEST_F(AdvSetingTest, WifiResetQueuesItsItem) {
  Run([&](CAdv_Seting& d) {
    // The button is enabled first so the click reaches it; the reset goes out as command 65.
    d.EnableWifiReset(TRUE);
    GuiTest::Click(&d, IDC_ADV_WIFI_RESET);
    EXPECT_EQ(m_host.Take(), std::vector<std::string>{"SendCmd 65 0"});
  });
}

// The view refreshes the open dialog through g_pAdvSetDlg. EnableWifiReset, LoadValues and
// ShowNetworkAddress each re-read the state they show from the globals.
TEST_F(AdvSetingTest, TheViewsCallsRefreshItFromTheGlobals) {
  // With g_bSendLive set, the Wi-Fi reset button opens enabled.
  g_bSendLive = 1;
  Run([&](CAdv_Seting& d) {
    EXPECT_TRUE(Enabled(d, IDC_ADV_WIFI_RESET));
    g_pAdvSetDlg->EnableWifiReset(FALSE);
    EXPECT_FALSE(Enabled(d, IDC_ADV_WIFI_RESET));

    ClickChannelRow(d, 4);
    g_bySystemData[2] = 7;
    g_bySystemData[3] = 80;
    g_bySystemData[4] = 0;
    g_byPcSourceSet[5] = 9;
    g_SpkRole.byOutRole[2] = SPK_FL_TWEETER;
    // LoadValues re-reads every global byte and role and selects output 0 again, which drops the
    // marks on row 4.
    g_pAdvSetDlg->LoadValues();
    EXPECT_EQ(SpinPos(d, IDC_ADV_SYS2_SPIN), 7);
    EXPECT_EQ(SpinPos(d, IDC_ADV_NOISE_SPIN), 80);
    EXPECT_EQ(SpinPos(d, IDC_ADV_SRC5_SPIN), 9);
    EXPECT_FALSE(Enabled(d, IDC_ADV_SRC5_EDIT)) << "source byte 5 only while system byte 4 is set";
    EXPECT_EQ(d.m_nCurChannel, 0) << "a read-back selects the first output again";
    EXPECT_EQ(Channels(d).GetItemText(4, 2), "");
    EXPECT_EQ(Channels(d).GetItemText(2, 1), "FL-Tweeter");

    g_strDeviceIp = "127.0.0.9";
    g_nNetPort = 1234;
    // Showing the address again also disables Apply, because no edit is pending.
    g_pAdvSetDlg->ShowNetworkAddress();
    EXPECT_EQ(Text(d, IDC_ADV_ADDRESS), "127.0.0.9");
    EXPECT_EQ(Text(d, IDC_ADV_PORT), "1234");
    EXPECT_FALSE(Enabled(d, IDC_ADV_APPLY));
  });
  // TearDown does not reset g_bSendLive, so it is cleared here.
  g_bSendLive = 0;
}

// A press on the combo opens the seven-item source popup rather than the combo's own list.
TEST_F(AdvSetingTest, PressingTheComboOpensTheSourceMenuInsteadOfItsList) {
  Run([&](CAdv_Seting& d) {
    int shown = 0;
    AfxSetPopupMenuHook([&](const CMenu& menu, CPoint) {
      ++shown;
      EXPECT_EQ(menu.GetMenuItemCount(), 7);
      return 0u;
    });
    GuiTest::Click(&d, IDC_ADV_COMBO);
    EXPECT_EQ(shown, 1);
  });
}
