// The older channel-list replies: entries land where their index says, the list window hears once
// entry 250 is written, and a frame with a wrong checksum or bytes before its sync changes nothing.
#include "LinkFixture.h"

namespace {

// 5A 5A, index, count, the entries little-endian, the XOR of index, count and entries.
Bytes ListFrame(int index, const std::vector<int>& entries, int checksumDelta = 0) {
  Bytes body = {static_cast<BYTE>(index), static_cast<BYTE>(entries.size())};
  for (int e : entries) {
    body.push_back(static_cast<BYTE>(e & 0xFF));
    body.push_back(static_cast<BYTE>(e >> 8));
  }
  BYTE x = 0;
  for (BYTE b : body) x ^= b;
  Bytes frame(2, 0x5A);
  for (BYTE b : body) frame.push_back(b);
  frame.push_back(static_cast<BYTE>(x + checksumDelta));
  return frame;
}

// The bytes as the reports of a HID device deliver them: 64 bytes after each report id.
int FeedReports(CKTVCommand& engine, const Bytes& bytes) {
  int dispatched = 0;
  for (size_t at = 0; at < bytes.size(); at += 64) {
    BYTE report[65] = {};
    std::copy(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(std::min(bytes.size(), at + 64)),
              report + 1);
    dispatched += engine.ReceiveListReport(report, 65);
  }
  return dispatched;
}

class ChannelListTest : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    engine.SetListWnd(list.GetTargetHandle());
  }
  CheckingTarget list;
};

TEST_F(ChannelListTest, ANewEngineNumbersTheListOneToTwoHundredFifty) {
  g_wChannelList[0] = 77;
  CKTVCommand fresh;
  EXPECT_EQ(g_wChannelList[0], 1);
  EXPECT_EQ(g_wChannelList[CHANNEL_LIST_SIZE - 1], 250);
}

TEST_F(ChannelListTest, EntriesLandAtTheirIndexAndTheLastOneTellsTheListWindow) {
  Bytes stream = {0x11, 0x5A, 0x22};  // noise, and a lone sync byte, before the frame
  for (BYTE b : ListFrame(3, {0x0102, 0x0304})) stream.push_back(b);
  EXPECT_EQ(FeedReports(engine, stream), 1);
  EXPECT_EQ(g_wChannelList[3], 0x0102);
  EXPECT_EQ(g_wChannelList[4], 0x0304);
  EXPECT_EQ(g_wChannelList[5], 6) << "untouched";
  EXPECT_EQ(list.Count(WM_CHANNEL_LIST_READ), 0u);

  std::vector<int> tail(30);
  for (size_t i = 0; i < tail.size(); ++i) tail[i] = 1000 + static_cast<int>(i);
  EXPECT_EQ(FeedReports(engine, ListFrame(230, tail)), 1) << "a frame across two reports";
  EXPECT_EQ(g_wChannelList[249], 1019);
  EXPECT_EQ(list.Count(WM_CHANNEL_LIST_READ), 1u);
  EXPECT_FALSE(list.calledUnderLock);
  EXPECT_EQ(view.Count(WM_CHANNEL_LIST_READ), 0u) << "only the list window hears";
}

TEST_F(ChannelListTest, ABadChecksumChangesNothingAndTheNextFrameIsFound) {
  EXPECT_EQ(FeedReports(engine, ListFrame(0, {500, 501}, 1)), 0);
  EXPECT_EQ(g_wChannelList[0], 1);
  EXPECT_EQ(FeedReports(engine, ListFrame(0, {500})), 1);
  EXPECT_EQ(g_wChannelList[0], 500);
  EXPECT_EQ(g_wChannelList[1], 2);
}

TEST_F(ChannelListTest, EntriesPastTheListAreDroppedWithoutAWriteBeyondIt) {
  EXPECT_EQ(FeedReports(engine, ListFrame(249, {7, 8, 9})), 1);
  EXPECT_EQ(g_wChannelList[249], 7);
  EXPECT_EQ(list.Count(WM_CHANNEL_LIST_READ), 1u);
  BYTE empty[65] = {};
  EXPECT_EQ(engine.ReceiveListReport(empty, 0), 0) << "an empty read";
}

}  // namespace
