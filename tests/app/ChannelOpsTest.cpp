// The main view's channel operations: selection and group highlight, level, roles, source toggles,
// equaliser resets, the copies and the change notice, with and without a link.
#include "ChannelViewFixture.h"
#include "res/ResourceOutputPage.h"

namespace {

using ChannelOpsTest = ChannelViewTest;

// Reads a window's text into a CString for comparison.
CString WindowText(CWnd* wnd) {
  CString text;
  wnd->GetWindowText(text);
  return text;
}

TEST_F(ChannelOpsTest, SelectingTheSelectedOutputChangesNothingAndAnotherSelectsItsWholeGroup) {
  CWnd* title = GuiTest::Find(&view->m_pageOutput, IDC_OUT_TITLE);
  title->SetWindowText("untouched");
  // Output 0 is already selected because the fixture sets g_nCurOutput to 0. The planted title
  // text shows that selecting it again reloads nothing.
  view->SendMessage(WM_SELECT_OUTPUT, 0, 0);
  EXPECT_EQ(WindowText(title), "untouched") << "no reload";

  // Group stores the first listed output as the group of each one, so outputs 2 and 5 both belong
  // to group 2.
  Group({2, 5});
  view->SendMessage(WM_SELECT_OUTPUT, 2, 0);
  EXPECT_EQ(g_nCurOutput, 2);
  // The page title counts outputs from one, so output 2 shows "CH3".
  EXPECT_EQ(WindowText(title), "CH3");
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) EXPECT_EQ(Strip(i).m_btnTitle.IsOn(), i == 2 || i == 5) << i;

  // Output 7 is outside the group of 2 and 5, so only its title lights, and the highlight of 2 and
  // 5 goes out.
  view->SendMessage(WM_MIX_SELECT_OUTPUT, 7, 0);
  EXPECT_EQ(g_nCurOutput, 7);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) EXPECT_EQ(Strip(i).m_btnTitle.IsOn(), i == 7) << i;
}

TEST_F(ChannelOpsTest, ALevelGoesToEveryOtherOutputOfTheGroupWheneverItChanged) {
  // Outputs 0, 2 and 5 share group 0. Every output starts at 600, so the vector below shows
  // exactly which outputs the level reached.
  Group({0, 2, 5});
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) Out(i)->SetGain(600);
  auto gains = [&] {
    std::vector<int> g;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) g.push_back(Out(i)->GetGain());
    return g;
  };
  // Indices 0, 2 and 5 take 400 and all others keep 600.
  const std::vector<int> groupAt400 = {400, 600, 400, 600, 600, 400, 600, 600};
  view->SendMessage(WM_OUTPUT_LEVEL, 2, 400);
  EXPECT_EQ(gains(), groupAt400);

  // Output 5 is changed directly. Sending 400 for output 2 again repeats the view's last level, so
  // the group is not rewritten.
  Out(5)->SetGain(550);
  view->SendMessage(WM_OUTPUT_LEVEL, 2, 400);
  EXPECT_EQ(Out(5)->GetGain(), 550) << "the same level again changes nothing";

  // The level changed elsewhere (a load, the page), then the level the view gave last is set again.
  Out(2)->SetGain(500);
  // Output 2's own gain now differs from 400, so the same message counts as a change, and the
  // whole group, output 5 included, is set back to 400.
  view->SendMessage(WM_OUTPUT_LEVEL, 2, 400);
  EXPECT_EQ(gains(), groupAt400);
}

TEST_F(ChannelOpsTest, ALevelOnAMutedOutputSwitchesItOnAndThePagesMuteButtonOff) {
  // Output 0 is muted and the page's mute button is pressed; a level for output 0 must undo both.
  Out(0)->SetOn(0);
  view->m_pageOutput.GetMuteButton().SetOn(TRUE);
  view->SendMessage(WM_OUTPUT_LEVEL, 0, 300);
  EXPECT_EQ(Out(0)->IsOn(), 1);
  EXPECT_FALSE(view->m_pageOutput.GetMuteButton().IsOn());
}

