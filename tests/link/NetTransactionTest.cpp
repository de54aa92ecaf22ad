// The TCP link against the emulator's TCP front end on 127.0.0.1: the watch opens the link, the
// handshake, a read-back and an edit go through, and every failure of the connection ends as the
// link promises: a frame goes at most twice with a reconnect between, then one WM_LINK_LOST.
#include "NetLinkFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

// Listens on 127.0.0.1; to every client it sends a zero byte every period, never a frame, and
// counts connections and the requests that start with the frame's sync bytes.
class CDripServer {
public:
  explicit CDripServer(DWORD periodMs) : m_periodMs(periodMs) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(m_listen, 4) == 0 &&
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { Run(); });
  }
  ~CDripServer() {
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
  }
  WORD Port() const { return m_port; }
  size_t Connections() const { return m_connections; }
  size_t Requests() const { return m_requests; }

private:
  void Run() {
    int client = -1;
    while (!m_stop) {
      pollfd p[2] = {{m_listen, POLLIN, 0}, {client, POLLIN, 0}};
      if (::poll(p, client >= 0 ? 2 : 1, static_cast<int>(m_periodMs)) > 0) {
        // The old client's request is counted before a new connection replaces it.
        if (client >= 0 && (p[1].revents & (POLLIN | POLLHUP))) client = ReadRequest(client);
        if (p[0].revents & POLLIN) {
          if (client >= 0) ::close(client);
          client = ::accept(m_listen, nullptr, nullptr);
          ++m_connections;
          continue;
        }
      }
      const BYTE zero = 0;
      if (client >= 0) ::send(client, &zero, 1, MSG_NOSIGNAL);
    }
    if (client >= 0) ::close(client);
  }

  // The client, or -1 once it has closed.
  int ReadRequest(int client) {
    BYTE buf[512];
    const ssize_t n = ::recv(client, buf, sizeof buf, 0);
    if (n <= 0) {
      ::close(client);
      return -1;
    }
    if (buf[0] == 0x89) ++m_requests;
    return client;
  }

  DWORD m_periodMs;
  int m_listen = -1;
  WORD m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<size_t> m_connections{0};
  std::atomic<size_t> m_requests{0};
  std::thread m_thread;
};

std::vector<BYTE> DeviceOutputs(emu::CEmulator& e) {
  const std::vector<BYTE> image = e.Device().Image(0);
  return {image.begin() + IMG_OUTPUT, image.begin() + IMG_OUTPUT + OUTPUT_CHANNEL_RECORD::SIZE * OUTPUT_CHANNELS};
}

std::vector<BYTE> LiveOutputs() {
  const BYTE* b = g_CurImage.Bytes() + IMG_OUTPUT;
  return {b, b + OUTPUT_CHANNEL_RECORD::SIZE * OUTPUT_CHANNELS};
}

// Status reads the module received from the first faulted one on, that one included. The fault is
// logged right after the request it struck, so a poll the module answered before the test's fault
// took hold is not counted.
size_t StatusReadsFromTheFault(emu::CEmulator& e) {
  size_t reads = 0;
  bool faulted = false;
  for (const emu::EmuLogEntry& entry : e.Log().Entries()) {
    if (!faulted && entry.verdict.rfind("fault: ", 0) == 0) {
      faulted = true;
      reads = 1;
      continue;
    }
    reads += faulted && entry.dir == emu::EmuDir::In && entry.text.rfind(ItemRead(ITEM_STATUS), 0) == 0;
  }
  return reads;
}

}  // namespace

