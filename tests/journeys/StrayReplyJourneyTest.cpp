// Journeys through transfers whose processor answers the last read for another record than the one
// asked: Save All's last read answered for another stored preset, and a recall's last read answered as
// a whole-block read of the preset. Neither keeps the window locked: the first reply is passed over and
// the link's own failure path closes the link; the second is taken, the recall cannot end, and it ends
// as failed once the link has nothing left to send. Either way the user is told, an edit typed
// afterwards reaches the processor and the close button ends the program. Judged by what the emulator
// received and holds, the boxes shown and whether the program still runs.
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "res/ResourceApp.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePresets.h"
#include "tests/link/LinkHostFixture.h"

#include <QFileInfo>

namespace journey {
namespace {

constexpr const char* kLinkFailure = "Connection failure!";
constexpr const char* kUnfinished =
    "The transfer was cut off: the processor's answers did not complete it. The settings the window shows may not "
    "be the processor's.";

class StrayReplyJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  static constexpr int kOutput = 0;                      // output 1, the output the page shows at start
  static constexpr int kBand = 1;                        // band 2
  static constexpr int kTypedGain = kBandGainZero + 50;  // +5.0 dB, typed as "5"
  // The link's reply limits of a journey through a stray reply that is passed over (unscaled: 3 s as the
  // journeys run): a reply a loaded machine delays still comes within them, and the link's failure path,
  // which waits for them on every attempt, ends well within the hang guard. Taken before the program
  // starts, as its socket takes its receive time-out when it connects.
  static constexpr DWORD kStrayRoomMs = 60000;
  void LimitReplies() {
    GiveRepliesRoom(kStrayRoomMs);
    OverrideTimingBase(TimingId::TcpRecvTimeout, kStrayRoomMs);
  }

  // Stored preset n differs from the live set in output n's delay.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    NameInputsAsTheProgramDoes(live);
    emulator.Device().SetImage(0, live);
    for (int n = 1; n < PRESET_COUNT; ++n) {
      std::vector<BYTE> image = live;
      Put16(image, OutputAt(n - 1, OUT_DELAY), 24 * n);
      emulator.Device().SetImage(n, image);
    }
  }

  // Every answer to a read of the last output block of the preset (with this piece, -1 any) comes
  // shaped by the fault.
  void AnswerTheLastReadWith(emu::EmuFaultKind kind, int preset, int piece) {
    emu::EmuFaultRule rule;
    rule.kind = kind;
    rule.command = CMD_READ;
    rule.block = BLOCK_OUTPUT;
    rule.item = OUTPUT_CHANNELS - 1;
    rule.preset = preset;
    rule.piece = piece;
    Emu().Faults().Add(rule);
  }

  CWnd* GainField() { return Control(IDC_OUT_BAND_GAIN_EDIT + kBand); }
  int LiveGain() const { return Get16(Live(), OutputBandAt(kOutput, kBand, BAND_GAIN)); }

  // +5 dB typed into output 1's band 2 and taken with Tab; returns once the link is idle again.
  void TypeTheEdit() {
    TypeInto(GainField(), "5", false);
    PressKey(VK_TAB);
    EXPECT_TRUE(WaitForIdleLink());
  }

  void ExpectTheCloseButtonEndsTheProgram() {
    const int status = RunUntilTheProgramEnds([&] { Click(IDC_CLOSE); }, kWaitMs);
    EXPECT_EQ(status, 0) << "99: the program did not end";
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_EQ(ClaimsLeft(), 0u);
  }
};

// FILE, Save All Presets, and the processor answers the read of stored preset 6's last block as stored
// preset 2's. The reply answers no waiting read: the read stays unanswered, so the link fails as with a
// processor that does not answer, the user is told, nothing of the file is written, and no stored preset
// took the stray block. The next link reads back and takes an edit.
TEST_P(StrayReplyJourney, SaveAllWhoseLastReplyIsForAnotherPresetFailsTheLinkAndTheNextLinkTakesAnEdit) {
  LimitReplies();
  StartProgram(GetParam());
  AnswerTheLastReadWith(emu::EmuFaultKind::WrongPreset, PRESET_COUNT - 1, -1);
  const std::string path = m_dir.path().toStdString() + "/machine.vpax";
  AnswerNextFileDialog(path);
  ChooseNextMenuItem("Save All Presets");
  Click(IDC_MENU_PRESET);
  ASSERT_TRUE(WaitUntil([&] { return !BoxTexts().empty(); }, "a box about the read"));
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{kLinkFailure});
  ASSERT_TRUE(WaitUntil([] { return g_nLinkType == LINK_NONE; }, "the link closed"));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path))) << "a file was written without the read";

  Emu().Faults().Clear();
  const LogMark mark = MarkLog();
  Click(IDC_CONNECT);
  ASSERT_TRUE(WaitForReadBack(mark));
  ASSERT_NE(LiveGain(), kTypedGain);
  TypeTheEdit();
  EXPECT_EQ(LiveGain(), kTypedGain) << "the processor holds " << BandGainText(LiveGain()) << " dB";
  ExpectTheCloseButtonEndsTheProgram();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kLinkFailure});
}

// RECALL, stored preset 1, and the processor answers the recall's last read as a whole-block read of
// preset 1: the recall has then read everything it asked for without the answer that ends it. Once the
// link has nothing left to send, the recall ends as failed: the user is told, the window takes the edit
// typed next, and the close ends the program.
TEST_P(StrayReplyJourney, ARecallWhoseLastReplyIsAWholeBlockReadEndsAsFailedAndTheWindowTakesAnEdit) {
  StartProgram(GetParam());
  AnswerTheLastReadWith(emu::EmuFaultKind::WrongPiece, 1, 0);
  const LogMark mark = MarkLog();
  OnNextDialog([&](CDialog& picker) {
    EXPECT_EQ(picker.GetTemplateId(), IDD_LOAD_SAVE);
    Click(PRESET_BUTTON_BASE + 1);
    WaitUntil([&] { return !BoxTexts().empty(); }, "the box of the recall that could not end");
    ClickBoxButton(picker, IDOK);
  });
  Click(IDC_RECALL);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kUnfinished});
  EXPECT_EQ(Requests(BlockRead(BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, 1), mark), 1u);
  EXPECT_FALSE(Emu().Device().BracketOpen());

  ASSERT_NE(LiveGain(), kTypedGain);
  TypeTheEdit();
  EXPECT_EQ(LiveGain(), kTypedGain) << "the processor holds " << BandGainText(LiveGain()) << " dB";
  ExpectTheCloseButtonEndsTheProgram();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kUnfinished});
}

INSTANTIATE_TEST_SUITE_P(Transports, StrayReplyJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
