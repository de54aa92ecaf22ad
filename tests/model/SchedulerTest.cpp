// The change scheduler driven call by call, with a fake view that handles each posted notice
// before the next call: the preset-name sequence, the priority order, octave steps of a
// travelling frequency, the status poll and what clearing the flags leaves pending.
#include "ModelFixture.h"

#include "model/SpeakerRole.h"
#include "platform/core/MessageTarget.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// The view's handling of the scheduler's notice: it shows "Custom" and asks for item 0.
class FakeView : public CMessageTarget {
public:
  ~FakeView() override { DetachTarget(); }
  LRESULT OnTargetMessage(UINT message, WPARAM, LPARAM) override {
    if (message == WM_PRESET_NAME_CHANGED) {
      ++notices;
      g_bNameChanged = 1;
    }
    return 0;
  }
  int notices = 0;
};

class SchedulerTest : public ModelTest {
protected:
  SchedulerTest() { data.SetNotifyWnd(view.GetTargetHandle()); }

  // One turn of the worker: build under g_csSend, post after releasing it, then let the view run.
  std::unique_ptr<CSendData> Next() {
    BOOL notify = FALSE;
    std::unique_ptr<CSendData> frame;
    {
      CSingleLock lock(&g_csSend, TRUE);
      frame = data.BuildNextChangePacket(notify);
    }
    if (notify) data.NotifyPresetNameChanged();
    CThreadMessageQueue::ForCurrentThread().PumpPending();
    return frame;
  }

  // The live set already shows "Custom", so the name steps stay quiet.
  static void NameAlreadyCustom() {
    StringToField(g_CurImage.byName, PRESET_NAME_SIZE, g_strCustom);
    g_byCurPreset[0] = 0;
    g_strShownName = g_strCustom;
  }

  // (block, channel or item, piece) of every frame up to the first status poll.
  std::vector<std::array<int, 3>> Sequence(int limit = 100) {
    std::vector<std::array<int, 3>> seq;
    for (int i = 0; i < limit; ++i) {
      auto frame = Next();
      if (IsStatusPoll(frame)) break;
      const FrameInfo info = Info(frame);
      seq.push_back({info.block, info.channel, info.piece});
    }
    return seq;
  }

  FakeView view;
  CKTV_Data data;
};

TEST_F(SchedulerTest, NothingPendingGivesStatusPollsAndWritesNothing) {
  const PRESET_IMAGE before = g_CurImage;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(IsStatusPoll(Next())) << i;
  EXPECT_EQ(std::memcmp(&before, &g_CurImage, sizeof before), 0);
  EXPECT_EQ(view.notices, 0);
}

TEST_F(SchedulerTest, BandEditAfterARecallMakesTheLiveSetCustomStepByStep) {
  StringToField(g_CurImage.byName, PRESET_NAME_SIZE, "Preset 3");
  g_byCurPreset[0] = 3;
  g_strShownName = "Preset 3";
  g_bSendLive = 1;
  data.GetOutput(1)->GetBand(7)->SetGainIndex(250);

  const FrameInfo band = Info(Next());
  EXPECT_EQ(std::make_tuple(band.block, band.channel, band.piece), std::make_tuple(BLOCK_OUTPUT, 1, 7));
  EXPECT_EQ(view.notices, 0);

  auto first = Next();
  EXPECT_EQ(Info(first).channel, ITEM_PRESET_NAME);
  EXPECT_EQ(CString(reinterpret_cast<const char*>(first->GetData() + FRAME_HEADER_SIZE)), "Custom");
  EXPECT_EQ(view.notices, 1);

  EXPECT_EQ(Info(Next()).channel, ITEM_PRESET_NAME);
  EXPECT_EQ(g_byCurPreset[0], 0);
  EXPECT_EQ(view.notices, 1);

  EXPECT_EQ(Info(Next()).channel, ITEM_PRESET_NAME);
  EXPECT_EQ(GetShownName(), "Custom");
  EXPECT_EQ(view.notices, 2);

  const FrameInfo last = Info(Next());
  EXPECT_EQ(std::make_tuple(last.block, last.channel), std::make_tuple(BLOCK_SYSTEM, ITEM_PRESET_NAME));
  EXPECT_TRUE(IsStatusPoll(Next()));
  EXPECT_TRUE(IsStatusPoll(Next()));
  EXPECT_EQ(view.notices, 2);
  EXPECT_EQ(data.GetPresetName(), "Custom");
}

