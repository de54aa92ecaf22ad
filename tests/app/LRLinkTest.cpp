// The left/right link, the output map and the link-state reset of the main view.
#include "ChannelViewFixture.h"
#include "dialogs/MessageBox.h"
#include "dialogs/All_Link_Dlg.h"
#include "pages/ReMap_Dlg.h"
#include "res/ResourceDialogs.h"
#include "res/ResourceStrips.h"

#include <cstring>

namespace {

class LRLinkTest : public ChannelViewTest {
protected:
  // Outputs 0 and 1 hold the front-left and front-right tweeter, the others nothing.
  static void TweeterPair() {
    // All roles are cleared first, so roles left by an earlier test cannot form a second pair.
    std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
    g_SpkRole.byOutRole[0] = SPK_FL_TWEETER;
    g_SpkRole.byOutRole[1] = SPK_FR_TWEETER;
    ReapplySpeakerRoles();
  }
  // With no output holding a role there is no left/right pair, which the unlocked refusal cases
  // need.
  static void NoRoles() {
    std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
    ReapplySpeakerRoles();
  }
  // The output's high-pass, its low-pass at 20 kHz (the image before a read-back holds 0 Hz in both,
  // beyond their fields).
  void SetCrossover(int output, int highPass, BYTE slope) {
    // The edit starts from the output's current record, so its other fields keep their values. The
    // record is then loaded back whole as one piece.
    XOVER_RECORD xover = Out(output)->GetCrossoverRecord();
    xover.Put16<XO_HP_FREQ>(highPass);
    xover.Put8<XO_HP_SLOPE>(slope);
    xover.Put16<XO_LP_FREQ>(20000);
    Out(output)->LoadCrossoverPiece(xover.by);
  }
  void ChooseDirection(int direction) {
    // Arms the next link dialog: direction 0 clicks left-to-right, anything else right-to-left,
    // then OK. It must be armed before PressLR, because the press opens the dialog.
    OnNextDialog<CAll_Link_Dlg>([direction](CAll_Link_Dlg& d) {
      GuiTest::Click(&d, direction ? IDC_ALL_LINK_RIGHT_TO_LEFT : IDC_ALL_LINK_LEFT_TO_RIGHT);
      GuiTest::Click(&d, IDOK);
    });
  }
  void ChooseMap(int button) {
    OnNextDialog<CReMap_Dlg>([button](CReMap_Dlg& d) { GuiTest::Click(&d, button); });
  }
  // Pending work is run after the click so deferred handling has finished before the test checks
  // anything.
  void PressLR() {
    GuiTest::Click(view.get(), IDC_LR_LINK);
    GuiTest::RunPending();
  }
  void PressMap() {
    GuiTest::Click(view.get(), IDC_OUTPUT_MAP);
    GuiTest::RunPending();
  }
  std::vector<int> Groups() const { return std::vector<int>(g_nLinkGroup, g_nLinkGroup + OUTPUT_CHANNELS); }
  // Returns true only if every output's role button matches `enabled`; the first mismatch returns
  // false.
  bool RoleButtonsEnabled(bool enabled) const {
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
      if (Strip(i).m_btnSpeakerType.IsWindowEnabled() != enabled) return false;
    return true;
  }
  static const std::vector<int> kAlone;
};

// Each output is the lead of its own group, the state with no link.
const std::vector<int> LRLinkTest::kAlone = {0, 1, 2, 3, 4, 5, 6, 7};

struct Refusal {
  int language;
  bool locked;
  bool map;
  const char* text;
  UINT code;
};

class LRRefusalTest : public LRLinkTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LRRefusalTest, ARefusalShowsItsBoxAndChangesNothing) {
  const Refusal r = GetParam();
  g_nLanguage = r.language;
  PretendConnected();
  // A locked case keeps the fixture's roles. An unlocked case clears them, so the press is refused
  // for lack of a pair.
  if (r.locked) g_nFlag[FLAG_DATA_LOCKED] = 1;
  else NoRoles();
  const std::vector<BYTE> roles(g_SpkRole.byOutRole, g_SpkRole.byOutRole + OUTPUT_CHANNELS);
  // Any dialog that opens fails the test and is cancelled, so a refusal must come before the
  // direction or map dialog.
  AfxSetModalHook([](CDialog& d) {
    ADD_FAILURE() << "no dialog may open";
    d.EndDialog(IDCANCEL);
  });
  const size_t before = boxes.Requests().size();
  r.map ? PressMap() : PressLR();
  ASSERT_EQ(boxes.Requests().size(), before + 1);
  EXPECT_EQ(boxes.Requests().back().text, r.text);
  EXPECT_EQ(boxes.Requests().back().code, r.code);
  EXPECT_EQ(Groups(), kAlone);
  EXPECT_EQ(g_bLRLinked, 0);
  EXPECT_EQ(std::vector<BYTE>(g_SpkRole.byOutRole, g_SpkRole.byOutRole + OUTPUT_CHANNELS), roles);
  EXPECT_EQ(TakeShape(), "");
}

