// The real link worker against the emulator's scripted faults during a read-back of output 8: over
// USB the faults of the reply itself (end byte, length, numbers out of range, a reply marked for
// another preset, two frames in one read, an acknowledge nobody asked for, a delay either side of the
// read wait, a replug), over TCP a bad checksum, a reject, an empty reply and a reply marked for
// another preset; over both, a whole-block read and a recall each answered as the other kind. Each
// case also holds that a bad reply never reaches the live image nor a stored preset.
#include "NetLinkFixture.h"

#include <cstring>

namespace {

constexpr int kChannel = OUTPUT_CHANNELS - 1;  // its reply ends the read-back with WM_DEVICE_BLOCKS_READ
constexpr BYTE kLiveMark = 0xB5;

size_t RecordAt(int channel) { return IMG_OUTPUT + OUTPUT_CHANNEL_RECORD::SIZE * static_cast<size_t>(channel); }

std::vector<BYTE> LiveImage() {
  CSingleLock lock(&g_csSend, TRUE);
  return {g_CurImage.Bytes(), g_CurImage.Bytes() + sizeof(PRESET_IMAGE)};
}

// The six stored presets, one after the other.
std::vector<BYTE> StoredImages() {
  CSingleLock lock(&g_csSend, TRUE);
  std::vector<BYTE> all;
  for (int preset = 1; preset < PRESET_COUNT; ++preset)
    all.insert(all.end(), g_Preset[preset].Bytes(), g_Preset[preset].Bytes() + sizeof(PRESET_IMAGE));
  return all;
}

std::vector<BYTE> Record(const std::vector<BYTE>& image, int channel) {
  const auto at = image.begin() + static_cast<long>(RecordAt(channel));
  return {at, at + OUTPUT_CHANNEL_RECORD::SIZE};
}

// The processor's record of the channel gets a pattern of its own; the live one a mark, so a stored
// reply shows.
void MarkRecords(emu::CEmulator& e) {
  std::vector<BYTE> device = e.Device().Image(0);
  for (size_t i = 0; i < OUTPUT_CHANNEL_RECORD::SIZE; ++i) device[RecordAt(kChannel) + i] = static_cast<BYTE>(i * 3 + 7);
  e.Device().SetImage(0, device);
  CSingleLock lock(&g_csSend, TRUE);
  std::memset(g_CurImage.Bytes() + RecordAt(kChannel), kLiveMark, OUTPUT_CHANNEL_RECORD::SIZE);
}

void QueueReadOfOutput(CLinkHost& host) {
  CSingleLock lock(&g_csSend, TRUE);
  std::unique_ptr<CSendData> frame = BuildReadRequest(0, BLOCK_OUTPUT, kChannel, TRUE, TRUE);
  frame->SetLastOfReadBatch(TRUE);
  host.Command().Enqueue(std::move(frame));
}

emu::EmuFaultRule OutputReadFault(emu::EmuFaultKind kind, int nth, DWORD delayMs = 0) {
  emu::EmuFaultRule rule;
  rule.kind = kind;
  rule.command = emu::kCmdRead;
  rule.block = emu::kBlockOutput;
  rule.item = kChannel;
  rule.nth = nth;
  rule.delayMs = delayMs;
  rule.replug = emu::EmuReplug::SamePath;
  return rule;
}

const std::string kOutputRead = "A2 read a=1 p=0 b=4 i=" + std::to_string(kChannel) + " ";

enum class Outcome {
  Stored,    // the good reply fills the record, the read-back ends once, the link carries on
  LinkLost,  // nothing is stored, the link is reported lost once
};

struct UsbFaultCase {
  const char* name;
  emu::EmuFaultKind kind;
  DWORD delayReadWaits100;  // the fault's delay in hundredths of the read wait
  Outcome outcome;
};

void PrintTo(const UsbFaultCase& c, std::ostream* os) { *os << c.name; }

class UsbReadBackFaultTest : public LinkHostTest, public ::testing::WithParamInterface<UsbFaultCase> {};

// A reply that must be stored gets the fixture's room: on a loaded machine the worker may come to its
// read late, and a delay below the protocol's read wait still comes well within the room. A link that
// must be lost meets the protocol's read wait, and a delay beyond it outlasts the hang guard, so the
// delayed reply cannot come within a read wait however late the worker reads.
TEST_P(UsbReadBackFaultTest, ABadReplyNeverReachesTheLiveImage) {
  const UsbFaultCase& c = GetParam();
  ResetTimingOverrides();
  // The emulator scales its delays as the link scales its waits: the fault takes unscaled times.
  const DWORD delay = static_cast<DWORD>(TimingMs(TimingId::UsbReadWait) / kScale * c.delayReadWaits100 / 100);
  if (c.outcome == Outcome::Stored) GiveRepliesRoom();
  view->host.RegisterHidNotification();
  ConnectAndHandshake(*view);
  MarkRecords(emulator);
  const std::vector<BYTE> before = LiveImage();
  const std::vector<BYTE> storedBefore = StoredImages();
  const std::vector<BYTE> device = Record(emulator.Device().Image(0), kChannel);
  emulator.Faults().Add(OutputReadFault(c.kind, 1, delay));
  QueueReadOfOutput(view->host);

  if (c.outcome == Outcome::Stored) {
    ASSERT_TRUE(PumpUntil([&] { return view->Count(WM_DEVICE_BLOCKS_READ) > 0; }));
    EXPECT_TRUE(WaitPolls(3));
    EXPECT_EQ(Record(LiveImage(), kChannel), device);
    EXPECT_EQ(view->Count(WM_DEVICE_BLOCKS_READ), 1u);
    EXPECT_EQ(view->Count(WM_LINK_LOST), 0u);
    EXPECT_EQ(CountRequests(emulator, kOutputRead), 1u);
    return;
  }
  ASSERT_TRUE(PumpUntil([&] { return view->Count(WM_LINK_LOST) > 0 || !view->host.IsConnected(); }));
  // The old worker parks; a processor that came back is opened anew by its arrival, and that
  // session's handshake asks for no block.
  const size_t versions = view->Count(WM_DEVICE_VERSION);
  const HANDLE params = view->host.GetCommEvent(CLinkHost::COMM_PARAMS);
  ASSERT_TRUE(PumpUntil([&] {
    return WaitForSingleObject(params, 0) == WAIT_TIMEOUT || view->Count(WM_DEVICE_VERSION) > versions;
  })) << "no further transaction of the faulted session can store a reply";
  EXPECT_LE(view->Count(WM_LINK_LOST), 1u);
  EXPECT_EQ(view->Count(WM_DEVICE_BLOCKS_READ), 0u);
  EXPECT_EQ(LiveImage(), before);
  EXPECT_EQ(StoredImages(), storedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UsbReadBackFaultTest,
    ::testing::Values(UsbFaultCase{"BadEndByte", emu::EmuFaultKind::BadEndByte, 0, Outcome::LinkLost},
                      UsbFaultCase{"OversizeLength", emu::EmuFaultKind::Oversize, 0, Outcome::LinkLost},
                      UsbFaultCase{"OutOfRange", emu::EmuFaultKind::OutOfRange, 0, Outcome::LinkLost},
                      UsbFaultCase{"WrongPreset", emu::EmuFaultKind::WrongPreset, 0, Outcome::LinkLost},
                      UsbFaultCase{"TwoFramesInOneRead", emu::EmuFaultKind::TwoFrames, 0, Outcome::Stored},
                      UsbFaultCase{"UnsolicitedAck", emu::EmuFaultKind::UnsolicitedAck, 0, Outcome::Stored},
                      UsbFaultCase{"DelayBelowTheReadWait", emu::EmuFaultKind::Delay, 40, Outcome::Stored},
                      UsbFaultCase{"DelayBeyondTheReadWait", emu::EmuFaultKind::Delay, 200000, Outcome::LinkLost},
                      UsbFaultCase{"Replug", emu::EmuFaultKind::Replug, 50, Outcome::LinkLost}),
    [](const ::testing::TestParamInfo<UsbFaultCase>& info) { return info.param.name; });

struct NetFaultCase {
  const char* name;
  emu::EmuFaultKind kind;
  size_t reads;  // how often the read goes out before the worker gives up
  UINT message;  // what the view hears instead of the read-back
};

void PrintTo(const NetFaultCase& c, std::ostream* os) { *os << c.name; }

class NetReadBackFaultTest : public NetLinkTest, public ::testing::WithParamInterface<NetFaultCase> {};

TEST_P(NetReadBackFaultTest, ABadReplyNeverReachesTheLiveImage) {
  const NetFaultCase& c = GetParam();
  ConnectOverTcp();
  MarkRecords(emulator);
  const std::vector<BYTE> before = LiveImage();
  const std::vector<BYTE> storedBefore = StoredImages();
  emulator.Faults().Add(OutputReadFault(c.kind, 0));
  QueueReadOfOutput(net->host);
  ASSERT_TRUE(PumpUntil([&] { return net->Count(c.message) > 0; }));
  ASSERT_TRUE(WaitParametersParked(net->host)) << "no further transaction can send or store";
  EXPECT_EQ(net->Count(c.message), 1u);
  EXPECT_EQ(CountRequests(emulator, kOutputRead), c.reads);
  EXPECT_EQ(net->Count(WM_DEVICE_BLOCKS_READ), 0u);
  EXPECT_EQ(LiveImage(), before);
  EXPECT_EQ(StoredImages(), storedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, NetReadBackFaultTest,
    // Over TCP a frame goes at most twice, a rejected one too.
    ::testing::Values(NetFaultCase{"BadChecksum", emu::EmuFaultKind::BadChecksum, 2, WM_LINK_LOST},
                      NetFaultCase{"Reject", emu::EmuFaultKind::Reject, 2, WM_LINK_LOST},
                      NetFaultCase{"EmptyData", emu::EmuFaultKind::EmptyData, 1, WM_FIRMWARE_OUTDATED},
                      NetFaultCase{"WrongPreset", emu::EmuFaultKind::WrongPreset, 2, WM_LINK_LOST}),
    [](const ::testing::TestParamInfo<NetFaultCase>& info) { return info.param.name; });

// A read of output 8 answered by a block of the other kind of read: a whole-block read of stored
// preset 6 answered as a recall (which would fill the live set and end a recall never asked), or a
// recall of stored preset 3 answered as a whole-block read (which would fill the stored preset's record
// and never end the recall). The reply is passed over. Answered so every time, the link's failure path
// runs and no record changes, the live set and every stored preset compared byte for byte; answered so
// once over TCP, the read goes again and its own reply fills the record it asks for, and only that one.
struct WrongKindCase {
  const char* name;
  bool tcp;
  int preset;
  BOOL recall;
  int nth;  // the fault on the n-th read of the block only; 0 on every one
};

void PrintTo(const WrongKindCase& c, std::ostream* os) { *os << c.name; }

// Tests run over either link: the view of the link, connected and past its handshake.
class EitherLinkTest : public NetLinkTest {
protected:
  CTestLinkView& Connected(bool tcp) {
    if (tcp) {
      ConnectOverTcp();
      return *net;
    }
    ConnectAndHandshake(*view);
    return *view;
  }
};

class WrongKindOfReadTest : public EitherLinkTest, public ::testing::WithParamInterface<WrongKindCase> {
protected:
  // The live set, then the six stored presets.
  static std::vector<BYTE> AllRecords() {
    std::vector<BYTE> all = LiveImage();
    const std::vector<BYTE> stored = StoredImages();
    all.insert(all.end(), stored.begin(), stored.end());
    return all;
  }
  // Where the read's own reply lands in AllRecords: the live set for a recall, else the stored preset.
  static size_t TargetAt(const WrongKindCase& c) {
    const size_t image = c.recall ? 0 : static_cast<size_t>(c.preset);
    return image * sizeof(PRESET_IMAGE) + RecordAt(kChannel);
  }
};

TEST_P(WrongKindOfReadTest, AReplyOfTheOtherKindFillsNoRecord) {
  const WrongKindCase& c = GetParam();
  // Over USB the link fails once its read wait runs out: the protocol's own.
  if (!c.tcp) ResetTimingOverrides();
  CTestLinkView& v = Connected(c.tcp);
  ASSERT_FALSE(HasFatalFailure());
  std::vector<BYTE> device = emulator.Device().Image(c.preset);
  for (size_t i = 0; i < OUTPUT_CHANNEL_RECORD::SIZE; ++i) device[RecordAt(kChannel) + i] = static_cast<BYTE>(i * 5 + 3);
  emulator.Device().SetImage(c.preset, device);
  {
    CSingleLock lock(&g_csSend, TRUE);
    std::memset(g_CurImage.Bytes() + RecordAt(kChannel), kLiveMark, OUTPUT_CHANNEL_RECORD::SIZE);
  }
  const std::vector<BYTE> before = AllRecords();
  emu::EmuFaultRule rule = OutputReadFault(emu::EmuFaultKind::WrongPiece, c.nth);
  rule.preset = c.preset;
  emulator.Faults().Add(rule);
  {
    CSingleLock lock(&g_csSend, TRUE);
    std::unique_ptr<CSendData> frame = BuildReadRequest(c.preset, BLOCK_OUTPUT, kChannel, c.recall, TRUE);
    frame->SetLastOfReadBatch(TRUE);
    v.host.Command().Enqueue(std::move(frame));
  }
  const std::string read = "A2 read a=1 p=" + std::to_string(c.preset) + " b=4 i=" + std::to_string(kChannel) + " ";
  const UINT ends = c.recall ? WM_DEVICE_BLOCKS_READ : WM_ALL_PRESETS_READ;

  if (c.nth == 0) {
    ASSERT_TRUE(PumpUntil([&] { return v.Count(WM_LINK_LOST) > 0 || !v.host.IsConnected(); }));
    ASSERT_TRUE(WaitParametersParked(v.host)) << "no further transaction can send or store";
    EXPECT_EQ(AllRecords(), before);
    EXPECT_EQ(v.Count(ends), 0u);
    EXPECT_EQ(v.Count(WM_DEVICE_BLOCKS_READ), 0u);
    EXPECT_GE(v.host.Command().GetStrayReplyCount(), 1);
    return;
  }
  ASSERT_TRUE(PumpUntil([&] { return v.Count(ends) > 0; }));
  EXPECT_TRUE(WaitNetPolls(2));
  std::vector<BYTE> expected = before;
  std::copy_n(device.begin() + static_cast<long>(RecordAt(kChannel)), OUTPUT_CHANNEL_RECORD::SIZE,
              expected.begin() + static_cast<long>(TargetAt(c)));
  EXPECT_EQ(AllRecords(), expected);
  EXPECT_EQ(CountRequests(emulator, read), 2u) << "the read goes again";
  EXPECT_EQ(v.Count(ends), 1u);
  EXPECT_EQ(v.Count(WM_LINK_LOST), 0u);
  EXPECT_EQ(v.host.Command().GetStrayReplyCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WrongKindOfReadTest,
    ::testing::Values(WrongKindCase{"UsbWholeReadOfPreset6AnsweredAsARecall", false, PRESET_COUNT - 1, FALSE, 0},
                      WrongKindCase{"UsbRecallOfPreset3AnsweredAsAWholeRead", false, 3, TRUE, 0},
                      WrongKindCase{"TcpWholeReadOfPreset6AnsweredAsARecall", true, PRESET_COUNT - 1, FALSE, 0},
                      WrongKindCase{"TcpRecallOfPreset3AnsweredAsAWholeRead", true, 3, TRUE, 0},
                      WrongKindCase{"TcpWholeReadOfPreset6AnsweredOnceAsARecall", true, PRESET_COUNT - 1, FALSE, 1},
                      WrongKindCase{"TcpRecallOfPreset3AnsweredOnceAsAWholeRead", true, 3, TRUE, 1}),
    [](const ::testing::TestParamInfo<WrongKindCase>& info) { return info.param.name; });

// An acknowledge nobody asked for arrives in front of output 3's reply in the middle of a whole
// read-back. It is passed over: every block is read once, lands in its own record, and the batch
// ends with output 8, over either link.
class StrayAckReadBackTest : public EitherLinkTest, public ::testing::WithParamInterface<bool> {
protected:
  // The view of the case's link (true: TCP).
  CTestLinkView& Connected() { return EitherLinkTest::Connected(GetParam()); }
};

TEST_P(StrayAckReadBackTest, EveryBlockIsReadOnceIntoItsOwnRecord) {
  const bool overTcp = GetParam();
  CTestLinkView& v = Connected();
  ASSERT_FALSE(HasFatalFailure());
  std::vector<BYTE> device = emulator.Device().Image(0);
  for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
    for (size_t i = 0; i < OUTPUT_CHANNEL_RECORD::SIZE; ++i) device[RecordAt(ch) + i] = static_cast<BYTE>(i * 3 + 7 * ch + 1);
  emulator.Device().SetImage(0, device);
  {
    CSingleLock lock(&g_csSend, TRUE);
    std::memset(g_CurImage.Bytes() + RecordAt(0), kLiveMark, OUTPUT_CHANNEL_RECORD::SIZE * OUTPUT_CHANNELS);
  }
  emu::EmuFaultRule stray = OutputReadFault(emu::EmuFaultKind::UnsolicitedAck, 1);
  stray.item = 3;
  emulator.Faults().Add(stray);
  {
    CSingleLock lock(&g_csSend, TRUE);
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
      std::unique_ptr<CSendData> frame = BuildReadRequest(0, BLOCK_OUTPUT, ch, TRUE, TRUE);
      frame->SetShowProgress(TRUE);
      frame->SetProgressIndex(ch + 1);
      frame->SetLastOfReadBatch(ch == OUTPUT_CHANNELS - 1);
      v.host.Command().Enqueue(std::move(frame));
    }
  }
  ASSERT_TRUE(PumpUntil([&] { return v.Count(WM_DEVICE_BLOCKS_READ) > 0; }));
  EXPECT_TRUE(overTcp ? WaitNetPolls(2) : WaitPolls(2));
  const std::vector<BYTE> live = LiveImage();
  for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
    SCOPED_TRACE(ch);
    EXPECT_EQ(Record(live, ch), Record(device, ch));
    EXPECT_EQ(CountRequests(emulator, "A2 read a=1 p=0 b=4 i=" + std::to_string(ch) + " "), 1u);
  }
  EXPECT_EQ(v.Count(WM_DEVICE_BLOCKS_READ), 1u);
  EXPECT_EQ(v.Count(WM_TRANSFER_DONE), 1u);
  EXPECT_EQ(v.Count(WM_LINK_LOST), 0u);
  EXPECT_EQ(v.host.Command().GetStrayReplyCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Links, StrayAckReadBackTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tcp" : "Usb"; });

// Five acknowledges nobody asked for come within one second of the log's clock: the first is written
// at once, and the other four, which no later line counts, are written when the link closes, so the
// totals on standard error add up to what was dropped.
TEST_P(StrayAckReadBackTest, DropsNoLineCountedYetAreWrittenWhenTheLinkCloses) {
  CTestLinkView& v = Connected();
  ASSERT_FALSE(HasFatalFailure());
  std::vector<std::string> lines;
  CDropLog& log = v.host.Command().StrayReplyLog();
  log.SetClock([] { return std::uint64_t{7000}; });
  log.SetSink([&lines](const std::string& line) { lines.push_back(line); });
  const std::uint64_t before = log.GetTotal();
  constexpr int kStrays = 5;
  {
    CSingleLock lock(&g_csSend, TRUE);
    // The last outputs: the reply of the last one ends the read-back.
    for (int ch = OUTPUT_CHANNELS - kStrays; ch < OUTPUT_CHANNELS; ++ch) {
      emu::EmuFaultRule stray = OutputReadFault(emu::EmuFaultKind::UnsolicitedAck, 1);
      stray.item = ch;
      emulator.Faults().Add(stray);
      std::unique_ptr<CSendData> frame = BuildReadRequest(0, BLOCK_OUTPUT, ch, TRUE, TRUE);
      frame->SetLastOfReadBatch(ch == OUTPUT_CHANNELS - 1);
      v.host.Command().Enqueue(std::move(frame));
    }
  }
  ASSERT_TRUE(PumpUntil([&] { return v.Count(WM_DEVICE_BLOCKS_READ) > 0; }));
  ASSERT_EQ(log.GetTotal() - before, static_cast<std::uint64_t>(kStrays));
  ASSERT_EQ(lines.size(), 1u);
  v.host.StopComm(TRUE);
  const std::string what = " replies answering no waiting frame (";
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("link: dropped 1" + what + std::to_string(before + 1) + " in all), the last", 0), 0u)
      << lines[0];
  EXPECT_EQ(lines[1].rfind("link: dropped 4" + what + std::to_string(before + kStrays) +
                               " in all) up to the link's close, the last command",
                           0),
            0u)
      << lines[1];
  v.host.StopComm(TRUE);
  EXPECT_EQ(lines.size(), 2u) << "a second close writes nothing more";
  log.SetSink([](const std::string&) {});
}

}  // namespace
