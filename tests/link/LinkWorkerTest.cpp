// The link worker against the emulated processor over the fake HID backend: idle polling, frames
// reaching the processor, lost links reported once, rejects, and stopping from every state.
#include "LinkHostFixture.h"

#include "model/ChannelCommon.h"
#include "model/KTV_Data.h"

#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Milliseconds, on the emulator log's clock, from the first faulted request's arrival to now. The
// poll in flight when the test adds its fault may be the faulted one, so a clock the test starts
// itself can begin after that poll's read wait did.
double MsSinceFaultedRequest(emu::CEmulator& e) {
  e.Log().Add(emu::EmuDir::Event, "test", "now");
  const std::vector<emu::EmuLogEntry> entries = e.Log().Entries();
  DWORD arrived = 0;
  for (const emu::EmuLogEntry& entry : entries) {
    if (entry.dir == emu::EmuDir::In) arrived = entry.ms;
    if (entry.verdict.rfind("fault: ", 0) == 0) break;
  }
  return static_cast<double>(entries.back().ms - arrived);
}

// Requests the processor received after the first faulted one.
size_t RequestsAfterTheFault(emu::CEmulator& e) {
  size_t after = 0;
  bool faulted = false;
  for (const emu::EmuLogEntry& entry : e.Log().Entries()) {
    after += faulted && entry.dir == emu::EmuDir::In;
    faulted = faulted || entry.verdict.rfind("fault: ", 0) == 0;
  }
  return after;
}

// Gives the host a parameter set for its scheduler; on leaving, stops the worker before the set goes.
class ModelOnLink {
public:
  ModelOnLink(CLinkHost& host, CKTV_Data& model) : m_host(host) { m_host.SetModel(&model); }
  ~ModelOnLink() {
    m_host.StopComm(TRUE);
    m_host.SetModel(nullptr);
  }
  ModelOnLink(const ModelOnLink&) = delete;
  ModelOnLink& operator=(const ModelOnLink&) = delete;

private:
  CLinkHost& m_host;
};

// Piece `piece` of output `channel` as the processor holds it.
std::vector<BYTE> DevicePiece(emu::CEmulator& e, int channel, int piece) {
  const std::vector<BYTE> record = DeviceOutputRecord(e, channel);
  const auto at = record.begin() + static_cast<long>(BandOffset(piece));
  return {at, at + PIECE_SIZE};
}

}  // namespace

TEST_F(LinkHostTest, IdleLinkPollsTheStatusAfterTheHandshake) {
  ConnectAndHandshake(*view);
  EXPECT_STREQ(g_szDeviceVersion, "MDZQ-FV1.00");
  EXPECT_EQ(CountRequests(emulator, ItemRead(ITEM_HANDSHAKE)), 1u);
  EXPECT_TRUE(WaitPolls(3));
  EXPECT_GT(view->Count(WM_DEVICE_STATUS), 0u);
  EXPECT_EQ(view->Count(WM_LINK_LOST), 0u);
  EXPECT_EQ(emulator.ViolationCount(), 0u);
  EXPECT_EQ(view->ui, (std::vector<std::string>{"connected", "wifi reset on"}));
}

// A piece fits one report; a whole output block takes five, each written whole before the next.
TEST_F(LinkHostTest, QueuedFramesOfOneAndOfFiveReportsReachTheProcessorImage) {
  ConnectAndHandshake(*view);
  {
    CSingleLock lock(&g_csSend, TRUE);
    for (size_t i = 0; i < OUTPUT_CHANNEL_RECORD::SIZE; ++i)
      g_CurImage.Bytes()[IMG_OUTPUT + OUTPUT_CHANNEL_RECORD::SIZE * 3 + i] = static_cast<BYTE>(i * 5 + 1);
    std::memset(g_CurImage.Bytes() + IMG_OUTPUT + OUTPUT_CHANNEL_RECORD::SIZE * 2 + 8 * 5, 0x5A, 8);
    view->host.Command().Enqueue(BuildItemPacket(BLOCK_OUTPUT, 2, 5));
    view->host.Command().Enqueue(BuildBlockPacket(0, BLOCK_OUTPUT, 3, TRUE, TRUE));
  }
  ASSERT_TRUE(PumpUntil([&] { return view->host.Command().GetQueueCount() == 0 && WaitPolls(1); }));
  EXPECT_EQ(DeviceOutputRecord(emulator, 3), LiveOutputRecord(3));
  const std::vector<BYTE> out2 = DeviceOutputRecord(emulator, 2);
  EXPECT_EQ(std::vector<BYTE>(out2.begin() + 40, out2.begin() + 48), std::vector<BYTE>(8, 0x5A));
  EXPECT_EQ(emulator.ViolationCount(), 0u);
}

