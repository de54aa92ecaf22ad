// Journeys of the title area's channel commands and the data lock: the input-source list, the L/R
// link, the output map, a locked set from the processor or from a preset file. Judged by what the
// emulated processor holds, and by what the window shows where the processor cannot tell.
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "platform/gui/Shell.h"
#include "res/ResourceApp.h"
#include "res/ResourceDialogs.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourceStrips.h"
#include "tests/link/LinkHostFixture.h"

#include <cstring>

namespace journey {
namespace {

constexpr size_t kEqBytes = EQ_BANDS * PIECE_SIZE;

std::vector<BYTE> Slice(const std::vector<BYTE>& image, size_t at, size_t size) {
  return std::vector<BYTE>(image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(at + size));
}

std::vector<BYTE> Enables(const std::vector<emu::EmuMuteEvent>& events, size_t from) {
  std::vector<BYTE> enables;
  for (size_t i = from; i < events.size(); ++i) enables.push_back(events[i].enable);
  return enables;
}

class ChannelJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  // A processor playing Hi.Level whose outputs 0 and 1 are the front-left and front-right tweeter,
  // with different equalisers (band 4 at `m_leftBand` and `m_rightBand`); its live set is locked with
  // `m_password` when one is set.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> source = emulator.Device().Item(ITEM_SOURCE_SET);
    source[SRC_INPUT] = 1;
    emulator.Device().SetItem(ITEM_SOURCE_SET, source);
    emulator.Device().SetItem(ITEM_SPK_TYPE_LOW, m_rolesLow);
    std::vector<BYTE> image = emulator.Device().Image(0);
    Put16(image, OutputBandAt(0, 4, BAND_GAIN), m_leftBand);
    Put16(image, OutputBandAt(1, 4, BAND_GAIN), m_rightBand);
    if (!m_password.empty()) LockImage(image, m_password);
    emulator.Device().SetImage(0, image);
  }
  static void LockImage(std::vector<BYTE>& image, const std::string& password) {
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) image[OutputAt(i, OUT_LOCK_MARK)] = '!';
    std::memcpy(image.data() + OutputAt(0, OUT_PASSWORD), password.data(), OUT_PASSWORD_LEN);
  }
  std::string LivePassword() const { return std::string(reinterpret_cast<const char*>(Live().data() + OutputAt(0, OUT_PASSWORD)), 6); }
  bool LockPageShown() const {
    for (CWnd* page : ChildDialogs(IDD_ENCRYPTION))
      if (page->IsWindowVisible()) return true;
    return false;
  }
  bool AnyRoleButtonEnabled() const {
    for (CWnd* strip : ChildDialogs(IDD_OUT_STRIP))
      if (CWnd* button = ControlIn(strip, IDC_STRIP_SPEAKER_TYPE); button && button->IsWindowEnabled()) return true;
    return false;
  }

  std::string m_password;
  std::vector<BYTE> m_rolesLow = {1, 7, 0, 0, 0, 0, 0, 0};
  int m_leftBand = kBandGainZero + 100;   // +10.0 dB
  int m_rightBand = kBandGainZero - 89;   // -8.9 dB
};

// The processor switches to Phone; when it later reports Hi.Level by itself, the list follows it.
TEST_P(ChannelJourney, PhoneChosenReachesItemTwoAndTheListFollowsTheProcessorsOwnChange) {
  StartProgram(GetParam());
  ChooseFromDropList(Control(IDC_INPUT_MODE), "Phone");
  ASSERT_TRUE(WaitUntil([&] { return Item(ITEM_SOURCE_SET)[SRC_INPUT] == 2; }, "item 2 names Phone"));
  std::vector<BYTE> status = Emu().Device().Status();
  status[14] = 1;
  Emu().Device().SetStatus(status);
  EXPECT_TRUE(WaitUntil([&] { return TextOf(Control(IDC_INPUT_MODE)) == "Hi.Level"; }, "the list shows Hi.Level"));
  EXPECT_EQ(Item(ITEM_SOURCE_SET)[SRC_INPUT], 2) << "the processor's own change is not sent back";
  ExpectNoViolation();
}

