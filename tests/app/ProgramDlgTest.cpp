// The grid manager of the stored presets, driven by the grid's notices and its action button against
// a view that counts as connected.
#include "LinkedWorkerFixture.h"
#include "StoredPresetSupport.h"
#include "ViewLinkFixture.h"
#include "app/DisplayDlg.h"
#include "app/ProgramDlg.h"
#include "app/SaveDlg.h"
#include "platform/gui/ListCtrl.h"
#include "res/ResourcePresets.h"
#include "res/SharedDrawing.h"

#include <cstring>

namespace {

void NotifyGrid(CProgramDlg& dlg, UINT code, int row, int column) {
  NM_GRIDVIEW notice{};
  notice.hdr.idFrom = IDC_PROGRAM_GRID;
  notice.hdr.code = code;
  notice.iRow = row;
  notice.iColumn = column;
  dlg.SendMessage(WM_NOTIFY, IDC_PROGRAM_GRID, reinterpret_cast<LPARAM>(&notice));
  GuiTest::RunPending();
}

class ProgramDlgTest : public ViewLinkTest {
protected:
  void SetUp() override {
    ViewLinkTest::SetUp();
    CreateSharedFonts();
    for (int n = 1; n < PRESET_COUNT; ++n) std::memset(g_Preset[n].byName, 0, PRESET_NAME_SIZE);
    g_byCurPreset[0] = 0;
    g_bSendLive = 1;
    PretendConnected();
  }
  void TearDown() override {
    AfxSetModalHook(nullptr);
    g_bSendLive = 0;
    ViewLinkTest::TearDown();
  }

