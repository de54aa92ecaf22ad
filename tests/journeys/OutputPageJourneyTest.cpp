/*
 * Checks the output page against the emulated processor over each transport. The emulator's set
 * starts with non-default values in output 0. The tests read what the page shows, then type, drag
 * and pick from lists, and wait until each edit reaches the right bytes of the live image. Link
 * groups formed on the strips must spread an edit to output 1 and leave output 2 alone. Gain codes
 * in these tests count tenths of a dB from the zero code, so 635 reads "3.5" and 580 reads "-2.0".
 */
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourceStrips.h"

namespace journey {
namespace {

class OutputPageJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  // Output 0 holds values that differ from every default: a band moved and raised, a narrower band,
  // a crossover and a delay, and three bands raised 10 dB.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    // The live image is taken whole, edited and written back with SetImage, so all the changes
    // reach the emulator together before the program starts.
    std::vector<BYTE> live = emulator.Device().Image(0);
    Put16(live, OutputBandAt(0, 2, BAND_GAIN), 635);
    Put16(live, OutputBandAt(0, 4, BAND_FREQ), 55);
    Put16(live, OutputBandAt(0, 6, BAND_GAIN), 580);
    Put16(live, OutputAt(0, OUT_XOVER + XO_HP_FREQ), 80);
    Put16(live, OutputAt(0, OUT_XOVER + XO_LP_FREQ), 5000);
    Put16(live, OutputAt(0, OUT_DELAY), 96);
    // Band 10's 700 (+10 dB) is what the equaliser reset test expects to see cleared.
    for (int band : {0, 10, 30}) Put16(live, OutputBandAt(0, band, BAND_GAIN), 700);
    emulator.Device().SetImage(0, live);
  }

  // A wrong strip count is reported but does not stop the test, and an output past the found
  // strips yields nullptr.
  CWnd* Strip(int output) {
    const std::vector<CWnd*> strips = ChildDialogs(IDD_OUT_STRIP);
    if (strips.size() != OUTPUT_CHANNELS) ADD_FAILURE() << strips.size() << " output strips";
    return output < static_cast<int>(strips.size()) ? strips[static_cast<size_t>(output)] : nullptr;
  }
  // Reads a 16-bit value at a byte offset of the live image.
  int LiveAt(size_t at) { return Get16(Live(), at); }
  bool WaitForLive(size_t at, int value, const std::string& what) {
    // The expected value is added to the message, so a timeout says which value never arrived.
    return WaitUntil([&] { return LiveAt(at) == value; }, what + " (" + std::to_string(value) + ")");
  }
};

TEST_P(OutputPageJourney, ShowsOutputZeroAsTheEmulatorHoldsIt) {
  StartProgram(GetParam());
  EXPECT_EQ(TextOf(Control(IDC_OUT_TITLE)), "CH1");
  EXPECT_EQ(TextOf(Control(IDC_OUT_BAND_GAIN_EDIT + 2)), "3.5");
  EXPECT_EQ(TextOf(Control(IDC_OUT_BAND_GAIN_EDIT + 6)), "-2.0");
  EXPECT_EQ(TextOf(Control(IDC_OUT_BAND_FREQ_EDIT + 4)), "55");
  // Band 5 was left alone, so it shows its ISO default frequency.
  EXPECT_EQ(TextOf(Control(IDC_OUT_BAND_FREQ_EDIT + 5)), std::to_string(g_nIsoFreq31[5]));
  EXPECT_EQ(TextOf(Control(IDC_OUT_HPF_FREQ_EDIT)), "80Hz");
  EXPECT_EQ(TextOf(Control(IDC_OUT_LPF_FREQ_EDIT)), "5000Hz");
  EXPECT_EQ(TextOf(Control(IDC_OUT_DELAY_EDIT)), "2.000");
}

