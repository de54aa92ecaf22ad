// The engine's USB writes outside the worker's transactions, against the emulated processor behind
// the fake HID backend: the head frame written report by report, and the question whether the head
// is an early "HEXApply".
#include "LinkHostFixture.h"

namespace {

class EngineUsbWriteTest : public LinkHostTest {
protected:
  void SetUp() override {
    LinkHostTest::SetUp();
    device = GetHidBackend().Open(emu::CEmuHidBackend::kDefaultPath);
    ASSERT_NE(device, nullptr);
  }
  void Queue(std::unique_ptr<CSendData> frame) {
    CSingleLock lock(&g_csSend, TRUE);
    engine.Enqueue(std::move(frame));
  }

  CKTVCommand engine;
  std::unique_ptr<IHidDevice> device;
};

}  // namespace

// A whole output block takes five reports, one per call; the processor takes the frame whole once
// the fifth is written, and the head stays queued for its reply.
TEST_F(EngineUsbWriteTest, HeadFrameGoesOutOneReportPerWrite) {
  for (size_t i = 0; i < OUTPUT_CHANNEL_RECORD::SIZE; ++i)
    g_CurImage.Bytes()[IMG_OUTPUT + OUTPUT_CHANNEL_RECORD::SIZE * 3 + i] = static_cast<BYTE>(i * 3 + 7);
  EXPECT_EQ(engine.WriteHeadReport(*device), 0) << "nothing queued";
  Queue(BuildBlockPacket(0, BLOCK_OUTPUT, 3, TRUE, TRUE));
  for (int report = 1; report <= 4; ++report) {
    ASSERT_EQ(engine.WriteHeadReport(*device), 1) << "report " << report;
    EXPECT_EQ(CountRequests(emulator, "A1 write"), 0u) << "report " << report;
  }
  ASSERT_EQ(engine.WriteHeadReport(*device), 1);
  ASSERT_TRUE(PumpUntil([&] { return CountRequests(emulator, "A1 write") == 1; }));
  EXPECT_EQ(DeviceOutputRecord(emulator, 3), LiveOutputRecord(3));
  EXPECT_EQ(engine.WriteHeadReport(*device), 0) << "handed out whole";
  EXPECT_EQ(engine.GetQueueCount(), 1);
  EXPECT_EQ(emulator.ViolationCount(), 0u);
}

TEST_F(EngineUsbWriteTest, WriteToAnUnpluggedProcessorFails) {
  Queue(BuildSystemRequest(ITEM_STATUS, 0));
  emulator.Hid().Unplug();
  EXPECT_EQ(engine.WriteHeadReport(*device), -1);
}

// The whole-frame send of the timer-driven delivery: every report goes, the first failure ends it.
TEST_F(EngineUsbWriteTest, FrameReportsGoOutWholeOrTheSendFails) {
  const std::unique_ptr<CSendData> frame = BuildBlockPacket(0, BLOCK_OUTPUT, 3, TRUE, TRUE);
  const std::vector<BYTE> bytes(frame->GetData(), frame->GetData() + frame->GetLength());
  ASSERT_TRUE(engine.SendFrameReports(*device, bytes));
  ASSERT_TRUE(PumpUntil([&] { return CountRequests(emulator, "A1 write") == 1; }));
  EXPECT_EQ(DeviceOutputRecord(emulator, 3), LiveOutputRecord(3));
  emulator.Hid().Unplug();
  EXPECT_FALSE(engine.SendFrameReports(*device, bytes));
  EXPECT_EQ(emulator.ViolationCount(), 0u);
}

TEST(EngineHexApplyTest, HeadIsAnEarlyHexApplyOnlyOnItsFirstTwoAttempts) {
  struct Case {
    const char* what;
    int step;  // -1: nothing queued
    int retries;
    BOOL early;
  };
  const Case cases[] = {
      {"empty queue", -1, 0, FALSE},        {"parameter frame", 0, 0, FALSE},
      {"HEXApply, first", ITEM_HEX_APPLY, 0, TRUE}, {"HEXApply, second", ITEM_HEX_APPLY, 1, TRUE},
      {"HEXApply, third", ITEM_HEX_APPLY, 2, FALSE}, {"HEXStart", ITEM_HEX_APPLY + 1, 0, FALSE},
  };
  for (const Case& c : cases) {
    CKTVCommand engine;
    if (c.step >= 0) {
      std::unique_ptr<CSendData> frame = BuildSystemRequest(ITEM_STATUS, 0);
      frame->SetCommand(c.step);
      frame->SetRetryCount(c.retries);
      engine.Enqueue(std::move(frame));
    }
    EXPECT_EQ(engine.IsHeadEarlyHexApply(), c.early) << c.what;
  }
}