  // Opens the manager in a mode; act works on it on screen; the name entry answers with m_entryText.
  void Run(int mode, const std::function<void(CProgramDlg&)>& act) {
    CProgramDlg dlg;
    dlg.m_pView = view.get();
    dlg.m_nMode = mode;
    AfxSetModalHook([&](CDialog& shown) {
      if (auto* entry = dynamic_cast<CSaveDlg*>(&shown)) {
        entry->GetDlgItem(IDC_SAVE_NAME_EDIT)->SetWindowText(m_entryText.c_str());
        return GuiTest::Click(entry, IDOK);
      }
      act(dlg);
      EXPECT_EQ(g_pProgramDlg, &dlg);
      shown.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    AfxSetModalHook(nullptr);
    EXPECT_EQ(g_pProgramDlg, nullptr);
  }

  static void Notify(CProgramDlg& dlg, UINT code, int row, int column) { NotifyGrid(dlg, code, row, column); }

  std::string m_entryText;
};

TEST_F(ProgramDlgTest, TheGridListsTheStoredPresetsUnderTheModesTexts) {
  SetStoredName(2, "Concert");
  Run(CProgramDlg::MODE_DELETE, [&](CProgramDlg& dlg) {
    EXPECT_EQ(dlg.m_grid.GetItemText(0, 1), "Preset");
    EXPECT_EQ(dlg.m_grid.GetItemText(2, 0), "2");
    EXPECT_EQ(dlg.m_grid.GetItemText(2, 1), "Concert");
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, "Delete Machine Preset");
    EXPECT_EQ(dlg.m_nSel, 1);
  });
}

TEST_F(ProgramDlgTest, ADoubleClickInSaveAsModeStoresTheLiveSetUnderTheName) {
  m_entryText = "Weekend";
  Run(CProgramDlg::MODE_SAVE_AS, [&](CProgramDlg& dlg) {
    Notify(dlg, NM_DBLCLK, 3, 1);
    EXPECT_EQ(dlg.m_grid.GetItemText(3, 1), "") << "listed once the processor holds it whole";
    EXPECT_EQ(CountItemWrites(AcknowledgeQueue(), ITEM_PRESET_NAME, 3), 1u);
    EXPECT_EQ(dlg.m_grid.GetItemText(3, 1), "Weekend");
  });
  EXPECT_EQ(NameOf(g_Preset[3].byName), "Weekend");
  EXPECT_EQ(NameOf(g_CurImage.byName), "Weekend");
  EXPECT_EQ(g_byCurPreset[0], 3);
}

// Names compare in their first 13 bytes; a preset's own name is no clash.
TEST_F(ProgramDlgTest, AnotherPresetsNameIsRefusedAndTheRowKeepsItsName) {
  SetStoredName(5, "Fifteen chars12");
  SetStoredName(2, "Two");
  m_entryText = "Fifteen chars99";
  Run(CProgramDlg::MODE_SAVE_AS, [&](CProgramDlg& dlg) {
    dlg.m_grid.SetItemText(2, 1, "edited");
    Notify(dlg, LVN_ENDLABELEDIT, 2, 1);
    EXPECT_EQ(dlg.m_grid.GetItemText(2, 1), "Two");
    Notify(dlg, LVN_ENDLABELEDIT, 5, 1);
    Notify(dlg, LVN_ENDLABELEDIT, 0, 1);  // the header row: nothing
  });
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Have been the same machine preset name!"}));
  AcknowledgeQueue();
  EXPECT_EQ(NameOf(g_Preset[2].byName), "Two");
  EXPECT_EQ(NameOf(g_Preset[5].byName), "Fifteen chars99");
}

// Without a link nothing takes the name: the table, the live set and the row keep what they had.
TEST_F(ProgramDlgTest, ANameIsRefusedWithoutALinkBeforeAnythingIsWritten) {
  SetStoredName(3, "Three");
  std::memcpy(g_CurImage.byName, "Live", 5);
  g_bSendLive = 0;
  m_entryText = "Weekend";
  Run(CProgramDlg::MODE_SAVE_AS, [&](CProgramDlg& dlg) {
    dlg.m_grid.SetItemText(3, 1, "edited");
    Notify(dlg, LVN_ENDLABELEDIT, 3, 1);
    EXPECT_EQ(dlg.m_grid.GetItemText(3, 1), "Three");
    Notify(dlg, NM_DBLCLK, 3, 1);
    EXPECT_EQ(dlg.m_grid.GetItemText(3, 1), "Three");
  });
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Not connected to device!", "Not connected to device!"}));
  EXPECT_EQ(NameOf(g_Preset[3].byName), "Three");
  EXPECT_EQ(NameOf(g_CurImage.byName), "Live");
  EXPECT_TRUE(TakeQueue().empty());
}

TEST_F(ProgramDlgTest, DeletingTheCurrentPresetAlsoDeselectsIt) {
  for (const int current : {4, 1}) {
    SetStoredName(4, "Gone");
    g_byCurPreset[0] = static_cast<BYTE>(current);
    boxes.Push(IDYES);
    Run(CProgramDlg::MODE_DELETE, [&](CProgramDlg& dlg) {
      Notify(dlg, NM_DBLCLK, 4, 0);
      EXPECT_EQ(dlg.m_grid.GetItemText(4, 1), "");
    });
    const std::vector<QueuedFrame> frames = TakeQueue();
    EXPECT_EQ(CountItemWrites(frames, ITEM_PRESET_NAME, 4), 1u);
    EXPECT_EQ(CountItemWrites(frames, ITEM_CUR_PRESET, 0), current == 4 ? 1u : 0u);
    EXPECT_EQ(NameOf(g_Preset[4].byName), "");
  }
}

// Without a live set, or with the link the question was asked on gone by the answer, nothing can be
// cleared: the row keeps its name and the user is told, without a question in the first case.
TEST_F(ProgramDlgTest, ADeletionWithoutALinkKeepsTheNameAndSaysSo) {
  SetStoredName(4, "Kept");
  g_bSendLive = 0;
  Run(CProgramDlg::MODE_DELETE, [&](CProgramDlg& dlg) {
    Notify(dlg, NM_DBLCLK, 4, 0);
    EXPECT_EQ(dlg.m_grid.GetItemText(4, 1), "Kept");
  });
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Not connected to device!"}));
  EXPECT_EQ(NameOf(g_Preset[4].byName), "Kept");
  EXPECT_TRUE(TakeQueue().empty());
}

TEST_F(ProgramDlgTest, ADeclinedDeleteKeyShowsTheNameAgain) {
  SetStoredName(6, "Stays");
  boxes.Push(IDNO);
  Run(CProgramDlg::MODE_LOAD, [&](CProgramDlg& dlg) {
    dlg.m_grid.SetItemText(6, 1, "");
    Notify(dlg, LVN_DELETEITEM, 6, 1);
    EXPECT_EQ(dlg.m_grid.GetItemText(6, 1), "Stays");
  });
  EXPECT_EQ(NameOf(g_Preset[6].byName), "Stays");
  EXPECT_TRUE(TakeQueue().empty());
}

TEST_F(ProgramDlgTest, TheLoadButtonRecallsTheFocusRowOnlyWhileLive) {
  SetStoredName(1, "First");
  for (const int live : {0, 1}) {
    g_bSendLive = live;
    Run(CProgramDlg::MODE_LOAD, [&](CProgramDlg& dlg) { GuiTest::Click(&dlg, IDC_PROGRAM_ACTION); });
    size_t reads = 0;
    for (const QueuedFrame& f : TakeQueue()) reads += f.command == CMD_READ && f.preset == 1;
    EXPECT_EQ(reads, live ? 12u : 0u);
  }
}

// The manager over a link the worker runs with the emulated processor.
class ProgramDlgRelinkTest : public LinkedWorkerTest {
protected:
  void SetUp() override {
    LinkedWorkerTest::SetUp();
    CreateSharedFonts();
  }
  void TearDown() override {
    AfxSetModalHook(nullptr);
    LinkedWorkerTest::TearDown();
  }
};

// The link the name entry was opened on is closed with the LINK button and another opened before OK:
// the answer belongs to no link, so neither the program nor the processor takes the name, and the
// user is told.
TEST_F(ProgramDlgRelinkTest, ANameGivenAfterItsLinkWasReplacedStoresNothing) {
  ConnectAndSettle();
  const std::string processors = emulator->Device().PresetName(3);
  const std::string programs = NameOf(g_Preset[3].byName);
  CProgramDlg dlg;
  dlg.m_pView = view.get();
  dlg.m_nMode = CProgramDlg::MODE_SAVE_AS;
  AfxSetModalHook([&](CDialog& shown) {
    if (auto* entry = dynamic_cast<CSaveDlg*>(&shown)) {
      const unsigned asked = view->Link().SessionSerial();
      view->ToggleConnection();
      ASSERT_TRUE(PumpViewUntil([&] { return !view->Link().IsConnected(); }));
      ConnectAndSettle();
      EXPECT_NE(view->Link().SessionSerial(), asked);
      entry->GetDlgItem(IDC_SAVE_NAME_EDIT)->SetWindowText("Weekend");
      GuiTest::Click(entry, IDOK);
      return;
    }
    NotifyGrid(dlg, NM_DBLCLK, 3, 1);
    shown.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
  AfxSetModalHook(nullptr);
  ASSERT_TRUE(LetTheLinkIdle());
  EXPECT_EQ(emulator->Device().PresetName(3), processors);
  EXPECT_EQ(NameOf(g_Preset[3].byName), programs);
  EXPECT_NE(NameOf(g_CurImage.byName), "Weekend");
  EXPECT_EQ(BoxTexts().size(), 1u) << "the answer's refusal told";
}

}  // namespace
