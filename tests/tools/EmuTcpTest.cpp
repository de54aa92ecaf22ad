/*
 * Tests the emulator's TCP server on loopback: framing of requests across sends, reading back the
 * device's state, probes, a second client, module reset, connection faults and faults visible in
 * replies. Each test gets an emulator listening on a port the system picks, with delays scaled to
 * a hundredth, and a TcpClient that frames and parses replies with its own code. The emulator's
 * log lines and counts are the main view the tests have of what happened on its side.
 */
#include "platform/core/Timing.h"
#include "tests/tools/EmuTestClient.h"
#include "tools/emulator/Emulator.h"

#include <gtest/gtest.h>

#include <string>

using namespace emutest;

namespace {

class EmuTcp : public ::testing::Test {
protected:
  void SetUp() override {
    m_scale = GetTimingScale();
    SetTimingScale(0.01);
    // Port 0 lets the system pick a free port; TcpPort reports the one in use.
    ASSERT_TRUE(emu.StartTcp(0));
    ASSERT_NE(emu.TcpPort(), 0);
  }
  void TearDown() override { SetTimingScale(m_scale); }

  bool Connect(TcpClient& c) { return c.Connect(emu.TcpPort()); }

  emu::CEmulator emu;
  double m_scale = 1;
};

TEST_F(EmuTcp, HandshakeVersionAndWholeReadBackOverTcp) {
  emu.Device().SetPresetName(2, "Bass");
  TcpClient c;
  ASSERT_TRUE(Connect(c));
  const Reply hs = c.Ask(ReadItem(0xCC));
  EXPECT_EQ(hs.cmd, 0x53);
  EXPECT_EQ(hs.payload, Bytes{0});
  const Reply v = c.Ask(ReadItem(4));
  EXPECT_EQ(std::string(v.payload.begin(), v.payload.begin() + 7), "MDZQ-FV");
  for (BYTE p = 1; p <= 6; ++p) {
    const Reply name = c.Ask(ReadItem(0, p));
    EXPECT_EQ(name.preset, p);
    EXPECT_EQ(name.payload.size(), 16u);
    if (p == 2) {
      // The name comes in a 16-byte payload, and the name is read up to its first zero byte.
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.payload.data())), "Bass");
    }
  }
  for (BYTE item : {0, 52, 2, 5, 6}) EXPECT_EQ(c.Ask(ReadItem(item)).item, item);
  for (BYTE ch = 0; ch < 4; ++ch) EXPECT_EQ(c.Ask(ReadBlock(3, ch)).payload.size(), 288u);
  const Bytes live = emu.Device().Image(0);
  for (BYTE ch = 0; ch < 8; ++ch) {
    const Reply out = c.Ask(ReadBlock(4, ch));
    const size_t at = 1448 + 296u * ch;
    // Each channel's reply is a 296-byte slice of the live image starting at 1448 + 296 × channel;
    // channel 1 starts at 1744.
    EXPECT_EQ(out.payload, Bytes(live.begin() + static_cast<std::ptrdiff_t>(at), live.begin() + static_cast<std::ptrdiff_t>(at + 296)));
  }
  EXPECT_EQ(emu.ViolationCount(), 0u);
  const std::vector<emu::EmuFrame> in = emu.Log().Frames(emu::EmuDir::In);
  // 25 requests went in: handshake, version, six names, five items, four channels of block 3 and
  // eight of block 4; the last one is block 4, channel 7.
  ASSERT_EQ(in.size(), 25u);
  EXPECT_EQ(in[0].item, 0xCC);
  EXPECT_EQ(in[1].item, 4);
  EXPECT_EQ(in[24].block, 4);
  EXPECT_EQ(in[24].item, 7);
  // Replies are logged once they are sent, so this waits for all 25 before reading them.
  ASSERT_TRUE(emu.Log().WaitForFrames(emu::EmuDir::Out, 25, kWaitMs));
  EXPECT_EQ(emu.Log().Frames(emu::EmuDir::Out)[0].command, 0x53);
}

TEST_F(EmuTcp, FramesSplitOrJoinedBySendsAreEachAnsweredOnce) {
  TcpClient c;
  ASSERT_TRUE(Connect(c));
  const Bytes f = ReadItem(52);
  // The request is sent one byte per send; it is answered only when the whole frame is in, with a
  // 17-byte reply, which is 16 plus one payload byte.
  for (BYTE b : f) ASSERT_TRUE(c.Send({b}));
  EXPECT_EQ(c.ReadFrame().value_or(Bytes{}).size(), 17u);
  Bytes two = ReadItem(0xCC);
  const Bytes second = ReadItem(5);
  two.insert(two.end(), second.begin(), second.end());
  // Two frames in one send are each answered, in the order they were sent.
  ASSERT_TRUE(c.Send(two));
  EXPECT_EQ(Parse(c.ReadFrame().value_or(Bytes{})).item, 0xCC);
  EXPECT_EQ(Parse(c.ReadFrame().value_or(Bytes{})).item, 5);
  EXPECT_EQ(emu.ViolationCount(), 0u);
}