TEST_F(ChannelOpsTest, OnOffAndPolarityReachTheModel) {
  // The lparam carries the new state: 0 switches output 3 off, and 1 sets output 4's polarity
  // value to 1.
  view->SendMessage(WM_OUTPUT_ONOFF, 3, 0);
  view->SendMessage(WM_OUTPUT_POLARITY, 4, 1);
  EXPECT_EQ(Out(3)->IsOn(), 0);
  EXPECT_EQ(Out(4)->GetPolarity(), 1);
}

// One role case: the output, the role sent to it, and the expected FLAG_ROLES_CHANGED value.
struct RoleCase {
  int output, role;
  int rolesChangedFlag;
};

// Each role case is combined with a boolean for a connected link, which gives six runs.
class RoleChangeTest : public ChannelViewTest, public ::testing::WithParamInterface<std::tuple<RoleCase, bool>> {};

TEST_P(RoleChangeTest, ARoleIsClaimedWrittenAndSentInsideTheBracketOnlyWithALink) {
  const auto [c, connected] = GetParam();
  if (connected) PretendConnected();
  // The role must land in three places: the role table, the system speaker-type array, and the
  // output model.
  view->SendMessage(WM_SPEAKER_TYPE_CHANGED, static_cast<WPARAM>(c.output), c.role);
  EXPECT_EQ(g_nFlag[FLAG_ROLES_CHANGED], c.rolesChangedFlag);
  EXPECT_EQ(g_SpkRole.byOutRole[c.output], c.role);
  EXPECT_EQ(g_bySystemSpkType[c.output], c.role);
  EXPECT_EQ(Out(c.output)->GetSpeakerType(), c.role);
  // Only a nonzero role is checked for the taken state in the role-state table.
  if (c.role) {
    EXPECT_EQ(g_SpkRole.byState[c.role], ROLE_TAKEN);
  }
  // With a link, the expected frames are M0 (master enable off), items 6 and 7, the output's
  // crossover and level pieces, then M1. Without a link nothing is queued. For output 6 this gives
  // P4.6.<crossover piece> P4.6.<level piece>.
  const std::string output = "P4." + std::to_string(c.output) + ".";
  const std::string pieces = output + std::to_string(OUT_PIECE_XOVER) + " " + output + std::to_string(OUT_PIECE_LEVEL);
  EXPECT_EQ(TakeShape(), connected ? "M0 I6 I7 " + pieces + " M1" : "") << "the level piece carries the role byte";
}

// Only clearing output 0 to SPK_NONE expects the roles-changed flag at 1. The other two roles
// leave it at 0.
INSTANTIATE_TEST_SUITE_P(Roles, RoleChangeTest,
                         ::testing::Combine(::testing::Values(RoleCase{0, SPK_NONE, 1}, RoleCase{6, SPK_C_TWEETER, 0},
                                                              RoleCase{7, SPK_SUB, 0}),
                                            ::testing::Bool()));

TEST_F(ChannelOpsTest, ASourceToggleCarriesItsOutputAndSourceAsValues) {
  // The toggles are posted, not sent, so the handlers run only when RunPending drains the queue.
  // MixToggleParam packs the output and source, and lparam is the value: 40 is nonzero and reads
  // back as 1.
  view->PostMessage(WM_MIX_TOGGLE_SET, MixToggleParam(3, 5), 40);
  view->PostMessage(WM_MIX_TOGGLE_SET, MixToggleParam(6, 16), 0);
  view->PostMessage(WM_MIX_TOGGLE_SET, MixToggleParam(6, 15), 1);
  view->PostMessage(WM_MIX_TOGGLE_SET, MixToggleParam(2, 17), 1);
  GuiTest::RunPending();
  EXPECT_EQ(Strip(3).GetSourceToggle(5), 1);
  EXPECT_EQ(Strip(6).GetSourceToggle(16), 0);
  EXPECT_EQ(Strip(6).GetSourceToggle(15), 1);
  // Source 17 lies outside sources 1 to 16, so it changes none of output 2's toggles.
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(Strip(2).GetSourceToggle(k), 0) << "source 17 is no source";
}

