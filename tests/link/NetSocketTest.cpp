// The TCP transport's pieces: dotted addresses, the subnet test, the loopback adapter, the ping
// probe's answer, the module's address from the environment, and the socket's ends: time-out,
// closed, reset, refused, a peer that stops reading, and a close that is harmless twice.
#include "NetLinkFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

namespace {

// Any text that fails to parse records a test failure naming that text, so a typo in a case table
// shows up at once rather than as a wrong comparison further on.
Ipv4 Ip(const char* text) {
  Ipv4 a = 0;
  EXPECT_TRUE(ParseIpv4(text, &a)) << text;
  return a;
}

// A listening socket on 127.0.0.1 with a free port; Accept takes one client.
class CLoopbackListener {
public:
  // Binding to port 0 lets the system choose a free port, and getsockname then reads back which
  // one, so listeners made at the same time never collide.
  CLoopbackListener() {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_fd, 4);
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
  }
  ~CLoopbackListener() { ::close(m_fd); }
  WORD Port() const { return m_port; }
  // Blocks until a client is queued; the tests call it only after a Connect has succeeded, so the
  // pending connection is already waiting in the backlog of 4.
  int Accept() { return ::accept(m_fd, nullptr, nullptr); }

private:
  int m_fd = -1;
  WORD m_port = 0;
};

// Closes with an RST instead of a FIN.
void ResetConnection(int fd) {
  // Linger on with a zero time-out makes close drop any unsent data and send an RST, which is what
  // lets the tests tell a reset apart from an orderly close.
  linger l{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  ::close(fd);
}

// Used as the connect, receive and send time-out, so a Receive with no data waits about this long
// before it reports Timeout.
constexpr DWORD kWaitMs = 100;

}  // namespace