// The page shows output 0 after the start; every edit on it lands in output 0's record and nowhere else.
TEST_P(OutputPageJourney, EditsOfTheShownOutputReachItsRecord) {
  StartProgram(GetParam());
  // The snapshot taken before any edit lets the end of the test prove that outputs 1 and up were
  // not touched.
  const std::vector<BYTE> before = Live();

  TypeInto(IDC_OUT_BAND_GAIN_EDIT + 7, "4.5");
  // Typing 4.5 dB gives 600 + 45 = 645.
  EXPECT_TRUE(WaitForLive(OutputBandAt(0, 7, BAND_GAIN), 645, "band 8 gain typed"));

  CWnd* graph = Control(IDC_OUT_GRAPH);
  const CPoint handle = BandHandle(graph, 12);
  // A 40-pixel upward drag has no fixed gain, so the test checks only that the gain rose and that
  // the row text matches whatever the record holds.
  Drag(graph, handle, CPoint(handle.x, handle.y - 40));
  EXPECT_TRUE(WaitUntil([&] { return LiveAt(OutputBandAt(0, 12, BAND_GAIN)) > kBandGainZero; }, "band 13 raised"));
  EXPECT_TRUE(WaitUntil([&] { return TextOf(Control(IDC_OUT_BAND_GAIN_EDIT + 12)) == BandGainText(LiveAt(OutputBandAt(0, 12, BAND_GAIN))); },
                        "band 13's row showing what the processor holds"));

  TypeInto(IDC_OUT_HPF_FREQ_EDIT, "120");
  EXPECT_TRUE(WaitForLive(OutputAt(0, OUT_XOVER + XO_HP_FREQ), 120, "high-pass typed"));
  ChooseFromDropList(Control(IDC_OUT_HPF_SLOPE), "24dB/Oct");
  // The "24dB/Oct" entry is stored as 2 in the slope byte.
  EXPECT_TRUE(WaitUntil([&] { return Live()[OutputAt(0, OUT_XOVER + XO_HP_SLOPE)] == 2; }, "high-pass slope 24 dB/oct"));

  const std::vector<BYTE> after = Live();
  // Every other output is compared byte for byte over one whole record.
  for (int output = 1; output < OUTPUT_CHANNELS; ++output) {
    const auto from = before.begin() + static_cast<long>(OutputAt(output, 0));
    EXPECT_TRUE(std::equal(from, from + sizeof(OUTPUT_CHANNEL_RECORD), after.begin() + static_cast<long>(OutputAt(output, 0))))
        << "output " << output << " changed";
  }
}

TEST_P(OutputPageJourney, AConfirmedEqualiserResetReachesTheRecordAndTheRows) {
  StartProgram(GetParam());
  // The 10.0 comes from the 700 set in PrepareEmulator.
  EXPECT_EQ(TextOf(Control(IDC_OUT_BAND_GAIN_EDIT + 10)), "10.0");
  AnswerNextBox("Whether the reset All EQ?", IDCANCEL);
  Click(IDC_OUT_EQ_RESET);
  // An edit made after the answer arrives after anything the answer sent.
  TypeInto(IDC_OUT_BAND_GAIN_EDIT + 9, "1.0");
  EXPECT_TRUE(WaitForLive(OutputBandAt(0, 9, BAND_GAIN), 610, "band 10 typed after the answer"));
  // Band 9's edit has landed by now, so band 10 still at 700 shows that the cancelled reset sent
  // nothing.
  EXPECT_EQ(LiveAt(OutputBandAt(0, 10, BAND_GAIN)), 700) << "answered NO";
  EXPECT_EQ(TextOf(Control(IDC_OUT_BAND_GAIN_EDIT + 10)), "10.0");

  AnswerNextBox("Whether the reset All EQ?", IDOK);
  Click(IDC_OUT_EQ_RESET);
  // A confirmed reset sets every band's gain to the zero code and its frequency back to the ISO
  // table.
  EXPECT_TRUE(WaitUntil(
      [&] {
        for (int band = 0; band < OUT_BANDS; ++band)
          if (LiveAt(OutputBandAt(0, band, BAND_GAIN)) != kBandGainZero ||
              LiveAt(OutputBandAt(0, band, BAND_FREQ)) != g_nIsoFreq31[band])
            return false;
        return true;
      },
      "output 0's bands reset"));
  // The rows must show the reset values as well as the record holding them.
  for (int band = 0; band < OUT_BANDS; ++band) {
    EXPECT_EQ(TextOf(Control(IDC_OUT_BAND_GAIN_EDIT + band)), "0.0") << band;
    EXPECT_EQ(TextOf(Control(IDC_OUT_BAND_FREQ_EDIT + band)), std::to_string(g_nIsoFreq31[band])) << band;
  }
}

