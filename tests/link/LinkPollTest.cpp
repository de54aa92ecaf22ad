// The poll procedures against the emulated processor: the timer-driven delivery over USB and TCP
// (each frame sent once, a delayed one late, a skipped one never, the reply taken on a later tick,
// a silent processor given up after its ticks) and the second worker procedure driving a serial
// port over a pseudo-terminal. Each test stops the worker first (keeping the link open), so only
// the test's ticks move frames.
#include "FrameCheck.h"
#include "NetLinkFixture.h"
#include "link/SerialPort.h"
#include "tools/emulator/EmuFrame.h"

#include <pty.h>
#include <unistd.h>

#include <thread>

namespace {

std::unique_ptr<CSendData> StatusRequest(bool counted, bool lastOfRead) {
  std::unique_ptr<CSendData> frame = BuildSystemRequest(ITEM_STATUS, 0);
  frame->SetShowProgress(counted);
  frame->SetProgressIndex(counted ? 1 : 0);
  frame->SetLastOfReadBatch(lastOfRead);
  return frame;
}

void Queue(CLinkHost& host, std::unique_ptr<CSendData> frame) {
  CSingleLock lock(&g_csSend, TRUE);
  host.Command().Enqueue(std::move(frame));
}

size_t StatusReads(emu::CEmulator& e) { return CountRequests(e, ItemRead(ITEM_STATUS)); }

// The worker leaves and the link stays open; its exit event is cleared again, so the poll
// procedures' pauses last as long as they should.
void StopWorkerKeepLink(CLinkHost& host) {
  ASSERT_FALSE(host.StopComm(FALSE));
  ResetEvent(host.GetCommEvent(CLinkHost::COMM_EXIT));
}

class UsbPollTest : public LinkHostTest {
protected:
  void SetUp() override {
    LinkHostTest::SetUp();
    ConnectAndHandshake(*view);
    ASSERT_NO_FATAL_FAILURE(StopWorkerKeepLink(view->host));
    view->host.Command().ClearQueue();
    view->host.UsbPollStep();  // takes the reply to the worker's last poll, if it left one unread
    polls = StatusReads(emulator);
  }
  // Ticks until the queue is empty or the ticks are used up; the ticks taken.
  int TickUntilEmpty(int ticks) {
    for (int i = 1; i <= ticks; ++i) {
      view->host.PollTick();
      if (view->host.Command().GetQueueCount() == 0) return i;
    }
    return -1;
  }
  size_t polls = 0;
};

TEST_F(UsbPollTest, FrameGoesOnceItsReplyIsTakenOnALaterTickAndTheBatchEnds) {
  Queue(view->host, StatusRequest(true, true));
  view->host.PollTick();
  EXPECT_EQ(StatusReads(emulator), polls + 1);
  EXPECT_EQ(view->CountUi("bar step"), 1u);
  ASSERT_TRUE(PumpUntil([&] { return view->Count(WM_TRANSFER_DONE) == 1; }));
  EXPECT_EQ(view->messages.back().lParam, 0) << "the end of a read batch";
  ASSERT_GT(TickUntilEmpty(50), 0) << "the reply, waiting already, is taken by a tick";
  EXPECT_EQ(StatusReads(emulator), polls + 1) << "sent once";
  ASSERT_TRUE(PumpUntil([&] { return view->Count(WM_DEVICE_STATUS) > 0; }));
  EXPECT_EQ(view->Count(WM_LINK_LOST), 0u);
}

TEST_F(UsbPollTest, DelayedFrameGoesAtItsFiftiethAttemptAndASkippedOneNever) {
  std::unique_ptr<CSendData> skipped = BuildSystemRequest(ITEM_VERSION, 0);
  skipped->SetSkip(TRUE);
  Queue(view->host, std::move(skipped));
  EXPECT_TRUE(view->host.IsHeadSkipped());
  std::unique_ptr<CSendData> delayed = StatusRequest(false, false);
  delayed->SetDelayed(TRUE);
  Queue(view->host, std::move(delayed));
  for (int tick = 1; tick < 50; ++tick) view->host.UsbPollStep();
  EXPECT_FALSE(view->host.IsHeadSkipped());
  EXPECT_EQ(StatusReads(emulator), polls);
  view->host.UsbPollStep();
  EXPECT_EQ(StatusReads(emulator), polls + 1);
  EXPECT_EQ(CountRequests(emulator, ItemRead(ITEM_VERSION)), 1u) << "only the handshake's";
  EXPECT_EQ(view->CountUi("bar step"), 0u) << "an uncounted frame moves no bar";
}

TEST_F(UsbPollTest, SilentProcessorIsGivenUpAtTheTwoHundredthTickOnce) {
  emulator.Hid().SetStuck(emu::CEmuHidBackend::kDefaultPath, true);
  Queue(view->host, StatusRequest(false, false));
  for (int tick = 1; tick <= 200; ++tick) view->host.UsbPollStep();
  CThreadMessageQueue::ForCurrentThread().PumpPending();
  EXPECT_EQ(view->Count(WM_LINK_LOST), 0u);
  view->host.UsbPollStep();
  for (int tick = 0; tick < 5; ++tick) view->host.UsbPollStep();
  ASSERT_TRUE(PumpUntil([&] { return view->Count(WM_LINK_LOST) > 0; }));
  EXPECT_EQ(view->Count(WM_LINK_LOST), 1u);
  EXPECT_EQ(StatusReads(emulator), polls + 1);
}

TEST_F(UsbPollTest, TickWithoutAnOpenLinkDoesNothing) {
  view->host.StopComm(TRUE);
  Queue(view->host, StatusRequest(false, false));
  view->host.PollTick();
  EXPECT_EQ(StatusReads(emulator), polls);
  EXPECT_EQ(view->host.Command().GetQueueCount(), 1);
}

class NetPollTest : public NetLinkTest {
protected:
  void SetUp() override {
    NetLinkTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(ConnectOverTcp());
    ASSERT_NO_FATAL_FAILURE(StopWorkerKeepLink(net->host));
    net->host.Command().ClearQueue();
    net->host.NetPollStep();  // takes the reply to the worker's last poll, if it left one unread
    polls = StatusReads(emulator);
  }
  size_t polls = 0;
};

// The module's thread sends the reply in its own time: the test ticks until the reply is taken. Each
// tick waits a while for it, and a frame unanswered for 80 ticks would go again.
TEST_F(NetPollTest, FrameGoesOnceAndItsReplyIsTaken) {
  Queue(net->host, StatusRequest(true, false));
  net->host.NetPollStep();
  EXPECT_TRUE(PumpUntil([&] { return StatusReads(emulator) == polls + 1; }));
  EXPECT_EQ(net->CountUi("bar step"), 1u);
  EXPECT_TRUE(PumpUntil([&] {
    net->host.NetPollStep();
    return net->host.Command().GetQueueCount() == 0;
  }));
  EXPECT_EQ(StatusReads(emulator), polls + 1);
}

// Every 80 ticks without a reply the socket is opened again and the frame goes once more; after
// three such reconnects the link is given up.
TEST_F(NetPollTest, UnansweredFrameReconnectsThreeTimesThenTheLinkIsLost) {
  FailStatusReads(emu::EmuFaultKind::Silence, 0);
  const size_t connections = emulator.Tcp().ClientCount();
  Queue(net->host, StatusRequest(false, false));
  for (size_t round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    for (int tick = 0; tick < 81; ++tick) net->host.NetPollStep();
    EXPECT_TRUE(PumpUntil([&] { return emulator.Tcp().ClientCount() == connections + round; }));
    EXPECT_TRUE(PumpUntil([&] { return StatusReads(emulator) == polls + round; }));
    EXPECT_EQ(net->Count(WM_LINK_LOST), 0u);
  }
  for (int tick = 0; tick < 81; ++tick) net->host.NetPollStep();
  ASSERT_TRUE(PumpUntil([&] { return net->Count(WM_LINK_LOST) > 0; }));
  EXPECT_TRUE(PumpUntil([&] { return StatusReads(emulator) >= polls + 4; })) << "the module logs the last send in its own time";
  EXPECT_EQ(StatusReads(emulator), polls + 4);
  EXPECT_EQ(emulator.Tcp().ClientCount(), connections + 3);
}

// The second worker procedure drives the serial port: the head frame goes out, the reply the
// other end writes completes it, then the idle link asks the scheduler (a status poll); the stop
// flag ends it while it waits and is cleared on leaving.
TEST_F(LinkHostTest, PollProcedureDrivesTheSerialPortUntilItsStopFlag) {
  int master = -1;
  int slave = -1;
  char name[128] = {};
  ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
  ConnectAndHandshake(*view);
  ASSERT_NO_FATAL_FAILURE(StopWorkerKeepLink(view->host));
  CSerialPort port;
  port.SetCommand(&view->host.Command());
  ASSERT_TRUE(port.OpenPort(view->GetTargetHandle(), name, 57600, 'N', 8, 1, 9, 512));
  ASSERT_TRUE(port.StartThread());
  view->host.SetSerialPort(&port);
  g_nLinkType = LINK_SERIAL;
  view->host.Command().ClearQueue();  // a status poll the worker queued before it left
  Queue(view->host, BuildSystemRequest(ITEM_SYSTEM_DATA, 0));
  struct Poller {
    std::thread thread;
    ~Poller() {
      g_nFlag[FLAG_POLL_STOP] = 1;
      if (thread.joinable()) thread.join();
    }
  } poller{std::thread([&] { view->host.LinkPollProc(); })};

  const Bytes first = ReadFrameFrom(master);
  ASSERT_EQ(CheckFrame(first.data(), static_cast<int>(first.size())).item, ITEM_SYSTEM_DATA);
  const Bytes reply = emu::EncodeFrame(emu::MakeData(emu::DecodeFrame(first), Pattern(8, 9)));
  ASSERT_EQ(::write(master, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
  const Bytes second = ReadFrameFrom(master);
  const CheckedFrame poll = CheckFrame(second.data(), static_cast<int>(second.size()));
  EXPECT_EQ(poll.error, "");
  EXPECT_EQ(poll.item, ITEM_STATUS) << "the idle link's scheduler frame";
  BYTE stored = 0;
  {
    CSingleLock lock(&g_csSend, TRUE);  // the port's monitor thread stores replies under this lock
    stored = g_bySystemData[0];
  }
  EXPECT_EQ(stored, Pattern(8, 9)[0]) << "the reply was dispatched";

  g_nFlag[FLAG_POLL_STOP] = 1;
  poller.thread.join();
  EXPECT_EQ(g_nFlag[FLAG_POLL_STOP], 0);
  g_nLinkType = LINK_USB;
  view->host.SetSerialPort(nullptr);
  port.ClosePort();
  ::close(master);
  ::close(slave);
}

TEST_F(LinkHostTest, SerialFrameIsPreparedOnlyOnAnOpenLink) {
  Queue(view->host, BuildSystemRequest(ITEM_SYSTEM_DATA, 0));
  EXPECT_FALSE(view->host.SerialPrepareFrame()) << "no link open";
  EXPECT_EQ(g_nFlag[FLAG_SERIAL_FRAME], 0);
  ConnectAndHandshake(*view);
  ASSERT_NO_FATAL_FAILURE(StopWorkerKeepLink(view->host));
  view->host.Command().ClearQueue();
  g_byCommState[1] = 1;
  Queue(view->host, BuildSystemRequest(ITEM_SYSTEM_DATA, 0));
  EXPECT_TRUE(view->host.SerialPrepareFrame());
  EXPECT_EQ(g_nFlag[FLAG_SERIAL_FRAME], 1);
  EXPECT_EQ(g_byCommState[1], 0);
  view->host.Command().ClearQueue();
  g_nFlag[FLAG_UPDATE_MODE] = 1;
  EXPECT_FALSE(view->host.SerialPrepareFrame());
  EXPECT_EQ(view->host.Command().GetQueueCount(), 0) << "an update link queues no parameter frame";
  g_nFlag[FLAG_UPDATE_MODE] = 0;
  EXPECT_FALSE(view->host.SerialPrepareFrame());
  EXPECT_EQ(view->host.Command().GetQueueCount(), 1) << "the scheduler's frame, written on the next turn";
}

}  // namespace
