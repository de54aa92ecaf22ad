// Journeys through SYSTEM's "Restore factory settings": once the processor has acknowledged its reset,
// the program reads the factory set back, so the page, a saved file and the next edit start from it;
// a confirmation answered after the processor went away sends nothing, on no link and on a later one.
// Judged by what the emulator received and holds, and by a saved file loaded back over the link.
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "res/ResourceApp.h"
#include "res/ResourceDialogs.h"
#include "res/ResourceOutputPage.h"
#include "tests/link/LinkHostFixture.h"
#include "tools/emulator/EmuDefaults.h"

namespace journey {
namespace {

std::vector<BYTE> WithoutItsName(std::vector<BYTE> image) {
  image.erase(image.begin(), image.begin() + PRESET_NAME_SIZE);
  return image;
}

class FactoryResetJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  static constexpr int kOutput = 0;  // output 1, the output the page shows at start
  static constexpr int kEditedBand = 0;
  static constexpr int kNextBand = 1;

  // The processor holds a tuned set, not its factory one: band 1 of output 1 at -2.0 dB, output 3
  // delayed, stored preset 2 named and tuned.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    NameInputsAsTheProgramDoes(live);
    Put16(live, OutputBandAt(kOutput, kEditedBand, BAND_GAIN), kBandGainZero - 20);
    Put16(live, OutputAt(2, OUT_DELAY), 96);
    emulator.Device().SetImage(0, live);
    emulator.Device().SetImage(2, live);
    emulator.Device().SetPresetName(2, "Evening");
  }

  // SYSTEM, "Restore factory settings", and the confirmation answered by the script.
  void RestoreFactorySettings(DialogScript answer) {
    OnNextDialog([answer](CDialog& confirm) {
      EXPECT_EQ(confirm.GetTemplateId(), IDD_INIT);
      answer(confirm);
    });
    ChooseNextMenuItem("Restore factory settings");
    Click(IDC_MENU_SYSTEM);
  }
  int LiveGain(int band) const { return Get16(Live(), OutputBandAt(kOutput, band, BAND_GAIN)); }
  std::string ShownGain(int band) const { return TextOf(Control(IDC_OUT_BAND_GAIN_EDIT + band)); }
  std::string File(const char* name) const { return m_dir.path().toStdString() + "/" + name; }
};

// Edit, reset, read-back: the page shows the factory value, the next edit lands on the factory set,
// and a file saved after the reset holds the factory set (loaded back, it puts exactly that set on the
// processor).
TEST_P(FactoryResetJourney, AfterTheResetThePageTheNextEditAndASavedFileStartFromTheFactorySet) {
  StartProgram(GetParam());
  const std::vector<BYTE> factory = emu::FactoryImage("");
  TypeInto(IDC_OUT_BAND_GAIN_EDIT + kEditedBand, "4");
  ASSERT_TRUE(
      WaitUntil([&] { return LiveGain(kEditedBand) == kBandGainZero + 40; }, "the +4 dB edit on the processor"));

  const LogMark mark = MarkLog();
  RestoreFactorySettings([](CDialog& confirm) { ClickBoxButton(confirm, IDOK); });
  ASSERT_TRUE(WaitUntil([&] { return Requests(ItemWrite(ITEM_FACTORY_RESET), mark) == 1; }, "item 96 written"));
  ASSERT_TRUE(WaitForReadBack(mark));
  EXPECT_EQ(Requests(ItemRead(ITEM_PRESET_NAME, 2), mark), 1u) << "the stored presets' names read back";
  EXPECT_EQ(Requests(ItemRead(ITEM_SYSTEM_DATA), mark), 1u) << "the system items read back";
  ASSERT_TRUE(WaitForIdleLink());
  EXPECT_TRUE(WithoutItsName(Live()) == WithoutItsName(factory))
      << "not the factory set after the read-back: " << ImageDiff(Live(), factory);
  EXPECT_EQ(ShownGain(kEditedBand), BandGainText(Get16(factory, OutputBandAt(kOutput, kEditedBand, BAND_GAIN))));

  const std::string path = File("after-reset.vpsx");
  ThroughFileMenu("Save As PC Presets File(S)", path);

  TypeInto(IDC_OUT_BAND_GAIN_EDIT + kNextBand, "5");
  std::vector<BYTE> edited = factory;
  Put16(edited, OutputBandAt(kOutput, kNextBand, BAND_GAIN), kBandGainZero + 50);
  WaitUntil([&] { return LiveGain(kNextBand) == kBandGainZero + 50; }, "the next edit on the processor");
  ASSERT_TRUE(WaitForIdleLink());
  EXPECT_TRUE(WithoutItsName(Live()) == WithoutItsName(edited))
      << "more than the one edit: " << ImageDiff(Live(), edited);

  ThroughFileMenu("Load PC Presets File(O)", path);
  std::vector<BYTE> saved = factory;
  NameInputsAsTheProgramDoes(saved);
  WaitUntil([&] { return LiveGain(kNextBand) != kBandGainZero + 50 && !Emu().Device().BracketOpen(); },
            "the saved file's set on the processor");
  ASSERT_TRUE(WaitForIdleLink());
  EXPECT_TRUE(WithoutItsName(Live()) == WithoutItsName(saved))
      << "the file saved after the reset: " << ImageDiff(Live(), saved);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  ExpectNoViolation();
}

// The processor goes away while the confirmation is open: the OK, on no link, sends nothing and the
// user is told; the processor, back and linked again, takes no reset. (An OK given on a new link is
// one of the late-answer journeys.)
TEST_P(FactoryResetJourney, AConfirmationAnsweredAfterTheProcessorWentAwaySendsNothing) {
  StartProgram(GetParam());
  const WORD port = Emu().TcpPort();
  const LogMark mark = MarkLog();
  RestoreFactorySettings([&](CDialog& confirm) {
    TakeProcessorAway();
    WaitUntil([&] { return !BoxTexts().empty() && g_nLinkType == LINK_NONE; },
              "the link's failure box and its close");
    ClickBoxButton(confirm, IDOK);
  });
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Connection failure!", "No connection can be opened"}));
  if (m_transport == Transport::Tcp) {
    ASSERT_TRUE(Emu().Tcp().Start(port));
    Click(IDC_CONNECT);
  } else {
    Emu().Hid().Plug();
  }
  ASSERT_TRUE(WaitForReadBack(mark));
  ASSERT_TRUE(WaitForIdleLink());
  EXPECT_EQ(Requests(ItemWrite(ITEM_FACTORY_RESET), mark), 0u);
  EXPECT_EQ(Emu().Device().PresetName(2), "Evening");
  ExpectNoViolation();
}

INSTANTIATE_TEST_SUITE_P(Transports, FactoryResetJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
