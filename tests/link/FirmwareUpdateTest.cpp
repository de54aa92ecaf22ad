// Whole firmware updates against the emulated processor, over the fake HID backend (the processor
// leaves the bus after "HEXApply" and returns as its loader) and over the TCP front end, and the
// ways an update fails: a rejected step, a processor that never returns, an erase slower than the
// long wait, a connection broken in the middle. Every run ends with the link closed.
#include "FrameCheck.h"
#include "NetLinkFixture.h"
#include "link/TransferView.h"
#include "link/UpdateUi.h"
#include "platform/core/AtomicFile.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

namespace {

constexpr size_t kDspImage = 0x3FFFF;
constexpr size_t kDspChunks = 5958;
const std::string kFailed = "The firmware update failed";
const std::string kDone = "Update successfully";

// The view's part of an update link: closes the link on WM_LINK_LOST and WM_UPDATE_FINISHED as the
// view's handlers do, reports a removal during an update, and records the upgrade dialog's bar and
// status line and the message boxes.
class CUpdateHost : public CLinkHost {
public:
  using CLinkHost::CLinkHost;
  BOOL CloseOnRemoval() override {
    const bool updating = g_nFlag[FLAG_UPDATE_MODE] != 0;
    const BOOL result = CLinkHost::CloseOnRemoval();
    if (updating) ShowUpdateFailed();
    return result;
  }
};

class CFirmwareView : public CMessageTarget, public ILinkUi, public IUpdateUi, public ITransferView {
public:
  explicit CFirmwareView(CSettingsStore& store) : host(*this, store) {
    host.SetLinkWnd(GetTargetHandle());
    host.SetUpdateUi(this);
    host.Command().SetTransferView(this);
    host.RegisterHidNotification();
  }
  ~CFirmwareView() override {
    DetachTarget();
    host.StopComm(TRUE);
    host.Net().StopMonitor(FALSE);
    CloseByLinkType();
  }

  LRESULT OnTargetMessage(UINT message, WPARAM, LPARAM lParam) override {
    messages.push_back(message);
    if (message == WM_DEVICECHANGE) host.OnDeviceChangeMessage();
    if (message == WM_LINK_LOST && host.IsConnected()) {
      host.StopComm(TRUE);
      if (g_nFlag[FLAG_UPDATE_MODE].exchange(0)) host.ShowUpdateFailed();
      CloseByLinkType();
      host.Command().ClearQueue();
    }
    if (message == WM_UPDATE_FINISHED && lParam == UPDATE_FINISHED_CODE) {
      MarkFinishedTaken();
      host.StopComm(TRUE);
      g_nFlag[FLAG_UPDATE_MODE] = 0;
      CloseByLinkType();
      ShowUpdateMessage(kDone.c_str(), 2000);
    }
    return 0;
  }

  void CloseByLinkType() {
    if (g_nLinkType == LINK_USB) host.CloseUsbLink();
    if (g_nLinkType == LINK_NET) host.CloseNetworkLink();
  }

  void ShowConnectionState(BOOL) override {}
  void ShowUsbFailure() override {}
  void ShowApplicationError(const CString&) override {}
  void ResetLinkControls() override {}
  void EnableWifiReset(BOOL) override {}
  void StepTransferBar() override {}

  void ShowUpdateMessage(const CString& text, int code) override { boxes.emplace_back(text.str(), code); }
  void SetTransferRange(int upper) override { transferRange = upper; }
  void SetTransferPopupRange(int upper) override { popupRange = upper; }

  void SetTransferPos(int) override {}
  void StepUpdate(UpdateStep step) override {
    std::lock_guard lock(mutex);
    pos = StepUpdatePos(pos, upper, step);
    positions.push_back(pos);
  }
  void SetUpdateStatus(const CString& text) override {
    if (onStatus) onStatus(text.str());
    std::lock_guard lock(mutex);
    if (statuses.empty() || statuses.back() != text.str()) statuses.push_back(text.str());
  }

  // The view has taken the notice that the update is over; a worker waiting for that goes on.
  void MarkFinishedTaken() {
    std::lock_guard lock(finishedMutex);
    finishedTaken = true;
    finishedCv.notify_all();
  }
  // Waits, at most the limit, for the view to have taken the notice.
  bool WaitFinishedTaken(std::chrono::milliseconds limit) {
    std::unique_lock lock(finishedMutex);
    return finishedCv.wait_for(lock, limit, [this] { return finishedTaken; });
  }

  size_t Count(UINT message) const { return static_cast<size_t>(std::count(messages.begin(), messages.end(), message)); }
  bool Ended() const {
    return !host.IsConnected() && g_nLinkType == LINK_NONE && !boxes.empty();
  }
  std::vector<std::string> Statuses() {
    std::lock_guard lock(mutex);
    return statuses;
  }
  std::vector<int> Positions() {
    std::lock_guard lock(mutex);
    return positions;
  }

