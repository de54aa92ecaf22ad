// CKTVEQ: the band sets of each channel kind, band records in and out, and the summed curve.
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTVEQ.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Gain goes in as a record code 400 above the gain index: 600 is 0 dB, and 650 is index 250, which
// is +5 dB.
EQ_BAND_RECORD Record(int freq, int gainCode, int bwIndex, int slope, int type) {
  EQ_BAND_RECORD rec{};
  rec.Put16<BAND_FREQ>(freq);
  rec.Put16<BAND_GAIN>(gainCode);
  rec.Put16<BAND_BW>(bwIndex);
  rec.Put8<BAND_SLOPE>(static_cast<BYTE>(slope));
  rec.Put8<BAND_TYPE>(static_cast<BYTE>(type));
  return rec;
}

// Copying the 8 bytes into a std::array lets whole records be compared with EXPECT_EQ and printed
// when they differ.
std::array<BYTE, 8> Bytes(const EQ_BAND_RECORD& rec) {
  std::array<BYTE, 8> b{};
  std::copy(rec.by, rec.by + 8, b.begin());
  return b;
}

class KTVEQTest : public ::testing::Test {
protected:
  void SetUp() override { g_bSendLive = 0; }
  void TearDown() override { g_bSendLive = 0; }
};

struct Crossover {
  int freq, characteristic, slope, slopeSet, dragMode;
};

// Crossovers at the axis ends (a 20 Hz high-pass and a 20000 Hz low-pass) must give a flat
// response at every point and come out unmarked, with nothing still in transit.
void ExpectCrossover(const CFilter* f, int type, const Crossover& want) {
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->GetType(), type);
  EXPECT_FALSE(f->IsBandCurve());
  EXPECT_EQ(f->GetFreq(), want.freq);
  EXPECT_EQ(f->GetSentFreq(), want.freq);
  EXPECT_EQ(f->GetXoverType(), want.characteristic);
  EXPECT_EQ(f->GetSlope(), want.slope);
  EXPECT_EQ(f->GetSlopeSet(), want.slopeSet);
  EXPECT_EQ(f->GetDragMode(), want.dragMode);
  EXPECT_EQ(f->GetChanged(), 0);
  for (int i = 0; i < RESPONSE_POINTS; ++i) ASSERT_EQ(f->GetResponse()[i], 0.0) << "flat at the axis ends";
}

TEST_F(KTVEQTest, OutputSetHasIsoBandsAndLinkwitzRileyCrossoversAtTheAxisEnds) {
  CKTVEQ eq;
  eq.CreateOutputBands(30, 32, DRAG_MODE_11, 20, 20000);
  // The 31 ISO peak bands with ids 0 to 30, plus the high-pass and low-pass crossovers, make 33
  // filters.
  ASSERT_EQ(eq.GetSize(), 33);
  for (int i = 0; i < 31; ++i) {
    EXPECT_EQ(eq[i]->GetFreq(), g_nIsoFreq31[i]);
    EXPECT_EQ(eq[i]->GetId(), i);
    EXPECT_EQ(eq[i]->GetType(), FILTER_PEAK);
    EXPECT_TRUE(eq[i]->IsBandCurve());
  }
  ExpectCrossover(eq.GetHighPass(), FILTER_HIGH_PASS, {20, XOVER_LINKWITZ_RILEY, 2, 0, DRAG_MODE_11});
  ExpectCrossover(eq.GetLowPass(), FILTER_LOW_PASS, {20000, XOVER_LINKWITZ_RILEY, 2, 0, DRAG_MODE_12});
  EXPECT_EQ(eq.GetBandIdByte(31), 32);
  // A second initialiser call leaves the set as it is.
  eq.CreateOutputBands(30, 32, DRAG_MODE_11, 20, 20000);
  EXPECT_EQ(eq.GetSize(), 33);
}

