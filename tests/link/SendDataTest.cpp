/*
 * Tests how CSendData cuts a frame into HID output reports in the shared buffer g_byHidOutReport:
 * byte 0 is report id 0 and the next 64 bytes carry the frame, zero-filled past its end.
 * Successive GetNextHidReport calls step through the frame until one returns false, Rewind starts
 * it over, and HasMore's answer depends on its link-open argument. CSendDataQueue keeps appended
 * frames in order.
 */
#include "FrameCheck.h"
#include "model/SendData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Byte i holds i + 1, so a value read back from a report shows its position in the frame.
std::unique_ptr<CSendData> FrameOf(int length) {
  auto f = std::make_unique<CSendData>();
  auto bytes = std::make_unique<BYTE[]>(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) bytes[i] = static_cast<BYTE>(i + 1);
  f->SetData(std::move(bytes));
  f->SetLength(length);
  return f;
}

// Collects every report of a frame: each report's 64 data bytes, checked for id 0.
std::vector<Bytes> AllReports(CSendData& f) {
  std::vector<Bytes> reports;
  // Keeps only bytes 1 to 64 of each 65-byte report, dropping the id byte.
  while (f.GetNextHidReport()) {
    EXPECT_EQ(g_byHidOutReport[0], 0);
    reports.emplace_back(g_byHidOutReport + 1, g_byHidOutReport + HID_REPORT_SIZE);
  }
  return reports;
}

TEST(SendData, FramesAreSplitIntoZeroFilledSixtyFiveByteReports) {
  struct Case {
    int length;
    size_t reports;
    int bytesInLast;
  };
  // A 312-byte frame gives four full reports of 64 bytes (256) and a fifth holding the remaining
  // 56; 65 bytes gives 64 and then 1.
  for (const Case c : {Case{24, 1, 24}, Case{64, 1, 64}, Case{65, 2, 1}, Case{312, 5, 56}}) {
    SCOPED_TRACE(c.length);
    auto f = FrameOf(c.length);
    const std::vector<Bytes> reports = AllReports(*f);
    ASSERT_EQ(reports.size(), c.reports);
    Bytes joined;
    for (const Bytes& r : reports) joined.insert(joined.end(), r.begin(), r.end());
    for (int i = 0; i < c.length; ++i) EXPECT_EQ(joined[static_cast<size_t>(i)], static_cast<BYTE>(i + 1));
    const Bytes& last = reports.back();
    // In the last report, every byte after the frame's end must be zero, e.g. positions 56 to 63
    // for the 312-byte frame.
    for (size_t i = static_cast<size_t>(c.bytesInLast); i < last.size(); ++i) EXPECT_EQ(last[i], 0) << i;
  }
}

TEST(SendData, ReportIsLeftUntouchedOnceTheFrameIsHandedOut) {
  auto f = FrameOf(64);
  ASSERT_TRUE(f->GetNextHidReport());
  // The buffer is filled with 0x5A after the frame's only report, so the false call that follows
  // must leave it unchanged.
  std::memset(g_byHidOutReport, 0x5A, HID_REPORT_SIZE);
  EXPECT_FALSE(f->GetNextHidReport());
  for (BYTE b : g_byHidOutReport) EXPECT_EQ(b, 0x5A);
}

TEST(SendData, RewindHandsTheFrameOutAgainFromItsFirstByte) {
  auto f = FrameOf(100);
  ASSERT_TRUE(f->GetNextHidReport());
  f->Rewind();
  const std::vector<Bytes> reports = AllReports(*f);
  ASSERT_EQ(reports.size(), 2u);
  // After Rewind the first report starts at value 1 again and the second at 65, the frame's 65th
  // byte.
  EXPECT_EQ(reports[0][0], 1);
  EXPECT_EQ(reports[1][0], 65);
}

TEST(SendData, FrameWithoutBytesGivesNoReport) {
  CSendData f;
  EXPECT_FALSE(f.GetNextHidReport());
  // A length alone, without data, still gives no report.
  f.SetLength(10);
  EXPECT_FALSE(f.GetNextHidReport());
}

TEST(SendData, HasMoreFollowsTheMarkWhileALinkIsOpenElseTheBytesLeft) {
  auto f = FrameOf(24);
  // With TRUE the answer follows the mark set by SetHasMore; with FALSE it is true only while
  // bytes remain, so it turns false after the single 24-byte report.
  EXPECT_TRUE(f->HasMore(TRUE));
  EXPECT_TRUE(f->HasMore(FALSE));
  ASSERT_TRUE(f->GetNextHidReport());
  EXPECT_TRUE(f->HasMore(TRUE));
  EXPECT_FALSE(f->HasMore(FALSE));
  f->SetHasMore(FALSE);
  EXPECT_FALSE(f->HasMore(TRUE));
}

TEST(SendData, QueueKeepsOrderAndFreesWhatItRemoves) {
  CSendDataQueue q;
  EXPECT_EQ(q.GetHead(), nullptr);
  auto a = FrameOf(24), b = FrameOf(30);
  CSendData* pa = a.get();
  CSendData* pb = b.get();
  q.Append(std::move(a));
  q.Append(std::move(b));
  EXPECT_EQ(q.GetCount(), 2);
  EXPECT_EQ(q.GetHead(), pa);
  q.RemoveHead();
  EXPECT_EQ(q.GetHead(), pb);
  q.RemoveAll();
  EXPECT_TRUE(q.IsEmpty());
  // Removing from an empty queue is accepted and leaves the count at zero.
  q.RemoveHead();
  EXPECT_EQ(q.GetCount(), 0);
}

}  // namespace
