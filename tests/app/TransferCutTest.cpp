// Transfers cut off by a lost link: the mute the program set is given back by the next link, a stored
// preset takes its name only once it is written whole, the user is told; a link that opens on a set
// the processor does not hold asks before anything is overwritten; a close waits for a transfer.
#include "ViewLinkFixture.h"

#include "app/StoredPresetOps.h"
#include "model/KTV_OutData.h"

#include <cstring>

namespace {

int Get16At(const std::vector<BYTE>& image, size_t at) { return image[at] | (image[at + 1] << 8); }
size_t OutputGainAt(int output) { return IMG_OUTPUT + static_cast<size_t>(output) * sizeof(OUTPUT_CHANNEL_RECORD) + OUT_GAIN; }

class TransferCutTest : public ViewLinkTest {
protected:
  // Connects and waits until the read-back of the live set has ended.
  void ConnectAndRead() {
    ConnectWithButton();
    ASSERT_TRUE(PumpViewUntil([&] { return g_bSendLive && !g_bBusy && Requests(BlockRead(BLOCK_OUTPUT, 7)) > 0; }));
  }
  static std::string BlockRead(int block, int ch) {
    return "A2 read a=1 p=0 b=" + std::to_string(block) + " i=" + std::to_string(ch) + " ";
  }
  // The processor stops answering at one block request of a stored preset (a recall's read or a
  // store's write): the read wait, the protocol's again, ends the link.
  void SilenceAt(int command, int output, int preset) {
    ResetTimingOverrides();
    emulator->Faults().Add(OutputBlockSilence(command, output, preset));
  }
  BYTE MasterEnable() const { return emulator->Device().Item(ITEM_SYSTEM_DATA)[SYS_MASTER_ENABLE]; }
  bool LinkLost() { return PumpViewUntil([&] { return !view->Link().IsConnected(); }); }
  static bool Mentions(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& t : texts)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
};

// The recalled preset has a name of its own: one left on the window's set after the cut shows.
TEST_F(TransferCutTest, ARecallCutOffIsReportedAndTheNextLinkGivesTheMasterEnableBack) {
  emulator->Device().SetPresetName(0, "Evening");
  emulator->Device().SetPresetName(2, "Recalled");
  ConnectAndRead();
  ASSERT_EQ(MasterEnable(), 1);
  const CString nameBefore = LiveSetNameText();
  ASSERT_EQ(nameBefore, "Evening");
  const int presetBefore = CurrentPreset();
  SilenceAt(CMD_READ, 3, 2);
  RecallStoredPreset(*view, 2);
  EXPECT_EQ(CurrentPreset(), 2) << "the recall names the live set as it is picked";
  EXPECT_EQ(LiveSetNameText(), "Recalled");
  ASSERT_TRUE(LinkLost());
  GuiTest::RunPending();
  EXPECT_EQ(MasterEnable(), 0) << "the processor was muted when the link went";
  EXPECT_TRUE(Mentions(BoxTexts(), "The recall of preset 2 was cut off: the processor may have recalled it, but the "
                                   "window still shows the settings from before."));
  EXPECT_EQ(LiveSetNameText(), nameBefore) << "the set the window shows keeps its name";
  EXPECT_EQ(CurrentPreset(), presetBefore);

  emulator->Faults().Clear();
  GiveRepliesRoom();
  ConnectAndRead();
  EXPECT_TRUE(PumpViewUntil([&] { return MasterEnable() == 1; })) << "the mute the program set is lifted";
  EXPECT_EQ(g_bySystemData[SYS_MASTER_ENABLE], 1);
  EXPECT_TRUE(view->OwedTransfers().Ledger().Cut().empty());
}

TEST_F(TransferCutTest, AStoreIsListedOnlyWhenWrittenWholeAndACutOffStoreSaysSo) {
  ConnectAndRead();
  const std::string before = emulator->Device().PresetName(2);
  BYTE field[PRESET_NAME_SIZE] = {};
  std::memcpy(field, "Whole", 5);
  view->StoreLiveSetAs(2, field);
  EXPECT_NE(FieldToString(g_Preset[2].byName, PRESET_NAME_SIZE), "Whole") << "not listed before it is written";
  ASSERT_TRUE(PumpViewUntil([&] { return FieldToString(g_Preset[2].byName, PRESET_NAME_SIZE) == "Whole"; }));
  EXPECT_EQ(emulator->Device().PresetName(2), "Whole");
  EXPECT_FALSE(emulator->Device().BracketOpen());

  SilenceAt(CMD_WRITE, 1, 3);
  std::memcpy(field, "Cut", 4);
  view->StoreLiveSetAs(3, field);
  ASSERT_TRUE(LinkLost());
  GuiTest::RunPending();
  EXPECT_NE(FieldToString(g_Preset[3].byName, PRESET_NAME_SIZE), "Cut");
  EXPECT_NE(emulator->Device().PresetName(3), "Cut") << "the name goes after the blocks";
  EXPECT_TRUE(Mentions(BoxTexts(), "Preset 3 was not stored"));
  EXPECT_NE(before, "Cut");
}

struct OfflineCase {
  const char* name;
  int answer;
  bool sent;
};

class OfflineEditTest : public TransferCutTest, public ::testing::WithParamInterface<OfflineCase> {};

// The edit is made with no link; the link that opens asks once.
TEST_P(OfflineEditTest, AnEditMadeWithoutALinkIsSentAfterYesAndDroppedAfterNo) {
  const OfflineCase& c = GetParam();
  view->OwedTransfers().NoteSetInStep();
  const int held = Get16At(emulator->Device().Image(0), OutputGainAt(2));
  const int edited = held == 300 ? 310 : 300;
  model->GetOutput(2)->SetGain(edited);
  boxes.Push(c.answer);
  ConnectWithButton();
  ASSERT_TRUE(PumpViewUntil([&] { return g_bSendLive && !g_bBusy && view->Link().Command().GetQueueCount() <= 1; }));
  ASSERT_TRUE(PumpViewUntil([&] { return !emulator->Device().BracketOpen() && MasterEnable() == 1; }));
  EXPECT_TRUE(Mentions(BoxTexts(), "Send the program's settings to the processor?"));
  EXPECT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(Get16At(emulator->Device().Image(0), OutputGainAt(2)), c.sent ? edited : held);
  EXPECT_EQ(model->GetOutput(2)->GetGain(), c.sent ? edited : held);
}

INSTANTIATE_TEST_SUITE_P(Answers, OfflineEditTest,
                         ::testing::Values(OfflineCase{"Yes", IDYES, true}, OfflineCase{"No", IDNO, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferCutTest, NoEditNoQuestion) {
  view->OwedTransfers().NoteSetInStep();
  ConnectAndRead();
  EXPECT_TRUE(BoxTexts().empty());
}

// What counts is the set, not the edits: one made and taken back before the link opens asks nothing.
TEST_F(TransferCutTest, AnEditUndoneWithoutALinkAsksNothing) {
  view->OwedTransfers().NoteSetInStep();
  CKTV_OutData* output = model->GetOutput(2);
  const int held = output->GetGain();
  output->SetGain(held == 300 ? 310 : 300);
  g_bySystemData[SYS_MASTER_VOLUME] ^= 1;
  EXPECT_TRUE(view->OwedTransfers().HasSetToSend());
  output->SetGain(held);
  g_bySystemData[SYS_MASTER_VOLUME] ^= 1;
  ConnectAndRead();
  EXPECT_TRUE(BoxTexts().empty());
}

OwedEnd EndOf(OwedEnd::Kind kind, int preset) {
  OwedEnd end;
  end.kind = kind;
  end.preset = preset;
  return end;
}

// Only a store's ends (its bracket and its name, on a stored preset) leave the live set as it was; any
// end of a write of the live set, or a mute, does not.
TEST(TransferLedgerTest, OnlyAStoresEndsLeaveTheLiveSetAlone) {
  struct Case {
    const char* name;
    std::vector<OwedEnd> owed;
    bool onlyStored;
  };
  const Case cases[] = {
      {"nothing owed", {}, true},
      {"a store", {EndOf(OwedEnd::Kind::BracketOpen, 2), EndOf(OwedEnd::Kind::Store, 2)}, true},
      {"a write of the live set", {EndOf(OwedEnd::Kind::BracketOpen, 0), EndOf(OwedEnd::Kind::BracketClose, 0)}, false},
      {"a store behind a mute", {EndOf(OwedEnd::Kind::Unmute, 0), EndOf(OwedEnd::Kind::Store, 2)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTransferLedger ledger;
    for (const OwedEnd& e : c.owed) ledger.Expect(e);
    EXPECT_EQ(ledger.OwesOnlyStoredPresets(), c.onlyStored);
  }
}

// The bracket a cut leaves open is the one whose opening was acknowledged and whose close was not.
TEST(TransferLedgerTest, TheBracketLeftOpenIsTheAcknowledgedOpenWithoutItsClose) {
  struct Case {
    const char* name;
    int acknowledged;
    std::optional<int> open;
  };
  const Case cases[] = {{"nothing acknowledged", 0, std::nullopt},
                        {"the opening acknowledged", 1, 4},
                        {"the close acknowledged", 2, std::nullopt},
                        {"the restore acknowledged", 3, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTransferLedger ledger;
    ledger.Expect(EndOf(OwedEnd::Kind::BracketOpen, 4));
    ledger.Expect(EndOf(OwedEnd::Kind::BracketClose, 4));
    OwedEnd restore;
    restore.masterEnable = 1;
    ledger.Expect(restore);
    for (int i = 0; i < c.acknowledged; ++i) ledger.Settle();
    EXPECT_EQ(ledger.CutOff(), c.acknowledged < 3);
    EXPECT_EQ(ledger.OpenBracket(), c.open);
    EXPECT_EQ(ledger.CutMasterEnable().has_value(), c.acknowledged < 3);
  }
}

}  // namespace