TEST_F(KTVEQTest, InputMicrophoneAndEffectSets) {
  CKTVEQ in, mic, fx;
  in.CreateMusicBands(30, 32, 20000);
  mic.CreateMicBands(8, 10, 20000);
  fx.CreateEffectBands(2, 8, 20000);
  ASSERT_EQ(in.GetSize(), 33);
  ASSERT_EQ(mic.GetSize(), 11);
  ASSERT_EQ(fx.GetSize(), 5);

  // The first fifteen music bands rise by a fixed ratio of about 1.64 from 20 to 20000 Hz; band 15
  // then starts again at 630 Hz.
  const std::vector<int> inFreqs = {20, 32, 53, 87, 143, 235, 386, 632, 1035, 1696, 2778, 4551, 7455, 12210, 20000, 630};
  for (int i = 0; i < static_cast<int>(inFreqs.size()); ++i) EXPECT_EQ(in[i]->GetFreq(), inFreqs[i]) << i;
  EXPECT_EQ(in[30]->GetFreq(), 20000);
  // Input and microphone crossovers use Bessel at slope 0 of slope set 1. Effect crossovers also
  // use set 1, but with slope 2 and the effect drag mode.
  ExpectCrossover(in.GetHighPass(), FILTER_HIGH_PASS, {20, XOVER_BESSEL, 0, 1, 0});
  ExpectCrossover(in.GetLowPass(), FILTER_LOW_PASS, {20000, XOVER_BESSEL, 0, 1, 0});

  // The microphone set puts a low shelf on band 0 and a high shelf on band 8, and its high-pass
  // takes id 10.
  EXPECT_EQ(mic[0]->GetType(), FILTER_LOW_SHELF);
  EXPECT_EQ(mic[0]->GetSlope(), 0);
  EXPECT_EQ(mic[0]->GetFreq(), 20);
  EXPECT_EQ(mic[8]->GetType(), FILTER_HIGH_SHELF);
  EXPECT_EQ(mic[8]->GetSlope(), 0);
  EXPECT_EQ(mic[8]->GetFreq(), 1035);
  EXPECT_EQ(mic[4]->GetType(), FILTER_PEAK);
  ExpectCrossover(mic.GetHighPass(), FILTER_HIGH_PASS, {20, XOVER_BESSEL, 0, 1, 0});
  EXPECT_EQ(mic.GetHighPass()->GetId(), 10);

  EXPECT_EQ(fx[0]->GetFreq(), 100);
  EXPECT_EQ(fx[2]->GetFreq(), 10000);
  ExpectCrossover(fx.GetHighPass(), FILTER_HIGH_PASS, {20, XOVER_BESSEL, 2, 1, DRAG_MODE_EFFECT});
  ExpectCrossover(fx.GetLowPass(), FILTER_LOW_PASS, {20000, XOVER_BESSEL, 2, 1, DRAG_MODE_EFFECT});
}

TEST_F(KTVEQTest, CrossoversBuiltWhileLiveAreMarked) {
  g_bSendLive = 1;
  CKTVEQ in;
  // Crossovers built while live come out marked, as the low-pass set to 8000 Hz shows.
  in.CreateMusicBands(30, 32, 8000);
  EXPECT_EQ(in.GetLowPass()->GetChanged(), 1);
  EXPECT_EQ(in.GetLowPass()->GetFreq(), 8000);
}

TEST_F(KTVEQTest, PackedBandCarriesTheTransmittedFrequencyAndItsCodes) {
  CKTVEQ eq;
  eq.CreateOutputBands(30, 32, DRAG_MODE_12, 20, 20000);
  // Band 0 of a new output set packs as 20 Hz, code 600 for 0 dB, bandwidth index 52, slope 2 and
  // type 0.
  EXPECT_EQ(Bytes(eq.PackBand(0)), Bytes(Record(20, 600, 52, 2, 0)));

  g_bSendLive = 1;
  eq[10]->SetFreq(1000, 1);  // band 10 sits at 200 Hz: 1000 Hz is more than two octaves away
  eq[10]->SetGainIndex(235);
  // The record carries the transmitted frequency, which is still 200 Hz right after the live edit,
  // beside the new gain code 235 + 400 = 635.
  EXPECT_EQ(Bytes(eq.PackBand(10)), Bytes(Record(200, 635, 52, 2, 0)));
  eq[10]->SetChanged(0);
  // Clearing the mark moves the transmitted frequency one octave toward 1000 Hz, from 200 to 400,
  // instead of jumping there.
  EXPECT_EQ(eq.PackBand(10).Get16<BAND_FREQ>(), 400);
  eq[10]->SetBypass(1);
  // A bypassed band packs the 0 dB code whatever gain index it holds.
  EXPECT_EQ(eq.PackBand(10).Get16<BAND_GAIN>(), 600);
  // An index with no filter packs an empty record.
  EXPECT_EQ(Bytes(eq.PackBand(99)), Bytes(EQ_BAND_RECORD{}));
}

