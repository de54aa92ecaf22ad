// The main view's request sequences: what each batch queues, its progress indexes and batch ends,
// the mute and write brackets, and what happens without a link.
#include "StoredPresetSupport.h"
#include "ViewLinkFixture.h"

#include "model/Music_InData.h"
#include "model/SpeakerRole.h"

namespace {

using SyncTest = ViewLinkTest;

// Collects the progress index of `count` frames from `frames[from]` on, stopping at the end of the
// queue, so a short queue gives a shorter list and the comparison with Range fails instead of
// reading past the vector.
std::vector<int> Indexes(const std::vector<QueuedFrame>& frames, size_t from, size_t count) {
  std::vector<int> out;
  for (size_t i = from; i < from + count && i < frames.size(); ++i) out.push_back(frames[i].index);
  return out;
}

// Lists first to last inclusive: Range(0, 22) has 23 entries, and a first value greater than the
// last gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

// Inputs 0 to 3 then outputs 0 to 7 of one command, starting at frames[from].
void ExpectBlocksInOrder(const std::vector<QueuedFrame>& frames, size_t from, int command, int preset) {
  // Checked before the loop, so a short queue stops the test rather than indexing past its end.
  ASSERT_GE(frames.size(), from + 12);
  for (int i = 0; i < 12; ++i) {
    const QueuedFrame& f = frames[from + static_cast<size_t>(i)];
    // Positions 0 to 3 expect inputs 0 to 3 and positions 4 to 11 expect outputs 0 to 7, so
    // position 9 expects output channel 5.
    const int type = i < 4 ? BLOCK_INPUT : BLOCK_OUTPUT;
    const int ch = i < 4 ? i : i - 4;
    EXPECT_TRUE(f.IsBlock(command, type, ch)) << "frame " << from + static_cast<size_t>(i);
    EXPECT_EQ(f.preset, preset) << "frame " << from + static_cast<size_t>(i);
  }
}

}  // namespace

TEST_F(SyncTest, VersionCheckReadBackCountsTwentyThreeFramesAndEndsAtTheLiveOutputSeven) {
  PretendConnected();
  // The count is zeroed first, so it reflects only the frames queued below.
  view->Link().ResetTransferCount();
  view->Link().RequestDeviceInfo(1);
  view->ReadPresetFromDevice(0);
  const auto frames = TakeQueue();
  // The six preset frames of the device-info request come first, then five more frames, then the
  // twelve read blocks of preset 0.
  ASSERT_EQ(frames.size(), 6u + 5u + 12u);
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(frames[p - 1].preset, p);
  // All 23 frames carry indexes 0 to 22 without a gap. The last one, output 7, holds 22, which is
  // both the transfer count and the popup's upper bound.
  EXPECT_EQ(Indexes(frames, 0, 23), Range(0, 22));
  ExpectBlocksInOrder(frames, 11, CMD_READ, 0);
  for (size_t i = 11; i < frames.size(); ++i) EXPECT_EQ(frames[i].piece, PIECE_WHOLE_BLOCK);
  EXPECT_TRUE(frames.back().lastOfRead);
  EXPECT_EQ(view->Link().GetTransferCount(), 22);
  EXPECT_EQ(view->TransferPopup().Upper(), 22) << "the bar ends full when output 7 answers";
  // The popup is not shown over a dialog. The busy flag stays raised while the batch is out, and
  // live sending stays off until the batch ends.
  EXPECT_EQ(view->GetTransferPopupShown(), 0);
  EXPECT_EQ(g_bBusy, 1);
  EXPECT_EQ(g_bSendLive, 0);
}

