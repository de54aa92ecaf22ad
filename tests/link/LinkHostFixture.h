// Set-up of the link host tests: the emulator behind the fake HID backend, a settings store and a
// lock folder of the test's own, the timing table scaled down, and a view stand-in that records
// messages and user-interface calls and hands hot-plug notices to its host.
#pragma once

#include "link/LinkHost.h"
#include "link/LinkMessages.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/Timing.h"
#include "platform/devices/Ipv4.h"
#include "tests/support/PumpUntil.h"
#include "tools/emulator/Emulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Stands in for the view: records what reaches it; on WM_LINK_LOST it closes the link as the view's
// handler does, when asked to.
class CTestLinkView : public CMessageTarget, public ILinkUi {
public:
  explicit CTestLinkView(CSettingsStore& store) : host(*this, store) { host.SetLinkWnd(GetTargetHandle()); }
  ~CTestLinkView() override { DetachTarget(); }

  LRESULT OnTargetMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back(MSG{GetTargetHandle(), message, wParam, lParam});
    if (message == WM_DEVICECHANGE) host.OnDeviceChangeMessage();
    if (message == WM_LINK_LOST && closeOnLost && host.IsConnected()) {
      host.StopComm(TRUE);
      host.CloseUsbLink();
      host.Command().ClearQueue();
    }
    return 0;
  }
  void ShowConnectionState(BOOL connected) override { ui.push_back(connected ? "connected" : "disconnected"); }
  void ShowUsbFailure() override { ui.push_back("usb failure"); }
  void ShowApplicationError(const CString& text) override { ui.push_back(std::string("error box ") + text.GetString()); }
  void ResetLinkControls() override { ui.push_back("reset controls"); }
  void EnableWifiReset(BOOL enable) override { ui.push_back(enable ? "wifi reset on" : "wifi reset off"); }
  void StepTransferBar() override { ui.push_back("bar step"); }

  size_t Count(UINT message) const {
    size_t n = 0;
    for (const MSG& m : messages) n += m.message == message;
    return n;
  }
  size_t CountUi(const std::string& call) const {
    size_t n = 0;
    for (const std::string& c : ui) n += c == call;
    return n;
  }

  std::vector<MSG> messages;
  std::vector<std::string> ui;
  bool closeOnLost = false;
  CLinkHost host;  // last: it goes first, while the recorders still exist
};

// Pumps the calling thread's messages until the condition holds or the hang guard passes.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = pump::kHangGuardMs) {
  return pump::Until(done, std::chrono::milliseconds(timeoutMs));
}

// Pumps for a stretch of time and reports whether the condition ever held.
inline bool PumpFor(DWORD ms, const std::function<bool()>& happened) { return PumpUntil(happened, ms); }

// Queues a frame as the program's threads do: under the send lock.
inline void QueueUnderLock(CLinkHost& host, std::unique_ptr<CSendData> frame) {
  CSingleLock lock(&g_csSend, TRUE);
  host.Command().Enqueue(std::move(frame));
}

// True once the worker has parked its parameter transactions (after a lost link, a stop or an empty
// reply it resets the event and writes nothing more until it is started anew).
inline bool WaitParametersParked(CLinkHost& host) {
  return PumpUntil([&] { return WaitForSingleObject(host.GetCommEvent(CLinkHost::COMM_PARAMS), 0) == WAIT_TIMEOUT; });
}

// Requests the emulated processor received whose description starts with the prefix, e.g.
// "A2 read a=1 p=0 b=9 i=3 " for the status polls.
inline size_t CountRequests(emu::CEmulator& e, const std::string& prefix) {
  size_t n = 0;
  for (const emu::EmuLogEntry& entry : e.Log().Entries())
    n += entry.dir == emu::EmuDir::In && entry.text.rfind(prefix, 0) == 0;
  return n;
}

// The description of the last request the emulated processor received, empty when none.
inline std::string LastRequest(emu::CEmulator& e) {
  std::string last;
  for (const emu::EmuLogEntry& entry : e.Log().Entries())
    if (entry.dir == emu::EmuDir::In) last = entry.text;
  return last;
}

// Output record `channel` of the live image, and of the emulated processor's live image.
inline std::vector<BYTE> LiveOutputRecord(int channel) {
  const BYTE* record = g_CurImage.Bytes() + IMG_OUTPUT + OUTPUT_CHANNEL_RECORD::SIZE * static_cast<size_t>(channel);
  return {record, record + OUTPUT_CHANNEL_RECORD::SIZE};
}

inline std::vector<BYTE> DeviceOutputRecord(emu::CEmulator& e, int channel) {
  emu::EmuBlockLayout layout;
  emu::GetBlockLayout(emu::kBlockOutput, &layout);
  const std::vector<BYTE> image = e.Device().Image(0);
  const size_t at = emu::RecordOffset(layout, channel);
  return {image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(at + OUTPUT_CHANNEL_RECORD::SIZE)};
}

// A fault on the requests with this command (-1 any) and item; nth 0 fires on every match.
inline emu::EmuFaultRule Fault(emu::EmuFaultKind kind, int command, int item, int nth = 0) {
  emu::EmuFaultRule rule;
  rule.kind = kind;
  rule.command = command;
  rule.item = item;
  rule.nth = nth;
  return rule;
}