// The effect block's senders write the pieces the processor keeps where the block is loaded from: a
// block loaded from the processor's effect record holds the values sent.
TEST_F(LinkHostTest, EffectSendersReachTheProcessorWhereTheBlockIsLoadedFrom) {
  ConnectAndHandshake(*view);
  CKTV_Data model;
  CEffect_Data& fx = *model.GetEffect();
  fx.SetName("Hall");
  fx.SetA2(30);
  fx.SetA4(7);
  fx.SetB1(11);
  fx.SetB6(66);
  fx.GetFilter(2)->SetGainIndex(250);
  fx.GetHighPass()->SetFreq(80, 0);
  {
    CSingleLock lock(&g_csSend, TRUE);
    view->host.Command().Enqueue(fx.SendName());
    view->host.Command().Enqueue(fx.SendGroupA());
    view->host.Command().Enqueue(fx.SendGroupB());
    view->host.Command().Enqueue(fx.SendBand(2, 2));
    view->host.Command().Enqueue(fx.PackXover(TRUE));
  }
  ASSERT_TRUE(PumpUntil([&] { return view->host.Command().GetQueueCount() == 0 && WaitPolls(1); }));
  EXPECT_EQ(emulator.ViolationCount(), 0u);
  const std::vector<BYTE> image = emulator.Device().Image(0);
  EFFECT_RECORD stored;
  std::memcpy(stored.by, image.data() + IMG_EFFECT, sizeof stored.by);
  CKTV_Data loaded;
  CEffect_Data& back = *loaded.GetEffect();
  back.LoadFromBlock(stored);
  EXPECT_EQ(back.GetName(), "Hall");
  EXPECT_EQ(back.GetA2(), 30);
  EXPECT_EQ(back.GetA4(), 7);
  EXPECT_EQ(back.GetB1(), 11);
  EXPECT_EQ(back.GetB6(), 66);
  EXPECT_EQ(back.GetFilter(2)->GetGainIndex(), 250);
  EXPECT_EQ(back.GetHighPass()->GetFreq(), 80);
}

// The worker asks the scheduler whenever its queue is empty: an edit goes out as its piece, then
// the polls resume.
TEST_F(LinkHostTest, EditInTheModelReachesTheProcessorAsTheSchedulersFrame) {
  CKTV_Data model;
  const ModelOnLink onLink(view->host, model);
  ConnectAndHandshake(*view);
  g_bSendLive = 1;
  CKTV_OutData* out = model.GetOutput(2);
  out->SetGain(out->GetGain() > 0 ? out->GetGain() - 1 : 1);
  const std::string piece31 = "A1 write a=1 p=0 b=4 i=2 pc=31 ";
  ASSERT_TRUE(PumpUntil([&] { return CountRequests(emulator, piece31) > 0; }));
  EXPECT_TRUE(WaitPolls(2)) << emulator.Log().Text();
  EXPECT_EQ(CountRequests(emulator, piece31), 1u);
  const std::vector<BYTE> device = DeviceOutputRecord(emulator, 2);
  const std::vector<BYTE> live = LiveOutputRecord(2);
  EXPECT_EQ(std::vector<BYTE>(device.begin() + 8 * 31, device.begin() + 8 * 32),
            std::vector<BYTE>(live.begin() + 8 * 31, live.begin() + 8 * 32));
  EXPECT_EQ(emulator.ViolationCount(), 0u);
  EXPECT_EQ(view->Count(WM_LINK_LOST), 0u);
}