TEST_F(SyncTest, RecallOfAStoredPresetIsMutedAndEndsWithTheLiveName) {
  PretendConnected();
  g_bySystemData[SYS_MASTER_ENABLE] = 1;
  view->ReadPresetFromDevice(3);
  EXPECT_EQ(g_byCurPreset[0], 3);
  const auto frames = TakeQueue();
  // One mute frame, the twelve read blocks of preset 3, the live name write and the restoring
  // system-data write.
  ASSERT_EQ(frames.size(), 15u);
  EXPECT_TRUE(frames[0].IsItemWrite(ITEM_SYSTEM_DATA));
  EXPECT_EQ(frames[0].payload[SYS_MASTER_ENABLE], 0) << "muted before the recall";
  ExpectBlocksInOrder(frames, 1, CMD_READ, 3);
  // A piece value of 0 on each block carries the recall request, where a plain read uses
  // PIECE_WHOLE_BLOCK.
  for (size_t i = 1; i <= 12; ++i) EXPECT_EQ(frames[i].piece, 0) << "the recall flag asks for the recall";
  // The thirteen indexes run 0 to 11 and then repeat 11. The name write that follows output 7
  // carries output 7's index, so the popup's upper bound stays 11.
  EXPECT_EQ(Indexes(frames, 1, 13), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11}));
  EXPECT_TRUE(frames[12].lastOfRead);
  EXPECT_TRUE(frames[13].IsItemWrite(ITEM_PRESET_NAME));
  // Preset 0 here addresses the live set, not stored slot 3.
  EXPECT_EQ(frames[13].preset, 0);
  EXPECT_TRUE(frames[14].IsItemWrite(ITEM_SYSTEM_DATA));
  EXPECT_EQ(frames[14].payload[SYS_MASTER_ENABLE], 1) << "the master enable comes back";
  EXPECT_EQ(view->TransferPopup().Upper(), 11);
  EXPECT_EQ(view->GetTransferPopupShown(), 0) << "over the view, not over a dialog";
}

// The stored name goes after the blocks: a store cut off leaves the preset under its old name.
TEST_F(SyncTest, StoringTheLiveSetAsAPresetIsBracketedAndNamesItAfterOutputSeven) {
  PretendConnected();
  view->SendAllToDevice(2, TRUE);
  EXPECT_EQ(g_byCurPreset[0], 2);
  const auto frames = TakeQueue();
  // Bracket open, two speaker-type writes, the live name and the current-preset write, twelve
  // write blocks, the stored name, and the bracket close.
  ASSERT_EQ(frames.size(), 1u + 2u + 2u + 12u + 1u + 1u);
  EXPECT_TRUE(frames.front().IsItemWrite(ITEM_WRITE_BRACKET));
  // The bracket payload holds a flag and then the preset: 1,2 opens on preset 2, and 0,2 at the
  // end closes it.
  EXPECT_EQ(frames.front().payload[0], 1);
  EXPECT_EQ(frames.front().payload[1], 2);
  EXPECT_TRUE(frames[1].IsItemWrite(ITEM_SPK_TYPE_LOW));
  EXPECT_TRUE(frames[2].IsItemWrite(ITEM_SPK_TYPE_HIGH));
  EXPECT_TRUE(frames[3].IsItemWrite(ITEM_PRESET_NAME));
  EXPECT_EQ(frames[3].preset, 0);
  EXPECT_TRUE(frames[4].IsItemWrite(ITEM_CUR_PRESET));
  ExpectBlocksInOrder(frames, 5, CMD_WRITE, 2);
  // The last-of-write flag sits on output 7, not on the stored-name write that follows it.
  EXPECT_TRUE(frames[16].lastOfWrite);
  EXPECT_EQ(frames[16].index, 13);
  EXPECT_EQ(frames[15].index, 12);
  EXPECT_TRUE(frames[17].IsItemWrite(ITEM_PRESET_NAME));
  EXPECT_EQ(frames[17].preset, 2);
  EXPECT_TRUE(frames.back().IsItemWrite(ITEM_WRITE_BRACKET));
  EXPECT_EQ(frames.back().payload[0], 0);
  EXPECT_EQ(frames.back().payload[1], 2);
  EXPECT_EQ(view->Link().GetTransferCount(), 13) << "the count equals output 7's index";
  EXPECT_EQ(view->m_progTransfer.GetRangeUpper(), 13);
  EXPECT_EQ(view->TransferPopup().Upper(), 13);
  // Storing clears the data-changed flag and leaves the busy flag raised until the processor
  // answers the batch.
  EXPECT_EQ(g_bDataChanged, 0);
  EXPECT_EQ(g_bBusy, 1);
}

