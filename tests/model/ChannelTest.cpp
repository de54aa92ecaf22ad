// The channels of a parameter set: which flag each setter raises, link-group propagation of the
// limiter, the crossovers a speaker role sets, the bytes each packer may touch, load-then-pack
// round trips, the microphone's unterminated name and the report texts.
#include "ModelFixture.h"

#include "model/SpeakerRole.h"

#include <functional>
#include <iterator>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

namespace {

using ChannelTest = ModelTest;

// One setter and the flag it should raise; both run against the same fresh set, so the flag reader
// sees only what the setter did.
struct SetterCase {
  const char* what;
  std::function<void(CKTV_Data&)> set;
  std::function<int(CKTV_Data&)> flag;
};

// The role setter is listed twice, once for the flags of both crossover filters and once for the
// level piece, because the role's byte (OUT_ROLE) is packed with the output level.
std::vector<SetterCase> SetterCases() {
  return {
      {"output name", [](CKTV_Data& d) { d.GetOutput(1)->SetName("Sub"); }, [](CKTV_Data& d) { return d.GetOutput(1)->IsNameChanged(); }},
      {"output gain", [](CKTV_Data& d) { d.GetOutput(1)->SetGain(300); }, [](CKTV_Data& d) { return d.GetOutput(1)->IsLevelChanged(); }},
      {"output delay", [](CKTV_Data& d) { d.GetOutput(1)->SetDelay(48); }, [](CKTV_Data& d) { return d.GetOutput(1)->IsLevelChanged(); }},
      {"output on", [](CKTV_Data& d) { d.GetOutput(1)->SetOn(0); }, [](CKTV_Data& d) { return d.GetOutput(1)->IsLevelChanged(); }},
      {"output polarity", [](CKTV_Data& d) { d.GetOutput(1)->SetPolarity(1); }, [](CKTV_Data& d) { return d.GetOutput(1)->IsLevelChanged(); }},
      {"output mode", [](CKTV_Data& d) { d.GetOutput(1)->SetEqMode(1); }, [](CKTV_Data& d) { return d.GetOutput(1)->IsLevelChanged(); }},
      {"output threshold", [](CKTV_Data& d) { d.GetOutput(1)->SetLimiterThreshold(300); }, [](CKTV_Data& d) { return d.GetOutput(1)->IsLimiterChanged(); }},
      {"output attack", [](CKTV_Data& d) { d.GetOutput(1)->SetLimiterAttack(5); }, [](CKTV_Data& d) { return d.GetOutput(1)->IsLimiterChanged(); }},
      {"output release", [](CKTV_Data& d) { d.GetOutput(1)->SetLimiterRelease(3); }, [](CKTV_Data& d) { return d.GetOutput(1)->IsLimiterChanged(); }},
      {"output mix 3", [](CKTV_Data& d) { d.GetOutput(1)->SetMixLevel(3, 40); }, [](CKTV_Data& d) { return d.GetOutput(1)->IsMixAChanged(); }},
      {"output mix 12", [](CKTV_Data& d) { d.GetOutput(1)->SetMixLevel(12, 40); }, [](CKTV_Data& d) { return d.GetOutput(1)->IsMixBChanged(); }},
      {"output role", [](CKTV_Data& d) { d.GetOutput(1)->SetSpeakerType(SPK_FL_MID); },
       [](CKTV_Data& d) { return d.GetOutput(1)->GetHighPass()->GetChanged() && d.GetOutput(1)->GetLowPass()->GetChanged(); }},
      {"output role's byte in the level piece", [](CKTV_Data& d) { d.GetOutput(1)->SetSpeakerType(SPK_FL_MID); },
       [](CKTV_Data& d) { return d.GetOutput(1)->IsLevelChanged(); }},
      {"input name", [](CKTV_Data& d) { d.GetInput(2)->SetName("Aux"); }, [](CKTV_Data& d) { return d.GetInput(2)->IsNameChanged(); }},
      {"input gain", [](CKTV_Data& d) { d.GetInput(2)->SetGain(500); }, [](CKTV_Data& d) { return d.GetInput(2)->IsLevelChanged(); }},
      {"input delay", [](CKTV_Data& d) { d.GetInput(2)->SetDelay(7); }, [](CKTV_Data& d) { return d.GetInput(2)->IsLevelChanged(); }},
      {"input mode", [](CKTV_Data& d) { d.GetInput(2)->SetEqMode(0); }, [](CKTV_Data& d) { return d.GetInput(2)->IsLevelChanged(); }},
      {"input gate", [](CKTV_Data& d) { d.GetInput(2)->SetGateThreshold(60); }, [](CKTV_Data& d) { return d.GetInput(2)->IsGateChanged(); }},
      {"input piece 34", [](CKTV_Data& d) { d.GetInput(2)->SetPiece34C(9); }, [](CKTV_Data& d) { return d.GetInput(2)->IsPiece34Changed(); }},
      {"mic level", [](CKTV_Data& d) { d.GetMic(0)->SetLevel(3); }, [](CKTV_Data& d) { return d.GetMic(0)->IsLevelChanged(); }},
      {"mic mute", [](CKTV_Data& d) { d.GetMic(0)->SetMute(1); }, [](CKTV_Data& d) { return d.GetMic(0)->IsLevelChanged(); }},
      {"mic gate", [](CKTV_Data& d) { d.GetMic(0)->SetGateThreshold(60); }, [](CKTV_Data& d) { return d.GetMic(0)->IsGateChanged(); }},
      {"mic piece 12", [](CKTV_Data& d) { d.GetMic(0)->SetPiece12B(4); }, [](CKTV_Data& d) { return d.GetMic(0)->IsPiece12Changed(); }},
      {"mic name", [](CKTV_Data& d) { d.GetMic(0)->SetName("Mic 2"); }, [](CKTV_Data& d) { return d.GetMic(0)->IsNameChanged(); }},
  };
}

// The set is built with live sends off, and live is switched on only around the setter. With 0,
// every flag of the 24 cases must stay down; with 1, every one must be up.
TEST_F(ChannelTest, EverySetterCopiesSendLiveIntoItsFlag) {
  for (int live : {0, 1}) {
    for (const SetterCase& c : SetterCases()) {
      g_bSendLive = 0;
      CKTV_Data data;
      g_bSendLive = live;
      c.set(data);
      EXPECT_EQ(c.flag(data) != 0, live != 0) << c.what << " with g_bSendLive " << live;
    }
  }
}

// Even with live sends on, writing back a value the output already holds raises none of the mix or
// limiter flags; mix levels 4 and 16 fall in the A and B pieces, like 3 and 12 in the setter
// cases.
TEST_F(ChannelTest, SettingAValueItAlreadyHasRaisesNoFlag) {
  CKTV_Data data;
  CKTV_OutData& out = *data.GetOutput(0);
  g_bSendLive = 1;
  out.SetMixLevel(4, out.GetMixLevel(4));
  out.SetMixLevel(16, out.GetMixLevel(16));
  out.SetLimiterAttack(out.GetLimiterAttack());
  out.SetLimiterThreshold(out.GetLimiterThreshold());
  out.SetLimiterRelease(out.GetLimiterRelease());
  EXPECT_FALSE(out.IsMixAChanged());
  EXPECT_FALSE(out.IsMixBChanged());
  EXPECT_FALSE(out.IsLimiterChanged());
}

// Gain 0 is a mute: IsMuted turns on and the level piece packs 0 into OUT_GAIN. The next non-zero
// gain clears the mute and is kept as given.
TEST_F(ChannelTest, GainZeroMutesAndALaterGainUnmutes) {
  CKTV_Data data;
  CKTV_OutData& out = *data.GetOutput(3);
  out.SetGain(0);
  EXPECT_TRUE(out.IsMuted());
  out.PackLevelPiece(FALSE);
  EXPECT_EQ(g_CurImage.Output[3].Get16<OUT_GAIN>(), 0);
  out.SetGain(600);
  EXPECT_FALSE(out.IsMuted());
  EXPECT_EQ(out.GetGain(), 600);
}

// Outputs 0, 2 and 5 share group 9, and every other output has a group of its own. Output 2's
// attack is set to 11 before live sends go on, and the attack setter alone does not spread. So 11
// reaches outputs 0 and 5 only when a threshold or release setter carries it.
class LinkGroupTest : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    LinkZeroTwoAndFive();
    data.GetOutput(2)->SetLimiterAttack(11);
    g_bSendLive = 1;
  }
  // A new set puts every output back into a group of its own.
  static void LinkZeroTwoAndFive() {
    // Writes the global group table; since a set's constructor resets it, this must run after any
    // CKTV_Data is built.
    const int groups[OUTPUT_CHANNELS] = {9, 1, 9, 3, 4, 9, 6, 7};
    std::copy(std::begin(groups), std::end(groups), g_nLinkGroup);
  }
  // A fixture member is built before SetUp runs, so the grouping SetUp writes is not undone by
  // this set's constructor.
  CKTV_Data data;
};

