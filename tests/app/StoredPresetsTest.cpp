// The stored-preset picker and the view's recall, store and delete of stored presets, against a view
// that counts as connected so the queued frames can be read back.
#include "StoredPresetSupport.h"
#include "ViewLinkFixture.h"
#include "app/LoadSaveDlg.h"
#include "app/SaveDlg.h"
#include "res/ResourcePresets.h"
#include "res/SharedDrawing.h"

#include <cstring>

namespace {

// Reads the caption of picker button n, whose control id is PRESET_BUTTON_BASE plus n.
std::string ButtonText(CDialog& dlg, int n) {
  CString text;
  dlg.GetDlgItem(PRESET_BUTTON_BASE + n)->GetWindowText(text);
  return text.GetString();
}

class StoredPresetsTest : public ViewLinkTest {
protected:
  // The base SetUp runs first so the view exists before PretendConnected. Stored names are cleared
  // from preset 1 upward, so preset 0's name is left as it was. The live set's name, the current
  // preset and the panel flag are reset, and sending is made live.
  void SetUp() override {
    ViewLinkTest::SetUp();
    CreateSharedFonts();
    for (int n = 1; n < PRESET_COUNT; ++n) std::memset(g_Preset[n].byName, 0, PRESET_NAME_SIZE);
    std::memset(g_CurImage.byName, 0, PRESET_NAME_SIZE);
    g_byCurPreset[0] = 0;
    g_bSendLive = 1;
    g_nFlag[FLAG_PRESET_PANEL] = 0;
    PretendConnected();
  }
  // The hook is cleared here as well, so a hook that captures this fixture cannot fire after the
  // fixture is gone. g_bSendLive is reset because SetUp set it.
  void TearDown() override {
    AfxSetModalHook(nullptr);
    g_bSendLive = 0;
    ViewLinkTest::TearDown();
  }

  // Runs the picker in a mode; inspect sees it on screen, the test then closes it with its close button.
  void RunPicker(int mode, const std::function<void(CDialog&)>& inspect) {
    // Every modal dialog shown during OpenPresetPicker passes through this hook. A name entry
    // opened from inside the picker is answered. Anything else is taken to be the picker: it is
    // inspected, then closed with IDOK. The hook captures inspect by reference, so it must be
    // removed, as the code does, before RunPicker returns.
    AfxSetModalHook([&](CDialog& shown) {
      // dynamic_cast to a pointer yields null for any dialog that is not a CSaveDlg, so only name
      // entries are answered here.
      if (auto* entry = dynamic_cast<CSaveDlg*>(&shown)) return AnswerEntry(*entry);
      inspect(shown);
      GuiTest::Click(&shown, IDOK);
    });
    view->OpenPresetPicker(mode);
    AfxSetModalHook(nullptr);
  }

  // The name entry answers with m_entryText and OK, or Cancel when m_entryCancel is set.
  void AnswerEntry(CSaveDlg& entry) {
    // The text the entry showed is kept before it is overwritten; it is empty when the dialog has
    // no name edit.
    m_entryShownName = entry.GetDlgItem(IDC_SAVE_NAME_EDIT) ? TextOf(entry, IDC_SAVE_NAME_EDIT) : "";
    // On the Cancel path the edit text is never set.
    if (m_entryCancel) return GuiTest::Click(&entry, IDCANCEL);
    entry.GetDlgItem(IDC_SAVE_NAME_EDIT)->SetWindowText(m_entryText.c_str());
    GuiTest::Click(&entry, IDOK);
  }

  static std::string TextOf(CWnd& dlg, int id) {
    CString text;
    dlg.GetDlgItem(id)->GetWindowText(text);
    return text.GetString();
  }

  // Mode 0 of SaveMachinePreset is a store, while the tests use mode 1 for a recall. The returned
  // name is empty when the name is rejected or the entry is cancelled. The reference dynamic_cast
  // throws std::bad_cast if any other dialog reaches this hook.
  CString Store(int n, const std::string& name) {
    m_entryText = name;
    AfxSetModalHook([&](CDialog& shown) { AnswerEntry(dynamic_cast<CSaveDlg&>(shown)); });
    const CString result = view->SaveMachinePreset(0, n);
    AfxSetModalHook(nullptr);
    return result;
  }