TEST_F(NetLinkTest, WatchOpensTheLinkAndHandshakeReadBackAndEditFlowOverTcp) {
  ConnectOverTcp();
  EXPECT_EQ(net->Count(WM_NET_DEVICE_FOUND), 1u);
  EXPECT_EQ(net->reachableWhenFound, std::vector<int>{1});
  ASSERT_TRUE(PumpUntil([&] { return net->Count(WM_STOP_NET_MONITOR) == 1; }));
  EXPECT_EQ(g_bNetConnected, 1);
  EXPECT_TRUE(emulator.Tcp().HasClient());

  std::vector<BYTE> image = emulator.Device().Image(0);
  for (size_t i = 0; i < OUTPUT_CHANNEL_RECORD::SIZE * OUTPUT_CHANNELS; ++i)
    image[IMG_OUTPUT + i] = static_cast<BYTE>(i * 3 + 7);
  emulator.Device().SetImage(0, image);
  net->host.QueueLiveReadBack();
  ASSERT_TRUE(PumpUntil([&] { return net->Count(WM_DEVICE_BLOCKS_READ) == 1; }));
  EXPECT_EQ(LiveOutputs(), DeviceOutputs(emulator));

  {
    CSingleLock lock(&g_csSend, TRUE);
    std::memset(g_CurImage.Bytes() + IMG_OUTPUT + OUTPUT_CHANNEL_RECORD::SIZE * 2 + 8 * 5, 0x5A, 8);
    net->host.Command().Enqueue(BuildItemPacket(BLOCK_OUTPUT, 2, 5));
  }
  ASSERT_TRUE(PumpUntil([&] { return DeviceOutputs(emulator) == LiveOutputs(); }));
  EXPECT_TRUE(WaitNetPolls(2));
  EXPECT_EQ(net->Count(WM_LINK_LOST), 0u);
  EXPECT_EQ(emulator.ViolationCount(), 0u);
}

TEST_F(NetLinkTest, SilentModuleGetsTheFrameExactlyTwiceWithAReconnectBetweenThenOneLinkLost) {
  ConnectOverTcp();
  const size_t clients = emulator.Tcp().ClientCount();
  FailStatusReads(emu::EmuFaultKind::Silence, 0);
  ASSERT_TRUE(PumpUntil([&] { return net->Count(WM_LINK_LOST) > 0; }));
  // The module's thread takes the second request and the last reconnect in its own time.
  ASSERT_TRUE(PumpUntil([&] { return StatusReadsFromTheFault(emulator) >= 2 && emulator.Tcp().ClientCount() >= clients + 2; }));
  EXPECT_FALSE(PumpFor(TimingMs(TimingId::TcpReconnectPause) * 2, [&] { return net->Count(WM_LINK_LOST) > 1; }));
  EXPECT_EQ(StatusReadsFromTheFault(emulator), 2u);
  EXPECT_EQ(emulator.Tcp().ClientCount() - clients, 2u);  // a reconnect after each silent send
  EXPECT_EQ(net->LostCodes(), std::vector<LPARAM>{0});
  EXPECT_EQ(g_nLinkType, LINK_NONE);
  EXPECT_EQ(g_bNetConnected, 0);
  EXPECT_EQ(emulator.ViolationCount(), 0u);
}

struct RecoveredCase {
  const char* name;
  emu::EmuFaultKind kind;
};

class NetRecoveryTest : public NetLinkTest, public ::testing::WithParamInterface<RecoveredCase> {};