TEST_F(LinkGroupTest, ThresholdAndReleaseCarryAllThreeLimiterValuesToTheGroup) {
  const std::pair<const char*, std::function<void(CKTV_OutData&)>> setters[] = {
      {"threshold", [](CKTV_OutData& o) { o.SetLimiterThreshold(250); }},
      {"release", [](CKTV_OutData& o) { o.SetLimiterRelease(4); }},
  };
  for (const auto& [what, set] : setters) {
    // Flags from the previous setter are cleared, so each pass checks only its own.
    data.ClearAllChanged(0);
    set(*data.GetOutput(2));
    const CKTV_OutData& src = *data.GetOutput(2);
    for (int i : {0, 5}) {
      const CKTV_OutData& o = *data.GetOutput(i);
      EXPECT_EQ(o.GetLimiterThreshold(), src.GetLimiterThreshold()) << what << " output " << i;
      EXPECT_EQ(o.GetLimiterAttack(), 11) << what << " output " << i;
      EXPECT_EQ(o.GetLimiterRelease(), src.GetLimiterRelease()) << what << " output " << i;
      EXPECT_TRUE(o.IsLimiterChanged()) << what << " output " << i;
    }
    EXPECT_TRUE(src.IsLimiterChanged());
    // Output 1 is outside the group: it raises no limiter flag and keeps the default attack 20.
    EXPECT_FALSE(data.GetOutput(1)->IsLimiterChanged()) << what;
    EXPECT_EQ(data.GetOutput(1)->GetLimiterAttack(), 20) << what;
  }
}

// Attack, gain and mix level change output 2 alone. The linked outputs keep the defaults 20, 600
// and 100 and raise no limiter flag.
TEST_F(LinkGroupTest, AttackAndOtherSettersStayOnTheirOutput) {
  data.GetOutput(2)->SetLimiterAttack(3);
  data.GetOutput(2)->SetGain(100);
  data.GetOutput(2)->SetMixLevel(1, 7);
  for (int i : {0, 5}) {
    EXPECT_EQ(data.GetOutput(i)->GetLimiterAttack(), 20);
    EXPECT_EQ(data.GetOutput(i)->GetGain(), 600);
    EXPECT_EQ(data.GetOutput(i)->GetMixLevel(1), 100);
    EXPECT_FALSE(data.GetOutput(i)->IsLimiterChanged());
  }
}

// Every legacy-byte setter stores its own byte and gives the linked outputs this output's IN L, IN R
// and level 5 (the copy marks them as the setter marks its own output); the other legacy bytes and
// the outputs outside the group keep theirs.
TEST_F(LinkGroupTest, LegacySettersCarryInLInRAndLevel5ToTheGroup) {
  const struct {
    const char* what;
    std::function<void(CKTV_OutData&)> set;
    std::function<std::string(const CKTV_OutData&)> read;
    const char* expected;
  } cases[] = {
      {"IN L", [](CKTV_OutData& o) { o.SetInLevelL(70); }, [](const CKTV_OutData& o) { return std::to_string(o.GetInLevelL()); }, "70"},
      {"IN R", [](CKTV_OutData& o) { o.SetInLevelR(65); }, [](const CKTV_OutData& o) { return std::to_string(o.GetInLevelR()); }, "65"},
      {"level 3", [](CKTV_OutData& o) { o.SetInLevel3(33); }, [](const CKTV_OutData& o) { return o.InLevel3Text().str(); }, "33%"},
      {"level 4", [](CKTV_OutData& o) { o.SetInLevel4(44); }, [](const CKTV_OutData& o) { return o.InLevel4Text().str(); }, "44%"},
      {"level 5", [](CKTV_OutData& o) { o.SetInLevel5(55); }, [](const CKTV_OutData& o) { return o.InLevel5Text().str(); }, "55%"},
      {"ratio", [](CKTV_OutData& o) { o.SetMixRatio(30); }, [](const CKTV_OutData& o) { return o.MixRatioText().str(); }, "30%:70%"},
      {"switches", [](CKTV_OutData& o) { o.SetSwitchBits(5); },
       [](const CKTV_OutData& o) { return (o.SwitchText(0) + o.SwitchText(1) + o.SwitchText(2) + o.SwitchText(4)).str(); }, "OnOFFOnOFF"},
  };
  // Each case gets a fresh set and regroups after its constructor. Linked outputs take IN L, IN R
  // and level 5 but keep their own level 3 (50%) and ratio (50%:50%). Output 1 keeps the defaults
  // IN L 50, IN R 1 and level 5 at 80%.
  for (const auto& c : cases) {
    CKTV_Data fresh;
    LinkZeroTwoAndFive();
    CKTV_OutData& src = *fresh.GetOutput(2);
    c.set(src);
    EXPECT_EQ(c.read(src), c.expected) << c.what;
    for (int i : {0, 5}) {
      const CKTV_OutData& o = *fresh.GetOutput(i);
      EXPECT_EQ(o.GetInLevelL(), src.GetInLevelL()) << c.what << " output " << i;
      EXPECT_EQ(o.GetInLevelR(), src.GetInLevelR()) << c.what << " output " << i;
      EXPECT_EQ(o.InLevel5Text(), src.InLevel5Text()) << c.what << " output " << i;
      EXPECT_EQ(o.InLevel3Text(), "50%") << c.what << " output " << i;
      EXPECT_EQ(o.MixRatioText(), "50%:50%") << c.what << " output " << i;
    }
    const CKTV_OutData& outside = *fresh.GetOutput(1);
    EXPECT_EQ(outside.GetInLevelL(), 50) << c.what;
    EXPECT_EQ(outside.GetInLevelR(), 1) << c.what;
    EXPECT_EQ(outside.InLevel5Text(), "80%") << c.what;
  }
}