  // m_entryText is the text typed into the entry, and m_entryShownName is what the entry showed on
  // opening. m_entryCancel makes the entry answer with Cancel.
  std::string m_entryText;
  std::string m_entryShownName;
  bool m_entryCancel = false;
};

// The width is counted in bytes. Fifteen letters split as 13 plus "NO". A 26-letter name fills its
// second line exactly and ends with a newline. With "A" in front, the six double-byte characters
// fill 13 bytes exactly, so the seventh one wraps.
TEST(LoadSaveDlgWrap, BreaksNamesIntoLinesOfTheWidthWithoutCuttingACharacter) {
  struct Case {
    const char* text;
    int width;
    const char* wrapped;
  };
  const Case cases[] = {
      {"", 13, ""},
      {"ABCDEFGHIJKLM", 13, "ABCDEFGHIJKLM"},
      {"ABCDEFGHIJKLMNO", 13, "ABCDEFGHIJKLM\nNO"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 13, "ABCDEFGHIJKLM\nNOPQRSTUVWXYZ\n"},
      {"Memory1", 13, "Memory1"},
      // Seven double-byte characters are 14 bytes: the seventh starts the second line.
      {"场景场景场景场", 13, "场景场景场景\n场"},
      {"A场景场景场景场", 13, "A场景场景场景\n场"},
  };
  // Streaming c.text names the failing case in the message.
  for (const Case& c : cases)
    EXPECT_EQ(std::string(CLoadSaveDlg::WrapName(c.text, c.width).GetString()), c.wrapped) << c.text;
}

// While the picker is open, FLAG_PRESET_PANEL is 1, and it returns to 0 after each close. A
// disconnected view shows the defaults Memory1 and Memory2 instead of the stored names. Preset 6
// has no name, so it shows its default in both runs.
TEST_F(StoredPresetsTest, ThePickerShowsStoredNamesOnlyWhileConnected) {
  SetStoredName(1, "Road Trip Bass!");  // 15 characters: two lines
  SetStoredName(2, "ThirteenChars");
  for (const bool connected : {true, false}) {
    view->Link().SetConnected(connected);
    RunPicker(1, [&](CDialog& picker) {
      EXPECT_EQ(g_nFlag[FLAG_PRESET_PANEL], 1);
      EXPECT_EQ(ButtonText(picker, 1), connected ? "Road Trip Bas\ns!" : "Memory1");
      EXPECT_EQ(ButtonText(picker, 2), connected ? "ThirteenChars" : "Memory2");
      EXPECT_EQ(ButtonText(picker, 6), "Memory6");
    });
    EXPECT_EQ(g_nFlag[FLAG_PRESET_PANEL], 0);
  }
}

// With language 1, the default captions are Chinese. m_btnPreset[5] is the sixth button: its plain
// bitmap is IDB_PRESET_NORMAL_ZH_BASE + 6, and hovering switches it to the lit picture. Grab
// checks that the dialog paints.
TEST_F(StoredPresetsTest, ThePickerShowsChineseDefaultsAndItsLanguagesPictures) {
  g_nLanguage = 1;
  RunPicker(0, [&](CDialog& picker) {
    auto& dlg = dynamic_cast<CLoadSaveDlg&>(picker);
    EXPECT_EQ(ButtonText(picker, 3), "场景3");
    EXPECT_EQ(dlg.m_btnPreset[5].ChooseBitmap(FALSE), IDB_PRESET_NORMAL_ZH_BASE + 6);
    dlg.m_btnPreset[5].SetHover(TRUE);
    EXPECT_EQ(dlg.m_btnPreset[5].ChooseBitmap(FALSE), IDB_PRESET_LIT_ZH_6);
    EXPECT_FALSE(GuiTest::Grab(&picker).isNull());
  });
}

// Enter and Escape leave the picker open; its hidden Cancel closes it and still ends the right clicks.
TEST_F(StoredPresetsTest, KeysDoNotCloseThePickerAndEveryCloseClearsThePanelFlag) {
  // RunPending lets any close that the keys posted run before the check. The dialog is then ended
  // with IDCANCEL directly, and the panel flag must still drop to 0.
  bool stillOpen = false;
  AfxSetModalHook([&](CDialog& shown) {
    GuiTest::Key(&shown, VK_RETURN);
    GuiTest::Key(&shown, VK_ESCAPE);
    GuiTest::RunPending();
    stillOpen = shown.IsWindow() && g_nFlag[FLAG_PRESET_PANEL] == 1;
    shown.EndDialog(IDCANCEL);
  });
  view->OpenPresetPicker(1);
  AfxSetModalHook(nullptr);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(g_nFlag[FLAG_PRESET_PANEL], 0);
}

// Both modes return an empty name, each shows one not-connected box, and nothing is queued.
TEST_F(StoredPresetsTest, NotLiveRecallAndStoreOnlyReport) {
  g_bSendLive = 0;
  for (const int mode : {0, 1}) EXPECT_TRUE(view->SaveMachinePreset(mode, 2).IsEmpty());
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Not connected to device!", "Not connected to device!"}));
  EXPECT_TRUE(TakeQueue().empty());
}

// A recall copies preset 4's stored name into the live set before anything is read. It queues
// reads of preset 4 at piece 0 and makes preset 4 current.
TEST_F(StoredPresetsTest, ARecallCopiesTheNameAndReadsThePresetBack) {
  SetStoredName(4, "Club");
  EXPECT_TRUE(view->SaveMachinePreset(1, 4).IsEmpty());
  EXPECT_EQ(NameOf(g_CurImage.byName), "Club");
  const std::vector<QueuedFrame> frames = TakeQueue();
  size_t reads = 0;
  for (const QueuedFrame& f : frames) reads += f.command == CMD_READ && f.preset == 4 && f.piece == 0;
  EXPECT_EQ(reads, 12u);  // four inputs and eight outputs
  EXPECT_EQ(g_byCurPreset[0], 4);
}

// The program lists the new name only once the processor has acknowledged the whole write.
TEST_F(StoredPresetsTest, AStoreQueuesTheWholeSetUnderTheNewNameAndListsItWhenWritten) {
  // The entry opens showing the old name. Until AcknowledgeQueue runs, the stored list keeps
  // "Old", while the live set's name and the current preset change at once. The write carries
  // exactly one name write for preset 3 and one current-preset write for preset 0.
  SetStoredName(3, "Old");
  const CString name = Store(3, "Evening");
  EXPECT_EQ(m_entryShownName, "Old");
  EXPECT_EQ(std::string(name.GetString()), "Evening");
  EXPECT_EQ(NameOf(g_Preset[3].byName), "Old");
  EXPECT_EQ(NameOf(g_CurImage.byName), "Evening");
  EXPECT_EQ(g_byCurPreset[0], 3);
  const std::vector<QueuedFrame> frames = AcknowledgeQueue();
  EXPECT_EQ(CountItemWrites(frames, ITEM_PRESET_NAME, 3), 1u);
  EXPECT_EQ(CountItemWrites(frames, ITEM_CUR_PRESET, 0), 1u);
  // Each name write to preset 3 carries the new name in its payload.
  for (const QueuedFrame& f : frames) {
    if (!f.IsItemWrite(ITEM_PRESET_NAME) || f.preset != 3) continue;
    EXPECT_EQ(NameOf(f.payload.data()), "Evening");
  }
  EXPECT_EQ(NameOf(g_Preset[3].byName), "Evening");
}

TEST_F(StoredPresetsTest, RejectedNamesStoreNothing) {
  SetStoredName(1, "ThirteenCharsA");
  SetStoredName(2, "Mine");
  struct Case {
    const char* name;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"", {"请输入场景名!"}},
      {"   ", {"The machine preset name can not be all spaces!"}},
      // Equal in the first 13 bytes to preset 1's name.
      {"ThirteenCharsB", {"Have been the same machine preset name!"}},
  };
  // Each case must return an empty name, show only its own boxes, leave preset 2's name as "Mine"
  // and queue nothing.
  for (const Case& c : cases) {
    // The answerer is built inside the loop, so Requests holds only the boxes of that one case.
    CMessageBoxAnswerer answers;
    EXPECT_TRUE(Store(2, c.name).IsEmpty()) << c.name;
    std::vector<std::string> texts;
    for (const auto& r : answers.Requests()) texts.push_back(r.text);
    EXPECT_EQ(texts, c.boxes) << c.name;
    EXPECT_EQ(NameOf(g_Preset[2].byName), "Mine");
    EXPECT_TRUE(TakeQueue().empty());
  }
  // The preset's own name is no clash.
  EXPECT_EQ(std::string(Store(2, "Mine").GetString()), "Mine");
  // m_entryCancel stays set for the rest of this test only, since each test gets a new fixture.
  m_entryCancel = true;
  EXPECT_TRUE(Store(2, "Other").IsEmpty());
}