TEST_F(SyncTest, AFileLoadWritesTheLiveSetInsideTheMuteBracket) {
  PretendConnected();
  g_bySystemData[SYS_MASTER_ENABLE] = 1;
  view->SendAllToDevice(0, FALSE);
  const auto frames = TakeQueue();
  // Nineteen frames: the mute first, the restore last, and the twelve live blocks of preset 0
  // starting at frame 5.
  ASSERT_EQ(frames.size(), 1u + 1u + 1u + 2u + 12u + 1u + 1u);
  EXPECT_TRUE(frames.front().IsItemWrite(ITEM_SYSTEM_DATA));
  EXPECT_EQ(frames.front().payload[SYS_MASTER_ENABLE], 0);
  EXPECT_TRUE(frames.back().IsItemWrite(ITEM_SYSTEM_DATA));
  ExpectBlocksInOrder(frames, 5, CMD_WRITE, 0);
  EXPECT_EQ(view->Link().GetTransferCount(), 12);
  // The model's master enable is 1 after the call; the 0 appears only in the first queued frame.
  EXPECT_EQ(g_bySystemData[SYS_MASTER_ENABLE], 1);
}

TEST_F(SyncTest, AWholeMachineLoadWritesSevenSetsInNinetyCountedFrames) {
  PretendConnected();
  g_bySystemData[SYS_MASTER_ENABLE] = 1;
  view->SendAllPresetsToDevice();
  const auto frames = TakeQueue();
  std::vector<int> brackets;
  std::vector<int> counted;
  for (const QueuedFrame& f : frames) {
    // Each bracket is folded into one number, flag times ten plus preset, so 10 opens preset 0 and
    // 0 closes it.
    if (f.IsItemWrite(ITEM_WRITE_BRACKET)) brackets.push_back(f.payload[0] * 10 + f.payload[1]);
    if (f.IsItemWrite(ITEM_PRESET_NAME) || f.block == BLOCK_INPUT || f.block == BLOCK_OUTPUT) counted.push_back(f.index);
  }
  // Seven open and close pairs for presets 0 to 6 in turn, so each set is written inside its own
  // bracket.
  EXPECT_EQ(brackets, (std::vector<int>{10, 0, 11, 1, 12, 2, 13, 3, 14, 4, 15, 5, 16, 6}));
  // Across all seven sets, the name writes and blocks together carry indexes 0 to 89 without a gap
  // or repeat, which is why the popup ends at 90.
  EXPECT_EQ(counted, Range(0, 89));
  size_t lastOfWrite = 0;
  // Finds the last frame flagged last-of-write, which must be output 7 of preset 6.
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].lastOfWrite) lastOfWrite = i;
  EXPECT_TRUE(frames[lastOfWrite].IsBlock(CMD_WRITE, BLOCK_OUTPUT, 7));
  EXPECT_EQ(frames[lastOfWrite].preset, 6);
  ASSERT_GE(frames.size(), 2u);
  // The source set is written once after the seven sets, just before the master enable comes back.
  EXPECT_TRUE(frames[frames.size() - 2].IsItemWrite(ITEM_SOURCE_SET));
  EXPECT_TRUE(frames.back().IsItemWrite(ITEM_SYSTEM_DATA));
  EXPECT_EQ(frames.back().payload[SYS_MASTER_ENABLE], 1) << "restored directly, not through the bracket";
  EXPECT_EQ(view->TransferPopup().Upper(), 90);
}

