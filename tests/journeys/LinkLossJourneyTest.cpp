#include "tests/journeys/JourneyRig.h"

#include "model/FramePacket.h"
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
  RunFor(300);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Connection failure!"});

  BringEmulatorBack();
  const LogMark back = MarkLog();
  RunFor(300);
  EXPECT_EQ(Requests("A2", back), 0u) << "the program stays unconnected until asked";

  Click(IDC_CONNECT);
  EXPECT_TRUE(WaitForReadBack(back));
  EXPECT_EQ(Requests(ItemRead(ITEM_VERSION), back), 1u);
  EXPECT_EQ(BoxTexts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Transports, LinkLossJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
