// Journeys through a recall the link cuts off, in English and in Chinese, over either link: cut before
// its reads were taken in (the processor goes away while it holds back its answer to a read of the
// recalled preset), or after them, before the processor's sound was turned back on (its answer to the
// recall's name write held, so the unmute never goes out, or its answer to the unmute itself held). The
// link's own box closes itself after its two seconds; the box about the recall, which says which of the
// two cuts it was, stays until answered. The next link asks nothing, keeps the recalled preset and gives
// the processor its sound back. Judged by the boxes shown and what the emulator received and holds.
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "res/ResourceApp.h"
#include "res/ResourcePresets.h"
#include "tests/link/LinkHostFixture.h"

namespace journey {
namespace {

// What the box says after "The recall of preset N" or "调用场景N".
struct RecallCutWords {
  const char* en;
  const char* zh;
};
constexpr RecallCutWords kCutBeforeTakenIn{
    " was cut off: the processor may have recalled it, but the window still shows the settings from before. Its sound "
    "is turned back on when it is connected again.",
    "被中断：设备可能已调用该场景，但窗口中仍显示调用前的设置。重新连接后将恢复设备的声音。"};
constexpr RecallCutWords kCutBeforeSoundBack{
    " was cut off before the processor's sound was turned back on. Its sound is turned back on when it is connected "
    "again.",
    "在恢复设备的声音前被中断。重新连接后将恢复设备的声音。"};

struct RecallCutCase {
  const char* name;
  Transport transport;
  int language;  // 1: Chinese
};

void PrintTo(const RecallCutCase& c, std::ostream* os) { *os << c.name; }

class RecallCutJourney : public JourneyTest, public ::testing::WithParamInterface<RecallCutCase> {
protected:
  // Stored preset n differs from the live set in output n's delay.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    NameInputsAsTheProgramDoes(live);
    SetLiveAndStoredApartInDelay(emulator, live);
  }

  // A request the processor keeps back its answer to (the nth such from now on), and every output after it.
  struct HeldAnswer {
    BYTE command;
    int block, item, preset, nth;
  };
  BYTE MasterEnable() const { return Item(ITEM_SYSTEM_DATA)[SYS_MASTER_ENABLE]; }

  std::string Said(const RecallCutWords& words, int preset) const {
    const std::string n = std::to_string(preset);
    return GetParam().language ? "调用场景" + n + words.zh : "The recall of preset " + n + words.en;
  }

  // RECALL, stored preset n, picked in the picker; once the processor has been asked `asked` times for
  // a request starting so (the one whose answer it holds back) it goes away. The picker is closed once
  // the link's box and the recall's have come, each left open past a timed box's period.
  void RecallAndTakeTheProcessorAway(int preset, const std::string& request, size_t asked) {
    const size_t before = BoxTexts().size();
    const LogMark mark = MarkLog();
    OnNextDialog([&](CDialog& picker) {
      EXPECT_EQ(picker.GetTemplateId(), IDD_LOAD_SAVE);
      Click(PRESET_BUTTON_BASE + preset);
      if (WaitUntil([&] { return Requests(request, mark) >= asked; }, "the request whose answer is held"))
        TakeProcessorAway();
      WaitUntil([&] { return BoxTexts().size() >= before + 2; }, "the link's box and the recall's");
      ClickBoxButton(picker, IDOK);
    });
    LeaveTheLinkAndCutBoxesOpen();
    Click(IDC_RECALL);
  }
};

TEST_P(RecallCutJourney, TheBoxSaysWhereTheRecallWasCutAndTheNextLinkGivesTheSoundBack) {
  StartProgram(GetParam().transport, GetParam().language);
  const BYTE enable = MasterEnable();
  ASSERT_NE(enable, 0);
  const struct {
    const char* what;
    int preset;
    HeldAnswer held;
    std::string request;  // the prefix of the held request
    RecallCutWords words;
    bool muted;  // the processor left without its sound at the cut
  } rows[] = {
      {"at a read of the recalled preset", 1, {CMD_READ, BLOCK_OUTPUT, 3, 1, 1}, BlockRead(BLOCK_OUTPUT, 3, 1),
       kCutBeforeTakenIn, true},
      {"at the name write after the reads, the unmute not sent", 2, {CMD_WRITE, BLOCK_SYSTEM, ITEM_PRESET_NAME, 0, 1},
       ItemWrite(ITEM_PRESET_NAME), kCutBeforeSoundBack, true},
      {"at the unmute after the mute, its answer held", 3, {CMD_WRITE, BLOCK_SYSTEM, ITEM_SYSTEM_DATA, 0, 2},
       ItemWrite(ITEM_SYSTEM_DATA), kCutBeforeSoundBack, false},
  };
  const std::string linkBox = GetParam().language ? "连接失败" : "Connection failure!";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const size_t before = BoxTexts().size();
    HoldReplyTo(row.held.command, row.held.block, row.held.item, row.held.preset, row.held.nth);
    RecallAndTakeTheProcessorAway(row.preset, row.request, static_cast<size_t>(row.held.nth));
    ASSERT_EQ(BoxTexts().size(), before + 2);
    EXPECT_EQ(BoxTexts()[before].rfind(linkBox, 0), 0u) << "the link's own box first, not: " << BoxTexts()[before];
    EXPECT_EQ(BoxTexts().back(), Said(row.words, row.preset)) << "the box said: " << BoxTexts().back();
    EXPECT_EQ(g_nLinkType, LINK_NONE);
    EXPECT_EQ(MasterEnable(), row.muted ? 0 : enable) << "the processor's sound at the cut";
    Emu().Faults().Clear();
    ConnectAgain();
    EXPECT_EQ(BoxTexts().size(), before + 2) << "the next link told: " << BoxTexts().back();
    EXPECT_TRUE(WaitUntil([&] { return MasterEnable() == enable; }, "the sound given back"));
    EXPECT_EQ(Get16(Live(), OutputAt(row.preset - 1, OUT_DELAY)), 24 * row.preset) << "the recall was written over";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RecallCutJourney,
                         ::testing::Values(RecallCutCase{"WifiEnglish", Transport::Tcp, 0},
                                           RecallCutCase{"WifiChinese", Transport::Tcp, 1},
                                           RecallCutCase{"UsbEnglish", Transport::Hid, 0},
                                           RecallCutCase{"UsbChinese", Transport::Hid, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journey