// The connection fails once under a status poll; the socket is reopened at once (a closed or reset
// connection is not read as "no bytes yet"), the poll goes again and the link carries on.
TEST_P(NetRecoveryTest, OneFailedReplyReopensTheSocketAndTheFrameGoesOnceMore) {
  ConnectOverTcp();
  const size_t clients = emulator.Tcp().ClientCount();
  const size_t polls = CountRequests(emulator, ItemRead(ITEM_STATUS));
  FailStatusReads(GetParam().kind, 1);
  ASSERT_TRUE(PumpUntil([&] { return emulator.Tcp().ClientCount() > clients; }));
  EXPECT_TRUE(WaitNetPolls(3));
  EXPECT_GE(CountRequests(emulator, ItemRead(ITEM_STATUS)) - polls, 3u);
  EXPECT_EQ(emulator.Tcp().ClientCount() - clients, 1u);
  EXPECT_EQ(net->Count(WM_LINK_LOST), 0u);
  EXPECT_EQ(g_nLinkType, LINK_NET);
  EXPECT_EQ(emulator.ViolationCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, NetRecoveryTest,
                         ::testing::Values(RecoveredCase{"Truncated", emu::EmuFaultKind::Truncate},
                                           RecoveredCase{"Closed", emu::EmuFaultKind::CloseClient},
                                           RecoveredCase{"Reset", emu::EmuFaultKind::ResetClient}),
                         [](const ::testing::TestParamInfo<RecoveredCase>& info) { return info.param.name; });

// With the listener gone the reconnects fail and the send on no socket fails: the frame is sent
// once, and the third attempt reports the link lost once, without SIGPIPE.
TEST_F(NetLinkTest, ListenerDownEndsInOneLinkLostWithoutAnotherSend) {
  ConnectOverTcp();
  FailStatusReads(emu::EmuFaultKind::ListenerDown, 1);
  ASSERT_TRUE(PumpUntil([&] { return net->Count(WM_LINK_LOST) > 0; }));
  EXPECT_FALSE(PumpFor(TimingMs(TimingId::TcpReconnectPause) * 2, [&] { return net->Count(WM_LINK_LOST) > 1; }));
  EXPECT_EQ(StatusReadsFromTheFault(emulator), 1u);
  EXPECT_EQ(net->LostCodes(), std::vector<LPARAM>{0});
  EXPECT_EQ(g_nLinkType, LINK_NONE);
}

// A module that answers every request with a slow stream of bytes that never make a frame: the
// reply limit ends each transaction, the socket is reopened, and the third attempt reports the link
// lost once. The receive time-out is moved out of reach (the socket takes it when the view is made),
// so late drips on a loaded machine cannot end a transaction first.
TEST_F(NetLinkTest, ReplyThatNeverCompletesEndsAtTheReplyLimit) {
  ResetTimingOverrides();
  net.reset();
  OverrideTimingBase(TimingId::TcpRecvTimeout, kRepliesRoomMs);
  net = std::make_unique<CNetTestView>(store);
  CDripServer drip(TimingMs(TimingId::TcpReplyLimit) / 8);
  SetNetTarget("127.0.0.1", drip.Port());
  net->host.Net().m_bReachable = 1;
  ASSERT_TRUE(net->host.ConnectNetwork());
  ASSERT_TRUE(PumpUntil([&] { return net->Count(WM_LINK_LOST) > 0; }));
  ASSERT_TRUE(PumpUntil([&] { return drip.Connections() >= 3; })) << "the server accepts the last reconnect";
  EXPECT_EQ(net->LostCodes(), std::vector<LPARAM>{0});
  EXPECT_EQ(drip.Connections(), 3u);
  EXPECT_EQ(drip.Requests(), 2u);
}

const std::string kResetWrite = "A1 write a=1 p=0 b=9 i=65 ";

void QueueWifiReset(CLinkHost& host) {
  std::unique_ptr<CSendData> reset = BuildSystemPacket(ITEM_WIFI_RESET, 0);
  reset->SetReportResult(TRUE);
  QueueUnderLock(host, std::move(reset));
}

// The module reset restarts the module: the worker waits for it and then reports the result.
TEST_F(NetLinkTest, WifiResetFrameIsReportedAfterTheModuleRestartWaits) {
  ConnectOverTcp();
  SetTimingScale(0.01);
  QueueWifiReset(net->host);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntil([&] { return net->Count(WM_WIFI_RESET_RESULT) >= 1; }));
  EXPECT_GE(std::chrono::steady_clock::now() - start,
            std::chrono::milliseconds((TimingMs(TimingId::WifiResetWait) + TimingMs(TimingId::WifiResetResultWait)) * 9 / 10));
  EXPECT_EQ(CountRequests(emulator, kResetWrite), 1u);
  EXPECT_EQ(g_bBusy, 0);
}

// The waits after the reset end as soon as the worker is told to stop, so closing the link does
// not freeze the user interface for half a minute. The wait here outlasts the hang guard, so only a
// worker that looks at the stop during its wait returns within it.
TEST_F(NetLinkTest, StopCommDuringTheWifiResetWaitReturnsAtOnce) {
  ConnectOverTcp();
  SetTimingScale(1.0);
  OverrideTimingBase(TimingId::WifiResetWait, 10 * kRepliesRoomMs);
  ASSERT_GT(TimingMs(TimingId::WifiResetWait), pump::kHangGuardMs);
  QueueWifiReset(net->host);
  ASSERT_TRUE(PumpUntil([&] { return CountRequests(emulator, kResetWrite) == 1; }));
  const auto start = std::chrono::steady_clock::now();
  net->host.StopComm(TRUE);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(pump::kHangGuardMs));
  EXPECT_FALSE(net->host.HasCommThread());
  EXPECT_EQ(net->Count(WM_WIFI_RESET_RESULT), 0u);
}