TEST_F(SyncTest, ReadingAllStoredPresetsAsksForTheFileFirst) {
  PretendConnected();
  // A hook returning false acts as a cancelled dialog: the call returns false, nothing is queued
  // and the busy flag stays down.
  AfxSetFileDialogHook([](const FileDialogRequest&, CString&) { return false; });
  EXPECT_FALSE(view->ReadAllPresetsFromDevice());
  EXPECT_EQ(view->Link().Command().GetQueueCount(), 0);
  EXPECT_EQ(g_bBusy, 0);

  const std::string chosen = m_documents + "/machine";
  AfxSetFileDialogHook([&](const FileDialogRequest& r, CString& path) {
    // The file is chosen in a save dialog, not an open one.
    EXPECT_FALSE(r.open);
    path = chosen.c_str();
    return true;
  });
  EXPECT_TRUE(view->ReadAllPresetsFromDevice());
  // The chosen path has no extension, and the view stores it with .vpax appended.
  EXPECT_EQ(std::string(g_strAllPresetPath.GetString()), chosen + ".vpax");
  const auto frames = TakeQueue();
  ASSERT_EQ(frames.size(), 72u);
  // Stored presets 1 to 6 each arrive as twelve read blocks in input-then-output order, making 72
  // frames indexed 0 to 71.
  for (int p = 1; p <= 6; ++p) ExpectBlocksInOrder(frames, static_cast<size_t>(p - 1) * 12, CMD_READ, p);
  EXPECT_EQ(Indexes(frames, 0, 72), Range(0, 71));
  for (const QueuedFrame& f : frames) EXPECT_EQ(f.piece, PIECE_WHOLE_BLOCK) << "no recall";
  EXPECT_TRUE(frames.back().lastOfRead);
  EXPECT_EQ(view->TransferPopup().Upper(), 72);
  EXPECT_EQ(g_bBusy, 1);
}

TEST_F(SyncTest, WithoutALinkNothingIsQueuedAndOnlyTheReadsAndStoresComplain) {
  // Each case names an action, runs it on the view and says whether it reports a connection
  // failure.
  const struct {
    const char* name;
    std::function<void(CNarvelView&)> run;
    bool complains;
  } cases[] = {
      {"recall", [](CNarvelView& v) { v.ReadPresetFromDevice(2); }, true},
      {"read back", [](CNarvelView& v) { v.ReadPresetFromDevice(0); }, true},
      {"read all", [](CNarvelView& v) { v.ReadAllPresetsFromDevice(); }, true},
      {"store", [](CNarvelView& v) { v.SendAllToDevice(2, TRUE); }, true},
      {"file load", [](CNarvelView& v) { v.SendAllToDevice(0, FALSE); }, false},
      {"machine load", [](CNarvelView& v) { v.SendAllPresetsToDevice(); }, false},
      {"setup of all", [](CNarvelView& v) { v.SendOutputSetup(0, 1); }, false},
      {"item", [](CNarvelView& v) { v.SendCmd(ITEM_SOUND_FIELD, 0); }, false},
      {"input", [](CNarvelView& v) { v.SendInputChannel(0); }, false},
      {"output", [](CNarvelView& v) { v.SendOutputChannelEq(0); }, false},
  };
  // LINK_NONE and an unconnected LINK_USB are both tried. Nothing is queued in any case, and the
  // message box appears only for the USB type and only for the four cases that read or store a
  // preset.
  for (int type : {LINK_NONE, LINK_USB}) {
    for (const auto& c : cases) {
      // A fresh answerer for each pass, so its request list holds only this case's boxes.
      CMessageBoxAnswerer answerer;
      g_nLinkType = type;
      c.run(*view);
      EXPECT_EQ(view->Link().Command().GetQueueCount(), 0) << c.name;
      EXPECT_EQ(answerer.Requests().size(), c.complains && type == LINK_USB ? 1u : 0u) << c.name << " type " << type;
      for (const auto& r : answerer.Requests()) EXPECT_EQ(r.text, "Connection failure!");
    }
  }
  // Leaves the global link type at LINK_NONE, so the USB value from the loop does not carry into
  // later tests.
  g_nLinkType = LINK_NONE;
}