// A second set repoints the outputs the pages reach; when it goes, nothing may point into it, and
// the first set still reaches its own linked outputs.
TEST_F(LinkGroupTest, ASecondSetLeavesNoDanglingOutputPointers) {
  {
    // While other lives, the global output pointers lead to its outputs, not to data's.
    CKTV_Data other;
    EXPECT_EQ(g_pOutData[0], other.GetOutput(0));
  }
  // other's destructor left every entry of g_pOutData null.
  for (CKTV_OutData* p : g_pOutData) EXPECT_EQ(p, nullptr);
  // other's constructor reset the groups, so 2 and 5 are linked again. The threshold still reaches
  // data's output 5 with every global pointer null, so propagation does not go through g_pOutData.
  g_nLinkGroup[2] = g_nLinkGroup[5] = 42;
  data.GetOutput(2)->SetLimiterThreshold(123);
  EXPECT_EQ(data.GetOutput(5)->GetLimiterThreshold(), 123);
}

// hp and lp each hold {frequency, crossover type, slope}; dragMode belongs to the high-pass.
struct RoleCase {
  int role;
  int hp[3];
  int lp[3];
  int dragMode;
};

// Tweeters get mode 11, the mode whose high-pass may be dragged to 20000 Hz past the low-pass in
// CrossoverDragsPerMode; the other roles get mode 12. Live sends go off at the end of each pass,
// so the next set is built with them off.
TEST_F(ChannelTest, SpeakerRoleSetsItsDefaultCrossover) {
  const RoleCase cases[] = {
      {SPK_NONE, {20, 2, 2}, {20000, 2, 2}, 12},       {SPK_FL_FULL, {20, 2, 2}, {20000, 2, 2}, 12},
      {SPK_FL_TWEETER, {2200, 0, 0}, {20000, 0, 0}, 11}, {SPK_FR_TWEETER, {2200, 0, 0}, {20000, 0, 0}, 11},
      {SPK_RL_TWEETER, {2200, 2, 0}, {20000, 2, 0}, 11}, {SPK_C_TWEETER, {2200, 2, 0}, {20000, 2, 0}, 11},
      {SPK_FL_MID, {600, 2, 2}, {1500, 2, 5}, 12},       {SPK_C_WOOFER, {20, 2, 2}, {500, 2, 5}, 12},
      {SPK_FR_MT, {600, 2, 2}, {20000, 2, 2}, 12},       {SPK_FL_MW, {20, 2, 2}, {1600, 2, 2}, 12},
      {SPK_SUB, {20, 2, 2}, {150, 2, 2}, 12},
  };
  for (const RoleCase& c : cases) {
    CKTV_Data data;
    g_bSendLive = 1;
    CKTV_OutData& out = *data.GetOutput(4);
    out.SetSpeakerType(c.role);
    const CFilter* hp = out.GetHighPass();
    const CFilter* lp = out.GetLowPass();
    EXPECT_EQ(hp->GetFreq(), c.hp[0]) << "role " << c.role;
    EXPECT_EQ(hp->GetXoverType(), c.hp[1]) << "role " << c.role;
    EXPECT_EQ(hp->GetSlope(), c.hp[2]) << "role " << c.role;
    EXPECT_EQ(lp->GetFreq(), c.lp[0]) << "role " << c.role;
    EXPECT_EQ(lp->GetXoverType(), c.lp[1]) << "role " << c.role;
    EXPECT_EQ(lp->GetSlope(), c.lp[2]) << "role " << c.role;
    EXPECT_EQ(hp->GetDragMode(), c.dragMode) << "role " << c.role;
    EXPECT_TRUE(hp->GetChanged() && lp->GetChanged()) << "role " << c.role;
    g_bSendLive = 0;
  }
}

// The marked role setter schedules the level piece even while edits are not live, and imposes no
// crossover.
TEST_F(ChannelTest, MarkedRoleSetterMarksTheLevelPieceAndKeepsTheCrossover) {
  CKTV_Data data;
  CKTV_OutData& out = *data.GetOutput(4);
  // Makes sure the marked setter really changes the role, so the packed OUT_ROLE byte below can
  // only come from it.
  ASSERT_NE(out.GetSpeakerType(), SPK_FL_MID);
  const int hp = out.GetHighPass()->GetFreq(), lp = out.GetLowPass()->GetFreq();
  g_bSendLive = 0;
  out.SetSpeakerTypeMarked(SPK_FL_MID);
  EXPECT_EQ(out.GetSpeakerType(), SPK_FL_MID);
  EXPECT_TRUE(out.IsLevelChanged());
  EXPECT_EQ(out.GetHighPass()->GetFreq(), hp);
  EXPECT_EQ(out.GetLowPass()->GetFreq(), lp);
  EXPECT_FALSE(out.GetHighPass()->GetChanged() || out.GetLowPass()->GetChanged());
  out.PackLevelPiece(FALSE);
  // The role byte lands in the level piece even though the edit was made with live sends off.
  EXPECT_EQ(g_CurImage.Output[4].Get8<OUT_ROLE>(), SPK_FL_MID);
}

TEST_F(ChannelTest, LoadedRoleKeepsTheRecordsCrossover) {
  CKTV_Data data;
  // The record carries a tweeter role with an 80 Hz high-pass; loading must keep 80 rather than
  // impose the tweeter's default 2200 Hz.
  g_CurImage.Output[2].Put8<OUT_ROLE>(SPK_FL_TWEETER);
  g_CurImage.Output[2].Put16<OUT_XOVER + XO_HP_FREQ>(80);
  data.LoadFromBlock(&g_CurImage, 0);
  EXPECT_EQ(data.GetOutput(2)->GetSpeakerType(), SPK_FL_TWEETER);
  EXPECT_EQ(data.GetOutput(2)->GetHighPass()->GetFreq(), 80);
}