TEST(Ipv4Test, OnlyFourDecimalOctetsParse) {
  struct Case {
    const char* text;
    bool ok;
    Ipv4 value;
  } cases[] = {
      {"10.10.100.254", true, 0x0A0A64FE}, {"127.0.0.1", true, 0x7F000001}, {"0.0.0.0", true, 0},
      {"255.255.255.255", true, 0xFFFFFFFF}, {"256.1.1.1", false, 0},     {"1.2.3", false, 0},
      {"1.2.3.4.5", false, 0},              {"01.2.3.4", false, 0},      {"1.2.3.4 ", false, 0},
      {" 1.2.3.4", false, 0},               {"1..3.4", false, 0},        {"1.2.3.-4", false, 0},
      {"127.0.0.1;reboot", false, 0},       {"127.0.0.1 -c 99", false, 0}, {"", false, 0},
      {"1234.1.1.1", false, 0},
  };
  for (const Case& c : cases) {
    Ipv4 value = 0;
    EXPECT_EQ(ParseIpv4(c.text, &value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
      EXPECT_EQ(FormatIpv4(value), c.text);
    }
  }
  // A null text with a null output must fail rather than crash.
  EXPECT_FALSE(ParseIpv4(nullptr, nullptr));
}

// Only octets whose mask octet is 255 are compared; a mask without any such octet never matches.
TEST(Ipv4Test, SubnetTestComparesTheOctetsWhoseMaskIs255) {
  struct Case {
    const char* mask;
    const char* adapter;
    const char* device;
    bool match;
  } cases[] = {
      {"255.255.255.0", "10.10.100.12", "10.10.100.254", true},
      {"255.255.255.0", "10.10.101.12", "10.10.100.254", false},
      {"255.255.0.0", "10.10.1.12", "10.10.100.254", true},
      {"255.255.0.0", "10.11.100.12", "10.10.100.254", false},
      {"255.255.255.128", "10.10.100.1", "10.10.100.254", true},
      {"255.255.255.255", "10.10.100.254", "10.10.100.254", true},
      {"255.255.255.255", "10.10.100.253", "10.10.100.254", false},
      {"255.0.0.0", "127.0.0.1", "127.9.8.7", true},
      {"0.0.0.0", "0.0.0.0", "10.10.100.254", false},
      {"0.0.0.0", "10.10.100.254", "10.10.100.254", false},
      {"255.255.240.0", "192.168.17.5", "192.168.31.1", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchAdapterSubnet(Ip(c.mask), Ip(c.adapter), Ip(c.device)), c.match)
        << c.mask << " " << c.adapter << " " << c.device;
}

// The loopback adapter is listed like any other, so the module on 127.0.0.1 is on a local subnet.
TEST(Ipv4Test, LoopbackAdapterHoldsTheLoopbackModule) {
  bool loopback = false;
  for (const Ipv4Adapter& a : ListIpv4Adapters()) loopback |= a.address == 0x7F000001 && a.mask == 0xFF000000;
  EXPECT_TRUE(loopback);
  SetNetTarget("127.0.0.1", DEFAULT_NET_PORT);
  CNet_Socket net;
  EXPECT_TRUE(net.IsSameSubnet());
  // The socket object was built before this change and still sees the new target, so IsSameSubnet
  // reads the current target on each call; an unparsable address gives false.
  SetNetTarget("not an address", DEFAULT_NET_PORT);
  EXPECT_FALSE(net.IsSameSubnet());
  // Restores the factory target so later tests in this process do not inherit the loopback one.
  SetNetTarget(GetFactoryDeviceIp(), GetFactoryNetPort());
}

TEST(ReachProbeTest, AnswerIsATtlFieldInAnyCase) {
  struct Case {
    const char* output;
    bool answered;
  } cases[] = {
      {"64 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=0.03 ms", true},
      {"Reply from 10.10.100.254: bytes=32 time<1ms TTL=255", true},
      {"Reply from 10.10.100.254: Ttl=3", true},
      {"From 10.10.100.1 icmp_seq=1 Destination Host Unreachable", false},
      {"1 packets transmitted, 0 received, 100% packet loss", false},
      {"ttl 64", false},
      {"", false},
  };
  // Only a "ttl=" field counts, in any letter case; "ttl 64" without the equals sign, unreachable
  // lines and empty output all count as no answer.
  for (const Case& c : cases) EXPECT_EQ(PingOutputAnswered(c.output), c.answered) << c.output;
}

// The system ping runs from an argument vector: a text that is not a bare dotted address starts
// nothing, and the loopback address answers.
TEST(ReachProbeTest, SystemPingAnswersForLoopbackAndStartsNothingForABadAddress) {
  CSystemPingProbe ping;
  const NetStartCounts before = GetNetStartCounts();
  for (const char* bad : {"127.0.0.1; true", "127.0.0.1 -c 5", "-h", "localhost", "127.0.0.256"})
    EXPECT_FALSE(ping.Probe(bad, 3000)) << bad;
  // The probe counter stays unchanged, which proves every bad text was rejected before any process
  // was started.
  EXPECT_EQ(GetNetStartCounts().probes, before.probes);
  // The skip comes after the bad-address checks, so those still run on a machine without ping.
  if (::access("/usr/bin/ping", X_OK) != 0 && ::access("/bin/ping", X_OK) != 0) GTEST_SKIP() << "no system ping";
  EXPECT_TRUE(ping.Probe("127.0.0.1", 3000));
  EXPECT_EQ(GetNetStartCounts().probes, before.probes + 1);
}

TEST(NetTargetTest, AddressAndPortComeFromTheEnvironmentWhenValid) {
  struct Case {
    const char* ip;
    const char* port;
    const char* factory;
    const char* wantIp;
    int wantPort;
  } cases[] = {
      {nullptr, nullptr, nullptr, "10.10.100.254", 8899},
      {"127.0.0.2", "9000", nullptr, "127.0.0.2", 9000},
      {nullptr, nullptr, "127.0.0.3", "127.0.0.3", 8899},
      {"300.1.1.1", "0", nullptr, "10.10.100.254", 8899},
      {"abc", "70000", nullptr, "10.10.100.254", 8899},
      {"127.0.0.4", "88x", "127.0.0.5", "127.0.0.4", 8899},
  };
  auto put = [](const char* name, const char* value) {
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  };
  for (const Case& c : cases) {
    put("TAVRO_MODULE_IP", c.ip);
    put("TAVRO_MODULE_PORT", c.port);
    put("TAVRO_MODULE_FACTORY_IP", c.factory);
    LoadNetTargetFromEnvironment();
    CString ip;
    int port = 0;
    GetNetTarget(&ip, &port);
    EXPECT_STREQ(ip.GetString(), c.wantIp);
    EXPECT_EQ(port, c.wantPort);
  }
  // Clears the variables and reloads, so later tests see the defaults.
  for (const char* name : {"TAVRO_MODULE_IP", "TAVRO_MODULE_PORT", "TAVRO_MODULE_FACTORY_IP"}) ::unsetenv(name);
  LoadNetTargetFromEnvironment();
}

class TcpSocketTest : public ::testing::Test {
protected:
  // The address is passed as a host-order integer; accepting right after the connect gives the
  // test the server end of this one connection.
  void SetUp() override { ASSERT_TRUE(sock.Connect(0x7F000001, listener.Port(), kWaitMs, kWaitMs, kWaitMs)); peer = listener.Accept(); }
  void TearDown() override {
    if (peer >= 0) ::close(peer);
  }

  CLoopbackListener listener;
  CTcpSocket sock;
  int peer = -1;
  BYTE buf[400] = {};
  // Starts at -1 so that a Receive which never writes it cannot pass for a zero-byte result.
  int got = -1;
};

TEST_F(TcpSocketTest, ReceiveTellsDataTimeOutClosedAndResetApart) {
  EXPECT_EQ(sock.Receive(buf, sizeof buf, &got), NetIo::Timeout);
  EXPECT_EQ(got, 0);
  ASSERT_EQ(::send(peer, "abc", 3, 0), 3);
  EXPECT_EQ(sock.Receive(buf, sizeof buf, &got), NetIo::Ok);
  EXPECT_EQ(got, 3);
  ::close(peer);
  peer = -1;
  // An orderly close (FIN) reads as Closed, distinct from both Timeout and the reset below.
  EXPECT_EQ(sock.Receive(buf, sizeof buf, &got), NetIo::Closed);

  CTcpSocket other;
  ASSERT_TRUE(other.Connect(0x7F000001, listener.Port(), kWaitMs, kWaitMs, kWaitMs));
  ResetConnection(listener.Accept());
  EXPECT_EQ(other.Receive(buf, sizeof buf, &got), NetIo::Failed);
  EXPECT_EQ(other.SendAll(buf, 24), NetIo::Failed);  // no SIGPIPE: the process goes on
}

TEST_F(TcpSocketTest, SendsToAClosedPeerFailWithoutSigpipe) {
  ::close(peer);
  peer = -1;
  NetIo r = NetIo::Ok;
  // The first sends after the peer closes may still succeed because the kernel buffers them; up to
  // 50 sends of 400 bytes give the peer's RST time to turn into Failed.
  for (int i = 0; i < 50 && r == NetIo::Ok; ++i) r = sock.SendAll(buf, sizeof buf);
  EXPECT_EQ(r, NetIo::Failed);
}

// The reading thread may be held up on a loaded machine: the large send gets the hang guard as its
// time-out; the peer that never reads meets the short one.
TEST_F(TcpSocketTest, LargeSendArrivesWholeAndAPeerThatNeverReadsEndsInATimeOut) {
  ASSERT_TRUE(sock.SetSendTimeout(pump::kHangGuardMs));
  std::vector<BYTE> big(1 << 20);
  // The byte pattern (i*7 truncated to a byte) is written, but only the total byte count is
  // checked.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<BYTE>(i * 7);
  std::future<size_t> received = std::async(std::launch::async, [&] {
    size_t total = 0;
    BYTE chunk[65536];
    // The reader stops once it has the whole megabyte, or when recv returns 0 or an error.
    for (ssize_t n; total < big.size() && (n = ::recv(peer, chunk, sizeof chunk, 0)) > 0;) total += static_cast<size_t>(n);
    return total;
  });
  EXPECT_EQ(sock.SendAll(big.data(), static_cast<int>(big.size())), NetIo::Ok);
  EXPECT_EQ(received.get(), big.size());

  ASSERT_TRUE(sock.SetSendTimeout(kWaitMs));
  NetIo r = NetIo::Ok;
  // The reader has finished, so the kernel buffers fill up, and within 64 sends of 1 MiB one of
  // them must hit the 100 ms limit.
  for (int i = 0; i < 64 && r == NetIo::Ok; ++i) r = sock.SendAll(big.data(), static_cast<int>(big.size()));
  EXPECT_EQ(r, NetIo::Timeout);
}

// Close leaves the socket invalid: a second Close does not close the descriptor that took its number.
TEST_F(TcpSocketTest, SecondCloseLeavesAReusedDescriptorAlone) {
  sock.Close();
  EXPECT_FALSE(sock.IsOpen());
  int fds[2];
  // The pipe takes the lowest free descriptor numbers, which may include the one the socket just
  // released; the write and read below prove the second Close left that descriptor alone.
  ASSERT_EQ(::pipe(fds), 0);
  sock.Close();
  EXPECT_EQ(::write(fds[1], "x", 1), 1);
  char c = 0;
  EXPECT_EQ(::read(fds[0], &c, 1), 1);
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_EQ(sock.Receive(buf, sizeof buf, &got), NetIo::Failed);
  EXPECT_EQ(sock.SendAll(buf, 1), NetIo::Failed);
}

TEST(TcpConnectTest, NoListenerIsRefusedAndLeavesNoSocket) {
  WORD port = 0;
  {
    // The listener closes at the end of this scope, so the port it had is left with nothing
    // listening and the connect is refused.
    CLoopbackListener gone;
    port = gone.Port();
  }
  CTcpSocket sock;
  EXPECT_FALSE(sock.Connect(0x7F000001, port, kWaitMs, kWaitMs, kWaitMs));
  EXPECT_FALSE(sock.IsOpen());
}

// The module's socket object over a plain listener: a closed connection reads as a reset, so no
// reader waits for bytes that cannot come; without a socket every call fails at once.
class NetSocketTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A tenth of the timing table keeps the module socket's waits short; TearDown puts the scale
    // back to 1.0.
    SetTimingScale(0.1);
    SetReachProbe(&probe);
    SetNetTarget("127.0.0.1", listener.Port());
  }
  void TearDown() override {
    SetReachProbe(nullptr);
    SetNetTarget(GetFactoryDeviceIp(), GetFactoryNetPort());
    SetTimingScale(1.0);
  }

  CLoopbackListener listener;
  CFakeProbe probe;
  CNet_Socket net;
  int count = -1;
};

