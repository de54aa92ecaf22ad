// Journeys through FILE, "Save All Presets" whose read of the stored presets cannot end: the processor
// falls silent, or goes away, in the middle of the reads. No file is written, a file of the chosen name
// from before keeps its bytes, and after the link's own box a box that stays until answered names the
// file, says it was not written and why, and whether a file of that name was left as it was. A Save
// All that completes says nothing. Judged by the files on disk, the boxes shown and what the emulator
// received and holds.
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "platform/core/AtomicFile.h"
#include "res/ResourceApp.h"
#include "tests/link/LinkHostFixture.h"

#include <QFileInfo>

#include <algorithm>

namespace journey {
namespace {

constexpr const char* kSaveAllLinkFailure = "Connection failure!";
constexpr int kCutPreset = 3;  // Save All's reads end inside stored preset 3
constexpr int kCutOutput = 3;  // at its fourth output block

class SaveAllCutJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  // The link's reply limits (unscaled, 3 s as the journeys run): a reply a loaded machine delays still
  // comes within them, and the failure path of a silent processor, which waits for them on every
  // attempt, ends well within the hang guard. Taken before the program starts.
  static constexpr DWORD kSilenceRoomMs = 60000;

  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    NameInputsAsTheProgramDoes(live);
    SetLiveAndStoredApartInDelay(emulator, live);
  }

  std::string File(const std::string& name) const { return m_dir.path().toStdString() + "/" + name; }

  // FILE, Save All Presets into the path; returns once the processor has been asked for the read at
  // which the reads are cut (stored preset 3, output 4).
  void SaveAllUntilTheCut(const std::string& path) {
    const LogMark mark = MarkLog();
    AnswerNextFileDialog(path);
    ChooseNextMenuItem(g_nLanguage ? "保存 整机场景" : "Save All Presets");
    Click(IDC_MENU_PRESET);
    const std::string cut = BlockRead(BLOCK_OUTPUT, kCutOutput, kCutPreset);
    ASSERT_TRUE(WaitUntil([&] { return Requests(cut, mark) > 0; }, "the read at the cut"));
  }

  // The boxes since `before`: the link's own (its text beginning with linkBox), then the file's box,
  // which comes once and last.
  void ExpectTheFileBoxLast(size_t before, const std::string& box, const std::string& linkBox = kSaveAllLinkFailure) {
    ASSERT_TRUE(WaitUntil([&] { return BoxTexts().size() >= before + 2; }, "the link's box and the file's"));
    const std::vector<std::string> told(BoxTexts().begin() + static_cast<long>(before), BoxTexts().end());
    EXPECT_EQ(told.front().rfind(linkBox, 0), 0u) << "the link's own box first, not: " << told.front();
    EXPECT_EQ(told.back(), box) << "the box said: " << told.back();
    EXPECT_EQ(std::count(told.begin(), told.end(), box), 1) << "the file's box more than once";
  }
};

// The processor stops answering inside stored preset 3 (its reads sent again, then the link fails),
// then, on the next link, goes away at the same place: each time no file is written, the box says so,
// and a file of that name from before keeps its bytes. The link's own box closes itself after its two
// seconds; the file's box stays until its OK.
TEST_P(SaveAllCutJourney, ASaveAllCutInItsReadsWritesNoFileAndSaysSo) {
  GiveRepliesRoom(kSilenceRoomMs);
  OverrideTimingBase(TimingId::TcpRecvTimeout, kSilenceRoomMs);
  StartProgram(GetParam());
  const std::string kept = File("kept.vpax");
  const std::string old = "a whole-machine file saved before";
  ASSERT_TRUE(AtomicWriteFile(kept, old));
  const struct {
    const char* what;
    std::string path;
    bool existed;
    bool silent;  // else the processor goes away
  } rows[] = {
      {"the processor silent, no file before", File("new.vpax"), false, true},
      {"the processor gone, a file of that name before", kept, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const size_t before = BoxTexts().size();
    LeaveTheLinkAndCutBoxesOpen();
    if (row.silent) {
      ShapeReplies(emu::EmuFaultKind::Silence, CMD_READ, BLOCK_OUTPUT, kCutOutput, kCutPreset);
      SaveAllUntilTheCut(row.path);
    } else {
      HoldReplyTo(CMD_READ, BLOCK_OUTPUT, kCutOutput, kCutPreset);
      SaveAllUntilTheCut(row.path);
      TakeProcessorAway();
    }
    ExpectTheFileBoxLast(before, UnwrittenAllPresetsFileBox(row.path, row.existed));
    EXPECT_EQ(g_nLinkType, LINK_NONE);
    Emu().Faults().Clear();
    Emu().Faults().LetGoHeld();
    std::string bytes;
    if (row.existed) {
      ASSERT_TRUE(ReadWholeFile(row.path, bytes, PRESET_FILE_MAX_ALL));
      EXPECT_EQ(bytes, old) << "the file from before was changed";
    } else {
      EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(row.path))) << "a file was written without the read";
    }
    const size_t told = BoxTexts().size();
    if (row.silent) {
      const LogMark mark = MarkLog();
      Click(IDC_CONNECT);
      EXPECT_TRUE(WaitForReadBack(mark));
    } else {
      ConnectAgain();
    }
    EXPECT_EQ(BoxTexts().size(), told) << "the next link told: " << BoxTexts().back();
  }
}

// In Chinese the box says it in Chinese, its sentences run together: the processor goes away inside
// the reads with no file of that name there before, then, on the next link, with one. Each time the
// link's own box closes itself after its two seconds and the file's box stays until its OK.
TEST_P(SaveAllCutJourney, InChineseTheBoxSaysItInChinese) {
  StartProgram(GetParam(), 1);
  const std::string kept = File("kept.vpax");
  ASSERT_TRUE(AtomicWriteFile(kept, "a whole-machine file saved before"));
  const struct {
    const char* what;
    std::string path;
    const char* last;  // what the box says after the cause
  } rows[] = {
      {"no file of that name before", File("new.vpax"), ""},
      {"a file of that name before", kept, "原有的同名文件保持不变。"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    if (g_nLinkType == LINK_NONE) ConnectAgain();
    const size_t before = BoxTexts().size();
    LeaveTheLinkAndCutBoxesOpen();
    HoldReplyTo(CMD_READ, BLOCK_OUTPUT, kCutOutput, kCutPreset);
    SaveAllUntilTheCut(row.path);
    TakeProcessorAway();
    ExpectTheFileBoxLast(before, "整机场景未保存：文件“" + row.path + "”未写入。读完全部场景前连接已中断。" + row.last,
                         "连接失败");
    Emu().Faults().Clear();
  }
}

// A Save All whose reads all come writes its file and says nothing.
TEST_P(SaveAllCutJourney, ASaveAllThatCompletesSaysNothing) {
  StartProgram(GetParam());
  const std::string path = File("whole.vpax");
  AnswerNextFileDialog(path);
  ChooseNextMenuItem("Save All Presets");
  Click(IDC_MENU_PRESET);
  ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(QString::fromStdString(path)); }, "the whole-machine file"));
  EXPECT_TRUE(WaitForIdleLink());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Transports, SaveAllCutJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