// Byte ranges [from, to) of the image a packer may write.
using Ranges = std::vector<std::pair<size_t, size_t>>;

struct PackCase {
  const char* what;
  std::function<void(CKTV_Data&)> pack;
  Ranges ranges;
};

// Turns offsets within one channel record into offsets within the whole image.
Ranges Shift(size_t base, Ranges r) {
  for (auto& [from, to] : r) from += base, to += base;
  return r;
}

// Ranges are checked on channel 3, so a write into another channel's record falls outside them.
// Output pieces take 8 bytes each: the level piece is 248 to 256 and band 5 is 40 to 48, and the
// limiter uses 6 of its 8 bytes. The input level piece leaves byte 248, the gate piece writes only
// byte 264, and the empty range means SendNamePiece writes nothing into the image.
std::vector<PackCase> PackCases() {
  const size_t out3 = IMG_OUTPUT + 3 * sizeof(OUTPUT_CHANNEL_RECORD);
  const size_t in3 = IMG_INPUT + 3 * sizeof(INPUT_CHANNEL_RECORD);
  return {
      {"output level", [](CKTV_Data& d) { d.GetOutput(3)->PackLevelPiece(TRUE); }, Shift(out3, {{248, 256}})},
      {"output crossover", [](CKTV_Data& d) { d.GetOutput(3)->PackCrossoverPiece(TRUE); }, Shift(out3, {{256, 264}})},
      {"output mix A", [](CKTV_Data& d) { d.GetOutput(3)->PackMixPieceA(TRUE); }, Shift(out3, {{264, 272}})},
      {"output mix B", [](CKTV_Data& d) { d.GetOutput(3)->PackMixPieceB(TRUE); }, Shift(out3, {{272, 280}})},
      {"output limiter", [](CKTV_Data& d) { d.GetOutput(3)->PackLimiterPiece(TRUE); }, Shift(out3, {{280, 286}})},
      {"output band 5", [](CKTV_Data& d) { d.GetOutput(3)->PackBandPiece(5, 5); }, Shift(out3, {{40, 48}})},
      {"output name", [](CKTV_Data& d) { d.GetOutput(3)->SendNamePiece(); }, {}},
      {"output crossover now", [](CKTV_Data& d) { d.GetOutput(3)->PackCrossoverPieceNow(); }, Shift(out3, {{256, 264}})},
      {"output all", [](CKTV_Data& d) { d.GetOutput(3)->PackAll(); }, Shift(out3, {{0, 286}})},
      {"input level", [](CKTV_Data& d) { d.GetInput(3)->PackLevelPiece(TRUE); }, Shift(in3, {{249, 256}})},
      {"input gate", [](CKTV_Data& d) { d.GetInput(3)->PackGatePiece(TRUE); }, Shift(in3, {{264, 265}})},
      {"input piece 34", [](CKTV_Data& d) { d.GetInput(3)->PackPiece34(TRUE); }, Shift(in3, {{272, 276}})},
      {"input all", [](CKTV_Data& d) { d.GetInput(3)->PackAll(); },
       Shift(in3, {{0, 248}, {249, 265}, {272, 276}, {280, 288}})},
      {"mic", [](CKTV_Data& d) { d.GetMic(0)->WriteToImage(); }, Shift(IMG_MIC, {{0, 89}, {96, 100}})},
      {"effect", [](CKTV_Data& d) { d.GetEffect()->PackToBlock(); },
       Shift(IMG_EFFECT, {{0, 24}, {120, 132}, {134, 135}, {136, 141}, {143, 152}})},
  };
}

TEST_F(ChannelTest, EveryPackerWritesOnlyItsOwnBytes) {
  for (const PackCase& c : PackCases()) {
    CKTV_Data data;
    // With the whole image at 0xCC first, any byte outside the ranges that no longer reads 0xCC
    // was written by the packer.
    std::memset(&g_CurImage, 0xCC, sizeof g_CurImage);
    c.pack(data);
    const BYTE* img = g_CurImage.Bytes();
    // Every image byte is checked, not just those near the piece, so a stray write anywhere fails.
    for (size_t i = 0; i < IMAGE_SIZE; ++i) {
      bool inside = false;
      for (const auto& [from, to] : c.ranges) inside |= i >= from && i < to;
      if (!inside) {
        ASSERT_EQ(img[i], 0xCC) << c.what << ": byte " << i;
      }
    }
  }
}

// An image whose every channel carries values other than the defaults.
PRESET_IMAGE EditedImage() {
  // Each channel gets values offset by its index, so one channel's bytes cannot pass for
  // another's; the result is the image PackAll leaves in g_CurImage.
  CKTV_Data src;
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    CKTV_OutData& o = *src.GetOutput(i);
    o.SetGain(500 + i);
    o.SetDelay(100 + i);
    o.SetPolarity(i & 1);
    o.SetEqMode(1);
    o.SetLimiterThreshold(300 + i);
    o.SetMixLevel(i + 1, 33);
    o.SetMixLevel(16 - i, 44);
    o.GetBand(i)->SetGainIndex(250 + i);
    o.GetBand(i + 1)->SetBandwidthIndex(120);
    o.GetHighPass()->SetFreq(60 + i, 1);
    o.GetLowPass()->SetSlope(4, 1);
  }
  for (int i = 0; i < INPUT_CHANNELS; ++i) {
    CMusic_InData& in = *src.GetInput(i);
    in.SetGain(420 + i);
    in.SetGateThreshold(70 + i);
    in.SetPiece34Level(333);
    in.SetPiece34B(i + 1);
    in.GetBand(i)->SetGainIndex(150);
  }
  src.GetMic(0)->SetLevel(4);
  src.GetMic(0)->SetGain(0);
  src.GetMic(0)->SetPiece12Level(444);
  src.GetEffect()->GetFilter(1)->SetGainIndex(260);
  // PackAll writes the set into the global image, which is then copied out and returned.
  src.PackAll();
  return g_CurImage;
}

TEST_F(ChannelTest, LoadThenPackGivesTheSameBytes) {
  const PRESET_IMAGE edited = EditedImage();
  CKTV_Data data;
  data.LoadFromBlock(&edited, 0);
  PRESET_IMAGE packed[2];
  const BYTE fills[2] = {0xCC, 0x33};
  // Packing over two different fills tells written bytes from untouched ones: a byte still equal
  // to its fill in both images was not written, and every other byte must equal the edited image
  // in both.
  for (int k = 0; k < 2; ++k) {
    std::memset(&g_CurImage, fills[k], sizeof g_CurImage);
    data.PackAll();
    packed[k] = g_CurImage;
  }
  int written = 0;
  for (size_t i = 0; i < IMAGE_SIZE; ++i) {
    const BYTE a = packed[0].Bytes()[i], b = packed[1].Bytes()[i];
    if (a == fills[0] && b == fills[1]) continue;
    ++written;
    // A written byte must match in both packs, so no field may depend on what the image held
    // before.
    ASSERT_EQ(a, edited.Bytes()[i]) << "byte " << i;
    ASSERT_EQ(b, edited.Bytes()[i]) << "byte " << i;
  }
  // More than 3000 written bytes shows the comparison covered the channel records, not a handful
  // of bytes.
  EXPECT_GT(written, 3000);
}