// Locked data gives the timed prompt in both languages and for both buttons. The no-pair refusal
// is checked only for the link button, with its prompt code chosen by language.
INSTANTIATE_TEST_SUITE_P(
    Refusals, LRRefusalTest,
    ::testing::Values(Refusal{0, true, false, "Data is encrypted!", MSGBOX_CODE_PROMPT_TIMED},
                      Refusal{1, true, false, "数据已加密!", MSGBOX_CODE_PROMPT_TIMED},
                      Refusal{0, true, true, "Data is encrypted!", MSGBOX_CODE_PROMPT_TIMED},
                      Refusal{1, true, true, "数据已加密!", MSGBOX_CODE_PROMPT_TIMED},
                      Refusal{0, false, false, "No link L&R output !", MSGBOX_CODE_PROMPT_EN},
                      Refusal{1, false, false, "没有左右通道可以联调!", MSGBOX_CODE_PROMPT_ZH}));

class LRDirectionTest : public LRLinkTest, public ::testing::WithParamInterface<int> {};

TEST_P(LRDirectionTest, APairIsCopiedInsideOneBracketLinkedAndItsStripsLocked) {
  const int direction = GetParam();
  // Direction 0 copies output 0 onto output 1; direction 1 copies output 1 onto output 0.
  const int source = direction == 0 ? 0 : 1;
  const int destination = 1 - source;
  TweeterPair();
  PretendConnected();
  // Band 4 gets different gain indexes on the two outputs, so the copy shows as the destination
  // ending at 301.
  Out(source)->GetBand(4)->SetGainIndex(301);
  Out(destination)->GetBand(4)->SetGainIndex(111);
  SetCrossover(source, 2200, 0);
  ChooseDirection(direction);
  const size_t boxesBefore = boxes.Requests().size();
  PressLR();
  EXPECT_EQ(Out(destination)->GetBand(4)->GetGainIndex(), 301);
  // One band frame for the destination is sent between the M0 and M1 frames; for direction 1 the
  // shape is "M0 B4.0 M1". The source's 2200 Hz high-pass is inside its field, so the source is
  // not sent.
  EXPECT_EQ(TakeShape(), "M0 B4." + std::to_string(destination) + " M1") << "a source inside its fields is not sent";
  EXPECT_EQ(boxes.Requests().size(), boxesBefore) << "nothing to ask about";
  // Both outputs' group entries name the source, making it the pair's lead.
  EXPECT_EQ(g_nLinkGroup[destination], source);
  EXPECT_EQ(g_nLinkGroup[source], source);
  EXPECT_EQ(g_bLRLinked, 1);
  EXPECT_EQ(g_bStripsLocked, 1);
  EXPECT_TRUE(view->m_btnLRLink.IsOn());
  EXPECT_TRUE(RoleButtonsEnabled(false));
  EXPECT_TRUE(Strip(0).m_btnTitle.IsOn() && Strip(1).m_btnTitle.IsOn()) << "the pair shows as one group";

  // A second press ends the link: each output stands alone again, the role buttons come back, and
  // nothing is queued.
  PressLR();
  EXPECT_EQ(g_bLRLinked, 0);
  EXPECT_EQ(g_bStripsLocked, 0);
  EXPECT_FALSE(view->m_btnLRLink.IsOn());
  EXPECT_EQ(Groups(), kAlone);
  EXPECT_TRUE(RoleButtonsEnabled(true));
  EXPECT_EQ(TakeShape(), "");
}

