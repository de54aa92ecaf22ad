// The input-source lists of the main view: entries and source codes both ways, what a choice sends,
// the status that answers it, and the colour of the alternate list.
#include "ChannelViewFixture.h"
#include "controls/DropList.h"
#include "res/ResourceApp.h"

namespace {

class InputSourceTest : public ChannelViewTest {
protected:
  // Sets the list's selection before sending WM_COMBO_SELECT (list id in WPARAM, entry in LPARAM),
  // so the view's handler finds the same selection a user's click would leave.
  void Choose(CComBoxBtn& list, int listId, int entry) {
    list.SetCurSel(entry);
    view->SendMessage(WM_COMBO_SELECT, static_cast<WPARAM>(listId), entry);
  }
  void ChooseInput(int entry) { Choose(view->m_cmbInputMode, LIST_INPUT_MODE, entry); }
  void ChooseAlt(int entry) { Choose(view->m_cmbAltSource, LIST_ALT_SOURCE, entry); }
  // Feeds the view a device status whose reported input source is `source`, stored in
  // g_nDevStatus[14] before OnDeviceStatus runs.
  void Status(int source) {
    g_nDevStatus[14] = source;
    view->OnDeviceStatus(0, 15);
  }
  // The caption is the text the closed list shows for its current selection.
  static std::string Caption(CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return text.GetString();
  }
};

TEST_F(InputSourceTest, EachInputEntryMakesItsSourceTheProcessorsInput) {
  // Each case starts the input byte on the other source, so the choice is a real change: entry 0
  // gives source 1 and entry 1 gives source 2. The byte and InputSource() must agree afterwards.
  for (const auto& [entry, source, other] : std::vector<std::tuple<int, int, int>>{{0, 1, 2}, {1, 2, 1}}) {
    g_byPcSourceSet[SRC_INPUT] = static_cast<BYTE>(other);
    ChooseInput(entry);
    EXPECT_EQ(g_byPcSourceSet[SRC_INPUT], source) << entry;
    EXPECT_EQ(InputSource(), source) << entry;
  }
}

TEST_F(InputSourceTest, EachAlternateEntryWritesItsSourceToByteFour) {
  // The byte is preset to 255, which no entry writes, so every write is seen. The map is not in
  // order: entry 3 writes source 1 and entry 4 writes source 6.
  for (const auto& [entry, source] : std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 6}}) {
    g_byPcSourceSet[SRC_ALT] = 255;
    ChooseAlt(entry);
    EXPECT_EQ(g_byPcSourceSet[SRC_ALT], source) << entry;
  }
}

TEST_F(InputSourceTest, TheAlternateListShowsByteFourAndOffForAnythingElse) {
  // Bytes 0 to 3 show their own caption. Any other byte shows OFF, including the 6 that the OFF
  // entry writes. In language 1 the same bytes map to the Chinese captions in the same order, and
  // the list keeps exactly five entries whatever the byte.
  const std::vector<std::pair<int, const char*>> cases = {{0, "S/PDIF"}, {1, "Hi.Level"}, {2, "Phone"}, {3, "AUX"},
                                                          {4, "OFF"},    {5, "OFF"},      {6, "OFF"},   {255, "OFF"}};
  for (int language : {0, 1}) {
    g_nLanguage = language;
    for (const auto& [byte, text] : cases) {
      g_byPcSourceSet[SRC_ALT] = static_cast<BYTE>(byte);
      view->ShowAltSource();
      const std::string zh = byte == 0 ? "数字" : byte == 1 ? "高电平" : byte == 2 ? "蓝牙" : byte == 3 ? "低电平" : "关闭";
      EXPECT_EQ(Caption(view->m_cmbAltSource), language ? zh : text) << byte;
      EXPECT_EQ(view->m_cmbAltSource.GetCount(), 5);
    }
  }
}

