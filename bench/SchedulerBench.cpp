// The change scheduler's cost per call: with nothing pending (a status poll each call) and with
// every piece of the set pending (drained call by call, then marked again outside the timing);
// and how long a whole load holds g_csSend, which is how long the worker may wait for it.
#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<CSendData> NextFrame(CKTV_Data& data) {
  BOOL notify = FALSE;
  CSingleLock lock(&g_csSend, TRUE);
  return data.BuildNextChangePacket(notify);
}

void MarkWholeSet(CKTV_Data& data) {
  for (int i = 0; i < INPUT_CHANNELS; ++i) data.GetInput(i)->SetAllChanged(1);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) data.GetOutput(i)->SetAllChanged(1);
}

void BM_SchedulerNothingPending(benchmark::State& state) {
  InitDefaultData();
  CKTV_Data data;
  for (auto _ : state) benchmark::DoNotOptimize(NextFrame(data));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SchedulerNothingPending);

void BM_SchedulerWholeSetPending(benchmark::State& state) {
  InitDefaultData();
  CKTV_Data data;
  StringToField(g_CurImage.byName, PRESET_NAME_SIZE, g_strCustom);
  g_strShownName = g_strCustom;
  MarkWholeSet(data);
  for (auto _ : state) {
    auto frame = NextFrame(data);
    if (frame->GetData()[FRAME_COMMAND] == CMD_READ) {
      state.PauseTiming();
      MarkWholeSet(data);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(frame);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SchedulerWholeSetPending);

void BM_LoadFromBlock(benchmark::State& state) {
  InitDefaultData();
  CKTV_Data data;
  const PRESET_IMAGE image = g_CurImage;
  for (auto _ : state) data.LoadFromBlock(&image, 0);
}
BENCHMARK(BM_LoadFromBlock)->Unit(benchmark::kMillisecond);

}  // namespace