TEST_F(ChannelTest, LoadingFromAPresetOtherThan0Or6LeavesTheEffectBlock) {
  const PRESET_IMAGE edited = EditedImage();
  // Presets -1 and 3 skip the effect block, so its filter keeps the default gain index 200 instead
  // of the 260 EditedImage packed.
  for (int preset : {-1, 0, 3, 6}) {
    CKTV_Data data;
    data.LoadFromBlock(&edited, preset);
    const bool loaded = preset == 0 || preset == 6;
    EXPECT_EQ(data.GetEffect()->GetFilter(1)->GetGainIndex(), loaded ? 260 : 200) << "preset " << preset;
  }
}

// The microphone name fills all 8 bytes with no terminator: it is read by count only.
TEST_F(ChannelTest, MicrophoneNameOfEightBytesIsNeverReadPastItsEnd) {
  CKTV_Data data;
  CMIC_InData& mic = *data.GetMic(0);
  mic.SetNamePieceId('Z');
  MIC_CHANNEL_RECORD rec = g_CurImage.Mic;
  // All 8 name bytes are letters with no terminator in the field; reading by count gives exactly
  // ABCDEFGH.
  std::memcpy(rec.by + MIC_NAME, "ABCDEFGH", 8);
  mic.ReadFromBlock(rec);
  EXPECT_EQ(mic.GetName(), "ABCDEFGH");
  // A longer name is cut to the field's 8 characters.
  mic.SetName("Microphone");
  EXPECT_EQ(mic.GetName(), "Micropho");
}

// Equaliser mode 1 makes an input's bands gain-only (band 30 shown) and mode 0 undoes it (band 0),
// while the microphone's bands are left as they were.
TEST_F(ChannelTest, MicrophoneModeLeavesBandsAndInputModeMovesThem) {
  CKTV_Data data;
  data.GetMic(0)->SetEqMode(1);
  EXPECT_FALSE(data.GetMic(0)->GetBand(3)->IsGainOnly());
  data.GetInput(1)->SetEqMode(1);
  EXPECT_TRUE(data.GetInput(1)->GetBand(30)->IsGainOnly());
  data.GetInput(1)->SetEqMode(0);
  EXPECT_FALSE(data.GetInput(1)->GetBand(0)->IsGainOnly());
}

// Gives every value read one comparable form: a CString through str(), numbers and bools through
// std::to_string, so a bool reads as 0 or 1.
template <class T>
std::string Text(const T& v) {
  if constexpr (std::is_same_v<T, CString>) return v.str();
  else return std::to_string(v);
}

// A value of a channel of a set, read as text, and whether a whole-channel copy carries it.
struct CopyCase {
  const char* what;
  bool copied;
  std::function<std::string(CKTV_Data&)> read;
};

// Copied values must match the source, and values not copied must still differ. The second check
// holds only because every checked source value was set away from the destination's default.
void ExpectCopied(const char* kind, CKTV_Data& src, CKTV_Data& dst, const std::vector<CopyCase>& cases) {
  for (const CopyCase& c : cases) {
    if (c.copied) {
      EXPECT_EQ(c.read(dst), c.read(src)) << kind << ": " << c.what;
    } else {
      EXPECT_NE(c.read(dst), c.read(src)) << kind << ": " << c.what << " stays";
    }
  }
}