TEST_F(ChannelOpsTest, TheEqualiserResetOfAGroupIsOneBlockPerOutputInsideTheBracket) {
  // Runs first unconnected, then connected. The group and band setup are repeated each round so
  // the second round starts from the same values.
  for (bool connected : {false, true}) {
    SCOPED_TRACE(connected);
    view->Link().SetConnected(connected);
    Group({0, 3});
    // Band 6 of outputs 0, 3 and 4 moves to 300, but only the group of 0 and 3 is reset.
    for (int i : {0, 3, 4}) Out(i)->GetBand(6)->SetGainIndex(300);
    view->ResetOutputEq();
    // With a link, the reset queues one whole block per grouped output between master off and
    // master on.
    EXPECT_EQ(TakeShape(), connected ? "M0 B4.0 B4.3 M1" : "");
    // After the reset, band 6 reads 80 Hz and gain index 200.
    EXPECT_EQ(Out(0)->GetBand(6)->GetFreq(), 80);
    EXPECT_EQ(Out(3)->GetBand(6)->GetGainIndex(), 200);
    EXPECT_EQ(Out(4)->GetBand(6)->GetGainIndex(), 300) << "not in the group";
    EXPECT_EQ(g_bySystemData[SYS_MASTER_ENABLE], 1) << "the bracket restores the enable";
  }
}

TEST_F(ChannelOpsTest, TheInputResetUsesTheFifteenBandGridThenTheIsoCentres) {
  for (bool connected : {false, true}) {
    SCOPED_TRACE(connected);
    view->Link().SetConnected(connected);
    // Bands 0 to 14 span 20 Hz to 20 kHz; band 15 starts again at 630 Hz and band 30 ends at 20
    // kHz.
    view->ResetInputEq(1);
    EXPECT_EQ(TakeShape(), connected ? "M0 B3.1 M1" : "");
    CMusic_InData* in = model->GetInput(1);
    EXPECT_EQ(in->GetBand(0)->GetFreq(), 20);
    EXPECT_EQ(in->GetBand(14)->GetFreq(), 20000);
    EXPECT_EQ(in->GetBand(15)->GetFreq(), 630);
    EXPECT_EQ(in->GetBand(30)->GetFreq(), 20000);
  }
}

// The destination role, with the high-pass frequency and slope expected after the copy.
struct CopyCase {
  int role;
  int highPass, slope;
};

class CrossoverCopyTest : public ChannelViewTest, public ::testing::WithParamInterface<CopyCase> {};

// The source has a 10 Hz high-pass switched off; a tweeter must never get it, not even for a moment.
TEST_P(CrossoverCopyTest, ACopyOntoATweeterRepairsTheHighPassAndQueuesOneBlockInsideTheBracket) {
  const CopyCase c = GetParam();
  PretendConnected();
  XOVER_RECORD xover = Out(0)->GetCrossoverRecord();
  // Output 0 gets a 10 Hz high-pass with its slope off, and the changed record is loaded back into
  // the model.
  xover.Put16<XO_HP_FREQ>(10);
  xover.Put8<XO_HP_SLOPE>(XO_SLOPE_OFF);
  Out(0)->LoadCrossoverPiece(xover.by);
  g_SpkRole.byOutRole[4] = static_cast<BYTE>(c.role);
  // Output 4 is the destination, and its role was set in the role table just above.
  view->CopyOutputAndFixCrossover(0, 4);
  const auto frames = TakeFrames();
  // The expected shape is exactly one block for output 4 between master off and master on, so
  // frames[1] is that block.
  ASSERT_EQ(Shape(frames), "M0 B4.4 M1");
  const BYTE* sent = frames[1].payload.data() + OUT_XOVER;
  // The frequency is read as 16-bit little-endian: bytes 20 and 0 give 20.
  EXPECT_EQ(sent[XO_HP_FREQ] | (sent[XO_HP_FREQ + 1] << 8), c.highPass);
  EXPECT_EQ(sent[XO_HP_SLOPE], c.slope);
  EXPECT_EQ(Out(4)->GetCrossoverRecord().Get16<XO_HP_FREQ>(), c.highPass);
}

