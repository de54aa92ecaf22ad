#include "tests/journeys/JourneyRig.h"

#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "res/ResourceApp.h"
#include "tests/link/LinkHostFixture.h"

namespace journey {
namespace {

class LinkLossJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  void TakeEmulatorDown() {
    if (m_transport == Transport::Tcp) Emu().Tcp().Stop();
    else Emu().Faults().Add(Fault(emu::EmuFaultKind::Silence, -1, -1));
  }
  void BringEmulatorBack() {
    if (m_transport == Transport::Tcp) ASSERT_TRUE(Emu().Tcp().Start(m_port));
    else Emu().Faults().Clear();
  }
  bool LinkClosed() {
    if (m_transport == Transport::Hid && Emu().Hid().IsOpen(emu::CEmuHidBackend::kDefaultPath)) return false;
    return g_nLinkType == LINK_NONE;
  }
  WORD m_port = 0;
};

// A stopped listener is found by the failed reconnects; a silent processor over USB by the
// protocol's own read wait, which it has only while it is silent.
TEST_P(LinkLossJourney, OneFailureBoxThenTheConnectButtonConnectsAndReadsBackAgain) {
  StartProgram(GetParam());
  m_port = Emu().TcpPort();
  if (m_transport == Transport::Hid) ResetTimingOverrides();
  TakeEmulatorDown();
  ASSERT_TRUE(WaitUntil([&] { return !BoxTexts().empty(); }, "the failure box"));
  GiveRepliesRoom();
  // The link closed (over USB the processor sees its handle closed): the worker has ended, so no
  // later loss notice can come; what it posted before has been delivered by the wait's pumping.
  ASSERT_TRUE(WaitUntil([&] { return LinkClosed(); }, "the link closed"));
  EXPECT_TRUE(WaitUntil([] { return true; }, "the messages delivered"));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Connection failure!"});

  BringEmulatorBack();
  const LogMark back = MarkLog();
  const size_t clientsBack = Emu().Tcp().ClientCount();
  EXPECT_EQ(Requests("A", back), 0u) << "the program stays unconnected until asked";

  // Had the program connected by itself, the click would close that link or the counts of the one
  // connection since the processor came back would show two.
  Click(IDC_CONNECT);
  EXPECT_TRUE(WaitForReadBack(back));
  EXPECT_EQ(Requests(ItemRead(ITEM_HANDSHAKE), back), 1u);
  EXPECT_EQ(Requests(ItemRead(ITEM_VERSION), back), 1u);
  if (m_transport == Transport::Tcp) {
    EXPECT_EQ(Emu().Tcp().ClientCount(), clientsBack + 1);
  }
  EXPECT_EQ(BoxTexts().size(), 1u);
}

using UsbRemovalJourney = JourneyTest;

// The processor unplugged while the view is connected: one failure box, the link closed (the connect
// button finds nothing to open), and the processor plugged back in connects again with a handshake
// and a read-back.
TEST_F(UsbRemovalJourney, OneBoxThenNothingToOpenAndThePlugConnectsAgain) {
  StartProgram(Transport::Hid);
  Emu().Hid().Unplug();
  ASSERT_TRUE(WaitUntil([&] { return !BoxTexts().empty(); }, "the box of the unplug"));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Connection failure!"});

  Click(IDC_CONNECT);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Connection failure!", "No connection can be opened"}));

  const LogMark mark = MarkLog();
  Emu().Hid().Plug();
  EXPECT_TRUE(WaitForReadBack(mark));
  EXPECT_EQ(Requests(ItemRead(ITEM_HANDSHAKE), mark), 1u);
  EXPECT_EQ(BoxTexts().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Transports, LinkLossJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