// Each channel's CopyFrom takes exactly what it names, with the edits live and yet no flag raised.
TEST_F(ChannelTest, ChannelCopiesTakeWhatTheyNameAndRaiseNoFlag) {
  CKTV_Data src, dst;
  CKTV_OutData& o = *src.GetOutput(3);
  o.SetName("Woofer L");
  o.SetOn(0);
  o.SetPolarity(1);
  o.SetGain(0);
  o.SetDelay(123);
  o.SetSpeakerTypeOnly(SPK_SUB);
  o.SetLimiterThreshold(300);
  o.SetLimiterAttack(3);
  o.SetLimiterRelease(2);
  o.SetInLevel3(33);
  o.SetInLevel4(44);
  o.SetInLevel5(55);
  o.SetMixRatio(30);
  o.SetSwitchBits(3);
  o.SetInRightOff(0);
  o.SetEqMode(1);
  for (int k = 1; k <= 16; ++k) o.SetMixLevel(k, 10 + k);
  o.GetBand(7)->SetGainIndex(260);
  o.GetHighPass()->SetFreq(90, 1);
  CMusic_InData& in = *src.GetInput(1);
  in.SetName("Aux");
  in.SetGain(420);
  in.SetPiece34Level(333);
  in.SetPiece34B(4);
  in.SetPiece34C(5);
  in.SetOn(0);
  in.SetPolarity(1);
  in.SetDelay(77);
  in.SetEqMode(0);
  in.SetGateThreshold(70);
  in.GetBand(3)->SetGainIndex(260);
  in.GetLowPass()->SetFreq(9000, 1);
  CMIC_InData& mic = *src.GetMic(0);
  mic.SetName("ABCDEFGH");
  mic.SetGain(350);
  mic.SetDelay(12);
  mic.SetLevel(3);
  mic.SetPolarity(1);
  mic.SetGateThreshold(60);
  mic.SetPiece12B(4);
  mic.GetBand(2)->SetGainIndex(250);
  mic.GetHighPass()->SetFreq(40, 1);

  // Everything on the source was set before live sends went on. Switching them on for the copies
  // alone means any flag found afterwards was raised by CopyFrom.
  g_bSendLive = 1;
  dst.GetOutput(3)->CopyFrom(o);
  dst.GetInput(1)->CopyFrom(in);
  dst.GetMic(0)->CopyFrom(mic);

  // Wraps a getter for output 3 into a reader of either set, so the same case reads both src and
  // dst.
  auto out = [](auto get) { return [get](CKTV_Data& d) { return Text(get(*d.GetOutput(3))); }; };
  // The output copy also carries the mute that the zero gain set and the IN R off flag, read here
  // through InLevelRText.
  ExpectCopied("output", src, dst, {
      {"name", true, out([](CKTV_OutData& x) { return x.GetName(); })},
      {"on", true, out([](CKTV_OutData& x) { return x.IsOn(); })},
      {"polarity", true, out([](CKTV_OutData& x) { return x.GetPolarity(); })},
      {"mute", true, out([](CKTV_OutData& x) { return x.IsMuted(); })},
      {"delay", true, out([](CKTV_OutData& x) { return x.GetDelay(); })},
      {"role", true, out([](CKTV_OutData& x) { return x.GetSpeakerType(); })},
      {"threshold", true, out([](CKTV_OutData& x) { return x.GetLimiterThreshold(); })},
      {"attack", true, out([](CKTV_OutData& x) { return x.GetLimiterAttack(); })},
      {"release", true, out([](CKTV_OutData& x) { return x.GetLimiterRelease(); })},
      {"level 3", true, out([](CKTV_OutData& x) { return x.InLevel3Text(); })},
      {"level 4", true, out([](CKTV_OutData& x) { return x.InLevel4Text(); })},
      {"level 5", true, out([](CKTV_OutData& x) { return x.InLevel5Text(); })},
      {"ratio", true, out([](CKTV_OutData& x) { return x.MixRatioText(); })},
      {"switches", true, out([](CKTV_OutData& x) { return x.SwitchText(1); })},
      {"IN R with its off flag", true, out([](CKTV_OutData& x) { return x.InLevelRText(); })},
      {"band", true, out([](CKTV_OutData& x) { return x.GetBand(7)->GetGainIndex(); })},
      {"high-pass", true, out([](CKTV_OutData& x) { return x.GetHighPass()->GetFreq(); })},
      {"mix 1", true, out([](CKTV_OutData& x) { return x.GetMixLevel(1); })},
      {"mix 6", true, out([](CKTV_OutData& x) { return x.GetMixLevel(6); })},
      {"mix 7", false, out([](CKTV_OutData& x) { return x.GetMixLevel(7); })},
      {"mix 12", false, out([](CKTV_OutData& x) { return x.GetMixLevel(12); })},
      {"equaliser mode", false, out([](CKTV_OutData& x) { return x.GetEqMode(); })},
  });
  auto input = [](auto get) { return [get](CKTV_Data& d) { return Text(get(*d.GetInput(1))); }; };
  // The input copy leaves the destination's equaliser mode and gate threshold as they were.
  ExpectCopied("input", src, dst, {
      {"name", true, input([](CMusic_InData& x) { return x.GetName(); })},
      {"gain", true, input([](CMusic_InData& x) { return x.GetGain(); })},
      {"piece 34 level", true, input([](CMusic_InData& x) { return x.GetPiece34Level(); })},
      {"piece 34 B", true, input([](CMusic_InData& x) { return x.GetPiece34B(); })},
      {"piece 34 C", true, input([](CMusic_InData& x) { return x.GetPiece34C(); })},
      {"on", true, input([](CMusic_InData& x) { return x.IsOn(); })},
      {"polarity", true, input([](CMusic_InData& x) { return x.GetPolarity(); })},
      {"delay", true, input([](CMusic_InData& x) { return x.GetDelay(); })},
      {"band", true, input([](CMusic_InData& x) { return x.GetBand(3)->GetGainIndex(); })},
      {"low-pass", true, input([](CMusic_InData& x) { return x.GetLowPass()->GetFreq(); })},
      {"equaliser mode", false, input([](CMusic_InData& x) { return x.GetEqMode(); })},
      {"gate", false, input([](CMusic_InData& x) { return x.GetGateThreshold(); })},
  });
  auto mike = [](auto get) { return [get](CKTV_Data& d) { return Text(get(*d.GetMic(0))); }; };
  ExpectCopied("microphone", src, dst, {
      {"name", true, mike([](CMIC_InData& x) { return x.GetName(); })},
      {"gain", true, mike([](CMIC_InData& x) { return x.GetGain(); })},
      {"delay", true, mike([](CMIC_InData& x) { return x.GetDelay(); })},
      {"band", true, mike([](CMIC_InData& x) { return x.GetBand(2)->GetGainIndex(); })},
      {"high-pass", true, mike([](CMIC_InData& x) { return x.GetHighPass()->GetFreq(); })},
      {"level", false, mike([](CMIC_InData& x) { return x.GetLevel(); })},
      {"polarity", false, mike([](CMIC_InData& x) { return x.GetPolarity(); })},
      {"gate", false, mike([](CMIC_InData& x) { return x.GetGateThreshold(); })},
      {"piece 12 B", false, mike([](CMIC_InData& x) { return x.GetPiece12B(); })},
  });

  // The copy keeps the destination's own index 3 and raises none of the flags the setters raise
  // live; the input's colour comes over with it.
  const CKTV_OutData& copiedOut = *dst.GetOutput(3);
  EXPECT_FALSE(copiedOut.IsNameChanged() || copiedOut.IsLevelChanged() || copiedOut.IsLimiterChanged() ||
               copiedOut.IsMixAChanged() || copiedOut.IsMixBChanged());
  EXPECT_EQ(copiedOut.GetIndex(), 3);
  EXPECT_FALSE(dst.GetInput(1)->IsNameChanged() || dst.GetInput(1)->IsLevelChanged() || dst.GetInput(1)->IsPiece34Changed());
  EXPECT_EQ(dst.GetInput(1)->GetColor(), src.GetInput(1)->GetColor());
  EXPECT_FALSE(dst.GetMic(0)->IsNameChanged() || dst.GetMic(0)->IsLevelChanged());
}

// The band curve of an input or the microphone is one band's own response on the plot; the summed
// curve's float points stay as they were.
TEST_F(ChannelTest, BandCurveShowsOneBandAloneAndLeavesTheFloatCurve) {
  const CRect plot(0, 0, 723, 240);
  struct Channel {
    const char* what;
    CChannelEq* (*get)(CKTV_Data&);
    void (*updateBand)(CKTV_Data&, int);
    int band;
  };
  const Channel channels[] = {
      {"input", [](CKTV_Data& d) -> CChannelEq* { return d.GetInput(2); }, [](CKTV_Data& d, int i) { d.GetInput(2)->UpdateBandCurve(i); }, 5},
      {"microphone", [](CKTV_Data& d) -> CChannelEq* { return d.GetMic(0); }, [](CKTV_Data& d, int i) { d.GetMic(0)->UpdateBandCurve(i); }, 4},
  };
  for (const Channel& c : channels) {
    CKTV_Data data;
    CChannelEq& ch = *c.get(data);
    ch.GetBand(c.band)->SetGainIndex(320);
    // A 200 Hz high-pass in the summed curve pulls its low end away from the band's own curve,
    // which is why more than 20 points must differ.
    ch.GetHighPass()->SetFreq(200, 1);
    ch.SetPlotRect(plot);
    // Copied before UpdateBandCurve so the summed points survive the update for comparison.
    const CChannelCurve summed = ch.GetCurve();
    c.updateBand(data, c.band);
    const CChannelCurve& band = ch.GetCurve();
    const double* response = ch.GetBand(c.band)->GetResponse();
    int differing = 0;
    for (int k = 0; k < RESPONSE_POINTS; ++k) {
      // Each band point must be the band's own response placed by GainToPos and shifted down by
      // 10, with x as in the summed curve and the float points left as the summed curve had them.
      ASSERT_EQ(band.pt[k].y, GainToPos(response[k], plot.Height()) + 10) << c.what << " point " << k;
      ASSERT_EQ(band.pt[k].x, summed.pt[k].x) << c.what << " point " << k;
      ASSERT_EQ(band.ptf[k].Y, summed.ptf[k].Y) << c.what << " point " << k;
      differing += band.pt[k].y != summed.pt[k].y;
    }
    EXPECT_GT(differing, 20) << c.what << ": the high-pass is not in the band's curve";
    EXPECT_EQ(band.nZeroLineY, GainToPos(0.0, plot.Height()) + 10) << c.what;
  }
}