  std::vector<UINT> messages;
  std::vector<std::pair<std::string, int>> boxes;
  int transferRange = 0;
  std::atomic<int> popupRange{0};
  std::atomic<int> pos{0};
  int upper = 0;
  std::mutex mutex;
  std::vector<std::string> statuses;
  std::vector<int> positions;
  std::mutex finishedMutex;
  std::condition_variable finishedCv;
  bool finishedTaken = false;  // the view has taken the notice that the update is over
  std::function<void(const std::string&)> onStatus;  // on the worker, before the status line shows the text
  CUpdateHost host;  // last: it goes first, while the recorders still exist
};

Bytes Tagged(const char* tag, const Bytes& body) {
  Bytes file(tag, tag + 4);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// "WDSP", the signal-processor image, the byte never read, then "WMCU" and the controller image
// when there is one.
Bytes CombinedFile(const Bytes& dsp, const Bytes& mcu) {
  Bytes file = Tagged("WDSP", dsp);
  file.push_back(0xA5);
  if (mcu.empty()) return file;
  const Bytes tail = Tagged("WMCU", mcu);
  file.insert(file.end(), tail.begin(), tail.end());
  return file;
}

// The fixture gives the replies room: a step answered late on a loaded machine is not timed out and
// sent again. Tests of a step that times out take the protocol's limits back.
class FirmwareUpdateTest : public LinkHostTest {
protected:
  void TearDown() override {
    fw.reset();
    if (m_net) {
      SetReachProbe(nullptr);
      SetNetTarget(GetFactoryDeviceIp(), GetFactoryNetPort());
    }
    m_own.reset();
    LinkHostTest::TearDown();
  }

  // An emulator of the test's own in place of the fixture's, for a processor configured otherwise.
  void UseEmulator(const emu::EmuConfig& config) {
    m_own = std::make_unique<emu::CEmulator>(config);
    m_own->InstallHid();
  }
  emu::CEmulator& Emu() { return m_own ? *m_own : emulator; }

  void AddFault(emu::EmuFaultKind kind, int item, int nth = 0, DWORD delayMs = 0) {
    emu::EmuFaultRule rule;
    rule.kind = kind;
    rule.block = 9;
    rule.item = item;
    rule.nth = nth;
    rule.delayMs = delayMs;
    Emu().Faults().Add(rule);
  }

  void LoadFile(const Bytes& file) {
    fw = std::make_unique<CFirmwareView>(store);
    const std::string path = m_dir + "/update.bin";
    ASSERT_TRUE(AtomicWriteFile(path, std::string(file.begin(), file.end())));
    g_strUpdateFile = path.c_str();
    ASSERT_TRUE(fw->host.LoadUpdateFile());
    fw->upper = fw->host.GetUpdateFile().GetUpdateFrameCount();
  }

  using StatusHook = std::function<void(const std::string&)>;

  // What the upgrade dialog does once the processor is chosen: the update link opens in update mode.
  // The hook sees each status text on the worker.
  void StartUsbUpdate(const Bytes& file, StatusHook onStatus = {}) {
    LoadFile(file);
    fw->onStatus = std::move(onStatus);
    ASSERT_TRUE(fw->host.ConnectUsb());
    fw->host.Command().ClearQueue();
    g_nFlag[FLAG_UPDATE_MODE] = 1;
    fw->host.StartComm();
  }

  void StartNetUpdate(const Bytes& file, StatusHook onStatus = {}) {
    m_net = true;
    g_bNetConnected = 0;
    SetReachProbe(&probe);
    ASSERT_TRUE(Emu().StartTcp(0));
    SetNetTarget("127.0.0.1", Emu().TcpPort());
    LoadFile(file);
    fw->onStatus = std::move(onStatus);
    fw->host.Net().m_bReachable = 1;
    g_nLinkType = LINK_NET;
    ASSERT_TRUE(fw->host.Net().Connect());
    fw->host.Command().ClearQueue();
    g_nFlag[FLAG_UPDATE_MODE] = 1;
    g_bNetConnected = 1;
    fw->host.StartComm();
  }

  bool WaitEnded() {
    const bool ended = PumpUntil([&] { return fw->Ended(); });
    if (!ended) ADD_FAILURE() << "connected " << fw->host.IsConnected() << " link " << g_nLinkType << " boxes "
                              << fw->boxes.size() << "\n" << Emu().Log().Text();
    return ended;
  }

  void ExpectFinished() {
    EXPECT_EQ(fw->Count(WM_UPDATE_FINISHED), 1u);
    EXPECT_EQ(fw->Count(WM_LINK_LOST), 0u);
    EXPECT_EQ(fw->boxes, (std::vector<std::pair<std::string, int>>{{kDone, 2000}}));
    EXPECT_FALSE(fw->host.HasCommThread());
    EXPECT_EQ(Emu().ViolationCount(), 0u) << Emu().Log().Text();
  }

  void ExpectFailed() {
    EXPECT_EQ(fw->Count(WM_UPDATE_FINISHED), 0u);
    ASSERT_FALSE(fw->boxes.empty());
    EXPECT_EQ(fw->boxes.back(), std::make_pair(kFailed, 2001));
    EXPECT_EQ(fw->Statuses().back(), kFailed);
    EXPECT_EQ(g_nFlag[FLAG_UPDATE_MODE], 0);
    EXPECT_FALSE(fw->host.HasCommThread());
  }

  // The bar only moves forward and ends at the dialog's upper bound.
  void ExpectProgressToTheEnd() {
    const std::vector<int> p = fw->Positions();
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
    EXPECT_EQ(p.back(), fw->upper);
    EXPECT_LT(p[p.size() - 2], fw->upper);
  }

  void ExpectImages(const Bytes& dsp, const Bytes& mcu) {
    const emu::EmuFirmwareImages images = Emu().Device().Firmware();
    EXPECT_TRUE(images.finished);
    EXPECT_GT(images.burstBytes, 0u);
    ASSERT_EQ(images.dsp.size(), dsp.empty() ? 0 : kDspChunks * 44);
    EXPECT_EQ(Head(images.dsp, dsp.size()), dsp);
    ASSERT_GE(images.mcu.size(), mcu.size());
    EXPECT_EQ(Head(images.mcu, mcu.size()), mcu);
  }

  // Reads the worker started on the update link since it opened.
  size_t ReadsStarted(bool overTcp) {
    return overTcp ? fw->host.Net().GetReceiveCount() : Emu().Hid().ReadCount(fw->host.GetHidPath().GetString());
  }

  std::unique_ptr<emu::CEmulator> m_own;
  CFakeProbe probe;
  std::unique_ptr<CFirmwareView> fw;
  bool m_net = false;
};

TEST_F(FirmwareUpdateTest, CombinedUpdateOverUsbSurvivesTheProcessorLeavingAfterApply) {
  const Bytes dsp = Pattern(static_cast<int>(kDspImage), 3);
  const Bytes mcu = Pattern(1000, 8);
  ASSERT_NO_FATAL_FAILURE(StartUsbUpdate(CombinedFile(dsp, mcu)));
  EXPECT_EQ(fw->transferRange, (0x40004 + 1004 - 5 - static_cast<int>(kDspImage)) / 48 + 5957);
  ASSERT_TRUE(WaitEnded());
  ExpectFinished();
  ExpectImages(dsp, mcu);
  EXPECT_EQ(Emu().Log().CountContaining("device leaves the bus"), 1u);
  EXPECT_EQ(Emu().Log().CountContaining("opened"), 2u) << "opened again after HEXApply";
  EXPECT_EQ(fw->Statuses(), (std::vector<std::string>{"Connected Usb", "Firmware update begins Do not interrupt",
                                                      "Erasing......", "Programming Do not interrupt", kDone}));
  ExpectProgressToTheEnd();
  EXPECT_EQ(fw->popupRange, 1);
  EXPECT_EQ(g_nFlag[FLAG_HAS_DSP_IMAGE], 1);
  EXPECT_EQ(g_nFlag[FLAG_HAS_MCU_IMAGE], 1);
}

// A busy view may take the notice of the processor leaving after "HEXApply" only once the worker has
// opened the returned loader and written the next step: the notice is about the handle that went
// away, so the update goes on to its end.
TEST_F(FirmwareUpdateTest, ARemovalNoticeTakenAfterTheLoaderWasReopenedLeavesTheUpdateRunning) {
  const Bytes mcu = Pattern(300, 9);
  ASSERT_NO_FATAL_FAILURE(StartUsbUpdate(Tagged("WMCU", mcu)));
  // The view's thread takes no message until the loader has been opened and has taken "HEXStart".
  ASSERT_TRUE(Emu().Log().WaitFor(ItemWrite(ITEM_HEX_START), pump::kHangGuardMs));
  ASSERT_EQ(Emu().Log().CountContaining("device leaves the bus"), 1u);
  ASSERT_TRUE(WaitEnded());
  ExpectFinished();
  ExpectImages({}, mcu);
  EXPECT_EQ(Emu().Log().CountContaining("opened"), 2u);
}

// The burst that wakes the loader lasts its length from its first report: a worker that comes to it
// later than that length after its turn began (held here on the status line the burst shows, as a
// loaded machine may hold it) still sends it, and the update goes through over USB and over TCP.
class FirmwareLateBurstTest : public FirmwareUpdateTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FirmwareLateBurstTest, ABurstBegunLateInItsTurnStillWakesTheLoader) {
  const bool overTcp = GetParam();
  const Bytes mcu = Pattern(300, 5);
  const Bytes file = Tagged("WMCU", mcu);
  const DWORD burst = TimingMs(overTcp ? TimingId::FwBurstNet : TimingId::FwBurstUsb);
  const std::string burstStatus = overTcp ? "Connected NetWork" : "Connected Usb";
  auto holdTheWorker = [burst, burstStatus](const std::string& status) {
    if (status == burstStatus) std::this_thread::sleep_for(std::chrono::milliseconds(burst + 1));
  };
  if (overTcp) {
    ASSERT_NO_FATAL_FAILURE(StartNetUpdate(file, holdTheWorker));
  } else {
    ASSERT_NO_FATAL_FAILURE(StartUsbUpdate(file, holdTheWorker));
  }
  ASSERT_TRUE(WaitEnded());
  ExpectFinished();
  ExpectImages({}, mcu);
  EXPECT_GT(Emu().Device().Firmware().burstBytes, 0u);
}

INSTANTIATE_TEST_SUITE_P(Links, FirmwareLateBurstTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Tcp" : "Usb"; });

struct DoneOrderCase {
  const char* name;
  bool overTcp;
  bool signalProcessorOnly;  // a file with the signal-processor image alone, else the controller image alone
};

std::ostream& operator<<(std::ostream& os, const DoneOrderCase& c) { return os << c.name; }

// The status line says the update is done only once the view has the notice that it is over (queued
// or taken): a Quit pressed on seeing the text finds the update ended, over USB and over TCP, for a
// controller image and for a signal-processor image alone.
class FirmwareDoneOrderTest : public FirmwareUpdateTest, public ::testing::WithParamInterface<DoneOrderCase> {};

TEST_P(FirmwareDoneOrderTest, TheViewHasTheEndBeforeTheStatusLineSaysDone) {
  const DoneOrderCase& c = GetParam();
  const Bytes dsp = c.signalProcessorOnly ? Pattern(static_cast<int>(kDspImage), 6) : Bytes{};
  const Bytes mcu = c.signalProcessorOnly ? Bytes{} : Pattern(300, 6);
  const Bytes file = c.signalProcessorOnly ? CombinedFile(dsp, {}) : Tagged("WMCU", mcu);
  CThreadMessageQueue& viewQueue = CThreadMessageQueue::ForCurrentThread();
  std::atomic<int> endKnownAtDone{-1};
  auto look = [&](const std::string& status) {
    if (status != kDone) return;
    const bool queued = viewQueue.Peek(nullptr, nullptr, WM_UPDATE_FINISHED, WM_UPDATE_FINISHED, false);
    // Not queued: the view may have taken the notice off its queue and not yet handled it; it ends
    // that while the worker waits here. A notice posted only after the text cannot come while the
    // worker is held, so then the wait runs out, within the test's own wait for the end.
    const std::chrono::milliseconds handling(pump::kHangGuardMs / 2);
    endKnownAtDone = queued || fw->WaitFinishedTaken(handling) ? 1 : 0;
  };
  if (c.overTcp) {
    ASSERT_NO_FATAL_FAILURE(StartNetUpdate(file, look));
  } else {
    ASSERT_NO_FATAL_FAILURE(StartUsbUpdate(file, look));
  }
  ASSERT_TRUE(WaitEnded());
  ExpectFinished();
  ExpectImages(dsp, mcu);
  EXPECT_EQ(endKnownAtDone.load(), 1);
}

INSTANTIATE_TEST_SUITE_P(Links, FirmwareDoneOrderTest,
                         ::testing::Values(DoneOrderCase{"Usb", false, false}, DoneOrderCase{"Tcp", true, false},
                                           DoneOrderCase{"UsbSignalProcessorOnly", false, true},
                                           DoneOrderCase{"TcpSignalProcessorOnly", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirmwareUpdateTest, ControllerUpdateOverTcpShowsTheChineseStatusTexts) {
  const Bytes mcu = Pattern(500, 2);
  g_nLanguage = 1;
  ASSERT_NO_FATAL_FAILURE(StartNetUpdate(Tagged("WMCU", mcu)));
  const bool ended = WaitEnded();
  g_nLanguage = 0;
  ASSERT_TRUE(ended);
  ExpectFinished();
  ExpectImages({}, mcu);
  EXPECT_EQ(Emu().Device().Firmware().checksum, fw->host.GetUpdateFile().GetMcuChecksum());
  EXPECT_EQ(fw->Statuses(),
            (std::vector<std::string>{"连接网络", "固件更新开始 请勿中断", "数据传输中 请勿中断", "更新完成"}));
  ExpectProgressToTheEnd();
}

TEST_F(FirmwareUpdateTest, CombinedUpdateOverTcpKeepsBothImages) {
  const Bytes dsp = Pattern(static_cast<int>(kDspImage), 5);
  const Bytes mcu = Pattern(200, 6);
  ASSERT_NO_FATAL_FAILURE(StartNetUpdate(CombinedFile(dsp, mcu)));
  ASSERT_TRUE(WaitEnded());
  ExpectFinished();
  ExpectImages(dsp, mcu);
  EXPECT_EQ(Emu().Log().CountContaining("device leaves the bus"), 0u);
  EXPECT_EQ(fw->Statuses(), (std::vector<std::string>{"Connected NetWork", "Firmware update begins Do not interrupt",
                                                      "Erasing......", "Programming Do not interrupt", kDone}));
  ExpectProgressToTheEnd();
}

// On Linux the returning loader may get another device node: the remembered path no longer opens.
TEST_F(FirmwareUpdateTest, ProcessorReturningUnderANewPathIsFoundByANewEnumeration) {
  emu::EmuConfig config = DeviceConfig();
  config.replugDelayMs = 10000000;
  UseEmulator(config);
  const Bytes mcu = Pattern(300, 1);
  ASSERT_NO_FATAL_FAILURE(StartUsbUpdate(Tagged("WMCU", mcu)));
  ASSERT_TRUE(Emu().Log().WaitFor("device leaves the bus", pump::kHangGuardMs));
  Emu().Hid().Plug("emu-hid-loader");
  ASSERT_TRUE(WaitEnded());
  ExpectFinished();
  ExpectImages({}, mcu);
  EXPECT_EQ(fw->host.GetHidPaths().GetSize(), 1);
}

struct RejectCase {
  const char* name;
  bool combined;
  bool overTcp;
  int item;
  int nth;
  emu::EmuFaultKind answer = emu::EmuFaultKind::Reject;  // or an empty data reply, which counts as one
};

void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class FirmwareRejectTest : public FirmwareUpdateTest, public ::testing::WithParamInterface<RejectCase> {};

// The reject is the only thing that ends the update: the steps before it, and the reject itself
// (over TCP "HEXEnd" is rejected or answered empty within a window), are awaited as long as they take,
// and no step's reply limit runs out within the wait for the end. Over USB the processor stays on the
// bus after "HEXApply" (the tests above judge its departure): here the update must reach its reject.
TEST_P(FirmwareRejectTest, RejectedStepEndsTheUpdateAsFailedWithTheLinkClosed) {
  for (TimingId id : {TimingId::FwApplyReadLimit, TimingId::FwStartReadLimit, TimingId::FwDataReadLimit,
                      TimingId::FwEndReadLimit, TimingId::FwEraseReadLimit, TimingId::FwDspDataReadLimit})
    OverrideTimingBase(id, 10 * kRepliesRoomMs);
  const RejectCase& c = GetParam();
  emu::EmuConfig config = DeviceConfig();
  config.leavesBusAfterApply = false;
  UseEmulator(config);
  AddFault(c.answer, c.item, c.nth);
  const Bytes mcu = Pattern(200, 4);
  const Bytes file = c.combined ? CombinedFile(Pattern(static_cast<int>(kDspImage), 1), mcu) : Tagged("WMCU", mcu);
  if (c.overTcp) {
    ASSERT_NO_FATAL_FAILURE(StartNetUpdate(file));
  } else {
    ASSERT_NO_FATAL_FAILURE(StartUsbUpdate(file));
  }
  ASSERT_TRUE(WaitEnded());
  ExpectFailed();
  EXPECT_EQ(fw->Count(WM_LINK_LOST), 1u);
  const std::string rejected = "A1 write a=1 p=0 b=9 i=" + std::to_string(c.item) + " ";
  EXPECT_EQ(CountRequests(Emu(), rejected), static_cast<size_t>(c.nth)) << "a rejected step is not written again";
  EXPECT_EQ(LastRequest(Emu()).rfind(rejected, 0), 0u) << "nothing is written after the reject";
  EXPECT_EQ(Emu().Log().CountContaining("device leaves the bus"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FirmwareRejectTest,
    ::testing::Values(RejectCase{"UsbApply", false, false, 54, 1}, RejectCase{"UsbStart", false, false, 55, 1},
                      RejectCase{"UsbData", false, false, 56, 2}, RejectCase{"UsbEnd", false, false, 57, 1},
                      RejectCase{"UsbChunk", true, false, 59, 3},
                      RejectCase{"TcpData", false, true, 56, 1}, RejectCase{"TcpEndWithinItsWindow", false, true, 57, 1},
                      RejectCase{"TcpChunk", true, true, 59, 2},
                      RejectCase{"UsbApplyAnsweredEmpty", false, false, 54, 1, emu::EmuFaultKind::EmptyData},
                      RejectCase{"UsbDataAnsweredEmpty", false, false, 56, 3, emu::EmuFaultKind::EmptyData},
                      RejectCase{"TcpDataAnsweredEmpty", false, true, 56, 2, emu::EmuFaultKind::EmptyData},
                      RejectCase{"UsbEraseAnsweredEmpty", true, false, 58, 1, emu::EmuFaultKind::EmptyData},
                      RejectCase{"TcpEraseAnsweredEmpty", true, true, 58, 1, emu::EmuFaultKind::EmptyData}));

struct EraseRejectCase {
  const char* name;
  bool overTcp;
  int rejects;        // how often the processor, still busy, rejects the erase request
  bool silentAfter;   // after its rejects it answers no erase request at all
  size_t eraseWrites; // erase requests it receives
  bool finished;
};

void PrintTo(const EraseRejectCase& c, std::ostream* os) { *os << c.name; }

class FirmwareEraseRejectTest : public FirmwareUpdateTest, public ::testing::WithParamInterface<EraseRejectCase> {};

// A processor still busy rejects "IAP_DSP_REQUEST_INFO": the request is written again, over USB and
// over TCP, and the update goes through once it is taken; only a fifth attempt ends the update as
// failed, with nothing of the signal-processor image written. A request that goes unanswered earns
// no extra attempt: over TCP the erase's time-out reopens the socket and the request goes once more,
// as any firmware frame does, and a second silence ends the update; over USB the first silence does.
// The erase's time-out is short where the processor falls silent and otherwise outlasts the test, so
// the rejects alone decide.
TEST_P(FirmwareEraseRejectTest, RejectsEarnTheEraseRequestMoreWritesThanSilence) {
  constexpr int kMostEraseWrites = 4;
  const EraseRejectCase& c = GetParam();
  if (c.silentAfter) {
    OverrideTimingBase(TimingId::FwEraseReadLimit, 20000);
    OverrideTimingBase(TimingId::FwNetEraseTimeout, 20000);
  }
  emu::EmuFaultRule busy;
  busy.kind = emu::EmuFaultKind::Reject;
  busy.block = BLOCK_SYSTEM;
  busy.item = ITEM_DSP_REQUEST_INFO;
  busy.times = c.rejects;
  Emu().Faults().Add(busy);
  // Every request after the rejects that the program may write, up to one past the most it writes.
  for (int nth = c.rejects + 1; c.silentAfter && nth <= kMostEraseWrites + 1; ++nth) {
    emu::EmuFaultRule silent = busy;
    silent.kind = emu::EmuFaultKind::Silence;
    silent.times = -1;
    silent.nth = nth;
    Emu().Faults().Add(silent);
  }
  const Bytes dsp = Pattern(static_cast<int>(kDspImage), 2);
  const Bytes mcu = Pattern(300, 3);
  if (c.overTcp) {
    ASSERT_NO_FATAL_FAILURE(StartNetUpdate(CombinedFile(dsp, mcu)));
  } else {
    ASSERT_NO_FATAL_FAILURE(StartUsbUpdate(CombinedFile(dsp, mcu)));
  }
  ASSERT_TRUE(WaitEnded());
  EXPECT_EQ(CountRequests(Emu(), ItemWrite(ITEM_DSP_REQUEST_INFO)), c.eraseWrites);
  EXPECT_EQ(Emu().Log().CountContaining("fault: reject"), std::min<size_t>(c.eraseWrites, c.rejects));
  if (c.finished) {
    ExpectFinished();
    ExpectImages(dsp, mcu);
    return;
  }
  ExpectFailed();
  EXPECT_EQ(fw->Count(WM_LINK_LOST), 1u);
  EXPECT_EQ(LastRequest(Emu()).rfind(ItemWrite(ITEM_DSP_REQUEST_INFO), 0), 0u) << "nothing is written after it";
  EXPECT_EQ(CountRequests(Emu(), ItemWrite(ITEM_DSP_DATA)), 0u);
  EXPECT_FALSE(Emu().Device().Firmware().finished);
  EXPECT_EQ(Emu().ViolationCount(), 0u) << Emu().Log().Text();
}

INSTANTIATE_TEST_SUITE_P(Links, FirmwareEraseRejectTest,
                         ::testing::Values(EraseRejectCase{"UsbTakenAtTheThird", false, 2, false, 3, true},
                                           EraseRejectCase{"TcpTakenAtTheThird", true, 2, false, 3, true},
                                           EraseRejectCase{"UsbTakenAtTheFourth", false, 3, false, 4, true},
                                           EraseRejectCase{"TcpTakenAtTheFourth", true, 3, false, 4, true},
                                           EraseRejectCase{"UsbRejectedFiveTimes", false, 5, false, 4, false},
                                           EraseRejectCase{"TcpRejectedFiveTimes", true, 5, false, 4, false},
                                           EraseRejectCase{"TcpSilent", true, 0, true, 2, false},
                                           EraseRejectCase{"TcpRejectedThenSilent", true, 1, true, 3, false},
                                           EraseRejectCase{"UsbRejectedThenSilent", false, 1, true, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The loader may come back later than the pause after "HEXApply": it is tried again a wait tick at
// a time, and the update goes on once it is there.
TEST_F(FirmwareUpdateTest, ALoaderBackLaterThanTheApplyPauseIsOpenedOnALaterTry) {
  emu::EmuConfig config = DeviceConfig();
  config.replugDelayMs = TimingBaseMs(TimingId::FwApplyReopenPause) + 4 * TimingBaseMs(TimingId::UpdateReopenTick);
  UseEmulator(config);
  const Bytes mcu = Pattern(300, 7);
  ASSERT_NO_FATAL_FAILURE(StartUsbUpdate(Tagged("WMCU", mcu)));
  ASSERT_TRUE(WaitEnded());
  ExpectFinished();
  ExpectImages({}, mcu);
}

// An update given up after the processor left the bus leaves no step behind: the next link is an
// ordinary one, which an unplug closes and a replug opens again.
TEST_F(FirmwareUpdateTest, AfterAnUpdateGivenUpBehindTheApplyAnUnplugClosesTheNextLink) {
  emu::EmuConfig config = DeviceConfig();
  config.replugDelayMs = 10000000;
  UseEmulator(config);
  ASSERT_NO_FATAL_FAILURE(StartUsbUpdate(Tagged("WMCU", Pattern(300, 1))));
  ASSERT_TRUE(WaitEnded());
  ExpectFailed();
  Emu().Hid().Plug();
  ASSERT_TRUE(PumpUntil([&] { return fw->host.IsConnected(); })) << "the processor plugged back in connects";
  // The removal notice alone, before the worker can find the device gone on its own.
  HidDeviceInfo removed;
  removed.path = emu::CEmuHidBackend::kDefaultPath;
  fw->host.OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, removed);
  EXPECT_FALSE(fw->host.IsConnected()) << "the removal closes the link";
  EXPECT_EQ(g_nLinkType, LINK_NONE);
  Emu().Hid().Unplug();
  ASSERT_TRUE(Emu().Hid().WaitIdle(pump::kHangGuardMs));
  Emu().Hid().Plug();
  EXPECT_TRUE(PumpUntil([&] { return fw->host.IsConnected(); })) << "the replug opens it again";
}

TEST_F(FirmwareUpdateTest, ProcessorThatNeverReturnsAfterApplyEndsTheUpdateAsFailed) {
  emu::EmuConfig config = DeviceConfig();
  config.replugDelayMs = 10000000;
  UseEmulator(config);
  ASSERT_NO_FATAL_FAILURE(StartUsbUpdate(Tagged("WMCU", Pattern(300, 1))));
  ASSERT_TRUE(WaitEnded());
  ExpectFailed();
  EXPECT_EQ(Emu().Log().CountContaining("opened"), 1u);
}

// The erase outlasts the hang guard: the erase's limit strikes first however late the worker reads.
constexpr DWORD kEraseBeyondTheGuard = 10 * kRepliesRoomMs;

TEST_F(FirmwareUpdateTest, EraseSlowerThanTheLongWaitEndsTheUpdateOverUsb) {
  ResetTimingOverrides();
  AddFault(emu::EmuFaultKind::SlowErase, 58, 0, kEraseBeyondTheGuard);
  ASSERT_NO_FATAL_FAILURE(StartUsbUpdate(CombinedFile(Pattern(static_cast<int>(kDspImage), 1), {})));
  ASSERT_TRUE(WaitEnded());
  ExpectFailed();
  EXPECT_EQ(CountRequests(Emu(), "A1 write a=1 p=0 b=9 i=58 "), 1u);
  EXPECT_NE(std::find(fw->Statuses().begin(), fw->Statuses().end(), "Erasing......"), fw->Statuses().end());
}

TEST_F(FirmwareUpdateTest, EraseSlowerThanTheLongWaitEndsTheUpdateOverTcp) {
  ResetTimingOverrides();
  AddFault(emu::EmuFaultKind::SlowErase, 58, 0, kEraseBeyondTheGuard);
  ASSERT_NO_FATAL_FAILURE(StartNetUpdate(CombinedFile(Pattern(static_cast<int>(kDspImage), 1), {})));
  ASSERT_TRUE(WaitEnded());
  ExpectFailed();
}

// The user's abort stops the worker while it waits for the erase, long before the erase's limit. The
// erase and its limit outlast the hang guard, so only a worker that looks at the abort between the
// slices of its wait stops within it.
TEST_F(FirmwareUpdateTest, AbortDuringTheEraseStopsTheWorkerBeforeTheErasesLimit) {
  OverrideTimingBase(TimingId::FwEraseReadLimit, kEraseBeyondTheGuard);
  OverrideTimingBase(TimingId::FwNetEraseTimeout, kEraseBeyondTheGuard);
  ASSERT_GT(TimingMs(TimingId::FwEraseReadLimit), pump::kHangGuardMs);
  for (const bool overTcp : {false, true}) {
    SCOPED_TRACE(overTcp ? "TCP" : "USB");
    Emu().Faults().Clear();
    Emu().Device().FactoryReset();
    const size_t erases = CountRequests(Emu(), "A1 write a=1 p=0 b=9 i=58 ");
    AddFault(emu::EmuFaultKind::SlowErase, ITEM_DSP_REQUEST_INFO, 0, kEraseBeyondTheGuard);
    const Bytes file = CombinedFile(Pattern(static_cast<int>(kDspImage), 1), {});
    if (overTcp) {
      ASSERT_NO_FATAL_FAILURE(StartNetUpdate(file));
    } else {
      ASSERT_NO_FATAL_FAILURE(StartUsbUpdate(file));
    }
    ASSERT_TRUE(PumpUntil([&] { return CountRequests(Emu(), "A1 write a=1 p=0 b=9 i=58 ") > erases; }));
    const size_t reads = ReadsStarted(overTcp);
    ASSERT_TRUE(PumpUntil([&] { return ReadsStarted(overTcp) > reads; })) << "the worker sits in its read";
    const auto start = std::chrono::steady_clock::now();
    fw->host.StopComm(TRUE);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(ms, pump::kHangGuardMs) << "the erase's limit is " << TimingMs(TimingId::FwNetEraseTimeout) << " ms";
    g_nFlag[FLAG_UPDATE_MODE] = 0;
    fw->CloseByLinkType();
    EXPECT_EQ(fw->Count(WM_UPDATE_FINISHED), 0u);
    fw.reset();
  }
}

TEST_F(FirmwareUpdateTest, ProcessorUnpluggedMidUpdateEndsTheUpdateAsFailed) {
  AddFault(emu::EmuFaultKind::Unplug, 56, 3);
  ASSERT_NO_FATAL_FAILURE(StartUsbUpdate(Tagged("WMCU", Pattern(500, 1))));
  ASSERT_TRUE(WaitEnded());
  ExpectFailed();
}

TEST_F(FirmwareUpdateTest, ConnectionLostForGoodMidUpdateEndsTheUpdateAsFailed) {
  AddFault(emu::EmuFaultKind::ListenerDown, 56, 3, 0);
  ASSERT_NO_FATAL_FAILURE(StartNetUpdate(Tagged("WMCU", Pattern(500, 1))));
  ASSERT_TRUE(WaitEnded());
  ExpectFailed();
  EXPECT_EQ(fw->Count(WM_LINK_LOST), 1u);
}

TEST_F(FirmwareUpdateTest, UnreadableFileIsRefusedAndForgotten) {
  fw = std::make_unique<CFirmwareView>(store);
  g_strUpdateFile = (m_dir + "/missing.bin").c_str();
  EXPECT_FALSE(fw->host.LoadUpdateFile());
  EXPECT_EQ(fw->boxes, (std::vector<std::pair<std::string, int>>{{"Update file error!", -3}}));
  EXPECT_TRUE(g_strUpdateFile.IsEmpty());
  g_nLanguage = 1;
  const std::string path = m_dir + "/short.bin";
  ASSERT_TRUE(AtomicWriteFile(path, "WMC"));
  g_strUpdateFile = path.c_str();
  EXPECT_FALSE(fw->host.LoadUpdateFile());
  g_nLanguage = 0;
  EXPECT_EQ(fw->boxes.back(), std::make_pair(std::string("更新文件错误!"), -2));
  EXPECT_EQ(g_strUpdateFile.str(), path) << "a malformed file keeps its path";
  EXPECT_EQ(g_nFlag[FLAG_HAS_MCU_IMAGE] + g_nFlag[FLAG_HAS_DSP_IMAGE], 0);
}

// A device typed as the firmware path is refused at once with the usual message, not read until memory
// runs out.
TEST_F(FirmwareUpdateTest, ADeviceAsTheFirmwareFileIsRefusedAtOnce) {
  fw = std::make_unique<CFirmwareView>(store);
  g_strUpdateFile = "/dev/zero";
  EXPECT_FALSE(fw->host.LoadUpdateFile());
  EXPECT_EQ(fw->boxes, (std::vector<std::pair<std::string, int>>{{"Update file error!", -3}}));
  EXPECT_EQ(g_nFlag[FLAG_HAS_MCU_IMAGE] + g_nFlag[FLAG_HAS_DSP_IMAGE], 0);
}

}  // namespace
