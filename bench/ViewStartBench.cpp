// What the user waits for when the program starts and what it holds once running: the real start
// (the application object, its main frame, the document and the main view with its output page, the
// input-mix page, the gain strip and the eight output strips) until the main window has been painted,
// and the resident memory after the start and after a read-back from the emulated processor behind
// the fake HID backend.
// BM_StartToFirstPaint: one start per iteration, ended again after the paint; the first start of the
// process (pictures painted, fonts and templates loaded for the first time) is also reported alone as
// the counter cold_ms, and the heap each start and teardown keeps as growth_per_start_KB (the heap in
// use after the last teardown against after the first, per start; zero when a teardown frees all a
// start took, so the memory figures below, measured after these starts, stand for a fresh program).
// BM_ResidentMemory: one start, then the start-up connect and its read-back; the
// counters are the resident set, its private and file-backed parts and the heap in use, in MB, after each;
// bare_MB is the resident set of the window layer alone, before this benchmark's first start (a
// teardown does not give the pages back to the system, so with --benchmark_repetitions the later
// repetitions report that first figure too).
// Runs offscreen unless QT_QPA_PLATFORM says otherwise; settings go to a temporary folder; the
// network watch is held to 127.0.0.1.
#include "app/Narvel.h"
#include "model/GlobalData.h"
#include "platform/devices/Ipv4.h"
#include "platform/gui/GuiApp.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/Wnd.h"
#include "tests/support/PumpUntil.h"
#include "tools/emulator/Emulator.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// A folder of its own for the settings, the device claims and the documents.
void PrepareEnvironment() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("tavro-view-bench-" + std::to_string(::getpid()));
  for (const char* sub : {"config", "run", "docs"}) std::filesystem::create_directories(root / sub);
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  ::setenv("XDG_DOCUMENTS_DIR", (root / "docs").c_str(), 1);
  ::setenv("TAVRO_MODULE_IP", "127.0.0.1", 1);
  ::setenv("TAVRO_MODULE_FACTORY_IP", "127.0.0.1", 1);
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  SetLoopbackGuard(true);
  AfxGuiInit();
}

// Pumps the interface thread's messages and the window layer until done() holds; false when the
// limit passed first.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return pump::Until(done, limit, [] { GuiTest::RunPending(); });
}

// The program's start as main() runs it, up to the main window painted once. The start puts the
// shared state back as a fresh process has it, whatever the last run's teardown left (the link type
// of a link that was open would keep the next start from connecting).
bool StartAndPaint() {
  const char* args[] = {"Narvel"};
  theApp.SetCommandLine(1, args);
  if (!theApp.InitInstance() || !theApp.m_pMainWnd) return false;
  GuiTest::RunPending();
  return !GuiTest::Grab(theApp.m_pMainWnd).isNull();
}

// The read of the live set's output 7, the read-back's last request.
bool LastOutputRead(emu::CEmulator& emulator) {
  for (const emu::EmuLogEntry& entry : emulator.Log().Entries())
    if (entry.dir == emu::EmuDir::In && entry.text.rfind("A2 read a=1 p=0 b=4 i=7 ", 0) == 0) return true;
  return false;
}

// A line of /proc/self/status in MB: "VmRSS" the resident set, "RssAnon" its private memory (heap,
// stacks, anonymous maps), "RssFile" its mapped files (the program, Qt and the other libraries, fonts).
double StatusMb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  return 0;
}

void CountMemory(benchmark::State& state, const std::string& when) {
  malloc_trim(0);
  state.counters["rss_" + when + "_MB"] = StatusMb("VmRSS");
  state.counters["anon_" + when + "_MB"] = StatusMb("RssAnon");
  state.counters["file_" + when + "_MB"] = StatusMb("RssFile");
  const struct mallinfo2 heap = mallinfo2();
  state.counters["heap_" + when + "_MB"] = static_cast<double>(heap.uordblks) / (1024.0 * 1024.0);
  state.counters["heapfree_" + when + "_MB"] = static_cast<double>(heap.fordblks) / (1024.0 * 1024.0);
}

// Any box a start shows is answered at once instead of waiting for a click.
CMessageBoxAnswerer& Boxes() {
  static CMessageBoxAnswerer boxes;
  return boxes;
}

double HeapInUseKb() {
  malloc_trim(0);
  return static_cast<double>(mallinfo2().uordblks) / 1024.0;
}

void BM_StartToFirstPaint(benchmark::State& state) {
  PrepareEnvironment();
  Boxes();
  static double coldMs = -1;
  double heapAfterFirstKb = -1;
  double heapAfterLastKb = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!StartAndPaint()) {
      state.SkipWithError("the main window did not start");
      break;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (coldMs < 0) coldMs = ms;
    state.SetIterationTime(ms / 1000.0);
    state.PauseTiming();
    theApp.ExitInstance();
    GuiTest::RunPending();
    heapAfterLastKb = HeapInUseKb();
    if (heapAfterFirstKb < 0) heapAfterFirstKb = heapAfterLastKb;
    state.ResumeTiming();
  }
  state.counters["cold_ms"] = coldMs;
  if (state.iterations() > 1)
    state.counters["growth_per_start_KB"] = (heapAfterLastKb - heapAfterFirstKb) / static_cast<double>(state.iterations() - 1);
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ResidentMemory(benchmark::State& state) {
  PrepareEnvironment();
  Boxes();
  static const double bareMb = StatusMb("VmRSS");
  state.counters["bare_MB"] = bareMb;
  for (auto _ : state) {
    emu::EmuConfig config;
    config.replyDelayMs = 0;
    emu::CEmulator emulator(config);
    emulator.InstallHid();
    if (!StartAndPaint()) {
      state.SkipWithError("the main window did not start");
      break;
    }
    CountMemory(state, "start");
    const size_t logged = emulator.Log().Entries().size();
    const bool read = PumpUntil([&] { return LastOutputRead(emulator) && g_bSendLive && !g_bBusy; }, std::chrono::seconds(30));
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    state.counters["frames_logged"] = static_cast<double>(emulator.Log().Entries().size() - logged);
    CountMemory(state, "readback");
    if (!read) state.SkipWithError("the read-back did not finish");
    theApp.ExitInstance();
    GuiTest::RunPending();
  }
}
BENCHMARK(BM_ResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