TEST_F(NetSocketTest, ConnectNeedsTheModuleReachableAndAnsweringAFreshProbe) {
  // m_bReachable starts cleared, so Connect fails without asking the probe at all.
  EXPECT_FALSE(net.Connect());
  EXPECT_EQ(probe.calls, 0);
  net.m_bReachable = 1;
  probe.answer = false;
  EXPECT_FALSE(net.Connect());
  EXPECT_FALSE(net.IsOpen());
  probe.answer = true;
  EXPECT_TRUE(net.Connect());
  EXPECT_TRUE(net.IsOpen());
}

TEST_F(NetSocketTest, ClosedConnectionReadsAsAResetAndNoSocketFailsAtOnce) {
  net.m_bReachable = 1;
  ASSERT_TRUE(net.Connect());
  const int peer = listener.Accept();
  // No bytes yet reads as NET_TIMEDOUT, while data returns its byte count.
  EXPECT_EQ(net.Receive(&count), NET_TIMEDOUT);
  ASSERT_EQ(::send(peer, "\x89\x89", 2, 0), 2);
  EXPECT_EQ(net.Receive(&count), 2);
  EXPECT_EQ(net.RecvBuffer()[0], 0x89);
  ::close(peer);
  // The peer's orderly close is reported as NET_CONNRESET with a count of zero.
  EXPECT_EQ(net.Receive(&count), NET_CONNRESET);
  EXPECT_EQ(count, 0);

  EXPECT_TRUE(net.Close());
  // A second Close also reports success; after it every call fails at once without waiting.
  EXPECT_TRUE(net.Close());
  EXPECT_EQ(net.ReceiveShort(&count), NET_CONNRESET);
  EXPECT_FALSE(net.Send(reinterpret_cast<const BYTE*>("x"), 1));
  EXPECT_FALSE(net.SetRecvTimeout(1000));
}

TEST_F(NetSocketTest, ShortReceiveTakesAtMostSixteenBytes) {
  net.m_bReachable = 1;
  ASSERT_TRUE(net.Connect());
  const int peer = listener.Accept();
  BYTE many[40];
  for (int i = 0; i < 40; ++i) many[i] = static_cast<BYTE>(i);
  ASSERT_EQ(::send(peer, many, sizeof many, 0), 40);
  // Of the 40 bytes sent, ReceiveShort takes the first 16 and returns NET_RECV_SHORT instead of a
  // count; the next Receive gets the other 24, whose first byte is 16 because byte i holds i.
  EXPECT_EQ(net.ReceiveShort(&count), NET_RECV_SHORT);
  EXPECT_EQ(net.Receive(&count), 24);
  EXPECT_EQ(net.RecvBuffer()[0], 16);
  ::close(peer);
}
