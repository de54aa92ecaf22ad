// Two threads on one parameter set: the user-interface side loads whole images and edits while a
// worker calls the change scheduler. No band frame may carry a record mixed from two loads.
#include "ModelFixture.h"

#include <atomic>
#include <thread>

namespace {

EQ_BAND_RECORD Band(int freq, int gainCode, int bandwidth) {
  EQ_BAND_RECORD rec{};
  rec.Put16<BAND_FREQ>(freq);
  rec.Put16<BAND_GAIN>(gainCode);
  rec.Put16<BAND_BW>(bandwidth);
  rec.Put8<BAND_SLOPE>(2);
  rec.Put8<BAND_TYPE>(0);
  return rec;
}

// The image with every band of every input and output set to one record.
PRESET_IMAGE ImageWithBands(const EQ_BAND_RECORD& band) {
  PRESET_IMAGE image = g_CurImage;
  for (auto& in : image.Input)
    for (int b = 0; b < EQ_BANDS; ++b) in.WriteAt(BandOffset(b), band);
  for (auto& out : image.Output)
    for (int b = 0; b < EQ_BANDS; ++b) out.WriteAt(BandOffset(b), band);
  return image;
}

bool IsBandFrame(const CSendData& f) {
  const BYTE* d = f.GetData();
  return d[FRAME_COMMAND] == CMD_WRITE && (d[FRAME_BLOCK] == BLOCK_INPUT || d[FRAME_BLOCK] == BLOCK_OUTPUT) &&
         d[FRAME_PIECE] < EQ_BANDS;
}

using SchedulerStressTest = ModelTest;

TEST_F(SchedulerStressTest, NoBandFrameMixesTwoLoads) {
  const EQ_BAND_RECORD recX = Band(1000, 450, 50);
  const EQ_BAND_RECORD recY = Band(3000, 700, 120);
  const PRESET_IMAGE images[2] = {ImageWithBands(recX), ImageWithBands(recY)};
  CKTV_Data data;
  data.LoadFromBlock(&images[0], 0);
  g_bSendLive = 1;

  std::atomic<bool> stop{false};
  std::atomic<int> bandFrames{0}, mixedFrames{0}, frames{0}, polls{0};
  std::thread worker([&] {
    while (!stop) {
      BOOL notify = FALSE;
      std::unique_ptr<CSendData> frame;
      {
        CSingleLock lock(&g_csSend, TRUE);
        frame = data.BuildNextChangePacket(notify);
      }
      ++frames;
      if (frame && frame->GetData()[FRAME_COMMAND] == CMD_READ) ++polls;
      if (!frame || !IsBandFrame(*frame)) continue;
      ++bandFrames;
      const BYTE* payload = frame->GetData() + FRAME_HEADER_SIZE;
      if (std::memcmp(payload, recX.by, 8) != 0 && std::memcmp(payload, recY.by, 8) != 0) ++mixedFrames;
    }
  });

  constexpr int kLoads = 60;
  for (int k = 0; k < kLoads; ++k) {
    data.LoadFromBlock(&images[k % 2], 0);
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
      CKTV_OutData& out = *data.GetOutput(i);
      {
        CSingleLock lock(&g_csSend, TRUE);
        CFilter& band = *out.GetBand((k + i) % EQ_BANDS);
        band.SetGainIndex(band.GetGainIndex());
      }
      out.SetGain(500 + k);
      out.SetMixLevel(1 + i, k);
    }
    data.GetInput(k % INPUT_CHANNELS)->SetDelay(k);
    SetShownName(k % 3 ? "Preset" : "Custom");
    EXPECT_FALSE(GetShownName().IsEmpty());
    // Let the worker drain the edits: it polls once nothing is pending.
    const int seen = polls;
    while (polls < seen + 2) std::this_thread::yield();
  }
  stop = true;
  worker.join();
  EXPECT_GT(bandFrames.load(), 0);
  EXPECT_EQ(mixedFrames.load(), 0) << "of " << bandFrames.load() << " band frames in " << frames.load() << " calls";
}

}  // namespace
