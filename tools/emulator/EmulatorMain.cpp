// The emulator program: one emulated processor on 127.0.0.1 until SIGINT or SIGTERM.
#include "platform/core/Timing.h"
#include "tools/emulator/EmuScenario.h"
#include "tools/emulator/Emulator.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Options {
  long port = emu::CEmuTcpServer::kDefaultPort;
  std::string scenario;
  double scale = -1;
  std::string log;
};

const char kUsage[] =
    "usage: tavro_emulator [--port N] [--scenario FILE] [--scale X] [--log FILE]\n"
    "  --port N         TCP port on 127.0.0.1 (default 8899, 0 picks a free one)\n"
    "  --scenario FILE  initial state and faults (JSON, see tools/emulator/EmuScenario.h)\n"
    "  --scale X        factor for every delay, as the program's timing scale (default 1)\n"
    "  --log FILE       append every frame and event to FILE\n";

bool ParseNumber(const char* text, double* out) {
  char* end = nullptr;
  *out = std::strtod(text, &end);
  return end != text && *end == 0;
}

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return false;
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    double number = 0;
    if (arg == "--port" && ParseNumber(value, &number) && number >= 0 && number <= 65535) o->port = static_cast<long>(number);
    else if (arg == "--scale" && ParseNumber(value, &number) && number >= 0) o->scale = number;
    else if (arg == "--scenario") o->scenario = value;
    else if (arg == "--log") o->log = value;
    else return false;
  }
  return true;
}

// Blocks the stop signals in every thread started afterwards; main waits for them with sigwait.
sigset_t BlockStopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return set;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, &o)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (o.scale >= 0) SetTimingScale(o.scale);
  emu::EmuScenario scenario;
  std::string error;
  if (!o.scenario.empty() && !emu::LoadScenarioFile(o.scenario, &scenario, &error)) {
    std::fprintf(stderr, "tavro_emulator: %s\n", error.c_str());
    return 2;
  }
  const sigset_t stopSignals = BlockStopSignals();
  emu::CEmulator emulator(scenario.config, scenario.usbPlugged);
  if (!o.log.empty() && !emulator.Log().OpenFile(o.log)) {
    std::fprintf(stderr, "tavro_emulator: cannot open the log %s\n", o.log.c_str());
    return 2;
  }
  emu::ApplyScenario(scenario, emulator);
  if (!emulator.StartTcp(static_cast<WORD>(o.port))) {
    std::fprintf(stderr, "tavro_emulator: cannot listen on 127.0.0.1:%ld\n", o.port);
    return 1;
  }
  std::printf("tavro_emulator: listening on 127.0.0.1:%u (Ctrl+C stops it)\n", emulator.TcpPort());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stopSignals, &signal);
  std::printf("tavro_emulator: stopping (%s), %zu protocol violations seen\n", strsignal(signal),
              emulator.ViolationCount());
  return 0;
}
