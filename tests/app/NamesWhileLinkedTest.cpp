// The presets' names and the current preset while the link worker runs on its own thread: the worker
// stores them from the processor's replies and its scheduler renames a changed live set "Custom",
// while the view recalls, lists, deletes and shows them. Run under the thread sanitizer, these show
// whether the two threads' accesses are ordered; in any build, what the program and the processor end
// with.
#include "LinkedWorkerFixture.h"
#include "app/LoadSaveDlg.h"
#include "app/ProgramDlg.h"
#include "platform/gui/MessageBoxHook.h"
#include "res/Resource.h"
#include "res/ResourcePresets.h"
#include "res/SharedDrawing.h"

#include <functional>
#include <string>

namespace {

constexpr char kPresetOneName[] = "Evening";
constexpr int kProcessorsCurrentPreset = 2;
// Reports the worker writes after a read of the processor's names and items is queued before it asks
// for item 6, whose reply waits for the view: a status poll already built, the six stored names, then
// items 0, 52 and 2 (without the poll, item 5 as well). By then every stored name, the live name and
// the current preset are stored.
constexpr size_t kReportsBeforeItemSix = 10;

class NamesWhileLinkedTest : public LinkedWorkerTest {
protected:
  void SetUp() override {
    LinkedWorkerTest::SetUp();
    CreateSharedFonts();
    emulator->Device().SetPresetName(1, kPresetOneName);
    emulator->Device().SetItem(ITEM_CUR_PRESET, {kProcessorsCurrentPreset});
  }
  void TearDown() override {
    AfxSetModalHook(nullptr);
    LinkedWorkerTest::TearDown();
  }

  // The live set as a save named it and edits the link sent after it left it: "data changed" raised,
  // so the scheduler reads the name on every turn and renames the set "Custom".
  static void LeaveTheSetChangedAfterNaming(const char* name, int current) {
    CSingleLock lock(&g_csSend, TRUE);
    StringToField(g_CurImage.byName, PRESET_NAME_SIZE, name);
    g_strShownName = name;
    g_byCurPreset[0] = static_cast<BYTE>(current);
    g_bDataChanged = 1;
  }

  // Recalls stored preset 1 as its picker button does, then waits until the recall has been read back
  // and the link is idle again.
  bool RecallPresetOne() {
    view->SaveMachinePreset(1, 1);
    return PumpViewUntil([] { return g_bBusy == 0 && g_bSendLive == 1; }) && LetTheLinkIdle();
  }

  // Waits without taking a single message: what the worker posts meanwhile stays queued for the view.
  static bool WaitWithoutMessages(const std::function<bool()>& done) {
    return pump::Until(done, std::chrono::milliseconds(pump::kHangGuardMs), [] {});
  }

  std::string ShownName() const { return view->GetShownPresetName().GetString(); }

  // Queues the read of the processor's stored names and items that every link's read-back begins with.
  void ReadTheNamesBack() {
    m_readBackStart = counting.Writes();
    view->Link().RequestDeviceInfo(1);
  }
  // Lets the worker store what that read brings, without synchronising with it.
  bool LetTheWorkerStoreTheNames() const { return LetTheWorkerWriteUntil(m_readBackStart + kReportsBeforeItemSix); }