// The empty-name notice has the same Chinese text and the timed prompt code in both languages,
// exactly one box each time.
TEST_F(StoredPresetsTest, EmptyNameNoticeIsChineseAndTimedInBothLanguages) {
  for (const int language : {0, 1}) {
    g_nLanguage = language;
    CMessageBoxAnswerer answers;
    Store(5, "");
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "请输入场景名!");
    EXPECT_EQ(answers.Requests()[0].code, MSGBOX_CODE_PROMPT_TIMED);
  }
}

// The name is set again on each pass because the deletion clears it. Deleting preset 2 always
// sends one name write. When preset 2 is current, a current-preset write is added (two frames) and
// the current preset drops to 0; when preset 5 is current, it stays 5.
TEST_F(StoredPresetsTest, DeletingSendsTheEmptyNameAndDeselectsOnlyTheCurrentPreset) {
  for (const int current : {2, 5}) {
    SetStoredName(2, "Gone");
    g_byCurPreset[0] = static_cast<BYTE>(current);
    boxes.Push(IDYES);
    EXPECT_TRUE(view->DeleteMachinePreset("Gone", 2));
    EXPECT_EQ(NameOf(g_Preset[2].byName), "");
    const std::vector<QueuedFrame> frames = TakeQueue();
    EXPECT_EQ(CountItemWrites(frames, ITEM_PRESET_NAME, 2), 1u);
    EXPECT_EQ(CountItemWrites(frames, ITEM_CUR_PRESET, 0), current == 2 ? 1u : 0u);
    EXPECT_EQ(frames.size(), current == 2 ? 2u : 1u);
    EXPECT_EQ(g_byCurPreset[0], current == 2 ? 0 : 5);
  }
  EXPECT_EQ(boxes.Requests().back().text, "Are you delete No.2 preset?");
}

