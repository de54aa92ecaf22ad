/*
 * Tests scenario parsing and loading, then runs the built emulator program as a child process and
 * talks to it over loopback TCP. A scenario gives state, configuration and fault rules; parsing
 * either fills an EmuScenario or fails with an error message that names the bad field. Program
 * spawns the executable with its stdout on a pipe, so a test can read the lines it prints (its
 * listening address comes first), send it signals and check its exit status. The --run cases also
 * check the child program it starts, the environment handed to that child, and how the two end
 * together.
 */
#include "tests/tools/EmuTestClient.h"
#include "tools/emulator/EmuScenario.h"
#include "tools/emulator/Emulator.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

using namespace emutest;

// The spawned program gets the test's current environment, so variables set just before a spawn
// reach it.
extern char** environ;

namespace {

// One scenario covering each section: version, reply delay, unknown items, preset names, current
// preset, item bytes, status and two fault rules.
const char kScenario[] = R"({
  "version": "MDZQ-FV1.07",
  "replyDelayMs": 1,
  "unknownItems": [64],
  "presetNames": {"1": "Rock", "6": "Talk"},
  "currentPreset": 6,
  "items": {"2": [2, 0, 3, 0, 6, 0, 0, 2]},
  "status": [1, 2, 3],
  "faults": [{"fault": "reject", "command": "read", "block": 9, "item": 5, "nth": 2},
             {"fault": "replug", "delayMs": 2000, "replug": "new", "item": 6}]
})";

TEST(EmuScenario, ParsesStateConfigurationAndFaults) {
  emu::EmuScenario sc;
  std::string error;
  ASSERT_TRUE(emu::ParseScenario(kScenario, &sc, &error)) << error;
  EXPECT_EQ(sc.config.version, "MDZQ-FV1.07");
  EXPECT_EQ(sc.config.replyDelayMs, 1u);
  EXPECT_EQ(sc.config.unknownItems.count(64), 1u);
  EXPECT_EQ(sc.presetNames.at(6), "Talk");
  // Item 52 is filled in from the bytes given for item 2, as this assertion requires.
  EXPECT_EQ(sc.items.at(52), Bytes{6});
  ASSERT_EQ(sc.faults.size(), 2u);
  EXPECT_EQ(sc.faults[0].kind, emu::EmuFaultKind::Reject);
  // A "read" command parses to 0xA2, the same command byte that ReadItem sends.
  EXPECT_EQ(sc.faults[0].command, 0xA2);
  EXPECT_EQ(sc.faults[0].nth, 2);
  EXPECT_EQ(sc.faults[1].replug, emu::EmuReplug::NewPath);
  EXPECT_EQ(sc.faults[1].delayMs, 2000u);

  emu::CEmulator emulator(sc.config);
  // Applying the scenario copies its state and rules into the running emulator; the configuration
  // goes in through the constructor.
  emu::ApplyScenario(sc, emulator);
  EXPECT_EQ(emulator.Device().PresetName(1), "Rock");
  EXPECT_EQ(emulator.Device().CurrentPreset(), 6);
  EXPECT_EQ(emulator.Device().Status()[14], 2) << "the status follows the input source";
  EXPECT_EQ(emulator.Device().Status()[1], 2);
  EXPECT_EQ(emulator.Faults().RuleCount(), 2u);
}

TEST(EmuScenario, ExampleScenarioShippedWithTheToolLoads) {
  emu::EmuScenario sc;
  std::string error;
  ASSERT_TRUE(emu::LoadScenarioFile(TAVRO_EMULATOR_EXAMPLE, &sc, &error)) << error;
  EXPECT_EQ(sc.presetNames.at(2), "Club");
  EXPECT_EQ(sc.faults.size(), 2u);
}

struct BadScenario {
  const char* text;
  const char* error;
};

