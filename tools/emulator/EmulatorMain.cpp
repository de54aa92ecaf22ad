// The emulator program: one emulated processor on 127.0.0.1 until SIGINT or SIGTERM. With --run it
// starts the tuning program once it listens, pointed at itself, and stops when that program ends.
#include "platform/core/Timing.h"
#include "tools/emulator/EmuScenario.h"
#include "tools/emulator/Emulator.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Options {
  long port = emu::CEmuTcpServer::kDefaultPort;
  std::string scenario;
  double scale = -1;
  std::string log;
  std::vector<std::string> run;  // the program and its arguments, after --run
};

const char kUsage[] =
    "usage: tavro_emulator [--port N] [--scenario FILE] [--scale X] [--log FILE] [--run PROGRAM [ARG...]]\n"
    "  --port N         TCP port on 127.0.0.1 (default 8899, 0 picks a free one)\n"
    "  --scenario FILE  initial state and faults (JSON, see tools/emulator/EmuScenario.h)\n"
    "  --scale X        factor for every delay, as the program's timing scale (default 1)\n"
    "  --log FILE       append every frame and event to FILE\n"
    "  --run PROGRAM    once listening, start PROGRAM with TAVRO_MODULE_IP and TAVRO_MODULE_PORT naming\n"
    "                   the emulator; stop when it ends (a stop signal is passed on to it)\n";

bool ParseNumber(const char* text, double* out) {
  char* end = nullptr;
  *out = std::strtod(text, &end);
  return end != text && *end == 0;
}

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return false;
    if (arg == "--run") {
      o->run.assign(argv + i + 1, argv + argc);
      return !o->run.empty();
    }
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

// Blocks the stop signals, and SIGCHLD (the end of the program --run started), in every thread
// started afterwards; main waits for them with sigwait.
sigset_t BlockStopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGCHLD);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return set;
}

// The environment of the program --run starts: the caller's, with the module's address and port
// naming the emulator.
std::vector<std::string> RunEnvironment(WORD port) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("TAVRO_MODULE_IP=", 0) != 0 && entry.rfind("TAVRO_MODULE_PORT=", 0) != 0) env.push_back(entry);
  }
  env.push_back("TAVRO_MODULE_IP=127.0.0.1");
  env.push_back("TAVRO_MODULE_PORT=" + std::to_string(port));
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts the program with the stop signals unblocked and at their defaults; -1 when it cannot start.
pid_t StartProgram(std::vector<std::string> args, WORD port) {
  std::vector<std::string> env = RunEnvironment(port);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &stops);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&attr);
  return pid;
}

// Waits for the program to end; a stop signal meanwhile is passed on to it (Ctrl+C in the terminal
// reaches both). Its exit status, or 0 when a stop signal ended it.
int RunUntilProgramEnds(const sigset_t& waitFor, pid_t program) {
  bool stopped = false;
  for (;;) {
    int signal = 0;
    sigwait(&waitFor, &signal);
    if (signal != SIGCHLD) {
      stopped = true;
      ::kill(program, SIGTERM);
      continue;
    }
    int status = 0;
    if (::waitpid(program, &status, WNOHANG) != program) continue;
    if (stopped) return 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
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
  if (!o.run.empty()) {
    const pid_t program = StartProgram(o.run, emulator.TcpPort());
    if (program < 0) {
      std::fprintf(stderr, "tavro_emulator: cannot start %s\n", o.run[0].c_str());
      return 127;
    }
    const int status = RunUntilProgramEnds(stopSignals, program);
    std::printf("tavro_emulator: stopping (the program ended), %zu protocol violations seen\n",
                emulator.ViolationCount());
    return status;
  }
  int signal = 0;
  do sigwait(&stopSignals, &signal);
  while (signal == SIGCHLD);
  std::printf("tavro_emulator: stopping (%s), %zu protocol violations seen\n", strsignal(signal),
              emulator.ViolationCount());
  return 0;
}