TEST_F(SyncTest, TheWifiResetIsReportedAndShowsThePopupInFactoryMode) {
  PretendConnected(LINK_NET);
  // An ordinary item write neither raises the busy flag nor asks for its result to be reported.
  view->SendCmd(ITEM_SOUND_FIELD, 0);
  EXPECT_EQ(g_bBusy, 0);
  // The Wi-Fi reset write is flagged to report its result, raises the busy flag and shows the
  // transfer popup in factory mode.
  view->SendCmd(ITEM_WIFI_RESET, 0);
  const auto frames = TakeQueue();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_TRUE(frames[0].IsItemWrite(ITEM_SOUND_FIELD));
  EXPECT_FALSE(frames[0].reportResult);
  EXPECT_TRUE(frames[1].IsItemWrite(ITEM_WIFI_RESET));
  EXPECT_TRUE(frames[1].reportResult);
  EXPECT_EQ(g_bBusy, 1);
  EXPECT_TRUE(view->TransferPopup().IsFactoryMode());
  EXPECT_EQ(view->GetTransferPopupShown(), 1);
}

TEST_F(SyncTest, DeletingAPresetSendsItsEmptyNameAndDeselectsIt) {
  PretendConnected();
  // Preset 4 is made current, so the delete must also deselect it: the name write for slot 4 is
  // followed by a current-preset write of 0.
  g_byCurPreset[0] = 4;
  view->DeleteStoredName(4);
  const auto frames = TakeQueue();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_TRUE(frames[0].IsItemWrite(ITEM_PRESET_NAME));
  EXPECT_EQ(frames[0].preset, 4);
  EXPECT_TRUE(frames[1].IsItemWrite(ITEM_CUR_PRESET));
  EXPECT_EQ(frames[1].payload[0], 0);
}

// Nothing can reach the processor: the listed name stays the processor's.
TEST_F(SyncTest, WithoutALinkADeletedNameIsKept) {
  SetStoredName(4, "Kept");
  view->DeleteStoredName(4);
  EXPECT_EQ(NameOf(g_Preset[4].byName), "Kept");
  EXPECT_TRUE(TakeQueue().empty());
}

TEST_F(SyncTest, AnInputRewriteSendsItsBlockWithTheChannelOffInsideTheMuteBracket) {
  PretendConnected();
  CMusic_InData* in = model->GetInput(1);
  // The model has input 1 on. The block still goes out with its on byte at 0, and the model keeps
  // 1.
  in->SetOn(1);
  view->SendInputChannel(1);
  const auto frames = TakeQueue();
  // Mute, a level piece, the whole input record with the channel off, a second level piece, and
  // the restore.
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_TRUE(frames[0].IsItemWrite(ITEM_SYSTEM_DATA));
  EXPECT_TRUE(frames[1].IsBlock(CMD_WRITE, BLOCK_INPUT, 1));
  EXPECT_EQ(frames[1].piece, IN_PIECE_LEVEL);
  EXPECT_TRUE(frames[2].IsBlock(CMD_WRITE, BLOCK_INPUT, 1));
  EXPECT_EQ(frames[2].payload.size(), sizeof(INPUT_CHANNEL_RECORD));
  EXPECT_EQ(frames[2].payload[IN_ON], 0) << "the block travels with the channel off";
  EXPECT_EQ(frames[3].piece, IN_PIECE_LEVEL);
  EXPECT_TRUE(frames[4].IsItemWrite(ITEM_SYSTEM_DATA));
  EXPECT_EQ(in->IsOn(), 1);
  // The level-changed flag is cleared, so the scheduler does not send the level again after the
  // bracket.
  EXPECT_FALSE(in->IsLevelChanged());
}