TEST_F(EmuTcp, ConnectionClosedWithoutDataIsAReachabilityProbe) {
  {
    TcpClient probe;
    ASSERT_TRUE(Connect(probe));
  }
  ASSERT_TRUE(emu.Log().WaitFor("reachability probe", kWaitMs));
  EXPECT_EQ(emu.Tcp().ProbeCount(), 1u);
  EXPECT_EQ(emu.ViolationCount(), 0u);
  TcpClient c;
  ASSERT_TRUE(Connect(c));
  EXPECT_EQ(c.Ask(ReadItem(0xCC)).cmd, 0x53);
}

TEST_F(EmuTcp, SecondClientIsClosedWhileTheFirstIsServed) {
  TcpClient first;
  ASSERT_TRUE(Connect(first));
  ASSERT_EQ(first.Ask(ReadItem(0xCC)).cmd, 0x53);
  TcpClient second;
  ASSERT_TRUE(Connect(second));
  // The second connection is accepted and then closed by the emulator, while the first keeps being
  // served.
  EXPECT_TRUE(second.WaitClosed());
  EXPECT_EQ(emu.Log().CountContaining("second client refused"), 1u);
  EXPECT_EQ(first.Ask(ReadItem(4)).cmd, 0x53);
}

// The refusal is scaled like every delay of the emulator. A refusal that outlasts the hang guard is
// still on when the test connects, however slow the machine; a short one ends and the module listens
// again.
TEST_F(EmuTcp, WifiModuleResetAcknowledgesThenClosesAndRefusesForAWhile) {
  // Scaled by 0.01, the first refusal lasts twice the hang guard, so it is always still on when
  // the test connects again; the second lasts a scaled 500 ms.
  for (const DWORD refuseMs : {200 * pump::kHangGuardMs, DWORD{50000}}) {
    SCOPED_TRACE(refuseMs);
    emu::EmuConfig config;
    config.wifiResetRefuseMs = refuseMs;
    emu::CEmulator module(config);
    ASSERT_TRUE(module.StartTcp(0));
    TcpClient c;
    ASSERT_TRUE(c.Connect(module.TcpPort()));
    // Writing item 65 is acknowledged first, and then the connection is closed and the listener
    // taken down.
    EXPECT_EQ(c.Ask(WriteItem(65, Bytes(8, 0))).cmd, 0x51);
    EXPECT_TRUE(c.WaitClosed());
    ASSERT_TRUE(module.Log().WaitFor("listener down", kWaitMs));
    if (ScaleMs(refuseMs) > pump::kHangGuardMs) {
      TcpClient refused;
      EXPECT_FALSE(refused.Connect(module.TcpPort()));
      continue;
    }
    // The second "listening on" shows the listener came back after a refusal that ended.
    ASSERT_TRUE(module.Log().WaitFor("listening on", kWaitMs, 2));
    TcpClient again;
    ASSERT_TRUE(again.Connect(module.TcpPort()));
    EXPECT_EQ(again.Ask(ReadItem(0xCC)).cmd, 0x53);
  }
}

struct TcpFaultCase {
  emu::EmuFaultKind kind;
  const char* logged;
};

TEST_F(EmuTcp, ConnectionFaultsCloseResetOrStopTheListener) {
  const TcpFaultCase cases[] = {
      {emu::EmuFaultKind::CloseClient, "client closed by the device"},
      {emu::EmuFaultKind::ResetClient, "client reset by the device"},
      {emu::EmuFaultKind::ListenerDown, "listener down"},
  };
  for (const TcpFaultCase& k : cases) {
    SCOPED_TRACE(emu::FaultKindName(k.kind));
    emu::EmuFaultRule r;
    r.kind = k.kind;
    r.item = 4;
    r.nth = 1;
    // Each rule fires on the first read of item 4, after a scaled delay of 100 ms.
    r.delayMs = 100;
    emu.Faults().Clear();
    emu.Faults().Add(r);
    TcpClient c;
    ASSERT_TRUE(Connect(c));
    ASSERT_TRUE(c.Send(ReadItem(4)));
    EXPECT_TRUE(c.WaitClosed());
    EXPECT_TRUE(emu.Log().WaitFor(k.logged, kWaitMs));
  }
  // The ListenerDown case stopped the listener; a second "listening on" shows it started again.
  ASSERT_TRUE(emu.Log().WaitFor("listening on", kWaitMs, 2));
  EXPECT_TRUE(emu.Tcp().Listening());
}

TEST_F(EmuTcp, ListenerServesLoopbackOnlyAndTheDefaultPortIs8899) {
  EXPECT_EQ(emu::CEmuTcpServer::kDefaultPort, 8899);
  EXPECT_EQ(emu.Log().CountContaining("listening on 127.0.0.1:"), 1u);
}

TEST_F(EmuTcp, ReplyFaultsAreSeenOnTheWire) {
  emu.Faults().Add({.kind = emu::EmuFaultKind::BadEndByte, .item = 4});
  TcpClient c;
  ASSERT_TRUE(Connect(c));
  const Reply bad = c.Ask(ReadItem(4));
  EXPECT_EQ(bad.cmd, 0x53);
  // The reply still parses with its command, but the end byte is wrong, so Parse marks it not
  // intact.
  EXPECT_FALSE(bad.intact);
  EXPECT_TRUE(emu.Log().WaitFor("(end byte broken)", kWaitMs)) << emu.Log().Text();
}

}  // namespace
