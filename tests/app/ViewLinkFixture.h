// Set-up of the main view's link tests: the view as a window of its own with a model, the emulator
// behind the fake HID backend (and on 127.0.0.1 for the network), a settings store and lock folder
// of the test's own, the timing table scaled down, boxes answered and recorded, and the queued frames
// read back as decoded fields.
#pragma once

#include "AppTestEnv.h"
#include "app/NarvelView.h"
#include "dialogs/MessageBox.h"
#include "link/LinkMessages.h"
#include "link/LinkState.h"
#include "link/NetTarget.h"
#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "model/KTV_Data.h"
#include "platform/devices/ReachProbe.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Shell.h"
#include "tests/link/LinkHostFixture.h"
#include "tests/support/PumpUntil.h"
#include "tools/emulator/Emulator.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// One queued frame, its header fields decoded.
struct QueuedFrame {
  int command = 0;
  int preset = 0;
  int block = 0;
  int channel = 0;
  int piece = 0;
  std::vector<BYTE> payload;
  int index = 0;
  BOOL lastOfRead = FALSE;
  BOOL lastOfWrite = FALSE;
  BOOL reportResult = FALSE;
  BOOL endsTransfer = FALSE;

  bool IsItemWrite(int item) const { return command == CMD_WRITE && block == BLOCK_SYSTEM && channel == item; }
  bool IsBlock(int cmd, int type, int ch) const { return command == cmd && block == type && channel == ch; }
};

// Answers the reachability probe as told; nothing leaves the machine.
class CAnswerProbe : public IReachProbe {
public:
  bool Probe(const std::string&, DWORD) override { return answer.load(); }
  std::atomic<bool> answer{true};
};

class ViewLinkTest : public AppSettingsTest {
protected:
  static constexpr double kScale = 0.05;

  void SetUp() override {
    AppSettingsTest::SetUp();
    const std::string runtime = m_dir.path().toStdString() + "/run";
    QDir().mkpath(QString::fromStdString(runtime));
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ResetLinkHostState(kScale);
    // The view's tests judge what it does with the processor's replies, not when a limit strikes: a
    // reply that comes late on a loaded machine must not end the link, nor time out the socket (the
    // emulator always answers, so its long receive time-out never holds a stop back). Tests of a
    // processor that stops answering take the protocol's limits back (ResetTimingOverrides).
    GiveRepliesRoom();
    OverrideTimingBase(TimingId::TcpRecvTimeout, kRepliesRoomMs);
    SetReachProbe(&probe);
    probe.answer = false;
    g_bNetConnected = 0;
    g_nLanguage = 0;
    emulator = std::make_unique<emu::CEmulator>(DeviceConfig());
    emulator->InstallHid();
    model = std::make_unique<CKTV_Data>();
    view = std::make_unique<CNarvelView>();
    ASSERT_TRUE(view->Create("View", "view", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    view->AttachLink();
    view->AttachModel(model.get());
    // The Wi-Fi watch only answers when a test lets it: no module is reachable by default.
    view->Link().Net().StopMonitor(TRUE);
  }

  void TearDown() override {
    AfxSetPopupMenuHook({});
    AfxSetFileDialogHook({});
    if (view) {
      view->Link().StopComm(FALSE);
      view->Link().Net().StopMonitor(FALSE);
      if (g_nLinkType == LINK_USB) view->Link().CloseUsbLink();
      if (g_nLinkType == LINK_NET) view->Link().CloseNetworkLink();
      view->DestroyWindow();
      view.reset();
    }
    model.reset();
    emulator.reset();
    SetReachProbe(nullptr);
    SetNetTarget(GetFactoryDeviceIp(), GetFactoryNetPort());
    SetTimingScale(1.0);
    g_nLinkType = LINK_NONE;
    AppSettingsTest::TearDown();
  }

  static emu::EmuConfig DeviceConfig() {
    emu::EmuConfig config;
    config.replyDelayMs = 0;
    return config;
  }

  // Pumps the view's messages and the window layer until the condition holds (a bound on a wait for
  // the worker).
  static bool PumpViewUntil(const std::function<bool()>& done, DWORD timeoutMs = pump::kHangGuardMs) {
    return pump::Until(done, std::chrono::milliseconds(timeoutMs), [] { GuiTest::RunPending(); });
  }

  size_t Requests(const std::string& prefix) const { return CountRequests(*emulator, prefix); }

  // The connect button's close waits its pause on a window timer: lets it pass.
  static void PassLinkClosePause() {
    GuiTest::AdvanceTimers(TimingMs(TimingId::LinkClosePause));
    GuiTest::RunPending();
  }

  // Empties the queue into decoded frames, head first.
  std::vector<QueuedFrame> TakeQueue() {
    std::vector<QueuedFrame> frames;
    CKTVCommand& command = view->Link().Command();
    while (CSendData* head = command.GetHead()) {
      const BYTE* d = head->GetData();
      QueuedFrame f;
      f.command = d[FRAME_COMMAND];
      f.preset = d[FRAME_PRESET];
      f.block = d[FRAME_BLOCK];
      f.channel = d[FRAME_CHANNEL];
      f.piece = d[FRAME_PIECE];
      const int length = d[FRAME_LENGTH] | (d[FRAME_LENGTH + 1] << 8);
      f.payload.assign(d + FRAME_HEADER_SIZE, d + FRAME_HEADER_SIZE + length);
      f.index = head->GetProgressIndex();
      f.lastOfRead = head->IsLastOfReadBatch();
      f.lastOfWrite = head->IsLastOfWriteBatch();
      f.reportResult = head->GetReportResult();
      f.endsTransfer = head->GetEndsTransfer();
      frames.push_back(std::move(f));
      command.PopHead();
    }
    return frames;
  }

  // The processor acknowledges every queued frame: each one marked to end a transfer is reported to
  // the view as the command engine reports it.
  std::vector<QueuedFrame> AcknowledgeQueue() {
    std::vector<QueuedFrame> frames = TakeQueue();
    for (const QueuedFrame& f : frames)
      if (f.endsTransfer) view->SendMessage(WM_TRANSFER_DONE, 0, TRANSFER_DONE_END_FRAME);
    return frames;
  }

  // A link that counts as open without a worker, so a sender's batch stays in the queue; its set is
  // settled, as by a read-back that ended.
  void PretendConnected(int linkType = LINK_USB) {
    g_nLinkType = linkType;
    view->Link().SetConnected(TRUE);
    view->OwedTransfers().NoteReadBack();
  }

  // Opens the emulated processor with the connect button and waits for the version reply.
  void ConnectWithButton() {
    view->ToggleConnection();
    ASSERT_EQ(g_nLinkType, LINK_USB);
    ASSERT_TRUE(PumpViewUntil([&] { return Requests(ItemRead(ITEM_VERSION)) > 0; }));
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& r : boxes.Requests()) texts.push_back(r.text);
    return texts;
  }

  CAnswerProbe probe;
  CMessageBoxAnswerer boxes;
  std::unique_ptr<emu::CEmulator> emulator;
  std::unique_ptr<CKTV_Data> model;
  std::unique_ptr<CNarvelView> view;
};