// Each effect sender packs its values and frames the piece they lie in, so the bytes a processor
// stores at 8 x piece of the record are the ones the loader reads back.
TEST_F(ChannelTest, EffectSendersFrameThePiecesTheirBytesLieIn) {
  CKTV_Data data;
  CEffect_Data& fx = *data.GetEffect();
  fx.SetName("Hall");
  fx.SetA1(120);
  fx.SetA2(30);
  fx.SetA3(40);
  fx.SetA4(7);
  fx.SetA5(60);
  fx.SetB1(11);
  fx.SetB2(22);
  fx.SetB3(33);
  fx.SetB4(4);
  fx.SetB5(55);
  fx.SetB6(66);
  fx.GetFilter(1)->SetGainIndex(260);
  fx.GetHighPass()->SetFreq(80, 0);
  fx.GetLowPass()->SetSlope(1, 0);
  // The effect record in the image is zeroed, so each payload is compared against bytes its sender
  // packed.
  std::memset(&g_CurImage.Effect, 0, sizeof g_CurImage.Effect);
  const struct {
    const char* what;
    std::function<std::unique_ptr<CSendData>()> send;
    int piece;
  } cases[] = {
      {"name", [&fx] { return fx.SendName(); }, 18},
      {"group A", [&fx] { return fx.SendGroupA(); }, 16},
      {"group B", [&fx] { return fx.SendGroupB(); }, 17},
      {"band 1", [&fx] { return fx.SendBand(1, 1); }, 1},
      {"crossover", [&fx] { return fx.PackXover(TRUE); }, 15},
  };
  EFFECT_RECORD stored{};  // what a processor keeps of the frames
  for (const auto& c : cases) {
    const std::unique_ptr<CSendData> frame = c.send();
    ASSERT_NE(frame, nullptr) << c.what;
    const FrameInfo info = Info(frame);
    // Every effect frame is a write to the effect block on channel 0.
    EXPECT_EQ(info.command, CMD_WRITE) << c.what;
    EXPECT_EQ(info.block, BLOCK_EFFECT) << c.what;
    EXPECT_EQ(info.channel, 0) << c.what;
    ASSERT_EQ(info.piece, c.piece) << c.what;
    // The payload is the piece of the image at PIECE_SIZE x piece: name 18, group A 16, group B
    // 17, band 1 piece 1, crossover 15.
    EXPECT_EQ(std::memcmp(info.payload.data(), g_CurImage.Effect.by + PIECE_SIZE * info.piece, PIECE_SIZE), 0) << c.what;
    std::memcpy(stored.by + PIECE_SIZE * info.piece, info.payload.data(), PIECE_SIZE);
  }
  CKTV_Data other;
  CEffect_Data& back = *other.GetEffect();
  // stored holds only the five framed pieces, so loading it back proves each value lies in the
  // piece its sender framed.
  back.LoadFromBlock(stored);
  EXPECT_EQ(back.GetName(), "Hall");
  const std::pair<int, int> values[] = {
      {back.GetA1(), 120}, {back.GetA2(), 30}, {back.GetA3(), 40}, {back.GetA4(), 7},  {back.GetA5(), 60}, {back.GetB1(), 11},
      {back.GetB2(), 22},  {back.GetB3(), 33}, {back.GetB4(), 4},  {back.GetB5(), 55}, {back.GetB6(), 66},
  };
  for (size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(values[i].first, values[i].second) << "value " << i;
  EXPECT_EQ(back.GetFilter(1)->GetGainIndex(), 260);
  EXPECT_EQ(back.GetHighPass()->GetFreq(), 80);
  EXPECT_EQ(back.GetLowPass()->GetSlope(), 1);
  // With FALSE the crossover sender returns no frame, where TRUE framed piece 15.
  EXPECT_EQ(fx.PackXover(FALSE), nullptr);

  // The whole-block sender frames the first EFFECT_TRANSFER_SIZE bytes of the effect record after
  // the frame header.
  const std::unique_ptr<CSendData> block = fx.PackAndSendBlock(0);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GetData()[FRAME_BLOCK], BLOCK_EFFECT);
  // The length is exactly the frame overhead plus the transfer size, so nothing else rides in the
  // frame.
  ASSERT_EQ(block->GetLength(), FRAME_OVERHEAD + EFFECT_TRANSFER_SIZE);
  EXPECT_EQ(std::memcmp(block->GetData() + FRAME_HEADER_SIZE, g_CurImage.Effect.by, EFFECT_TRANSFER_SIZE), 0);
}

// A report text produced on a fresh set, and the text it must read.
struct TextCase {
  const char* what;
  std::function<CString(CKTV_Data&)> text;
  const char* expected;
};