TEST_F(KTVEQTest, UnpackedBandIsSetWithoutBeingMarked) {
  g_bSendLive = 1;
  CKTVEQ eq;
  eq.CreateOutputBands(30, 32, DRAG_MODE_12, 20, 20000);
  // Unpacking while live still leaves the band unmarked, with the record's frequency as both set
  // and transmitted frequency. Gain code 650 is +5 dB, so the band is active.
  eq.UnpackBand(Record(3000, 650, 95, 0, 0), 5);
  const CFilter* f = eq[5];
  EXPECT_DOUBLE_EQ(f->GetGain(), 5.0);
  EXPECT_FALSE(f->IsBypassed());
  EXPECT_EQ(f->GetChanged(), 0);
  EXPECT_EQ(f->GetFreq(), 3000);
  EXPECT_EQ(f->GetSentFreq(), 3000);
  EXPECT_EQ(f->GetQIndex(), 95);
  // Code 600 is 0 dB, so this record bypasses the band.
  eq.UnpackBand(Record(3000, 600, 95, 0, 0), 5);
  EXPECT_TRUE(f->IsBypassed());
  EXPECT_EQ(f->GetGain(), 0.0);
}

// Records from the processor or a file may hold any 16-bit value; whatever is not edited must
// go back byte for byte.
TEST_F(KTVEQTest, UnpackThenPackGivesTheSameBytesForAnyRecord) {
  // Besides normal records, these hold gain and bandwidth codes past both ends, frequencies of 0,
  // below 0 and 32767, and unusual slope and type bytes.
  const EQ_BAND_RECORD records[] = {
      Record(1000, 600, 52, 0, 0),   Record(20, 400, 0, 0, 0),     Record(20000, 800, 295, 1, 2),
      Record(63, 0, 52, 0, 0),       Record(63, 399, 52, 0, 0),    Record(63, 801, 52, 0, 1),
      Record(63, 32767, 52, 0, 0),   Record(63, -32768, 52, 0, 0), Record(63, 650, -1, 0, 0),
      Record(63, 650, -32768, 0, 0), Record(63, 650, 296, 0, 0),   Record(63, 650, 32767, 0, 0),
      Record(0, 650, 52, 0, 0),      Record(-100, 650, 52, 0, 0),  Record(32767, 650, 52, 2, 0),
      Record(500, 650, 52, 255, 9),  Record(500, 650, 52, 7, 3),   Record(500, 650, 52, 6, 4),
  };
  for (const EQ_BAND_RECORD& rec : records) {
    CKTVEQ eq;
    eq.CreateOutputBands(30, 32, DRAG_MODE_12, 20, 20000);
    eq.SetPlotRect(CRect(40, 10, 640, 250));
    eq.UnpackBand(rec, 3);
    EXPECT_EQ(Bytes(eq.PackBand(3)), Bytes(rec))
        << rec.Get16<BAND_FREQ>() << " " << rec.Get16<BAND_GAIN>() << " " << rec.Get16<BAND_BW>();
    // The curve and texts are computed from each record with nothing checked, so only a crash
    // fails these calls.
    eq.CalcCurve();
    (void)eq[3]->GetLabelText();
    (void)eq[3]->FormatQ();
  }
}

TEST_F(KTVEQTest, CurvesLieOnTheZeroLineWhenFlatAndSumEveryFilter) {
  CKTVEQ eq;
  eq.CreateOutputBands(30, 32, DRAG_MODE_12, 20, 20000);
  eq.SetPlotRect(CRect(40, 10, 640, 250));
  for (int i = 0; i < RESPONSE_POINTS; ++i) {
    // Before CalcCurve each point sits at y 120 without the rect's top of 10, while x already
    // includes the left edge of 40. CalcCurve moves the flat line to 10 + 120 = 130, the middle of
    // the 240-pixel plot.
    EXPECT_EQ(eq.GetCurve()[i].y, 120);
    EXPECT_EQ(eq.GetCurve()[i].x, FreqToPos(g_dFreqTable[i], 600) + 40);
  }
  eq.CalcCurve();
  for (int i = 0; i < RESPONSE_POINTS; ++i) {
    EXPECT_EQ(eq.GetCurve()[i].y, 130);
    EXPECT_FLOAT_EQ(eq.GetCurveF()[i].Y, 130.0f);
  }

  eq[17]->SetGainIndex(260);  // +6 dB at 1000 Hz
  // Moving the high-pass up to 1000 Hz gives it a nonzero response at point 136, so the curve
  // there must be the sum of both filters' dB values.
  eq.GetHighPass()->SetFreq(1000, 0);
  eq.CalcCurve();
  const double hp = eq.GetHighPass()->GetResponse()[136];
  const double band = eq[17]->GetResponse()[136];
  EXPECT_EQ(eq.GetCurve()[136].y, GainToPos(hp + band, 240) + 10);
  EXPECT_FLOAT_EQ(eq.GetCurveF()[136].Y, static_cast<float>(GainToPosF(hp + band, 240) + 10.0));

  eq.CalcBandCurve(17);
  // CalcBandCurve plots band 17 alone, and its +6 dB lifts the point 60 pixels, from 130 to 70.
  // CalcCurveFloat leaves the integer curve as it is, and CalcCurveInt restores the sum.
  EXPECT_EQ(eq.GetCurve()[136].y, 70);
  eq.CalcCurveFloat();
  EXPECT_EQ(eq.GetCurve()[136].y, 70);
  eq.CalcCurveInt();
  EXPECT_EQ(eq.GetCurve()[136].y, GainToPos(hp + band, 240) + 10);
}