// Every tweeter role gets 20 Hz with slope 0. A woofer keeps the source's 10 Hz with the slope
// off.
INSTANTIATE_TEST_SUITE_P(Roles, CrossoverCopyTest,
                         ::testing::Values(CopyCase{SPK_FL_TWEETER, 20, 0}, CopyCase{SPK_FR_TWEETER, 20, 0},
                                           CopyCase{SPK_RL_TWEETER, 20, 0}, CopyCase{SPK_RR_TWEETER, 20, 0},
                                           CopyCase{SPK_C_TWEETER, 20, 0}, CopyCase{SPK_FL_WOOFER, 10, XO_SLOPE_OFF}));

// The model copy happens with or without a link, but output 3's block is queued only once the link
// is pretended connected.
TEST_F(ChannelOpsTest, AWholeChannelCopyQueuesTheDestinationOnlyWithALink) {
  Out(1)->SetGain(123);
  view->CopyOutputChannel(1, 2);
  EXPECT_EQ(Out(2)->GetGain(), 123);
  EXPECT_EQ(TakeShape(), "");
  PretendConnected();
  view->CopyOutputChannel(1, 3);
  EXPECT_EQ(TakeShape(), "B4.3");
}

// Output 1 holds band 4 at +15 dB, beyond the fields' +-12 dB, and output 2 takes its settings by a
// group copy that no user reaches through a window: the output page applying a link group (the
// message of the link-group dialog, which no command opens) or a strip's group button (it lies below
// the strip's visible window). Source and copy are asked about once before anything is queued and
// both go out at +12.0 dB, as their pages show them, whatever the answer, inside the group's switch-off;
// Yes also queues the change notice ahead of them.
struct GroupCopyCase {
  const char* name;
  int answer;
  bool byStrips;
  const char* shape;  // without the notice
};

// Lets gtest print each case by its name instead of its raw bytes.
void PrintTo(const GroupCopyCase& c, std::ostream* os) { *os << c.name; }

class GroupCopyBeyondFieldsTest : public ChannelViewTest, public ::testing::WithParamInterface<GroupCopyCase> {
protected:
  // Offset of band 4's gain inside an output record: four pieces in, plus the band's gain field.
  static constexpr size_t kBandGain = 4 * PIECE_SIZE + BAND_GAIN;
  // Reads the gain as 16-bit little-endian.
  static int Gain(const BYTE* record) { return record[kBandGain] | (record[kBandGain + 1] << 8); }
  // Output 1 founds a strip group; output 2 joins the group founded last.
  void JoinByStrips() {
    Strip(1).SendMessage(WM_GROUPBTN_CLICK, WM_LBUTTONDOWN, 0);
    Strip(2).SendMessage(WM_GROUPBTN_CLICK, WM_LBUTTONDOWN, 0);
  }
  void ApplyPageGroup() {
    // Both outputs get link mask 0x06 (bits 1 and 2) before the page is told the groups changed.
    for (int o : {1, 2}) view->m_pageOutput.SetLinkMask(o, 0x06);
    view->m_pageOutput.SendMessage(WM_LINK_GROUPS_CHANGED, 1, 0);
  }
};