// The view drags a band, sets its gain on and off 0 dB and moves a crossover back and forth by
// more than an octave, in bursts, while the worker builds frames from the same filters. Each edit
// reaches the scheduler whole, the crossover's transmitted frequency travels to where the view put
// it, and the processor ends with what the view shows.
TEST_F(LinkHostTest, BandAndCrossoverEditedWhileTheWorkerSendsEndOnTheProcessorAsShown) {
  CKTV_Data model;
  const ModelOnLink onLink(view->host, model);
  model.SetOutputPlotRects(CRect(0, 0, 500, 240));
  ConnectAndHandshake(*view);
  g_bSendLive = 1;
  CKTV_OutData& out = *model.GetOutput(2);
  CFilter& band = *out.GetBand(5);
  CFilter& highPass = *out.GetHighPass();
  band.BeginDrag(band.GetHandleRect().CenterPoint());
  const std::string bandPiece = "A1 write a=1 p=0 b=4 i=2 pc=5 ";
  const std::string xoverPiece = "A1 write a=1 p=0 b=4 i=2 pc=" + std::to_string(OUT_PIECE_XOVER) + " ";
  const size_t wanted = CountRequests(emulator, bandPiece) + 30;
  int step = 0;
  const auto burst = [&] {
    pump::ThreadMessages();
    for (int i = 0; i < 40; ++i, ++step) {
      band.SetGainIndex(step % 2 ? 250 : GAIN_INDEX_0DB);
      band.DragBand(CPoint(60 + (step * 37) % 480, 10 + (step * 23) % 240));
      highPass.SetXoverType(step % 3, TRUE);
      highPass.SetFreq(step % 2 ? 40 : 2000, TRUE);
    }
  };
  ASSERT_TRUE(pump::Until([&] { return CountRequests(emulator, bandPiece) >= wanted; },
                          std::chrono::milliseconds(pump::kHangGuardMs), burst));
  ASSERT_TRUE(PumpUntil([&] { return !model.HasUnsentChanges(); }));
  EXPECT_TRUE(WaitPolls(2));
  EXPECT_GT(CountRequests(emulator, xoverPiece), 0u);
  EXPECT_EQ(highPass.GetSentFreq(), highPass.GetFreq());
  const EQ_BAND_RECORD shownBand = out.GetEq().PackBand(5);
  EXPECT_EQ(DevicePiece(emulator, 2, 5), std::vector<BYTE>(std::begin(shownBand.by), std::end(shownBand.by)));
  const XOVER_RECORD shownXover = PackXover(out.GetEq());
  EXPECT_EQ(DevicePiece(emulator, 2, OUT_PIECE_XOVER),
            std::vector<BYTE>(std::begin(shownXover.by), std::end(shownXover.by)));
  EXPECT_EQ(emulator.ViolationCount(), 0u);
  EXPECT_EQ(view->Count(WM_LINK_LOST), 0u);
}

struct LostCase {
  const char* name;
  emu::EmuFaultKind kind;
  bool waitsReadWait;  // nothing usable arrives, so the lost link shows only after the read wait
};

void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

class LinkLostTest : public LinkHostTest, public ::testing::WithParamInterface<LostCase> {};

// The worker posts one WM_LINK_LOST at the faulted request and then writes nothing more until it is
// stopped, however long the view takes to act on the message. A reply that never completes is given
// up at the read wait: the reply limit is moved out of reach, so a worker that runs late on a loaded
// machine cannot meet it first.
TEST_P(LinkLostTest, FailedStatusReplyReportsTheLinkLostOnceAndStopsWriting) {
  ResetTimingOverrides();
  OverrideTimingBase(TimingId::UsbTransactionLimit, kRepliesRoomMs);
  ConnectAndHandshake(*view);
  emulator.Faults().Add(Fault(GetParam().kind, emu::kCmdRead, ITEM_STATUS));
  ASSERT_TRUE(PumpUntil([&] { return view->Count(WM_LINK_LOST) > 0; }));
  const double readWait = TimingMs(TimingId::UsbReadWait);
  if (GetParam().waitsReadWait) {
    EXPECT_GE(MsSinceFaultedRequest(emulator) + 1, readWait) << "the log counts whole milliseconds";
  }
  EXPECT_EQ(RequestsAfterTheFault(emulator), 0u) << emulator.Log().Text();

  const size_t requests = CountRequests(emulator, "A");
  ASSERT_TRUE(WaitParametersParked(view->host));
  EXPECT_EQ(view->Count(WM_LINK_LOST), 1u);
  EXPECT_EQ(CountRequests(emulator, "A"), requests);
  EXPECT_TRUE(view->host.IsCommAlive());
  EXPECT_TRUE(view->host.StopComm(TRUE));
}

INSTANTIATE_TEST_SUITE_P(Faults, LinkLostTest,
                         ::testing::Values(LostCase{"Silence", emu::EmuFaultKind::Silence, true},
                                           LostCase{"Truncate", emu::EmuFaultKind::Truncate, true},
                                           LostCase{"BadChecksum", emu::EmuFaultKind::BadChecksum, true},
                                           LostCase{"ReadError", emu::EmuFaultKind::ReadError, false},
                                           LostCase{"WriteError", emu::EmuFaultKind::WriteError, false}),
                         [](const ::testing::TestParamInfo<LostCase>& info) { return info.param.name; });