TEST_P(ChannelJourney, LeftRightLinkCopiesFrontLeftOntoFrontRightInsideTheMuteBracket) {
  StartProgram(GetParam());
  const size_t muteBefore = Emu().Device().MuteTimeline().size();
  OnNextDialog([this](CDialog& d) {
    ClickBoxButton(d, IDC_ALL_LINK_LEFT_TO_RIGHT);
    ClickBoxButton(d, IDOK);
  });
  Click(IDC_LR_LINK);
  ASSERT_TRUE(WaitUntil([&] { return Get16(Live(), OutputBandAt(1, 4, BAND_GAIN)) == m_leftBand && !Emu().Device().BracketOpen(); },
                        "output 1 took output 0's band"));
  WaitUntil([&] { return Enables(Emu().Device().MuteTimeline(), muteBefore).size() >= 2; }, "the bracket closed");
  EXPECT_EQ(Slice(Live(), OutputAt(1, 0), kEqBytes), Slice(Live(), OutputAt(0, 0), kEqBytes));
  EXPECT_EQ(Enables(Emu().Device().MuteTimeline(), muteBefore), (std::vector<BYTE>{0, 1}));
  EXPECT_EQ(Item(ITEM_SYSTEM_DATA)[SYS_MASTER_ENABLE], 1);
  ExpectNoViolation();
}

// The right tweeter (output 1) holds band 4 at +15 dB, beyond the fields' +-12 dB; the left one +1.3 dB.
class BeyondFieldsCopyJourney : public ChannelJourney {
protected:
  BeyondFieldsCopyJourney() {
    m_leftBand = kBandGainZero + 13;
    m_rightBand = kBandGainZero + 150;
  }
  static constexpr int kShown = kBandGainZero + 120;  // +12.0 dB, the field's end

  // L/R, "Copy from right to left", OK; the data-exception question is answered with the button. With
  // `sourceShown` output 1 is chosen first (its page asks about its +15 dB then, answered the same way).
  // The question comes once for the copy; the processor then holds +12.0 dB on both outputs of the
  // pair, as their pages show it (with no further question), whatever the answer; Yes also sent one
  // change notice.
  void CopyRightToLeftAnswering(int button, bool sourceShown) {
    StartProgram(GetParam());
    if (sourceShown) {
      OnNextDialog([button](CDialog& box) { ClickBoxButton(box, button); });
      ShowOutput(1);
      ASSERT_TRUE(WaitForIdleLink());
    }
    const LogMark mark = MarkLog();
    const size_t boxesBefore = BoxTexts().size();
    OnNextDialog([this](CDialog& d) {
      ClickBoxButton(d, IDC_ALL_LINK_RIGHT_TO_LEFT);
      ClickBoxButton(d, IDOK);
    });
    OnNextDialog([button](CDialog& box) { ClickBoxButton(box, button); });
    Click(IDC_LR_LINK);
    ASSERT_TRUE(WaitUntil([&] { return Requests(BlockWrite(0), mark) > 0 && !Emu().Device().BracketOpen(); },
                          "output 0's block written"));
    WaitForIdleLink();
    EXPECT_EQ(Get16(Live(), OutputBandAt(0, 4, BAND_GAIN)), kShown) << "the copy as its page shows it";
    EXPECT_EQ(Get16(Live(), OutputBandAt(1, 4, BAND_GAIN)), kShown) << "the source as its page shows it";
    EXPECT_EQ(Requests(ItemWrite(ITEM_CHANGE_NOTICE), mark), button == IDOK ? 1u : 0u);
    for (int output : {sourceShown ? 1 : 0, sourceShown ? 0 : 1}) {
      ShowOutput(output);
      EXPECT_EQ(TextOf(Control(IDC_OUT_BAND_GAIN_EDIT + 4)), BandGainText(Get16(Live(), OutputBandAt(output, 4, BAND_GAIN))))
          << "output " << output << "'s page shows what the processor holds";
    }
    ASSERT_EQ(BoxTexts().size(), boxesBefore + 1) << "one question";
    EXPECT_EQ(BoxTexts().back(), "Data exception, do you want to restore the default data?");
    ExpectNoViolation();
  }
  // A click on the output's strip title unless the page already shows the output; then it does.
  void ShowOutput(int output) {
    const std::string title = "CH" + std::to_string(output + 1);
    if (TextOf(Control(IDC_OUT_TITLE)) != title) Click(ControlIn(Strip(output), IDC_STRIP_TITLE));
    ASSERT_TRUE(WaitUntil([&] { return TextOf(Control(IDC_OUT_TITLE)) == title; }, "the page showing " + title));
  }
  CWnd* Strip(int output) const { return ChildDialogs(IDD_OUT_STRIP).at(static_cast<size_t>(output)); }
  static std::string BlockWrite(int output) {
    return "A1 write a=1 p=0 b=" + std::to_string(BLOCK_OUTPUT) + " i=" + std::to_string(output) + " ";
  }
};

