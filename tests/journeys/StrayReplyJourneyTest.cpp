// Journeys through transfers whose processor answers the last read for another record than the one
// asked: Save All's last read answered for another stored preset or as a recall, and a recall's last
// read answered as a whole-block read of the preset. Each reply is passed over and the link's own
// failure path closes the link: the user is told what was cut off (Save All's file not written, a file
// of that name kept; the recall that the processor may have made while the window shows the set from
// before), no record takes the stray block, the next link reads back unasked (the recall kept) unless
// the window was edited after the cut, takes an edit typed afterwards, and the close button ends the
// program. Judged by what the emulator received and holds, the boxes shown, the files written and
// whether the program still runs.
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "platform/core/AtomicFile.h"
#include "res/ResourceApp.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePresets.h"
#include "tests/journeys/PresetFileJson.h"
#include "tests/link/LinkHostFixture.h"

#include <QFileInfo>

namespace journey {
namespace {

constexpr const char* kLinkFailure = "Connection failure!";
constexpr const char* kStoredName = "PresetOne";  // stored preset 1's name
constexpr const char* kRecallCut =
    "The recall of preset 1 was cut off: the processor may have recalled it, but the window still shows the "
    "settings from before. Its sound is turned back on when it is connected again.";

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

  static constexpr int kLastOutput = OUTPUT_CHANNELS - 1;
  static constexpr int kStoredGain = kBandGainZero + 30;  // +3.0 dB: output 8's band 2 in stored presets

  // Stored preset n differs from the live set in output n's delay and in output 8's band 2 gain (0 dB
  // live), the block of the last read.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    NameInputsAsTheProgramDoes(live);
    Put16(live, OutputBandAt(kLastOutput, kBand, BAND_GAIN), kBandGainZero);
    emulator.Device().SetImage(0, live);
    for (int n = 1; n < PRESET_COUNT; ++n) {
      std::vector<BYTE> image = live;
      Put16(image, OutputAt(n - 1, OUT_DELAY), 24 * n);
      Put16(image, OutputBandAt(kLastOutput, kBand, BAND_GAIN), kStoredGain);
      emulator.Device().SetImage(n, image);
    }
    emulator.Device().SetPresetName(1, kStoredName);
  }

  // Every answer to a read of the last output block of the preset (with this piece, -1 any) comes
  // shaped by the fault.
  void AnswerTheLastReadWith(emu::EmuFaultKind kind, int preset, int piece) {
    ShapeReplies(kind, CMD_READ, BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, preset, piece);
  }

  BYTE m_enable = 0;  // the processor's master enable before the recall

  CWnd* GainField() { return Control(IDC_OUT_BAND_GAIN_EDIT + kBand); }
  int LiveGain() const { return Get16(Live(), OutputBandAt(kOutput, kBand, BAND_GAIN)); }

  // +5 dB typed into output 1's band 2 and taken with Tab; returns once the link is idle again.
  void TypeTheEdit() {
    TypeInto(GainField(), "5", false);
    PressKey(VK_TAB);
    EXPECT_TRUE(WaitForIdleLink());
  }

  // The gain of output 8's band 2 in the window's set, as a single-preset file saved now holds it.
  int WindowsLastOutputGain(const std::string& name) {
    const std::string path = m_dir.path().toStdString() + "/" + name + ".vpsx";
    ThroughFileMenu("Save As PC Presets File(S)", path);
    const JsonPtr root = ReadPresetJson(path);
    if (!root) return -1;
    const size_t gain = BandOffset(kBand) + BAND_GAIN;
    return Get16(OutputByte(root.get(), kLastOutput, gain), OutputByte(root.get(), kLastOutput, gain + 1));
  }

  // The link failed on the stray reply: these boxes since the first boxes, the link closed, and the
  // window's set still the live one the program read, not the stray block of a stored preset.
  void ExpectTheLinkFailedAndTheWindowKeptItsSet(size_t boxesBefore, const std::vector<std::string>& boxes,
                                                 const std::string& file) {
    ASSERT_TRUE(WaitUntil([&] { return BoxTexts().size() >= boxesBefore + boxes.size(); }, "the boxes about the read"));
    ASSERT_EQ(std::vector<std::string>(BoxTexts().begin() + static_cast<long>(boxesBefore), BoxTexts().end()), boxes);
    ASSERT_TRUE(WaitUntil([] { return g_nLinkType == LINK_NONE; }, "the link closed"));
    EXPECT_EQ(WindowsLastOutputGain(file), kBandGainZero) << "the window took a stored preset's block";
  }