TEST_F(LinkHostTest, RejectedFrameIsWrittenAgainAndTheBatchGoesOn) {
  ConnectAndHandshake(*view);
  emulator.Faults().Add(Fault(emu::EmuFaultKind::Reject, emu::kCmdWrite, ITEM_SYSTEM_DATA, 1));
  g_bySystemData[0] = 42;
  {
    CSingleLock lock(&g_csSend, TRUE);
    view->host.Command().Enqueue(BuildSystemPacket(ITEM_SYSTEM_DATA, 0));
    view->host.Command().Enqueue(BuildSystemPacket(ITEM_SOURCE_SET, 0));
  }
  ASSERT_TRUE(PumpUntil([&] { return CountRequests(emulator, ItemWrite(ITEM_SOURCE_SET)) == 1; }));
  EXPECT_EQ(CountRequests(emulator, ItemWrite(ITEM_SYSTEM_DATA)), 2u);
  EXPECT_EQ(emulator.Device().Item(ITEM_SYSTEM_DATA)[0], 42);
  EXPECT_TRUE(WaitPolls(1));
  EXPECT_EQ(view->Count(WM_LINK_LOST), 0u);
}

TEST_F(LinkHostTest, ThirdRejectOfOneFrameReportsTheLinkLostOnce) {
  ConnectAndHandshake(*view);
  emulator.Faults().Add(Fault(emu::EmuFaultKind::Reject, emu::kCmdWrite, ITEM_SYSTEM_DATA));
  QueueUnderLock(view->host, BuildSystemPacket(ITEM_SYSTEM_DATA, 0));
  ASSERT_TRUE(PumpUntil([&] { return view->Count(WM_LINK_LOST) > 0; }));
  ASSERT_TRUE(WaitParametersParked(view->host));
  EXPECT_EQ(CountRequests(emulator, ItemWrite(ITEM_SYSTEM_DATA)), static_cast<size_t>(REJECT_LIMIT));
  EXPECT_EQ(view->Count(WM_LINK_LOST), 1u);
}

// An empty data reply means firmware that does not know the request: parameter transactions stop
// until a new worker starts.
TEST_F(LinkHostTest, EmptyPayloadReplyStopsTheTransactionsUntilTheNextStart) {
  ConnectAndHandshake(*view);
  emulator.Faults().Add(Fault(emu::EmuFaultKind::EmptyData, emu::kCmdRead, ITEM_STATUS));
  ASSERT_TRUE(PumpUntil([&] { return view->Count(WM_FIRMWARE_OUTDATED) == 1; }));
  ASSERT_TRUE(WaitParametersParked(view->host));
  EXPECT_EQ(RequestsAfterTheFault(emulator), 0u) << emulator.Log().Text();
  EXPECT_EQ(view->Count(WM_LINK_LOST), 0u);

  view->host.StopComm(TRUE);
  view->host.CloseUsbLink();
  emulator.Faults().Clear();
  ConnectAndHandshake(*view);
  EXPECT_EQ(g_bCommStopped, 0);
  EXPECT_TRUE(WaitPolls(2));
}

// The view's handler closes the link: the worker is gone, the device closed and the claim released.
TEST_F(LinkHostTest, LostLinkHandledByTheViewLeavesNothingOpen) {
  ResetTimingOverrides();  // the silent processor is given up at the protocol's read wait
  view->closeOnLost = true;
  ConnectAndHandshake(*view);
  emulator.Faults().Add(Fault(emu::EmuFaultKind::Silence, -1, ITEM_STATUS));
  ASSERT_TRUE(PumpUntil([&] { return !view->host.IsConnected(); }));
  EXPECT_FALSE(view->host.HasCommThread());
  EXPECT_FALSE(view->host.IsUsbOpen());
  EXPECT_FALSE(emulator.Hid().IsOpen(emu::CEmuHidBackend::kDefaultPath));
  EXPECT_FALSE(store.GetString(CUsbClaims::ClaimKey(), emu::CEmuHidBackend::kDefaultPath).has_value());
  EXPECT_EQ(g_nLinkType, LINK_NONE);
  EXPECT_EQ(view->host.Command().GetQueueCount(), 0);
}