TEST_F(SyncTest, TheOutputPageSwitchesAnOutputOffThenRewritesItsEqualiser) {
  PretendConnected();
  CKTV_OutData* out = model->GetOutput(2);
  out->SetOn(1);
  view->SwitchOutputOffOnDevice(2);
  EXPECT_EQ(out->IsOn(), 1) << "the model keeps the output on";
  EXPECT_FALSE(out->IsLevelChanged()) << "the restored state is not sent by the scheduler";
  view->SendOutputChannelEq(2);
  const auto frames = TakeQueue();
  ASSERT_EQ(frames.size(), 4u);
  // The on byte's offset inside the level piece's payload: OUT_ON counted from where that piece
  // starts in the record.
  const size_t onAt = OUT_ON - BandOffset(OUT_PIECE_LEVEL);
  // The switch-off queues frame 0, a level piece with the on byte at 0. The equaliser rewrite then
  // queues a level piece still off, the whole block with OUT_ON 0, and a final level piece with it
  // at 1.
  EXPECT_EQ(frames[0].piece, OUT_PIECE_LEVEL);
  EXPECT_EQ(frames[0].payload[onAt], 0);
  EXPECT_EQ(frames[1].payload[onAt], 0);
  EXPECT_TRUE(frames[2].IsBlock(CMD_WRITE, BLOCK_OUTPUT, 2));
  EXPECT_EQ(frames[2].payload[OUT_ON], 0);
  EXPECT_EQ(frames[3].piece, OUT_PIECE_LEVEL);
  EXPECT_EQ(frames[3].payload[onAt], 1);
  EXPECT_EQ(out->IsOn(), 1);
}

TEST_F(SyncTest, OutputSetupTakesTheRoleTypeAlwaysAndSendsOnlyWithALink) {
  // Role 1 for output 3 reaches the model's speaker type even with no link, while nothing is
  // queued.
  g_SpkRole.byOutRole[3] = 1;
  view->SendOutputSetup(3, 0);
  EXPECT_EQ(model->GetOutput(3)->GetSpeakerType(), 1);
  EXPECT_EQ(view->Link().Command().GetQueueCount(), 0);

  PretendConnected();
  view->SendOutputSetup(0, 1);
  const auto frames = TakeQueue();
  // Mute, the two speaker-type writes, an xover piece and a level piece for each of the eight
  // outputs, and one closing frame.
  ASSERT_EQ(frames.size(), 1u + 2u + 16u + 1u);
  EXPECT_EQ(frames[0].payload[SYS_MASTER_ENABLE], 0);
  EXPECT_TRUE(frames[1].IsItemWrite(ITEM_SPK_TYPE_LOW));
  EXPECT_TRUE(frames[2].IsItemWrite(ITEM_SPK_TYPE_HIGH));
  const size_t roleAt = OUT_ROLE - BandOffset(OUT_PIECE_LEVEL);
  for (int ch = 0; ch < 8; ++ch) {
    // Output ch's pieces sit at frames 3 + 2ch and 4 + 2ch, so output 7 uses frames 17 and 18 and
    // the closing frame is 19.
    const QueuedFrame& xover = frames[3 + 2 * static_cast<size_t>(ch)];
    const QueuedFrame& level = frames[4 + 2 * static_cast<size_t>(ch)];
    EXPECT_TRUE(xover.IsBlock(CMD_WRITE, BLOCK_OUTPUT, ch));
    EXPECT_EQ(xover.piece, OUT_PIECE_XOVER);
    EXPECT_TRUE(level.IsBlock(CMD_WRITE, BLOCK_OUTPUT, ch));
    // ASSERT, so that a wrong piece stops the test before its payload is read at the role offset.
    ASSERT_EQ(level.piece, OUT_PIECE_LEVEL) << "the record's role byte goes with the new role";
    EXPECT_EQ(level.payload[roleAt], model->GetOutput(ch)->GetSpeakerType());
    EXPECT_FALSE(model->GetOutput(ch)->IsLevelChanged()) << "sent inside the bracket, not again after it";
  }
}