  // The next link, a click on LINK, asks nothing, reads the processor's set back and leaves no write
  // bracket open.
  void ExpectTheNextLinkReadsBackUnasked() {
    Emu().Faults().Clear();
    const size_t boxes = BoxTexts().size();
    const LogMark mark = MarkLog();
    Click(IDC_CONNECT);
    ASSERT_TRUE(WaitForReadBack(mark));
    EXPECT_EQ(BoxTexts().size(), boxes) << "the next link asked: " << BoxTexts().back();
    EXPECT_TRUE(WaitUntil([&] { return !Emu().Device().BracketOpen(); }, "no write bracket left open"));
  }

  // An edit typed now reaches the processor, and the close button ends the program with no box.
  void ExpectAnEditReachesItAndTheCloseEndsTheProgram() {
    ASSERT_NE(LiveGain(), kTypedGain);
    TypeTheEdit();
    EXPECT_EQ(LiveGain(), kTypedGain) << "the processor holds " << BandGainText(LiveGain()) << " dB";
    const size_t boxes = BoxTexts().size();
    ExpectTheCloseButtonEndsTheProgram();
    EXPECT_EQ(BoxTexts().size(), boxes) << "a box after the link failure's";
  }

  // An edit sent over the link (+2 dB on output 1's band 2, the live set then "Custom"), then RECALL,
  // stored preset 1, whose last read the processor answers as a whole-block read: the link fails, and
  // the boxes tell of it and of the recall cut off. The processor has carried the recall out.
  void CutTheRecallOfPresetOne() {
    LimitReplies();
    StartProgram(GetParam());
    m_enable = Item(ITEM_SYSTEM_DATA)[SYS_MASTER_ENABLE];
    TypeInto(GainField(), "2", false);
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitForIdleLink());
    ASSERT_EQ(LiveGain(), kBandGainZero + 20);
    AnswerTheLastReadWith(emu::EmuFaultKind::WrongPiece, 1, 0);
    const LogMark mark = MarkLog();
    OnNextDialog([&](CDialog& picker) {
      EXPECT_EQ(picker.GetTemplateId(), IDD_LOAD_SAVE);
      Click(PRESET_BUTTON_BASE + 1);
      WaitUntil([&] { return !BoxTexts().empty(); }, "the box of the recall that could not end");
      ClickBoxButton(picker, IDOK);
    });
    Click(IDC_RECALL);
    EXPECT_GE(Requests(BlockRead(BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, 1), mark), 1u);
    ASSERT_TRUE(WaitUntil([&] { return BoxTexts().size() >= 2; }, "the boxes about the recall"));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kLinkFailure, kRecallCut}));
    ASSERT_TRUE(WaitUntil([] { return g_nLinkType == LINK_NONE; }, "the link closed"));
    Emu().Faults().Clear();
    ASSERT_EQ(Get16(Live(), OutputAt(0, OUT_DELAY)), 24) << "the processor did not recall preset 1";
  }

  // The cut recall, +5 dB typed into the window without a link, and the next link's question answered.
  ConnectQuestion EditAfterTheCutRecallAndAnswer(int button) {
    CutTheRecallOfPresetOne();
    TypeInto(GainField(), "5", false);
    PressKey(VK_TAB);
    const ConnectQuestion met = ConnectAndAnswer(button);
    EXPECT_TRUE(met.asked) << "the edit made after the cut was not asked about";
    return met;
  }

  // The processor still holds the recalled preset 1, has its sound back, and the window shows preset 1.
  void ExpectTheRecallKeptAndTheSoundBack() {
    EXPECT_TRUE(WaitUntil([&] { return Item(ITEM_SYSTEM_DATA)[SYS_MASTER_ENABLE] == m_enable; }, "the sound back"));
    EXPECT_EQ(Get16(Live(), OutputAt(0, OUT_DELAY)), 24) << "the recall was written over";
    EXPECT_EQ(WindowsLastOutputGain("after"), kStoredGain) << "the window does not show the recalled preset";
  }

  void ExpectTheCloseButtonEndsTheProgram() {
    const int status = RunUntilTheProgramEnds([&] { Click(IDC_CLOSE); }, kWaitMs);
    EXPECT_EQ(status, 0) << "99: the program did not end";
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_EQ(ClaimsLeft(), 0u);
  }
};