struct StopCase {
  const char* name;
  std::function<void(LinkHostTest&, CTestLinkView&, emu::CEmulator&)> reach;  // brings the worker into the state
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopCommTest : public LinkHostTest, public ::testing::WithParamInterface<StopCase> {};

// With the real timing table, and every reply wait beyond the hang guard, the worker's waits outlast
// the guard; StopComm still returns within it, so only a worker that sees the stop in every wait passes.
TEST_P(StopCommTest, StopCommReturnsPromptly) {
  SetTimingScale(1.0);
  OverrideTimingBase(TimingId::UsbReadWaitLong, kRepliesRoomMs);
  OverrideTimingBase(TimingId::UsbTransactionLimitLong, kRepliesRoomMs);
  ASSERT_GT(TimingMs(TimingId::UsbReadWait), pump::kHangGuardMs);
  ASSERT_GT(TimingMs(TimingId::UsbReadWaitLong), pump::kHangGuardMs);
  ConnectAndHandshake(*view);
  GetParam().reach(*this, *view, emulator);
  const Clock::time_point start = Clock::now();
  EXPECT_TRUE(view->host.StopComm(TRUE));
  EXPECT_LT(MsSince(start), static_cast<double>(pump::kHangGuardMs));
  EXPECT_FALSE(view->host.IsCommAlive());
  EXPECT_FALSE(view->host.HasCommThread());
  EXPECT_EQ(view->CountUi("wifi reset off"), 1u);
}

namespace {

void WaitForRequest(emu::CEmulator& e, const std::string& prefix) {
  ASSERT_TRUE(e.Log().WaitFor(prefix, pump::kHangGuardMs));
}

// The request is logged while the worker writes it; the worker sits in its read once the device
// sees a read started after that.
void SettleIntoRead(emu::CEmulator& e) {
  const size_t reads = e.Hid().ReadCount(emu::CEmuHidBackend::kDefaultPath);
  ASSERT_TRUE(PumpUntil([&] { return e.Hid().ReadCount(emu::CEmuHidBackend::kDefaultPath) > reads; }));
}

// Delivers only the calling thread's posted messages until a message sent from another thread waits
// in its queue; false when none came within the hang guard. Peek never hands out a sent message, so
// a queue that held a message a moment before Peek found no posted one holds a sent one.
bool DeliverPostedUntilASentMessageWaits() {
  CThreadMessageQueue& queue = CThreadMessageQueue::ForCurrentThread();
  MSG msg{};
  return pump::Until([&] { return queue.PendingCount() > 0 && !queue.Peek(&msg, nullptr, 0, 0, false); },
                     std::chrono::milliseconds(pump::kHangGuardMs), [&] {
                       while (queue.Peek(&msg, nullptr, 0, 0, true)) DispatchMessage(&msg);
                     });
}

const StopCase kStopCases[] = {
    {"Idle", [](LinkHostTest& t, CTestLinkView&, emu::CEmulator&) { ASSERT_TRUE(t.WaitPolls(2)); }},
    {"WaitingOnASilentReply",
     [](LinkHostTest&, CTestLinkView&, emu::CEmulator& e) {
       e.Hid().SetStuck(emu::CEmuHidBackend::kDefaultPath, true);
       const size_t polls = CountRequests(e, ItemRead(ITEM_STATUS));
       ASSERT_TRUE(PumpUntil([&] { return CountRequests(e, ItemRead(ITEM_STATUS)) > polls; }));
       SettleIntoRead(e);
     }},
    {"WaitingOnALongReply",
     [](LinkHostTest&, CTestLinkView& v, emu::CEmulator& e) {
       e.Faults().Add(Fault(emu::EmuFaultKind::Silence, -1, ITEM_WIFI_RESET));
       auto frame = BuildSystemPacket(ITEM_WIFI_RESET, 0);
       frame->SetReportResult(TRUE);
       QueueUnderLock(v.host, std::move(frame));
       WaitForRequest(e, ItemWrite(ITEM_WIFI_RESET));
       SettleIntoRead(e);
     }},
    {"InsideASynchronousSetupMessage",
     [](LinkHostTest&, CTestLinkView& v, emu::CEmulator& e) {
       // From here on only posted messages are delivered (the status polls'): the setup message the
       // worker sends once the item-6 reply is in stays queued, the worker waiting on it.
       QueueUnderLock(v.host, BuildSystemRequest(ITEM_SPK_TYPE_LOW, 0));
       WaitForRequest(e, ItemRead(ITEM_SPK_TYPE_LOW));
       ASSERT_TRUE(DeliverPostedUntilASentMessageWaits());
     }},
    {"Suspended",
     [](LinkHostTest&, CTestLinkView& v, emu::CEmulator&) {
       v.host.SuspendCommThread();
       ASSERT_TRUE(PumpUntil([&] { return !v.host.IsCommRunning(); }));
     }},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(States, StopCommTest, ::testing::ValuesIn(kStopCases),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

TEST_F(LinkHostTest, StopCommWithoutTheFinalFlagLeavesTheLinkStateAlone) {
  ConnectAndHandshake(*view);
  EXPECT_FALSE(view->host.StopComm(FALSE));
  EXPECT_FALSE(view->host.IsCommAlive());
  EXPECT_TRUE(view->host.IsConnected());
  EXPECT_EQ(view->CountUi("wifi reset off"), 0u);
}