// Outputs 0 and 1 joined with their group buttons: a band typed on 0 reaches both records.
TEST_P(OutputPageJourney, AnEditInALinkGroupReachesEveryMember) {
  StartProgram(GetParam());
  // Only outputs 0 and 1 join the group, so output 2's default gain at 159 shows that nothing
  // leaked past the group.
  Click(ControlIn(Strip(0), IDC_STRIP_LINK_GROUP));
  Click(ControlIn(Strip(1), IDC_STRIP_LINK_GROUP));
  TypeInto(IDC_OUT_BAND_GAIN_EDIT + 20, "-6.5");
  // Typing -6.5 dB gives 600 − 65 = 535.
  EXPECT_TRUE(WaitForLive(OutputBandAt(0, 20, BAND_GAIN), 535, "band 21 on output 0"));
  EXPECT_TRUE(WaitForLive(OutputBandAt(1, 20, BAND_GAIN), 535, "band 21 on output 1"));
  EXPECT_EQ(LiveAt(OutputBandAt(2, 20, BAND_GAIN)), kBandGainZero);
}

// A characteristic chosen in the high-pass or the low-pass list reaches the shown output and its
// link group member; an output outside the group keeps its own.
TEST_P(OutputPageJourney, ACrossoverCharacteristicReachesTheLinkGroup) {
  StartProgram(GetParam());
  Click(ControlIn(Strip(0), IDC_STRIP_LINK_GROUP));
  Click(ControlIn(Strip(1), IDC_STRIP_LINK_GROUP));
  // Each side pairs its two list ids with the offsets of its slope and characteristic bytes in a
  // record.
  const struct {
    const char* name;
    int slopeList, typeList;
    size_t slope, type;
  } sides[] = {
      {"high-pass", IDC_OUT_HPF_SLOPE, IDC_OUT_HPF_TYPE, OUT_XOVER + XO_HP_SLOPE, OUT_XOVER + XO_HP_CHAR},
      {"low-pass", IDC_OUT_LPF_SLOPE, IDC_OUT_LPF_TYPE, OUT_XOVER + XO_LP_SLOPE, OUT_XOVER + XO_LP_CHAR},
  };
  const std::vector<BYTE> before = Live();
  for (const auto& side : sides) {
    SCOPED_TRACE(side.name);
    // The slope is chosen first because the characteristic list is only shown past 12 dB/Oct.
    ChooseFromDropList(Control(side.slopeList), "24dB/Oct");
    EXPECT_TRUE(WaitUntil([&] { return Live()[OutputAt(1, side.slope)] == 2; }, "the slope on output 1"));
    ASSERT_TRUE(Control(side.typeList)->IsWindowVisible()) << "a slope past 12 dB/Oct shows the characteristic";
    ChooseFromDropList(Control(side.typeList), "Bessel");
    // The "Bessel" entry is stored as 2 in both linked records.
    EXPECT_TRUE(WaitUntil([&] { return Live()[OutputAt(0, side.type)] == 2 && Live()[OutputAt(1, side.type)] == 2; },
                          "Bessel on outputs 1 and 2"));
    // Output 2 is outside the group and must keep its snapshot byte.
    EXPECT_EQ(Live()[OutputAt(2, side.type)], before[OutputAt(2, side.type)]);
  }
}

// The page's own level field sets the shown output's level and its link group member's.
TEST_P(OutputPageJourney, TheLevelFieldSetsTheShownOutputAndItsGroup) {
  StartProgram(GetParam());
  Click(ControlIn(Strip(0), IDC_STRIP_LINK_GROUP));
  Click(ControlIn(Strip(1), IDC_STRIP_LINK_GROUP));
  const std::vector<BYTE> before = Live();
  TypeInto(IDC_OUT_LEVEL_EDIT, "-12.0");
  // Typing -12.0 dB gives 600 − 120 = 480.
  EXPECT_TRUE(WaitForLive(OutputAt(0, OUT_GAIN), 480, "output 1's level"));
  EXPECT_TRUE(WaitForLive(OutputAt(1, OUT_GAIN), 480, "output 2's level"));
  EXPECT_EQ(LiveAt(OutputAt(2, OUT_GAIN)), Get16(before, OutputAt(2, OUT_GAIN)));
  EXPECT_EQ(TextOf(Control(IDC_OUT_LEVEL_EDIT)), "-12.0dB");
}

// Runs each test once over TCP and once over HID, naming each run after its transport.
INSTANTIATE_TEST_SUITE_P(Transports, OutputPageJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