TEST_F(SchedulerTest, PendingWorkIsTakenInItsFixedOrder) {
  NameAlreadyCustom();
  g_bSendLive = 1;
  CKTV_OutData& out0 = *data.GetOutput(0);
  data.GetOutput(6)->GetBand(0)->SetGainIndex(300);
  out0.GetBand(3)->SetGainIndex(180);
  out0.SetMixLevel(9, 1);
  out0.SetMixLevel(1, 1);
  out0.GetLowPass()->SetSlope(4, 1);
  out0.SetLimiterThreshold(100);
  out0.SetGain(100);
  out0.SetName("Out");
  data.GetInput(2)->GetBand(5)->SetGainIndex(220);
  data.GetInput(2)->SetGain(100);
  data.GetInput(3)->SetGateThreshold(1);
  g_nFlag[FLAG_ITEM2_DIRTY] = 1;
  g_nFlag[FLAG_ITEM5_DIRTY] = 1;

  const std::vector<std::array<int, 3>> expected = {
      {BLOCK_SYSTEM, ITEM_SYSTEM_DATA, 0}, {BLOCK_SYSTEM, ITEM_SOURCE_SET, 0},
      {BLOCK_INPUT, 2, 31}, {BLOCK_INPUT, 2, 5}, {BLOCK_INPUT, 3, 33},
      {BLOCK_OUTPUT, 0, 36}, {BLOCK_OUTPUT, 0, 31}, {BLOCK_OUTPUT, 0, 35}, {BLOCK_OUTPUT, 0, 32},
      {BLOCK_OUTPUT, 0, 33}, {BLOCK_OUTPUT, 0, 34}, {BLOCK_OUTPUT, 0, 3}, {BLOCK_OUTPUT, 6, 0},
  };
  EXPECT_EQ(Sequence(), expected);
  EXPECT_TRUE(g_bDataChanged);
}

TEST_F(SchedulerTest, RolesChangedPutsTheMixPiecesBeforeTheCrossover) {
  const std::pair<int, std::vector<int>> cases[] = {{0, {32, 33, 34}}, {1, {33, 34, 32}}};
  for (const auto& [roles, pieces] : cases) {
    NameAlreadyCustom();
    g_bSendLive = 1;
    g_nFlag[FLAG_ROLES_CHANGED] = roles;
    CKTV_OutData& out = *data.GetOutput(3);
    out.GetHighPass()->SetXoverType(1, 1);
    out.SetMixLevel(2, out.GetMixLevel(2) + 1);
    out.SetMixLevel(10, out.GetMixLevel(10) + 1);
    std::vector<int> got;
    for (const auto& f : Sequence()) got.push_back(f[2]);
    EXPECT_EQ(got, pieces) << "FLAG_ROLES_CHANGED " << roles;
  }
}

TEST_F(SchedulerTest, AllChangedOutputSendsEveryPieceButTheName) {
  NameAlreadyCustom();
  data.GetOutput(2)->SetAllChanged(1);
  std::vector<std::array<int, 3>> expected = {{BLOCK_OUTPUT, 2, 31}, {BLOCK_OUTPUT, 2, 35}, {BLOCK_OUTPUT, 2, 32},
                                              {BLOCK_OUTPUT, 2, 33}, {BLOCK_OUTPUT, 2, 34}};
  for (int band = 0; band < EQ_BANDS; ++band) expected.push_back({BLOCK_OUTPUT, 2, band});
  EXPECT_EQ(Sequence(), expected);
}

// Frequencies carried by the frames of one filter until nothing is pending.
struct StepCase {
  const char* what;
  std::function<void(CKTV_Data&)> edit;
  std::vector<int> freqs;
};

TEST_F(SchedulerTest, FrequencyChangesTravelInOctaveStepsAndTheLastIsSentTwice) {
  const StepCase cases[] = {
      {"band down a decade", [](CKTV_Data& d) { d.GetOutput(0)->GetBand(17)->SetFreq(100, 1); }, {500, 250, 125, 100, 100}},
      {"band within an octave", [](CKTV_Data& d) { d.GetOutput(0)->GetBand(17)->SetFreq(1100, 1); }, {1100}},
      {"input band up", [](CKTV_Data& d) { d.GetInput(1)->GetBand(0)->SetFreq(100, 1); }, {40, 80, 100, 100}},
      {"high-pass across the range", [](CKTV_Data& d) { d.GetOutput(5)->GetHighPass()->SetFreq(20000, 1); },
       {40, 80, 160, 320, 640, 1280, 2560, 5120, 10240, 20000, 20000}},
  };
  for (const StepCase& c : cases) {
    CKTV_Data fresh;
    fresh.SetNotifyWnd(view.GetTargetHandle());
    NameAlreadyCustom();
    g_bSendLive = 1;
    c.edit(fresh);
    std::vector<int> got;
    for (int i = 0; i < 30; ++i) {
      BOOL notify = FALSE;
      auto frame = fresh.BuildNextChangePacket(notify);
      if (IsStatusPoll(frame)) break;
      got.push_back(PayloadFreq(frame));
    }
    EXPECT_EQ(got, c.freqs) << c.what;
  }
}