// By the table above, input byte 2 is entry 1 and alternate byte 3 is entry 2. Both choices repeat
// the present state, so even on a link nothing is queued and no change is left pending.
TEST_F(InputSourceTest, ChoosingTheCurrentEntryQueuesNothing) {
  PretendConnected();
  g_byPcSourceSet[SRC_INPUT] = 2;
  g_byPcSourceSet[SRC_ALT] = 3;
  ChooseInput(1);
  ChooseAlt(2);
  EXPECT_EQ(TakeShape(), "");
  EXPECT_FALSE(view->m_bSourceChangePending);
}

// The status still reporting the old source is the processor not having switched yet: ignored once.
TEST_F(InputSourceTest, PhoneChosenOverHiLevelIsSentOnceAndTheNextStaleStatusIsIgnoredOnce) {
  PretendConnected();
  SetInputSource(1);
  ChooseInput(1);
  EXPECT_EQ(g_byPcSourceSet[SRC_INPUT], 2);
  const std::vector<BYTE> expected = {0x89, 0x89, 0x89, 0xEE, 0xA1, 0x01, 0x00, 0x09, 0x02, 0x00, 0x00, 0x00,
                                      0x08, 0x00, 0x02, 0x00, 0x03, 0x00, 0x06, 0x00, 0x00, 0x02, 0xA6, 0xAA};
  // TakeRaw drains everything queued, so a second frame would fail this one-frame comparison.
  EXPECT_EQ(TakeRaw(), (std::vector<std::vector<BYTE>>{expected}));
  // The first status still reporting source 1 is treated as stale: the byte stays 2 and the list
  // stays on entry 1.
  Status(1);
  EXPECT_EQ(g_byPcSourceSet[SRC_INPUT], 2);
  EXPECT_EQ(view->m_cmbInputMode.GetCurSel(), 1);
  // An identical second status is adopted: the byte becomes 1, the list moves to entry 0, and
  // adopting it queues nothing.
  Status(1);
  EXPECT_EQ(g_byPcSourceSet[SRC_INPUT], 1);
  EXPECT_EQ(view->m_cmbInputMode.GetCurSel(), 0);
  EXPECT_EQ(TakeShape(), "") << "a source the processor reports is not sent back";
}

TEST_F(InputSourceTest, WithoutALinkAChoiceChangesTheListsButQueuesNothing) {
  // There is no PretendConnected here, so the view has no link while the bytes and lists still
  // follow the choices.
  g_byPcSourceSet[SRC_INPUT] = 1;
  ChooseInput(1);
  ChooseAlt(0);
  EXPECT_EQ(g_byPcSourceSet[SRC_INPUT], 2);
  EXPECT_EQ(g_byPcSourceSet[SRC_ALT], 0);
  EXPECT_EQ(TakeShape(), "");
}

TEST_F(InputSourceTest, TheAlternateColourFollowsBytesZeroAndFour) {
  // In these four cases the colour flag is 1 when the alternate byte equals the input byte, and 0
  // otherwise (2/1 and 1/255).
  for (const auto& [input, alt, colour] : std::vector<std::tuple<int, int, int>>{{1, 1, 1}, {2, 1, 0}, {2, 2, 1}, {1, 255, 0}}) {
    g_byPcSourceSet[SRC_INPUT] = static_cast<BYTE>(input);
    g_byPcSourceSet[SRC_ALT] = static_cast<BYTE>(alt);
    view->SelectInputSource(input, FALSE);
    EXPECT_EQ(g_nFlag[FLAG_SRC_COLOUR], colour) << input << "/" << alt;
  }
  // Alternate entry 2 writes source 3, which equals input byte 3, so the choice sets the flag to
  // 1.
  g_byPcSourceSet[SRC_INPUT] = 3;
  g_byPcSourceSet[SRC_ALT] = 1;
  ChooseAlt(2);
  EXPECT_EQ(g_nFlag[FLAG_SRC_COLOUR], 1) << "a choice in the alternate list sets it too";
}

}  // namespace