// FILE, Save All Presets, and the processor answers the read of stored preset 6's last block as stored
// preset 2's, or as the answer to a recall of preset 6 (which would fill the live set). The reply answers
// no waiting read: the read stays unanswered, so the link fails as with a processor that does not
// answer, the user is told, nothing of the file is written, and neither the window's set nor any
// stored preset took the stray block. The next link reads back and takes an edit.
TEST_P(StrayReplyJourney, SaveAllWhoseLastReplyIsForAnotherRecordFailsTheLinkAndTheNextLinkTakesAnEdit) {
  const std::string kept = m_dir.path().toStdString() + "/kept.vpax";
  const std::string old = "a whole-machine file saved before";
  ASSERT_TRUE(AtomicWriteFile(kept, old));
  const struct {
    const char* what;
    const char* file;  // the name of the single-preset file saved after the failure
    emu::EmuFaultKind fault;
    int piece;         // of the read the fault answers, -1 any
    std::string path;  // the whole-machine file chosen
    bool existed;      // a file of that name was there before
  } rows[] = {
      {"marked for another stored preset", "preset", emu::EmuFaultKind::WrongPreset, -1,
       m_dir.path().toStdString() + "/machine.vpax", false},
      {"marked as a recall's", "recall", emu::EmuFaultKind::WrongPiece, PIECE_WHOLE_BLOCK, kept, true},
  };
  LimitReplies();
  StartProgram(GetParam());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    if (g_nLinkType == LINK_NONE) ExpectTheNextLinkReadsBackUnasked();
    const size_t boxes = BoxTexts().size();
    AnswerTheLastReadWith(row.fault, PRESET_COUNT - 1, row.piece);
    AnswerNextFileDialog(row.path);
    ChooseNextMenuItem("Save All Presets");
    Click(IDC_MENU_PRESET);
    ExpectTheLinkFailedAndTheWindowKeptItsSet(boxes, {kLinkFailure, UnwrittenAllPresetsFileBox(row.path, row.existed)},
                                              std::string("after-") + row.file);
    std::string bytes;
    if (row.existed) EXPECT_TRUE(ReadWholeFile(row.path, bytes, PRESET_FILE_MAX_ALL) && bytes == old) << "the file from before changed";
    else EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(row.path))) << "a file was written without the read";
    Emu().Faults().Clear();
  }
  ExpectTheNextLinkReadsBackUnasked();
  ExpectAnEditReachesItAndTheCloseEndsTheProgram();
}

// An edit sent, then RECALL, stored preset 1, whose last read the processor answers as a whole-block
// read of preset 1 (which would fill the program's record of the stored preset and never end the
// recall). The reply is passed over and the link fails. The processor has carried the recall out (its
// live set is preset 1's, still muted) while the window keeps the set from before, and the box says
// so. With nothing edited since, the next link asks nothing: it closes the bracket the recall left
// open, reads preset 1 back (the window then shows it), gives the processor its sound back and takes
// the edit typed then.
TEST_P(StrayReplyJourney, ACutRecallSaysTheWindowMayNotShowItAndTheNextLinkReadsItBackUnasked) {
  CutTheRecallOfPresetOne();
  ExpectTheNextLinkReadsBackUnasked();
  ExpectTheRecallKeptAndTheSoundBack();
  ExpectAnEditReachesItAndTheCloseEndsTheProgram();
}

// The same cut recall, then an edit typed without a link: the next link asks whether to send the
// program's settings. No reads preset 1 back and gives the sound back.
TEST_P(StrayReplyJourney, AnEditAfterACutRecallIsAskedAboutAndNoReadsTheRecallBack) {
  const ConnectQuestion met = EditAfterTheCutRecallAndAnswer(IDCANCEL);
  ASSERT_TRUE(WaitForReadBack(met.answered));
  ExpectTheRecallKeptAndTheSoundBack();
}

// Yes writes the window's set over the recalled preset under the window's own name ("Custom", from the
// edit sent before the recall), not the recalled preset's, and gives the sound back.
TEST_P(StrayReplyJourney, AnEditAfterACutRecallIsAskedAboutAndYesWritesItUnderTheWindowsName) {
  const ConnectQuestion met = EditAfterTheCutRecallAndAnswer(IDOK);
  EXPECT_TRUE(WaitUntil([&] { return LiveGain() == kTypedGain && !Emu().Device().BracketOpen(); }, "the window's set written"));
  EXPECT_TRUE(WaitUntil([&] { return Item(ITEM_SYSTEM_DATA)[SYS_MASTER_ENABLE] == m_enable; }, "the sound back"));
  EXPECT_EQ(Get16(Live(), OutputAt(0, OUT_DELAY)), 0) << "the window took the recalled preset's delay";
  const std::vector<std::string> names = LiveNamesWritten(met.answered);
  EXPECT_TRUE(Holds(names, "Custom")) << "the window's set was written under another name";
  EXPECT_FALSE(Holds(names, kStoredName)) << "the window's set was written under the recalled preset's name";
}

INSTANTIATE_TEST_SUITE_P(Transports, StrayReplyJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
