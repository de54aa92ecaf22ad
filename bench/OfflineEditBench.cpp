// What the question "did the user change the set while no link was open?" costs. The program keeps
// the set last in step with a processor (packed model and the system items it writes) and compares a
// fresh copy with it when a link opens: an edit made and undone again asks nothing, and no writer of
// the model or the system items has to report its edit.
// BM_NoteSetInStep: the copy kept at every close and after every read-back.
// BM_HasSetToSend: the copy and comparison made when the version reply of a new link arrives, with
// nothing changed (the whole set compared) and with one level changed on the last output.
#include "app/OwedTransfers.h"
#include "model/DataTable.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SendData.h"

#include <benchmark/benchmark.h>

namespace {

// A view that has a model and no link.
class CBenchTransferHost : public ITransferHost {
public:
  CWnd* DialogOwner() override { return nullptr; }
  CKTV_Data* GetModel() const override { return m_model; }
  BOOL IsConnected() const override { return FALSE; }
  unsigned LinkSerial() const override { return 0; }
  BOOL HasUnsentLiveWrites() override { return FALSE; }
  BOOL HasChangesToDeliver() override { return FALSE; }
  void QueueFrame(std::unique_ptr<CSendData>) override {}
  void SendCmd(int, int) override {}
  void SendAllToDevice(int, BOOL) override {}
  void ShowStoredName(int) override {}
  void ShowLoadedPresetName() override {}
  BOOL ReadBackProcessorSet() override { return FALSE; }
  CKTV_Data* m_model = nullptr;
};

struct OwedBench {
  OwedBench() {
    InitDefaultData();
    host.m_model = &model;
  }
  CKTV_Data model;
  CBenchTransferHost host;
  COwedTransfers owed{host};
};

void BM_NoteSetInStep(benchmark::State& state) {
  OwedBench bench;
  for (auto _ : state) bench.owed.NoteSetInStep();
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bench.owed.ProgramSetSnapshot().size()));
}
BENCHMARK(BM_NoteSetInStep)->Unit(benchmark::kMicrosecond);

void BM_HasSetToSend(benchmark::State& state) {
  const bool edited = state.range(0) != 0;
  OwedBench bench;
  bench.owed.NoteSetInStep();
  CKTV_OutData* last = bench.model.GetOutput(OUTPUT_CHANNELS - 1);
  if (edited) last->SetGain(last->GetGain() == 300 ? 310 : 300);
  for (auto _ : state) {
    const BOOL toSend = bench.owed.HasSetToSend();
    if (toSend != (edited ? TRUE : FALSE)) {
      state.SkipWithError("the comparison gave the wrong answer");
      break;
    }
    benchmark::DoNotOptimize(toSend);
  }
}
BENCHMARK(BM_HasSetToSend)->ArgName("edited")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