TEST_F(SyncTest, DirtyFlagsAreSetOnlyWhileALinkIsOpen) {
  const struct {
    BOOL on;
    bool connected;
    int expected;
  } cases[] = {{TRUE, true, 1}, {TRUE, false, 0}, {FALSE, true, 0}, {FALSE, false, 0}};
  for (const auto& c : cases) {
    // The cases run in order, so {TRUE, false} follows the case that set the flags and shows that
    // the setters write 0, not merely skip.
    view->Link().SetConnected(c.connected);
    view->SetSystemDataDirty(c.on);
    view->SetSourceSetDirty(c.on);
    EXPECT_EQ(g_nFlag[FLAG_ITEM5_DIRTY], c.expected) << c.on << c.connected;
    EXPECT_EQ(g_nFlag[FLAG_ITEM2_DIRTY], c.expected) << c.on << c.connected;
  }
  // The connection is switched off again for the tests that follow.
  view->Link().SetConnected(FALSE);
}

// The whole read-back and a store against the emulated processor: the batch ends clear the busy flag.
TEST_F(SyncTest, ABatchEndsWhenTheProcessorAnswersItsLastFrame) {
  // Connects through the button to the emulated processor, then waits out the link's own
  // read-back, which ends with live sending on and the busy flag down.
  ConnectWithButton();
  ASSERT_TRUE(PumpViewUntil([&] { return g_bSendLive && !g_bBusy; })) << "the link's own read-back";
  // Each batch raises the busy flag at once and drops it only after the emulator has answered its
  // last frame.
  view->ReadPresetFromDevice(0);
  EXPECT_EQ(g_bBusy, 1);
  ASSERT_TRUE(PumpViewUntil([&] { return g_bBusy == 0; }));
  view->SendAllToDevice(1, TRUE);
  EXPECT_EQ(g_bBusy, 1);
  ASSERT_TRUE(PumpViewUntil([&] { return g_bBusy == 0; }));
  // No protocol violations were recorded by the emulator across the three batches.
  EXPECT_EQ(emulator->ViolationCount(), 0u);
}

TEST_F(SyncTest, AnEqualiserResetCoversTheSelectedOutputAndItsGroupInsideTheMuteBracket) {
  for (const bool connected : {true, false}) {
    if (connected) PretendConnected();
    else view->Link().SetConnected(FALSE);
    g_nCurOutput = 0;
    // Output 1 joins output 0's group; output 2 stays out of it.
    g_nLinkGroup[1] = g_nLinkGroup[0];
    for (int o : {0, 1, 2}) {
      // Bands 17 and 20 are changed on outputs 0, 1 and 2, so the reset's reach shows in which of
      // them come back.
      model->GetOutput(o)->GetBand(17)->SetFreq(1500, FALSE);
      model->GetOutput(o)->GetBand(20)->SetGainIndex(250);
    }
    view->ResetOutputEq();
    const auto frames = TakeQueue();
    // With a link the queue is mute, output 0, output 1 and restore. Without one nothing is
    // queued, yet the model bands below are still reset.
    ASSERT_EQ(frames.size(), connected ? 4u : 0u) << "without a link not even the bracket is queued";
    if (connected) {
      EXPECT_TRUE(frames.front().IsItemWrite(ITEM_SYSTEM_DATA));
      EXPECT_TRUE(frames.back().IsItemWrite(ITEM_SYSTEM_DATA));
      EXPECT_TRUE(frames[1].IsBlock(CMD_WRITE, BLOCK_OUTPUT, 0));
      EXPECT_TRUE(frames[2].IsBlock(CMD_WRITE, BLOCK_OUTPUT, 1));
    }
    for (int o : {0, 1}) {
      // A reset band 17 has frequency 1000 and is bypassed; band 20 has gain index 200.
      EXPECT_EQ(model->GetOutput(o)->GetBand(17)->GetFreq(), 1000) << o;
      EXPECT_TRUE(model->GetOutput(o)->GetBand(17)->IsBypassed()) << o;
      EXPECT_EQ(model->GetOutput(o)->GetBand(20)->GetGainIndex(), 200) << o;
    }
    EXPECT_EQ(model->GetOutput(2)->GetBand(17)->GetFreq(), 1500) << "outside the group nothing changes";
    // Output 1's group is set to 1 after each pass, so the second pass links it again from the
    // same starting point.
    g_nLinkGroup[1] = 1;
  }
}