INSTANTIATE_TEST_SUITE_P(Directions, LRDirectionTest, ::testing::Values(0, 1));

// The left tweeter's 10 Hz high-pass, switched off, is one a tweeter must never get: its partner's
// copy is repaired (20 Hz, a slope) before it is checked and sent. The source's own 10 Hz lies below
// its field's 20 Hz: it is asked about once (answered No) and goes out at 20 Hz with the copy, inside
// the same bracket, as its page shows it.
TEST_F(LRLinkTest, ACopyOntoATweeterGoesOutWithItsHighPassRepaired) {
  TweeterPair();
  PretendConnected();
  SetCrossover(0, 10, XO_SLOPE_OFF);
  g_nCurOutput = 1;
  ChooseDirection(0);
  // This queues the No answer to the single question about the source's 10 Hz high-pass.
  boxes.Push(IDNO);
  const size_t before = boxes.Requests().size();
  PressLR();
  const auto frames = TakeFrames();
  // The repaired copy onto output 1 comes first, then the source, output 0, both inside one
  // bracket.
  ASSERT_EQ(Shape(frames), "M0 B4.1 B4.0 M1");
  const BYTE* copy = frames[1].payload.data() + OUT_XOVER;
  // The frequency is read low byte first, so 20 Hz is the bytes 20 and 0.
  EXPECT_EQ(copy[XO_HP_FREQ] | (copy[XO_HP_FREQ + 1] << 8), 20);
  EXPECT_NE(copy[XO_HP_SLOPE], XO_SLOPE_OFF) << "the copy's high-pass repaired";
  const BYTE* source = frames[2].payload.data() + OUT_XOVER;
  EXPECT_EQ(source[XO_HP_FREQ] | (source[XO_HP_FREQ + 1] << 8), 20);
  EXPECT_EQ(boxes.Requests().size(), before + 1) << "one question, for the source";
}

TEST_F(LRLinkTest, CancellingTheDirectionChangesNothing) {
  TweeterPair();
  PretendConnected();
  // Cancelling the direction dialog stops the press before any link or frame.
  OnNextDialog<CAll_Link_Dlg>([](CAll_Link_Dlg& d) { GuiTest::Click(&d, IDCANCEL); });
  PressLR();
  EXPECT_EQ(g_bLRLinked, 0);
  EXPECT_EQ(g_bStripsLocked, 0);
  EXPECT_EQ(Groups(), kAlone);
  EXPECT_EQ(TakeShape(), "");
}

struct MapCase {
  int button;
  std::vector<BYTE> roles;  // outputs 0 to 7 afterwards
  int rolesChangedFlag;
};

class OutputMapTest : public LRLinkTest, public ::testing::WithParamInterface<std::tuple<MapCase, bool>> {};