TEST_F(KTVEQTest, SetPlotRectLaysOutEveryFilter) {
  CKTVEQ eq;
  eq.CreateMicBands(8, 10, 20000);
  eq.SetPlotRect(CRect(0, 0, 300, 120));
  for (int i = 0; i < eq.GetSize(); ++i) {
    // SetPlotRect hands the plot size to every filter and gives each one a nonempty handle rect.
    EXPECT_EQ(eq[i]->GetPlotWidth(), 300);
    EXPECT_EQ(eq[i]->GetPlotHeight(), 120);
    EXPECT_FALSE(eq[i]->GetHandleRect().IsRectEmpty());
  }
}

TEST_F(KTVEQTest, CopyBandsCopiesValuesWithoutMarking) {
  CKTVEQ a, b;
  a.CreateOutputBands(30, 32, DRAG_MODE_12, 20, 20000);
  b.CreateOutputBands(30, 32, DRAG_MODE_9, 20, 20000);
  g_bSendLive = 1;
  a[4]->SetGainIndex(150);
  a.GetHighPass()->SetFreq(80, 1);
  a.GetHighPass()->SetSlope(6, 1);
  // The destination keeps its own drag mode 9; values are copied and nothing is marked.
  b.CopyBands(a);
  for (int i = 0; i < 31; ++i) EXPECT_EQ(Bytes(b.PackBand(i)), Bytes(a.PackBand(i))) << i;
  for (int i = 0; i < b.GetSize(); ++i) EXPECT_EQ(b[i]->GetChanged(), 0) << i;
  // The copy takes the set frequency as transmitted; the source is still travelling there.
  EXPECT_EQ(b.GetHighPass()->GetFreq(), 80);
  EXPECT_EQ(b.GetHighPass()->GetSentFreq(), 80);
  EXPECT_EQ(b.GetHighPass()->GetSlope(), 6);
  EXPECT_EQ(b.GetHighPass()->GetDragMode(), DRAG_MODE_9);
}

TEST_F(KTVEQTest, ArchivedSetLoadsIntoOneOfTheSameSize) {
  CKTVEQ a, b;
  a.CreateMicBands(8, 10, 20000);
  b.CreateMicBands(8, 10, 20000);
  a[3]->SetGainIndex(123);
  a[3]->SetBandwidthIndex(200);
  a[0]->SetFreq(45, 0);
  a.GetLowPass()->SetSlope(1, 0);
  a.GetLowPass()->SetFreq(9000, 0);
  std::vector<BYTE> buf;
  CArchive out(buf, CArchive::store);
  a.Serialize(out);
  // Eleven filters of 48 bytes each make 528 bytes.
  EXPECT_EQ(buf.size(), 11u * (3 * 4 + 8 + 2 * 4 + 8 + 3 * 4));
  CArchive in(buf, CArchive::load);
  b.Serialize(in);
  EXPECT_FALSE(in.IsFailed());
  for (int i = 0; i < a.GetSize(); ++i) {
    // Ids, crossover characteristics and whole responses must come through, as well as the packed
    // record.
    EXPECT_EQ(Bytes(b.PackBand(i)), Bytes(a.PackBand(i))) << i;
    EXPECT_EQ(b[i]->GetId(), a[i]->GetId());
    EXPECT_EQ(b[i]->GetXoverType(), a[i]->GetXoverType());
    for (int k = 0; k < RESPONSE_POINTS; ++k) ASSERT_EQ(b[i]->GetResponse()[k], a[i]->GetResponse()[k]) << i;
  }
}

}  // namespace