// An input's reset: bands 0..14 on the 15-band centres, 15..30 on the ISO centres, flat; the input
// goes out inside the mute bracket only while a link is open.
TEST_F(SyncTest, AnInputEqualiserResetPutsItsBandsBackAndQueuesTheInputWhileLinked) {
  for (const bool connected : {true, false}) {
    if (connected) PretendConnected();
    else view->Link().SetConnected(FALSE);
    // Inputs 2 and 3 are both changed, but only input 2 is reset.
    for (int i : {2, 3}) {
      model->GetInput(i)->GetBand(3)->SetFreq(5000, FALSE);
      model->GetInput(i)->GetBand(20)->SetGainIndex(250);
    }
    view->ResetInputEq(2);
    const auto frames = TakeQueue();
    // With a link the queue is mute, input 2's block and restore. Without one nothing is queued,
    // but the bands are reset all the same.
    ASSERT_EQ(frames.size(), connected ? 3u : 0u) << connected;
    if (connected) {
      EXPECT_TRUE(frames[0].IsItemWrite(ITEM_SYSTEM_DATA));
      EXPECT_TRUE(frames[1].IsBlock(CMD_WRITE, BLOCK_INPUT, 2));
      EXPECT_TRUE(frames[2].IsItemWrite(ITEM_SYSTEM_DATA));
    }
    const CFilter* band3 = model->GetInput(2)->GetBand(3);
    EXPECT_EQ(band3->GetFreq(), g_nFreq15[3]) << connected;
    EXPECT_EQ(model->GetInput(2)->GetBand(20)->GetFreq(), g_nIsoFreq31[20]) << connected;
    EXPECT_EQ(model->GetInput(2)->GetBand(20)->GetGainIndex(), 200) << connected;
    EXPECT_EQ(model->GetInput(3)->GetBand(3)->GetFreq(), 5000) << "another input keeps its bands";
  }
}

TEST_F(SyncTest, ThePagesHostQueuesTheirFramesAndTheChangeNoticeOnlyWithALink) {
  // The view is used through its page-host interface, as the pages see it.
  IPageHost& host = *view;
  // With no link the change notice queues nothing, while QueueFrame queues its frame regardless,
  // so the queue holds only the sound-field write.
  host.SendChangeNotice();
  host.QueueFrame(BuildSystemPacket(ITEM_SOUND_FIELD, 0));
  const auto frames = TakeQueue();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(frames[0].IsItemWrite(ITEM_SOUND_FIELD));
  EXPECT_EQ(host.GetMixPage(), &view->m_pageMix);
  EXPECT_EQ(host.GetGainStrip(), &view->m_gainStrip);
  EXPECT_EQ(host.IsConnected(), FALSE);
  PretendConnected();
  EXPECT_EQ(host.IsConnected(), TRUE);
  // Drains whatever connecting queued, so only the notice is counted.
  TakeQueue();
  host.SendChangeNotice();
  const auto notice = TakeQueue();
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_TRUE(notice[0].IsItemWrite(ITEM_CHANGE_NOTICE));
}