  size_t m_readBackStart = 0;
};

// After edits the link sent the live set is "Custom" with "data changed" raised, so the scheduler reads
// its name on every turn. Stored preset 1 is recalled right after the worker has gone round several
// times since the view last synchronised with it: the recall's naming of the set is ordered with the
// scheduler's reads only by the frame lock. The processor ends holding preset 1's name with preset 1
// current, and the program shows it and counts preset 1 as current.
TEST_F(NamesWhileLinkedTest, ARecallsNamingAndTheSchedulersReadsAreOrderedByTheFrameLock) {
  ConnectAndSettle();
  ASSERT_EQ(StoredPresetNameText(1), kPresetOneName);
  LeaveTheSetChangedAfterNaming("Custom", 0);
  ASSERT_TRUE(LetTheWorkerGoRound(3));

  ASSERT_TRUE(RecallPresetOne());
  EXPECT_EQ(emulator->Device().PresetName(0), kPresetOneName);
  EXPECT_EQ(emulator->Device().CurrentPreset(), 1);
  EXPECT_EQ(CurrentPreset(), 1);
  EXPECT_EQ(ShownName(), kPresetOneName);
}

// The scheduler renames the changed set "Custom" and posts its notice; the user recalls stored preset 1
// before the view has taken the notice. Come late, the notice neither shows "Custom" over the recalled
// name nor has the scheduler deselect the recalled preset.
TEST_F(NamesWhileLinkedTest, ARenameNoticeThatComesAfterTheRecallBeganKeepsTheRecalledPreset) {
  ConnectAndSettle();
  LeaveTheSetChangedAfterNaming("Night drive", kProcessorsCurrentPreset);
  // The rename reaches the processor only after its notice was posted.
  ASSERT_TRUE(WaitWithoutMessages([&] { return emulator->Device().PresetName(0) == "Custom"; }));

  ASSERT_TRUE(RecallPresetOne());
  EXPECT_EQ(CurrentPreset(), 1);
  EXPECT_EQ(ShownName(), kPresetOneName);
  EXPECT_EQ(emulator->Device().PresetName(0), kPresetOneName);
  EXPECT_EQ(emulator->Device().CurrentPreset(), 1);
}

class NamesWhileReadTest;

// What the view does with the names while the worker stores them from a read of the processor's names
// and items, with what it should have shown meanwhile.
struct NamesReadCase {
  const char* name;
  std::function<void(NamesWhileReadTest& test)> act;
};

class NamesWhileReadTest : public NamesWhileLinkedTest, public ::testing::WithParamInterface<NamesReadCase> {
public:
  // Runs the next modal dialog through look, then closes it.
  void OnNextModal(const std::function<void(CDialog&)>& look) {
    AfxSetModalHook([look](CDialog& shown) {
      look(shown);
      shown.EndDialog(IDCANCEL);
    });
  }
  using NamesWhileLinkedTest::ReadTheNamesBack;
  void StoreTheNames() const { EXPECT_TRUE(LetTheWorkerStoreTheNames()) << "the worker stopped before the names"; }
  CNarvelView& View() { return *view; }
};

std::string DialogText(CWnd& dialog, int id) {
  CString text;
  dialog.GetDlgItem(id)->GetWindowText(text);
  return text.GetString();
}

// The worker stores every stored name, the live name and the current preset from a read of the
// processor's names while the view shows a stored name on the open recall picker or machine-preset
// manager (as when a store is settled), or deletes stored preset 1 as the user answers its question:
// the view reads and writes them only under the frame lock. The program then lists what the processor
// holds, with the processor's current preset.
TEST_P(NamesWhileReadTest, TheViewTakesTheNamesTheWorkerStoresUnderTheFrameLock) {
  ConnectAndSettle();
  GetParam().act(*this);
  ASSERT_TRUE(LetTheLinkIdle());
  EXPECT_EQ(StoredPresetNameText(1).GetString(), emulator->Device().PresetName(1));
  EXPECT_EQ(CurrentPreset(), kProcessorsCurrentPreset);
  EXPECT_EQ(emulator->Device().CurrentPreset(), kProcessorsCurrentPreset);
}

const NamesReadCase kNamesReadCases[] = {
    {"RecallPicker",
     [](NamesWhileReadTest& t) {
       std::string shown;
       t.OnNextModal([&](CDialog& picker) {
         t.ReadTheNamesBack();
         t.StoreTheNames();
         t.View().ShowStoredName(1);
         shown = DialogText(picker, PRESET_BUTTON_BASE + 1);
       });
       t.View().OpenPresetPicker(1);
       EXPECT_EQ(shown, kPresetOneName);
     }},
    {"MachinePresetManager",
     [](NamesWhileReadTest& t) {
       std::string listed;
       t.OnNextModal([&](CDialog& manager) {
         t.ReadTheNamesBack();
         t.StoreTheNames();
         t.View().ShowStoredName(1);
         listed = dynamic_cast<CProgramDlg&>(manager).m_grid.GetItemText(1, 1).GetString();
       });
       t.View().OnMachinePresetCommand(ID_MACHINE_LOAD);
       EXPECT_EQ(listed, kPresetOneName);
     }},
    {"Deletion",
     [](NamesWhileReadTest& t) {
       t.ReadTheNamesBack();
       const MessageBoxHandler previous = AfxSetMessageBoxHandler([&](LPCSTR, UINT, UINT) {
         t.StoreTheNames();
         return IDYES;
       });
       EXPECT_TRUE(t.View().DeleteMachinePreset(kPresetOneName, 1));
       AfxSetMessageBoxHandler(previous);
       EXPECT_EQ(StoredPresetNameText(1), "");
     }},
};

INSTANTIATE_TEST_SUITE_P(Readers, NamesWhileReadTest, ::testing::ValuesIn(kNamesReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