// Silence at the request of one output block of a preset with this command (a read or a write).
inline emu::EmuFaultRule OutputBlockSilence(int command, int output, int preset) {
  emu::EmuFaultRule rule = Fault(emu::EmuFaultKind::Silence, command, output);
  rule.block = BLOCK_OUTPUT;
  rule.preset = preset;
  return rule;
}

inline std::string ItemWrite(int item) { return "A1 write a=1 p=0 b=9 i=" + std::to_string(item) + " "; }

inline std::string ItemRead(int item, int preset = 0) {
  return "A2 read a=1 p=" + std::to_string(preset) + " b=9 i=" + std::to_string(item) + " ";
}

// The defaults and flags of a fresh start, no link, and the timing scaled. StopComm(TRUE) restarts the
// Wi-Fi watch: the guard keeps its probes on loopback.
inline void ResetLinkHostState(double timingScale) {
  SetLoopbackGuard(true);
  InitDefaultData();
  for (auto& flag : g_nFlag) flag = 0;
  g_nLinkType = LINK_NONE;
  g_bSendLive = 0;
  g_bBusy = 0;
  g_bCommStopped = 0;
  g_bCommPaused = 0;
  g_bUpdateHalted = 0;
  ResetTimingOverrides();
  SetTimingScale(timingScale);
}

// Gives the reply waits and reply limits of the link room to spare, so on a loaded machine none of
// them expires before the reply it waits for; the pauses stay scaled. For tests that judge what
// goes over the link, not when a limit strikes. The socket's own receive time-out stays: the
// worker sees a stop request only between receives.
inline constexpr DWORD kRepliesRoomMs = 200000;  // unscaled; scaled down it still outlasts any test
inline void GiveRepliesRoom(DWORD roomMs = kRepliesRoomMs) {
  for (TimingId id : {TimingId::UsbReadWait, TimingId::UsbTransactionLimit, TimingId::TcpReplyLimit,
                      TimingId::FwApplyReadLimit, TimingId::FwStartReadLimit,
                      TimingId::FwDataReadLimit, TimingId::FwEndReadLimit, TimingId::FwEraseReadLimit,
                      TimingId::FwDspDataReadLimit, TimingId::FwDspDoneReadLimit, TimingId::FwNetApplyTimeout,
                      TimingId::FwNetStartTimeout, TimingId::FwNetDataTimeout, TimingId::FwNetEraseTimeout,
                      TimingId::FwNetDspDataTimeout, TimingId::FwNetDspDoneTimeout, TimingId::FwNetEndWindow,
                      TimingId::SerialReplyWait, TimingId::SerialReplyWaitBatchEnd, TimingId::SerialReplyWaitUpdate})
    OverrideTimingBase(id, roomMs);
}

class LinkHostTest : public ::testing::Test {
public:
  static constexpr double kScale = 0.05;  // read wait 100 ms, reply limit 150 ms

  LinkHostTest()
      : m_oldRuntimeDir(Env("XDG_RUNTIME_DIR")), m_dir(MakeTempDir()), store(m_dir + "/registry.ini"),
        emulator(DeviceConfig()), view(MakeView()) {}

  ~LinkHostTest() override {
    view.reset();
    std::filesystem::remove_all(m_dir);
    if (m_oldRuntimeDir.empty()) ::unsetenv("XDG_RUNTIME_DIR");
    else ::setenv("XDG_RUNTIME_DIR", m_oldRuntimeDir.c_str(), 1);
  }

  // The replies get room: a late reply on a loaded machine does not end the link. Tests of a processor
  // that stops answering take the protocol's limits back (ResetTimingOverrides).
  void SetUp() override {
    emulator.InstallHid();
    GiveRepliesRoom();
  }
  void TearDown() override {
    ResetTimingOverrides();
    SetTimingScale(1.0);
  }

  static emu::EmuConfig DeviceConfig() {
    emu::EmuConfig config;
    config.replyDelayMs = 0;
    return config;
  }

  // Opens the processor and waits until the handshake and the version reply went through.
  void ConnectAndHandshake(CTestLinkView& v) {
    const size_t versions = v.Count(WM_DEVICE_VERSION);
    ASSERT_TRUE(v.host.ConnectUsbPath(emu::CEmuHidBackend::kDefaultPath));
    ASSERT_TRUE(PumpUntil([&] { return v.Count(WM_DEVICE_VERSION) > versions; }));
    EXPECT_EQ(g_nFlag[FLAG_HANDSHAKE_WAIT], 0);
  }

  // Waits until the emulator has answered n more status polls.
  bool WaitPolls(size_t more) {
    const size_t target = CountRequests(emulator, ItemRead(ITEM_STATUS)) + more;
    return PumpUntil([&] { return CountRequests(emulator, ItemRead(ITEM_STATUS)) >= target; });
  }

  std::unique_ptr<CTestLinkView> MakeView() {
    ResetLinkHostState(kScale);
    return std::make_unique<CTestLinkView>(store);
  }

  static std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
  }

  // A folder of the test's own, also the lock folder of every claim made during the test.
  static std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavro-link-XXXXXX").string();
    const char* dir = ::mkdtemp(pattern.data());
    const std::string path = dir ? dir : "";
    ::setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
    return path;
  }

  std::string m_oldRuntimeDir;
  std::string m_dir;
  CSettingsStore store;
  emu::CEmulator emulator;
  std::unique_ptr<CTestLinkView> view;
};