TEST_F(SchedulerTest, ClearAllChangedWithOneSchedulesItem5First) {
  NameAlreadyCustom();
  g_nFlag[FLAG_ITEM2_DIRTY] = 1;
  data.ClearAllChanged(1);
  const FrameInfo f = Info(Next());
  EXPECT_EQ(std::make_tuple(f.block, f.channel), std::make_tuple(BLOCK_SYSTEM, ITEM_SYSTEM_DATA));
  EXPECT_TRUE(IsStatusPoll(Next()));
}

// A name marked without a link (a preset file loaded, a store cut off) must not go to the next
// processor before its connect question is answered: clearing leaves it unsent.
TEST_F(SchedulerTest, ClearAllChangedLeavesNoPresetNamePending) {
  NameAlreadyCustom();
  g_bNameChanged = 1;
  data.ClearAllChanged(0);
  EXPECT_TRUE(IsStatusPoll(Next()));
}

// What the last link left of the "Custom" naming an edit starts: the edit sent and the set named anew
// without a link since, or a close in the middle of the naming after a recalled preset was edited.
enum class LeftNaming { SetNamedAnew, CloseMidNaming };

struct LeftNamingCase {
  const char* name;
  LeftNaming left;
  const char* liveName;  // the image's name when the next link opens
};

std::ostream& operator<<(std::ostream& os, const LeftNamingCase& c) { return os << c.name; }

class SchedulerLeftNamingTest : public SchedulerTest, public ::testing::WithParamInterface<LeftNamingCase> {
protected:
  void SendBandEdit() {
    g_bSendLive = 1;
    data.GetOutput(1)->GetBand(7)->SetGainIndex(250);
    ASSERT_EQ(Info(Next()).block, BLOCK_OUTPUT);
  }
  void Leave(LeftNaming left) {
    if (left == LeftNaming::SetNamedAnew) {
      NameAlreadyCustom();
      SendBandEdit();
      StringToField(g_CurImage.byName, PRESET_NAME_SIZE, "QFILE");
      SetShownName("QFILE");
      return;
    }
    StringToField(g_CurImage.byName, PRESET_NAME_SIZE, "Preset 3");
    g_byCurPreset[0] = 3;
    SetShownName("Preset 3");
    SendBandEdit();
    ASSERT_EQ(Info(Next()).channel, ITEM_PRESET_NAME);
  }
};

// Edits the last link sent must not rename the next processor's set before its connect question is
// answered or its set read: clearing as a link opens leaves the live name as it is and sends nothing.
TEST_P(SchedulerLeftNamingTest, ClearAllChangedLeavesNoCustomNamingOfTheLastLinksEdits) {
  Leave(GetParam().left);
  data.ClearAllChanged(0);
  const int notices = view.notices;
  EXPECT_TRUE(IsStatusPoll(Next()));
  EXPECT_TRUE(IsStatusPoll(Next()));
  EXPECT_EQ(FieldToString(g_CurImage.byName, PRESET_NAME_SIZE), CString(GetParam().liveName));
  EXPECT_EQ(view.notices, notices);
}