TEST_P(GroupCopyBeyondFieldsTest, TheCopyIsAskedAboutOnceAndGoesOutAsThePageShowsIt) {
  const GroupCopyCase c = GetParam();
  // 750 is written low byte first (238, then 2); it is the +15 dB of the comment above, and 720 is
  // the +12.0 dB both records end at. The model is then reloaded from the record.
  Record(1)[kBandGain] = 750 & 0xFF;
  Record(1)[kBandGain + 1] = 750 >> 8;
  Out(1)->LoadFromRecord(g_CurImage.Output[1]);
  PretendConnected();
  // Live sending is on, and TakeRaw drops what PretendConnected queued, so the frames checked
  // start with the group action.
  g_bSendLive = 1;
  TakeRaw();
  // The answer is queued before the action because the single question is asked during it.
  boxes.Push(c.answer);
  const size_t before = boxes.Requests().size();
  c.byStrips ? JoinByStrips() : ApplyPageGroup();
  const auto frames = TakeFrames();
  ASSERT_EQ(boxes.Requests().size(), before + 1) << "one question";
  EXPECT_EQ(boxes.Requests().back().text, "Data exception, do you want to restore the default data?");
  // Yes puts the change notice I98 at the head; otherwise Yes and No give the same shape.
  EXPECT_EQ(Shape(frames), std::string(c.answer == IDYES ? "I98 " : "") + c.shape);
  for (const emu::EmuFrame& f : frames) {
    // Only whole blocks carry band 4's gain at that offset, so single pieces are skipped.
    if (f.payload.size() <= PIECE_SIZE) continue;
    EXPECT_EQ(Gain(f.payload.data()), 720) << "output " << f.item;
  }
  EXPECT_EQ(Gain(Record(2)), 720);
  EXPECT_EQ(Gain(Record(1)), 720);
  EXPECT_EQ(Out(1)->GetBand(4)->GetGainIndex(), Out(2)->GetBand(4)->GetGainIndex());
}

// The page group sends its final pieces for output 1 then output 2; the strip join sends output 2
// first.
INSTANTIATE_TEST_SUITE_P(Copies, GroupCopyBeyondFieldsTest,
                         ::testing::Values(GroupCopyCase{"PageGroupYes", IDYES, false, "P4.1.31 P4.2.31 B4.1 B4.2 P4.1.31 P4.2.31"},
                                           GroupCopyCase{"PageGroupNo", IDNO, false, "P4.1.31 P4.2.31 B4.1 B4.2 P4.1.31 P4.2.31"},
                                           GroupCopyCase{"StripJoinYes", IDYES, true, "P4.1.31 P4.2.31 B4.1 B4.2 P4.2.31 P4.1.31"},
                                           GroupCopyCase{"StripJoinNo", IDNO, true, "P4.1.31 P4.2.31 B4.1 B4.2 P4.2.31 P4.1.31"}),
                         [](const auto& info) { return std::string(info.param.name); });

// After the recall of stored preset 3 the notice names preset 3; it is queued only while a link is open.
TEST_F(ChannelOpsTest, TheChangeNoticeAfterARecallOfPresetThreeIsExactlyItsFrame) {
  // The view reads back stored preset 3, and TakeRaw drops whatever that queued.
  view->OnDeviceBlocksRead(3, 0);
  TakeRaw();
  view->SendChangeNotice();
  EXPECT_TRUE(TakeRaw().empty()) << "without a link there is no processor to tell";
  PretendConnected();
  TakeRaw();
  view->SendChangeNotice();
  // The notice is compared byte for byte as written, so any change to the frame's bytes shows
  // here.
  const std::vector<BYTE> expected = {0x89, 0x89, 0x89, 0xEE, 0xA1, 0x01, 0x00, 0x09, 0x62, 0x00, 0x00, 0x00,
                                      0x08, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xAA};
  EXPECT_EQ(TakeRaw(), (std::vector<std::vector<BYTE>>{expected}));
}

}  // namespace