TEST(EmuScenario, InvalidScenariosNameTheirFault) {
  // Each bad text is paired with a piece of the error message it must produce, such as the field
  // name or the rule it breaks.
  const BadScenario cases[] = {
      {"[1]", "not a JSON object"},
      {R"({"faults": [{"fault": "meltdown"}]})", "known fault name"},
      {R"({"faults": [{"fault": "silence", "command": "poke"}]})", "\"command\""},
      {R"({"faults": [{"fault": "replug", "replug": "later"}]})", "\"replug\""},
      {R"({"items": {"5": [1, 300]}})", "not a byte"},
      {R"({"presetNames": {"9": "x"}})", "presetNames"},
      {R"({"currentPreset": 8})", "\"currentPreset\""},
      {R"({"replyDelayMs": -1})", "\"replyDelayMs\""},
  };
  for (const BadScenario& c : cases) {
    emu::EmuScenario sc;
    std::string error;
    EXPECT_FALSE(emu::ParseScenario(c.text, &sc, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
  }
}

// Runs the emulator program; stdout is read through a pipe.
struct Program {
  explicit Program(std::vector<std::string> args) {
    int fds[2];
    // If the pipe fails, pid stays -1 and out stays null, so Line returns an empty string and the
    // test's pid check fails.
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the pipe's write end becomes stdout and the read end is closed, so the parent
    // sees end-of-file once every holder of the write end has exited.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = TAVRO_EMULATOR_PATH;
    std::vector<char*> argv{program.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // argv[0] is the program path and the list ends with a null, as posix_spawn needs.
    if (posix_spawn(&pid, TAVRO_EMULATOR_PATH, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out = ::fdopen(fds[0], "r");
  }
  ~Program() {
    // A program still running is killed and reaped, so no test leaves a process behind.
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      Wait();
    }
    if (out) std::fclose(out);
  }
  std::string Line() {
    char buf[256] = {};
    // Reads one line of up to 255 characters, newline included; end-of-file or no pipe gives an
    // empty string.
    return out && std::fgets(buf, sizeof buf, out) ? buf : "";
  }
  int Wait() {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Clearing pid keeps the destructor from killing or waiting a second time; death by a signal
    // gives -1.
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t pid = -1;
  FILE* out = nullptr;
};

WORD PortOf(const std::string& line) {
  const size_t at = line.find("127.0.0.1:");
  return at == std::string::npos ? 0 : static_cast<WORD>(std::stoi(line.substr(at + 10)));
}

TEST(EmuProgram, ServesLoopbackWithItsScenarioAndStopsCleanlyOnSignal) {
  // The process id keeps the file names of concurrent test runs apart.
  const std::string stem = ::testing::TempDir() + "emu_program_" + std::to_string(::getpid());
  const std::string scenario = stem + ".json";
  const std::string log = stem + ".log";
  std::ofstream(scenario) << kScenario;
  // Removed beforehand so that text left from an earlier run cannot satisfy the log check.
  std::remove(log.c_str());
  // Port 0 lets the system choose a port, and the program prints it on its first line.
  Program p({"--port", "0", "--scale", "0.01", "--scenario", scenario, "--log", log});
  ASSERT_GT(p.pid, 0);
  const WORD port = PortOf(p.Line());
  ASSERT_NE(port, 0);
  TcpClient c;
  ASSERT_TRUE(c.Connect(port));
  EXPECT_EQ(c.Ask(ReadItem(0xCC)).cmd, 0x53);
  const Reply v = c.Ask(ReadItem(4));
  // The first eleven payload bytes of the version reply are the version set by the scenario.
  EXPECT_EQ(std::string(v.payload.begin(), v.payload.begin() + 11), "MDZQ-FV1.07");
  EXPECT_EQ(c.Ask(ReadItem(5)).cmd, 0x53);
  EXPECT_EQ(c.Ask(ReadItem(5)).cmd, 0x52) << "the scenario rejects the second read of item 5";
  // SIGTERM makes the program print a line containing "stopping" and exit with status 0.
  ASSERT_EQ(::kill(p.pid, SIGTERM), 0);
  EXPECT_NE(p.Line().find("stopping"), std::string::npos);
  EXPECT_EQ(p.Wait(), 0);
  std::string text;
  std::ifstream in(log);
  // Reading up to a zero byte takes the whole log file in one string.
  std::getline(in, text, '\0');
  EXPECT_NE(text.find("fault: reject"), std::string::npos);
  std::remove(scenario.c_str());
  std::remove(log.c_str());
}

// --run starts the program once the emulator listens, with the module's address and port naming the
// emulator (over any the caller's environment holds), and the emulator ends with it, with its status.
TEST(EmuProgram, RunStartsTheProgramPointedAtTheEmulatorAndEndsWithIt) {
  ::setenv("TAVRO_MODULE_IP", "10.9.9.9", 1);
  ::setenv("TAVRO_MODULE_PORT", "1234", 1);
  // printenv reads the environment as the program does, the first entry of a name counting.
  Program p({"--port", "0", "--run", "printenv", "TAVRO_MODULE_IP", "TAVRO_MODULE_PORT"});
  ::unsetenv("TAVRO_MODULE_IP");
  ::unsetenv("TAVRO_MODULE_PORT");
  // The variables were set before the spawn and removed after it, so they could only have come in
  // through the inherited environment, which the emulator overrides with its own address and port.
  ASSERT_GT(p.pid, 0);
  const WORD port = PortOf(p.Line());
  ASSERT_NE(port, 0);
  // printenv's output comes through the same pipe, because the child inherits the emulator's
  // stdout.
  EXPECT_EQ(p.Line(), "127.0.0.1\n");
  EXPECT_EQ(p.Line(), std::to_string(port) + "\n");
  EXPECT_NE(p.Line().find("stopping (the program ended)"), std::string::npos);
  EXPECT_EQ(p.Wait(), 0);
  // The emulator exits with the status of the program it ran.
  EXPECT_EQ(Program({"--port", "0", "--run", "/bin/sh", "-c", "exit 3"}).Wait(), 3);
}

// A port another program holds: the emulator says it cannot listen and starts nothing.
TEST(EmuProgram, RunStartsNothingWhenThePortIsTaken) {
  Program holder({"--port", "0"});
  ASSERT_GT(holder.pid, 0);
  const WORD port = PortOf(holder.Line());
  ASSERT_NE(port, 0);
  // A second emulator asking for the same port cannot listen; it exits with status 1 before
  // starting the command.
  Program p({"--port", std::to_string(port), "--run", "/bin/sh", "-c", "echo started"});
  EXPECT_EQ(p.Wait(), 1);
  // After the exit the pipe is at end-of-file and nothing was printed, so no "started" line.
  EXPECT_EQ(p.Line(), "") << "the program was not started";
}

// A stop signal to the emulator (Ctrl+C reaches it with the program) is passed on to the program,
// and the emulator ends once the program has.
TEST(EmuProgram, RunPassesAStopSignalOnAndEndsAfterTheProgram) {
  // The shell prints its own pid, and exec keeps that pid for sleep, so the number read names the
  // running child.
  Program p({"--port", "0", "--run", "/bin/sh", "-c", "echo $$; exec sleep 600"});
  ASSERT_GT(p.pid, 0);
  ASSERT_NE(PortOf(p.Line()), 0);
  // Prefixing "0" lets an empty line parse as 0 and fail the check that follows, rather than
  // throwing.
  const pid_t program = static_cast<pid_t>(std::stol("0" + p.Line()));
  ASSERT_GT(program, 0);
  ASSERT_EQ(::kill(p.pid, SIGINT), 0);
  EXPECT_NE(p.Line().find("stopping (the program ended)"), std::string::npos);
  EXPECT_EQ(p.Wait(), 0);
  // Signal 0 only probes whether the process exists; -1 means the child has gone.
  EXPECT_EQ(::kill(program, 0), -1) << "the program is gone";
}

TEST(EmuProgram, RefusesUnknownOptionsAndBadScenarios) {
  // Both a bad option and a scenario file that cannot be read end the program with status 2.
  EXPECT_EQ(Program({"--colour", "red"}).Wait(), 2);
  EXPECT_EQ(Program({"--scenario", "/nonexistent/scenario.json"}).Wait(), 2);
}

}  // namespace