// Answering No makes the deletion return false, leaves the name and queues nothing.
TEST_F(StoredPresetsTest, DeclinedOrNotLiveDeletionsChangeNothing) {
  SetStoredName(1, "Keep");
  boxes.Push(IDNO);
  EXPECT_FALSE(view->DeleteMachinePreset("Keep", 1));
  EXPECT_EQ(boxes.Requests().back().text, "Are you delete No.1 preset?");
  EXPECT_EQ(NameOf(g_Preset[1].byName), "Keep");
  EXPECT_TRUE(TakeQueue().empty());
}

// Nothing can be cleared without a live set: the deletion fails with the box, so the picker keeps the name.
TEST_F(StoredPresetsTest, ADeletionWhileNotLiveReportsTheMissingDeviceAndFails) {
  struct Case {
    int language;
    const char* text;
  };
  // Only one box is shown although IDYES is ready, so the deletion question is never asked when
  // sending is not live.
  for (const Case& c : {Case{1, "未连接设备!"}, Case{0, "Not connected to device!"}}) {
    g_nLanguage = c.language;
    SetStoredName(1, "Keep");
    g_bSendLive = 0;
    CMessageBoxAnswerer answers({IDYES});
    EXPECT_FALSE(view->DeleteMachinePreset("Keep", 1));
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, c.text);
    EXPECT_EQ(NameOf(g_Preset[1].byName), "Keep");
    EXPECT_TRUE(TakeQueue().empty());
  }
}

// A right click in the picker asks; Yes shows the default text, No keeps the name.
TEST_F(StoredPresetsTest, ARightClickInThePickerDeletesAfterTheQuestion) {
  // The IDNO is taken by the first right click (button 1) and the IDYES by the second (button 2).
  // RunPending lets the handling finish before each caption is read.
  SetStoredName(1, "First");
  SetStoredName(2, "Second");
  boxes.Push(IDNO);
  boxes.Push(IDYES);
  RunPicker(1, [&](CDialog& picker) {
    GuiTest::Click(&picker, PRESET_BUTTON_BASE + 1, true);
    GuiTest::RunPending();
    EXPECT_EQ(ButtonText(picker, 1), "First");
    GuiTest::Click(&picker, PRESET_BUTTON_BASE + 2, true);
    GuiTest::RunPending();
    EXPECT_EQ(ButtonText(picker, 2), "Memory2");
  });
  EXPECT_EQ(NameOf(g_Preset[1].byName), "First");
  EXPECT_EQ(NameOf(g_Preset[2].byName), "");
}

// A store from the picker names the button after the new name once the processor holds it whole.
TEST_F(StoredPresetsTest, AStoreFromThePickerRenamesItsButtonWhenWritten) {
  // Clicking button 6 in store mode opens the entry, which the RunPicker hook answers with
  // m_entryText. The caption keeps its default until AcknowledgeQueue completes the write.
  m_entryText = "Night Driving";
  RunPicker(0, [&](CDialog& picker) {
    GuiTest::Click(&picker, PRESET_BUTTON_BASE + 6);
    GuiTest::RunPending();
    EXPECT_EQ(ButtonText(picker, 6), "Memory6");
    AcknowledgeQueue();
    EXPECT_EQ(ButtonText(picker, 6), "Night Driving");
  });
  EXPECT_EQ(NameOf(g_Preset[6].byName), "Night Driving");
}

}  // namespace