INSTANTIATE_TEST_SUITE_P(Cases, SchedulerLeftNamingTest,
                         ::testing::Values(LeftNamingCase{"SetNamedAnew", LeftNaming::SetNamedAnew, "QFILE"},
                                           LeftNamingCase{"CloseMidNaming", LeftNaming::CloseMidNaming, "Custom"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A band still travelling when the link closes must not be written into the next processor before
// its read-back: clearing leaves nothing pending and the band at its set frequency.
TEST_F(SchedulerTest, ClearAllChangedLeavesNoTravellingFrequencyPending) {
  NameAlreadyCustom();
  g_bSendLive = 1;
  CFilter& band = *data.GetOutput(4)->GetBand(17);
  band.SetFreq(100, 1);
  data.GetOutput(4)->GetHighPass()->SetFreq(20000, 1);
  Next();
  data.ClearAllChanged(0);
  EXPECT_TRUE(IsStatusPoll(Next()));
  EXPECT_EQ(band.GetSentFreq(), 100);
  EXPECT_EQ(data.GetOutput(4)->GetHighPass()->GetSentFreq(), 20000);
}

TEST_F(SchedulerTest, MicrophoneEffectAndUnscheduledInputPiecesAreNeverSent) {
  NameAlreadyCustom();
  g_bSendLive = 1;
  data.GetMic(0)->SetGain(7);
  data.GetMic(0)->GetBand(2)->SetGainIndex(300);
  data.GetEffect()->SetA1(5);
  data.GetEffect()->GetFilter(0)->SetGainIndex(300);
  data.GetInput(0)->SetName("In");
  data.GetInput(0)->SetPiece34B(3);
  data.GetInput(0)->GetHighPass()->SetSlope(1, 1);
  EXPECT_TRUE(IsStatusPoll(Next()));
  EXPECT_FALSE(g_bDataChanged);
}

// What a link closing now would leave undelivered: each change of the set counts until the scheduler
// has taken it, and each frame taken for one writes the live set; the name, and the pieces the
// scheduler never sends, do not count.
TEST_F(SchedulerTest, UnsentChangesCountUntilTheSchedulerHasTakenThem) {
  NameAlreadyCustom();
  g_bSendLive = 1;
  EXPECT_FALSE(data.HasUnsentChanges());
  data.GetOutput(6)->GetBand(0)->SetGainIndex(300);
  data.GetOutput(0)->GetLowPass()->SetFreq(100, 1);
  data.GetOutput(1)->SetName("Out");
  data.GetInput(2)->SetGain(100);
  g_nFlag[FLAG_ITEM5_DIRTY] = 1;
  int frames = 0;
  while (data.HasUnsentChanges() && frames < 100) {
    const std::unique_ptr<CSendData> frame = Next();
    ASSERT_FALSE(IsStatusPoll(frame)) << "a change counted that the scheduler does not send";
    EXPECT_TRUE(WritesLiveSet(*frame)) << frames;
    ++frames;
  }
  EXPECT_GT(frames, 5) << "the crossover travels in octave steps";
  EXPECT_TRUE(IsStatusPoll(Next()));

  g_bNameChanged = 1;
  data.GetMic(0)->SetGain(7);
  data.GetInput(0)->SetName("In");
  data.GetInput(0)->GetHighPass()->SetSlope(1, 1);
  EXPECT_FALSE(data.HasUnsentChanges());
}

// One change of the set that the scheduler sends, made alone, and the block its frames write.
struct UnsentKindCase {
  const char* name;
  void (*change)(CKTV_Data& data);
  int block;
};

std::ostream& operator<<(std::ostream& os, const UnsentKindCase& c) { return os << c.name; }

class SchedulerUnsentKindTest : public SchedulerTest, public ::testing::WithParamInterface<UnsentKindCase> {};

// Each kind of change counts as unsent by itself, with nothing else pending to keep the scheduler
// going: from the moment it is made until the scheduler has taken its last frame, and not after.
TEST_P(SchedulerUnsentKindTest, CountsAsUnsentUntilTheSchedulerHasTakenIt) {
  NameAlreadyCustom();
  g_bSendLive = 1;
  GetParam().change(data);
  EXPECT_TRUE(data.HasUnsentChanges()) << "made, not yet taken";
  int frames = 0;
  while (data.HasUnsentChanges() && frames < 100) {
    const std::unique_ptr<CSendData> frame = Next();
    ASSERT_FALSE(IsStatusPoll(frame)) << "counted, but the scheduler has nothing to send";
    EXPECT_EQ(Info(frame).block, GetParam().block);
    EXPECT_TRUE(WritesLiveSet(*frame));
    ++frames;
  }
  EXPECT_TRUE(IsStatusPoll(Next())) << "the scheduler still had a frame of it to send";
  EXPECT_FALSE(data.HasUnsentChanges());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SchedulerUnsentKindTest,
    ::testing::Values(
        UnsentKindCase{"SystemItem5", [](CKTV_Data&) { g_nFlag[FLAG_ITEM5_DIRTY] = 1; }, BLOCK_SYSTEM},
        UnsentKindCase{"InputSource", [](CKTV_Data&) { g_nFlag[FLAG_ITEM2_DIRTY] = 1; }, BLOCK_SYSTEM},
        UnsentKindCase{"InputLevel", [](CKTV_Data& d) { d.GetInput(2)->SetGain(100); }, BLOCK_INPUT},
        UnsentKindCase{"InputGate", [](CKTV_Data& d) { d.GetInput(1)->SetGateThreshold(30); }, BLOCK_INPUT},
        UnsentKindCase{"InputBand", [](CKTV_Data& d) { d.GetInput(3)->GetBand(4)->SetGainIndex(300); }, BLOCK_INPUT},
        UnsentKindCase{"OutputName", [](CKTV_Data& d) { d.GetOutput(1)->SetName("Out"); }, BLOCK_OUTPUT},
        UnsentKindCase{"OutputLevel", [](CKTV_Data& d) { d.GetOutput(3)->SetGain(300); }, BLOCK_OUTPUT},
        UnsentKindCase{"Limiter", [](CKTV_Data& d) { d.GetOutput(4)->SetLimiterThreshold(300); }, BLOCK_OUTPUT},
        UnsentKindCase{"MixA", [](CKTV_Data& d) { d.GetOutput(5)->SetMixLevel(3, 40); }, BLOCK_OUTPUT},
        UnsentKindCase{"MixB", [](CKTV_Data& d) { d.GetOutput(2)->SetMixLevel(12, 40); }, BLOCK_OUTPUT},
        UnsentKindCase{"Crossover", [](CKTV_Data& d) { d.GetOutput(0)->GetLowPass()->SetFreq(100, 1); }, BLOCK_OUTPUT},
        UnsentKindCase{"OutputBand", [](CKTV_Data& d) { d.GetOutput(6)->GetBand(0)->SetGainIndex(300); }, BLOCK_OUTPUT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, AChangeMadeWhileItsPieceIsBuiltIsSentAgain) {
  NameAlreadyCustom();
  g_bSendLive = 1;
  CKTV_OutData& out = *data.GetOutput(7);
  out.SetGain(300);
  auto first = Next();
  out.SetGain(310);
  auto second = Next();
  EXPECT_EQ(GetLE16(first->GetData() + FRAME_HEADER_SIZE + 2), 300);
  EXPECT_EQ(GetLE16(second->GetData() + FRAME_HEADER_SIZE + 2), 310);
  EXPECT_TRUE(IsStatusPoll(Next()));
}


// Changes made before a save go out after it as the saved set's: a band's frequency in all its octave
// steps and a level, neither marking the set changed nor renaming it; the hold ends with them, so a
// later edit renames the set "Custom". An edit made after the save, while held changes are still
// unsent, ends the hold at once: what goes out then may be newer than the file.
TEST_F(SchedulerTest, ChangesASaveHoldsGoOutAsTheSavedSets) {
  const auto isName = [](const std::array<int, 3>& f) { return f[0] == BLOCK_SYSTEM && f[1] == ITEM_PRESET_NAME; };
  for (const bool editAfterSave : {false, true}) {
    StringToField(g_CurImage.byName, PRESET_NAME_SIZE, "Night drive");
    g_strShownName = "Night drive";
    g_bDataChanged = 1;
    g_bSendLive = 1;
    CFilter& band = *data.GetOutput(2)->GetBand(4);
    band.SetFreq(100, FALSE);
    band.SetFreq(1600, TRUE);
    data.GetOutput(2)->SetGain(100);
    data.TakeAsSaved();
    if (editAfterSave) data.GetOutput(5)->GetBand(0)->SetGainIndex(250);

    const std::vector<std::array<int, 3>> sent = Sequence();
    EXPECT_GT(std::count(sent.begin(), sent.end(), std::array<int, 3>{BLOCK_OUTPUT, 2, 4}), 1) << editAfterSave;
    EXPECT_EQ(band.GetSentFreq(), 1600) << editAfterSave;
    EXPECT_EQ(std::any_of(sent.begin(), sent.end(), isName), editAfterSave);
    EXPECT_EQ(g_bDataChanged.load(), editAfterSave ? 1 : 0);
    EXPECT_EQ(g_bSavedEditsUnsent.load(), 0);
    if (editAfterSave) continue;
    data.GetOutput(5)->GetBand(0)->SetGainIndex(260);
    const std::vector<std::array<int, 3>> later = Sequence();
    EXPECT_TRUE(std::any_of(later.begin(), later.end(), isName));
    EXPECT_EQ(GetShownName(), "Custom");
  }
}

}  // namespace