// The output delay travels in 1/48 ms and the input gain as 0.1 dB above -60 dB: the report reads
// them as the fields that edit them do.
TEST_F(ChannelTest, ReportTextsReadValuesInTheirEditingUnits) {
  auto delay = [](int v) { return [v](CKTV_Data& d) { d.GetOutput(0)->SetDelay(v); return d.GetOutput(0)->DelayText(); }; };
  // Delay steps are 1/48 ms printed to three places: 1 step is 0.0208, shown as 0.021; 3 steps are
  // 0.0625, shown as 0.063; 959 steps are 19.979. Output gain counts 0.1 dB steps with 600 at 0
  // dB, so 555 is -4.5 dB and the muted 0 reads -60.0 dB. Release 20 and A1 196 print as empty
  // text.
  const TextCase cases[] = {
      {"delay 0", delay(0), "0.000ms"},
      {"delay 1 step", delay(1), "0.021ms"},
      {"delay 3 steps rounds half up", delay(3), "0.063ms"},
      {"delay 48 steps", delay(48), "1.000ms"},
      {"delay 959 steps", delay(959), "19.979ms"},
      {"delay 960 steps", delay(960), "20.000ms"},
      {"input 0 gain", [](CKTV_Data& d) { return d.GetInput(0)->GainText(); }, "-15.0dB"},
      {"input 1 gain", [](CKTV_Data& d) { return d.GetInput(1)->GainText(); }, "0.0dB"},
      {"input gain off", [](CKTV_Data& d) { d.GetInput(1)->SetGain(0); return d.GetInput(1)->GainText(); }, "OFF"},
      {"mic gain", [](CKTV_Data& d) { return d.GetMic(0)->GainText(); }, "-20.0dB"},
      {"output gain", [](CKTV_Data& d) { d.GetOutput(0)->SetGain(555); return d.GetOutput(0)->GainText(); }, "-4.5dB"},
      {"output muted", [](CKTV_Data& d) { d.GetOutput(0)->SetGain(0); return d.GetOutput(0)->GainText(); }, "-60.0dB"},
      {"input delay 99", [](CKTV_Data& d) { d.GetInput(0)->SetDelay(99); return d.GetInput(0)->DelayText(); }, "9.9ms"},
      {"input delay 150", [](CKTV_Data& d) { d.GetInput(0)->SetDelay(150); return d.GetInput(0)->DelayText(); }, "60.0ms"},
      {"gate default", [](CKTV_Data& d) { return d.GetInput(0)->ThresholdText(); }, "-80.0dBu"},
      {"gate off", [](CKTV_Data& d) { d.GetInput(0)->SetGateThreshold(0); return d.GetInput(0)->ThresholdText(); }, "OFF"},
      {"mic level off", [](CKTV_Data& d) { return d.GetMic(0)->LevelText(); }, " OFF "},
      {"attack 6", [](CKTV_Data& d) { d.GetOutput(0)->SetLimiterAttack(6); return d.GetOutput(0)->LimiterAttackText(); }, "0.9ms"},
      {"attack 20", [](CKTV_Data& d) { return d.GetOutput(0)->LimiterAttackText(); }, "14ms"},
      {"release 20", [](CKTV_Data& d) { return d.GetOutput(0)->LimiterReleaseText(); }, ""},
      {"release 4", [](CKTV_Data& d) { d.GetOutput(0)->SetLimiterRelease(4); return d.GetOutput(0)->LimiterReleaseText(); }, "Atk * 16"},
      {"threshold", [](CKTV_Data& d) { return d.GetOutput(0)->LimiterThresholdText(); }, "12.0dBu"},
      {"effect A1", [](CKTV_Data& d) { return d.GetEffect()->FormatA1(); }, "R_80%"},
      {"effect A2", [](CKTV_Data& d) { return d.GetEffect()->FormatA2(); }, "168ms"},
      {"effect B2", [](CKTV_Data& d) { return d.GetEffect()->FormatB2(); }, "1.8s"},
      {"effect A1 195", [](CKTV_Data& d) { d.GetEffect()->SetA1(195); return d.GetEffect()->FormatA1(); }, "L_95%"},
      {"effect A1 196", [](CKTV_Data& d) { d.GetEffect()->SetA1(196); return d.GetEffect()->FormatA1(); }, ""},
  };
  // Each case gets a fresh set, so one case's setter cannot change another case's value.
  for (const TextCase& c : cases) {
    CKTV_Data data;
    EXPECT_EQ(c.text(data), c.expected) << c.what;
  }
}

TEST_F(ChannelTest, FreshEffectBlockPacksItsDefaults) {
  CKTV_Data data;
  // Entries of 0xCC in the expected bytes are ones PackToBlock must leave as the fill; the name
  // field reads back as the default Effect.
  std::memset(&g_CurImage, 0xCC, sizeof g_CurImage);
  data.GetEffect()->PackToBlock();
  const BYTE expected[16] = {20, 84, 50, 68, 0xCC, 0xCC, 0, 0xCC, 18, 50, 0, 40, 50, 0xCC, 0xCC, 0};
  EXPECT_EQ(std::memcmp(g_CurImage.Effect.by + EFF_A1, expected, sizeof expected), 0);
  EXPECT_EQ(FieldToString(g_CurImage.Effect.by + EFF_NAME, 8), "Effect");
}

// A set stored into an archive and loaded back holds the archived values, raises no flag, and
// reads exactly what was written.
TEST_F(ChannelTest, ArchivedSetLoadsBackWithItsValuesAndNoFlag) {
  // Loads the edited image so every channel differs from a fresh set's defaults, then gives the
  // mic an 8-byte name with no terminator.
  const PRESET_IMAGE edited = EditedImage();
  CKTV_Data src;
  src.LoadFromBlock(&edited, 0);
  src.GetMic(0)->SetName("ABCDEFGH");
  std::vector<BYTE> buffer;
  {
    // The storing archive is closed by its scope before a loading archive is opened on the same
    // buffer.
    CArchive ar(buffer, CArchive::store);
    src.Serialize(ar);
  }
  CKTV_Data dst;
  // Live sends are on while loading, yet no output may come back flagged.
  g_bSendLive = 1;
  CArchive ar(buffer, CArchive::load);
  dst.Serialize(ar);
  EXPECT_FALSE(ar.IsFailed());
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    const CKTV_OutData& a = *src.GetOutput(i);
    const CKTV_OutData& b = *dst.GetOutput(i);
    // Band i and the high-pass were set per output in EditedImage, so each output is checked on
    // its own edited values.
    EXPECT_EQ(b.GetGain(), a.GetGain()) << i;
    EXPECT_EQ(b.GetDelay(), a.GetDelay()) << i;
    EXPECT_EQ(b.GetLimiterThreshold(), a.GetLimiterThreshold()) << i;
    EXPECT_EQ(b.GetBand(i)->GetGainIndex(), a.GetBand(i)->GetGainIndex()) << i;
    EXPECT_EQ(b.GetHighPass()->GetFreq(), a.GetHighPass()->GetFreq()) << i;
    EXPECT_FALSE(b.IsLevelChanged() || b.IsLimiterChanged()) << i;
  }
  for (int i = 0; i < INPUT_CHANNELS; ++i) {
    EXPECT_EQ(dst.GetInput(i)->GetGain(), src.GetInput(i)->GetGain()) << i;
    EXPECT_EQ(dst.GetInput(i)->GetPiece34B(), src.GetInput(i)->GetPiece34B()) << i;
  }
  EXPECT_EQ(dst.GetMic(0)->GetName(), "ABCDEFGH");
  // The mic gain 0 set in EditedImage comes back as a mute.
  EXPECT_TRUE(dst.GetMic(0)->IsMuted());
  EXPECT_EQ(dst.GetMic(0)->GetPiece12Level(), 444);
  EXPECT_EQ(dst.GetEffect()->GetFilter(1)->GetGainIndex(), 260);
  BYTE beyond = 0;
  // The archive must be used up exactly: one more byte fails to read.
  ar >> beyond;
  EXPECT_TRUE(ar.IsFailed());
}

}  // namespace