TEST_P(BeyondFieldsCopyJourney, YesSendsThePairAsItsPagesShowItAndTheNotice) { CopyRightToLeftAnswering(IDOK, false); }

TEST_P(BeyondFieldsCopyJourney, NoSendsThePairAsItsPagesShowIt) { CopyRightToLeftAnswering(IDCANCEL, false); }

TEST_P(BeyondFieldsCopyJourney, YesWithTheSourceShownAsksOnceAndSendsThePairAsItsPagesShowIt) {
  CopyRightToLeftAnswering(IDOK, true);
}

TEST_P(BeyondFieldsCopyJourney, NoWithTheSourceShownAsksOnceAndSendsThePairAsItsPagesShowIt) {
  CopyRightToLeftAnswering(IDCANCEL, true);
}

INSTANTIATE_TEST_SUITE_P(Transports, BeyondFieldsCopyJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

// Output 1 (+15 dB on band 4) founds a link group with its strip's group button; output 2 joins it with
// its own and takes output 1's settings. (The group button lies below the strip's 48-pixel window, so
// only the rig's click reaches it, as in the output page's journeys.) The data-exception question comes
// once, at the copy, and is answered with the button; the processor then holds outputs 1 and 2 at
// +12.0 dB, as their pages show them once each is chosen (with no second question); Yes also sent one
// change notice.
class GroupJoinCopyJourney : public BeyondFieldsCopyJourney {
protected:
  void JoinAnswering(int button) {
    StartProgram(GetParam());
    const LogMark mark = MarkLog();
    const size_t boxesBefore = BoxTexts().size();
    Click(ControlIn(Strip(1), IDC_STRIP_LINK_GROUP));
    OnNextDialog([button](CDialog& box) { ClickBoxButton(box, button); });
    Click(ControlIn(Strip(2), IDC_STRIP_LINK_GROUP));
    ASSERT_TRUE(WaitUntil([&] { return Requests(BlockWrite(2), mark) > 0; }, "output 2's block written"));
    WaitForIdleLink();
    EXPECT_EQ(Get16(Live(), OutputBandAt(2, 4, BAND_GAIN)), kShown) << "the processor holds the copy in range";
    EXPECT_EQ(Get16(Live(), OutputBandAt(1, 4, BAND_GAIN)), kShown) << "the processor holds the source in range";
    EXPECT_EQ(Requests(ItemWrite(ITEM_CHANGE_NOTICE), mark), button == IDOK ? 1u : 0u);
    for (int output : {2, 1}) {
      ShowOutput(output);
      EXPECT_EQ(TextOf(Control(IDC_OUT_BAND_GAIN_EDIT + 4)), BandGainText(Get16(Live(), OutputBandAt(output, 4, BAND_GAIN))))
          << "output " << output << "'s page shows what the processor holds";
    }
    ASSERT_EQ(BoxTexts().size(), boxesBefore + 1) << "one question";
    EXPECT_EQ(BoxTexts().back(), "Data exception, do you want to restore the default data?");
    ExpectNoViolation();
  }
};

TEST_P(GroupJoinCopyJourney, YesSendsTheGroupAsItsPagesShowItAndTheNotice) { JoinAnswering(IDOK); }

TEST_P(GroupJoinCopyJourney, NoSendsTheGroupAsItsPagesShowIt) { JoinAnswering(IDCANCEL); }

INSTANTIATE_TEST_SUITE_P(Transports, GroupJoinCopyJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

TEST_P(ChannelJourney, TheOutputMapsDefaultRewritesItemsSixAndSeven) {
  StartProgram(GetParam());
  OnNextDialog([this](CDialog& d) { ClickBoxButton(d, IDC_REMAP_DEFAULT); });
  Click(IDC_OUTPUT_MAP);
  EXPECT_TRUE(WaitUntil([&] { return Item(ITEM_SPK_TYPE_LOW) == std::vector<BYTE>{6, 12, 15, 18, 22, 23, 0, 0}; },
                        "item 6 holds the start-up roles"));
  EXPECT_EQ(Item(ITEM_SPK_TYPE_HIGH), std::vector<BYTE>(8, 0));
  ExpectNoViolation();
}

// A processor that reports a role on two outputs keeps it on the first; the later output loses it and
// the repaired roles are written back, so the processor holds what the strips show.
TEST_P(ChannelJourney, DuplicateRolesFromTheProcessorAreRepairedAndWrittenBack) {
  m_rolesLow = {1, 1, 7, 0, 7, 7, 0, 0};
  StartProgram(GetParam());
  EXPECT_TRUE(WaitUntil([&] { return Item(ITEM_SPK_TYPE_LOW) == std::vector<BYTE>{1, 0, 7, 0, 0, 0, 0, 0}; },
                        "item 6 holds each role once"));
  EXPECT_EQ(Requests(ItemWrite(ITEM_SPK_TYPE_LOW)), 1u);
  ExpectNoViolation();
}

TEST_P(ChannelJourney, ALockedSetFromTheProcessorShowsTheLockPageAndDisablesTheStrips) {
  m_password = "a1b2c3";
  StartProgram(GetParam());
  EXPECT_TRUE(LockPageShown());
  EXPECT_FALSE(AnyRoleButtonEnabled());
  EXPECT_EQ(LivePassword(), "a1b2c3");
  ExpectNoViolation();
}

// A set saved locked with " 1a2b3" is loaded while the program holds another lock's password: the
// whole-set write carries the file's password, its leading blank included.
TEST_P(ChannelJourney, ALockedPresetFileLoadedThroughFileKeepsItsPasswordByteForByte) {
  m_password = " 1a2b3";
  StartProgram(GetParam());
  const std::string path = m_dir.path().toStdString() + "/locked.vpsx";
  AfxSetFileDialogHook([path](const FileDialogRequest&, CString& chosen) {
    chosen = path.c_str();
    return true;
  });
  ChooseNextMenuItem("Save As PC Presets File(S)");
  Click(IDC_MENU_PRESET);

  std::vector<BYTE> other = Live();
  LockImage(other, "zzzzzz");
  Emu().Device().SetImage(0, other);
  Click(IDC_CONNECT);
  const LogMark mark = MarkLog();
  Click(IDC_CONNECT);
  ASSERT_TRUE(WaitForReadBack(mark));
  ASSERT_EQ(LivePassword(), "zzzzzz");

  ChooseNextMenuItem("Load PC Presets File(O)");
  Click(IDC_MENU_PRESET);
  EXPECT_TRUE(WaitUntil([&] { return LivePassword() == " 1a2b3" && !Emu().Device().BracketOpen(); },
                        "the file's password on the processor"));
  EXPECT_EQ(Live()[OutputAt(0, OUT_LOCK_MARK)], '!');
  EXPECT_TRUE(LockPageShown());
  AfxSetFileDialogHook({});
  ExpectNoViolation();
}

INSTANTIATE_TEST_SUITE_P(Transports, ChannelJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
