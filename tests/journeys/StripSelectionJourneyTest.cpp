/*
 * Runs one journey over both transports: the emulator's live set gives output 3 a band 10 gain and
 * a high-pass frequency of its own, a click on that output's strip title must bring its values
 * onto the output page, and edits typed there must change output 3's record alone. Checks read the
 * emulator's live image.
 */
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourceStrips.h"

namespace journey {
namespace {

// Zero-based index: the fourth strip, whose page title reads "CH4".
constexpr int kChosen = 3;

class StripSelectionJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  // Seeds values unlike output 0's, so the page can only show them once it has switched to output
  // 3.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    Put16(live, OutputBandAt(kChosen, 9, BAND_GAIN), 655);
    Put16(live, OutputAt(kChosen, OUT_XOVER + XO_HP_FREQ), 250);
    emulator.Device().SetImage(0, live);
  }
};

// Output 3 chosen with a click on its strip: the page shows its record and an edit reaches it alone.
TEST_P(StripSelectionJourney, AClickOnAStripShowsItsOutputAndEditsReachItsRecord) {
  StartProgram(GetParam());
  const std::vector<BYTE> before = Live();
  Click(ControlIn(ChildDialogs(IDD_OUT_STRIP).at(kChosen), IDC_STRIP_TITLE));
  ASSERT_TRUE(WaitUntil([&] { return TextOf(Control(IDC_OUT_TITLE)) == "CH4"; }, "the page on output 3"));
  EXPECT_EQ(TextOf(Control(IDC_OUT_BAND_GAIN_EDIT + 9)), "5.5");
  EXPECT_EQ(TextOf(Control(IDC_OUT_HPF_FREQ_EDIT)), "250Hz");

  TypeInto(IDC_OUT_BAND_GAIN_EDIT + 7, "4.5");
  // Typed "4.5" is expected as 645, matching the seeded 655 shown as "5.5": ten raw steps per dB.
  EXPECT_TRUE(WaitUntil([&] { return Get16(Live(), OutputBandAt(kChosen, 7, BAND_GAIN)) == 645; }, "band 8 of output 3"));
  TypeInto(IDC_OUT_HPF_FREQ_EDIT, "300");
  EXPECT_TRUE(WaitUntil([&] { return Get16(Live(), OutputAt(kChosen, OUT_XOVER + XO_HP_FREQ)) == 300; }, "high-pass of output 3"));
  ChooseFromDropList(Control(IDC_OUT_HPF_SLOPE), "36dB/Oct");
  EXPECT_TRUE(WaitUntil([&] { return Live()[OutputAt(kChosen, OUT_XOVER + XO_HP_SLOPE)] == 4; }, "slope of output 3"));
  // Output 0's same fields must be untouched, so an edit that reached the wrong output fails here.
  for (size_t field : {OutputBandAt(0, 7, BAND_GAIN), OutputAt(0, OUT_XOVER + XO_HP_FREQ)})
    EXPECT_EQ(Get16(Live(), field), Get16(before, field)) << "output 0 changed at " << field;
}

INSTANTIATE_TEST_SUITE_P(Transports, StripSelectionJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