// Both answers end the left/right link and leave every output alone with its strip enabled; items 6
// and 7 are queued even without a link (the next link's reset drops them).
TEST_P(OutputMapTest, TheMapIsEmptiedOrRestoredAndTheLinkEnds) {
  // Each answer is run both with and without a link; the I6 and I7 frames are expected in both.
  const auto& [c, connected] = GetParam();
  if (connected) PretendConnected();
  TweeterPair();
  ChooseDirection(0);
  PressLR();
  ASSERT_EQ(g_bLRLinked, 1);
  // Drops the link's own frames, so only what the map queues is left to check.
  TakeFrames();
  ChooseMap(c.button);
  PressMap();
  EXPECT_EQ(std::vector<BYTE>(g_SpkRole.byOutRole, g_SpkRole.byOutRole + OUTPUT_CHANNELS), c.roles);
  EXPECT_EQ(std::vector<BYTE>(g_bySystemSpkType, g_bySystemSpkType + OUTPUT_CHANNELS), c.roles);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) EXPECT_EQ(Out(i)->GetSpeakerType(), c.roles[i]) << i;
  EXPECT_EQ(g_nFlag[FLAG_ROLES_CHANGED], c.rolesChangedFlag);
  const auto frames = TakeFrames();
  ASSERT_EQ(Shape(frames), "I6 I7");
  // The first frame's payload begins with the eight output roles, matching the expected map.
  EXPECT_EQ(std::vector<BYTE>(frames[0].payload.begin(), frames[0].payload.begin() + OUTPUT_CHANNELS), c.roles);
  EXPECT_EQ(g_bLRLinked, 0);
  EXPECT_EQ(g_bStripsLocked, 0);
  EXPECT_FALSE(view->m_btnLRLink.IsOn());
  EXPECT_EQ(Groups(), kAlone);
  EXPECT_TRUE(RoleButtonsEnabled(true));
  // With the pair gone, only the currently selected output's title stays on.
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) EXPECT_EQ(Strip(i).m_btnTitle.IsOn(), i == g_nCurOutput) << i;
}

// OK empties every role and sets the roles-changed flag to 1. The default button restores six
// roles, leaves outputs 6 and 7 empty, and leaves the flag at 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, OutputMapTest,
    ::testing::Combine(::testing::Values(MapCase{IDOK, {0, 0, 0, 0, 0, 0, 0, 0}, 1},
                                         MapCase{IDC_REMAP_DEFAULT,
                                                 {SPK_FL_FULL, SPK_FR_FULL, SPK_RL_FULL, SPK_RR_FULL, SPK_L_SUB, SPK_R_SUB, 0, 0},
                                                 0}),
                       ::testing::Bool()));

TEST_F(LRLinkTest, TheMapsCancelChangesNothing) {
  PretendConnected();
  ChooseMap(IDCANCEL);
  PressMap();
  // After the cancel, output 0 keeps the front-left full role it started with, and nothing is
  // queued.
  EXPECT_EQ(g_SpkRole.byOutRole[0], SPK_FL_FULL);
  EXPECT_EQ(TakeShape(), "");
}

TEST_F(LRLinkTest, TheLinkStateResetKeepsTheRoleButtonsDisabledWhileTheDataAreLocked) {
  // Grouping outputs 0 and 1, setting the flag and turning the button on build a live link without
  // going through the dialog.
  Group({0, 1});
  g_bLRLinked = 1;
  view->m_btnLRLink.SetOn(TRUE);
  // The reset leaves the strips locked, with their role buttons disabled, only while the
  // data-locked flag is set.
  for (bool locked : {true, false}) {
    g_nFlag[FLAG_DATA_LOCKED] = locked;
    view->ResetLinkState();
    EXPECT_EQ(g_bStripsLocked, locked ? 1 : 0);
    EXPECT_TRUE(RoleButtonsEnabled(!locked));
    EXPECT_EQ(Groups(), kAlone);
    EXPECT_EQ(g_bLRLinked, 0);
    EXPECT_FALSE(view->m_btnLRLink.IsOn());
  }
}

// Locked strips keep their roles, so the selection moves to the first output that has one.
TEST_F(LRLinkTest, LockedStripsMoveTheSelectionToTheFirstOutputWithARole) {
  std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
  // Only outputs 3 and 5 get roles; output 3 is the lowest of them, so the selection moves to 3.
  g_SpkRole.byOutRole[3] = SPK_FL_WOOFER;
  g_SpkRole.byOutRole[5] = SPK_FR_WOOFER;
  ReapplySpeakerRoles();
  g_bStripsLocked = 1;
  view->ApplyStripsLock();
  GuiTest::RunPending();
  EXPECT_EQ(g_nCurOutput, 3);
  EXPECT_TRUE(RoleButtonsEnabled(false));
  // A second apply with output 3 already selected must leave the selection on 3.
  view->ApplyStripsLock();
  GuiTest::RunPending();
  EXPECT_EQ(g_nCurOutput, 3) << "an output with a role stays selected";
}

}  // namespace
