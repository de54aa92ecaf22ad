// Cost of the curve update while a band is dragged: one band's response plus the channel's
// summed curve (33 filters, 241 points), against recomputing every filter of the channel.
#include "model/GlobalData.h"
#include "model/KTVEQ.h"

#include <benchmark/benchmark.h>

namespace {

// An output channel as it looks while tuned: every band and both crossovers active.
struct TunedOutput {
  CKTVEQ eq;
  TunedOutput() {
    g_bSendLive = 0;
    eq.CreateOutputBands(30, 32, DRAG_MODE_12, 20, 20000);
    eq.SetPlotRect(CRect(40, 10, 640, 250));
    // Gains alternate around the centre, e.g. band 3 gets index 153 and band 4 gets 226. Bandwidth
    // indexes run from 40 to 130 in steps of 3.
    for (int i = 0; i < 31; ++i) {
      eq[i]->SetGainIndex(i % 2 ? 150 + i : 230 - i);
      eq[i]->SetBandwidthIndex(40 + 3 * i);
    }
    // High pass at 80 Hz and low pass at 12000 Hz, so both crossovers shape the summed curve.
    eq.GetHighPass()->SetSlope(6, 0);
    eq.GetHighPass()->SetFreq(80, 0);
    eq.GetLowPass()->SetXoverType(XOVER_BUTTERWORTH, 0);
    eq.GetLowPass()->SetSlope(6, 0);
    eq.GetLowPass()->SetFreq(12000, 0);
    // The first full calculation runs here, outside the timing, so every benchmark starts from
    // computed responses.
    eq.CalcCurve();
  }
};

void BM_BandGainChangeAndSummedCurve(benchmark::State& state) {
  TunedOutput out;
  CFilter* band = out.eq[17];
  int step = 0;
  for (auto _ : state) {
    // step & 15 cycles the index through 220 to 235, so each iteration sets a new gain.
    band->SetGainIndex(220 + (step++ & 15));
    out.eq.CalcCurve();
    benchmark::DoNotOptimize(out.eq.GetCurve());
  }
}
BENCHMARK(BM_BandGainChangeAndSummedCurve);

void BM_BandMouseDragAndSummedCurve(benchmark::State& state) {
  TunedOutput out;
  CFilter* band = out.eq[17];
  // Each drag needs BeginDrag first, here at the centre of the band's handle.
  band->BeginDrag(band->GetHandleRect().CenterPoint());
  int step = 0;
  for (auto _ : state) {
    // k cycles 0 to 31, so the mouse moves from (300, 60) to (424, 153) and wraps.
    const int k = step++ & 31;
    benchmark::DoNotOptimize(band->DragBand(CPoint(300 + 4 * k, 60 + 3 * k)));
    out.eq.CalcCurve();
    benchmark::DoNotOptimize(out.eq.GetCurve());
  }
}
BENCHMARK(BM_BandMouseDragAndSummedCurve);

void BM_CrossoverDragAndSummedCurve(benchmark::State& state) {
  TunedOutput out;
  CFilter* hp = out.eq.GetHighPass();
  hp->BeginDrag(hp->GetHandleRect().CenterPoint());
  int step = 0;
  for (auto _ : state) {
    const int k = step++ & 31;
    // Moves the high pass along y = 200 from x 150 to 305. The low pass frequency is passed on
    // every call.
    benchmark::DoNotOptimize(hp->DragXover(CPoint(150 + 5 * k, 200), out.eq.GetLowPass()->GetFreq()));
    out.eq.CalcCurve();
    benchmark::DoNotOptimize(out.eq.GetCurve());
  }
}
BENCHMARK(BM_CrossoverDragAndSummedCurve);

void BM_RecomputeEveryFilterAndSummedCurve(benchmark::State& state) {
  TunedOutput out;
  for (auto _ : state) {
    // The baseline recomputes every filter the channel indexes, not just the moved one.
    for (int i = 0; i < out.eq.GetSize(); ++i) out.eq[i]->ComputeResponse();
    out.eq.CalcCurve();
    benchmark::DoNotOptimize(out.eq.GetCurve());
  }
}
BENCHMARK(BM_RecomputeEveryFilterAndSummedCurve);

void BM_SummedCurveOnly(benchmark::State& state) {
  TunedOutput out;
  for (auto _ : state) {
    // Only the summation runs here; subtracting its time from the others leaves the cost of each
    // filter update.
    out.eq.CalcCurve();
    benchmark::DoNotOptimize(out.eq.GetCurve());
  }
}
BENCHMARK(BM_SummedCurveOnly);

}  // namespace
