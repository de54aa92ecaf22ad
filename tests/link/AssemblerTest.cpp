/*
 * Tests of the receive engine's frame assembler, fed through Feed, ReceiveByte, ReceiveHidReport
 * and ReceiveNetworkData. Each case judges which frames reach dispatch, seen as a rise in the
 * view's WM_DEVICE_STATUS count plus the id left in g_nDevStatus[0]. The tests also check that
 * oversize input leaves the assembler still searching, that oversize drops are counted and logged
 * at a limited rate, and that the caller's buffers are zeroed. Every case first calls
 * ResetReceiveState and clears the view, so no sync count or partial frame carries over from the
 * one before.
 */
#include "LinkFixture.h"

namespace {

// A status reply whose first byte names it; the dispatcher stores it into g_nDevStatus[0].
Bytes Status(int id, int length = 4) {
  Bytes payload = Pattern(length, id);
  payload[0] = static_cast<std::uint8_t>(id);
  return SystemReply(ITEM_STATUS, payload);
}


// XOR with 0x5A always changes the byte; fromEnd 1 hits the last byte (the end byte in the tests),
// and 2 hits the one before it (the checksum).
Bytes Corrupt(Bytes frame, size_t fromEnd) {
  frame[frame.size() - fromEnd] ^= 0x5A;
  return frame;
}

// A header announcing `length` payload bytes, followed by `tail` bytes of zeros.
Bytes Announcing(int length, size_t tail) {
  // The length goes low byte first into bytes 12 and 13, so 300 gives 0x2C then 0x01, and 0xFFFF
  // gives 0xFF, 0xFF.
  Bytes b = {0x89, 0x89, 0x89, 0xEE, 0x53, 1, 0, 9, 3, 0, 0, 0,
             static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8)};
  b.resize(b.size() + tail, 0);
  return b;
}

class Assembler : public LinkTest {
protected:
  // results holds one receive result per chunk fed, in order.
  struct Outcome {
    std::vector<int> results;
    std::vector<int> dispatched;  // ids of the status replies dispatched, in order
  };

  // An id is recorded only when the status message count rose during that chunk. A chunk that
  // dispatches a block reply therefore adds no id, and a chunk adds at most one id.
  Outcome FeedChunks(const std::vector<Bytes>& chunks) {
    Outcome o;
    for (const Bytes& chunk : chunks) {
      const size_t before = view.Count(WM_DEVICE_STATUS);
      o.results.push_back(Feed(chunk));
      if (view.Count(WM_DEVICE_STATUS) > before) o.dispatched.push_back(g_nDevStatus[0]);
    }
    return o;
  }
};

// For every split point k, the head alone must give RECV_NONE and the tail must complete the frame
// exactly once. For the block reply, the last split's payload is checked in g_CurImage.Output[7]
// after the loop.
TEST_F(Assembler, ReplySplitAtEveryPositionIsDispatchedOnce) {
  for (const Bytes& frame : {Status(7), BlockReply(0, 4, 7, 0x77, Pattern(296, 3))}) {
    for (size_t k = 1; k < frame.size(); ++k) {
      SCOPED_TRACE(k);
      engine.ResetReceiveState();
      view.Clear();
      const Outcome o = FeedChunks({Head(frame, k), Tail(frame, k)});
      EXPECT_EQ(o.results, (std::vector<int>{RECV_NONE, RECV_DISPATCHED}));
    }
  }
  EXPECT_EQ(Bytes(g_CurImage.Output[7].by, g_CurImage.Output[7].by + 296), Pattern(296, 3));
}

// Each case lists the chunk results and the status ids dispatched, so a frame dispatched twice, or
// a second frame from one chunk, shows as a mismatch.
TEST_F(Assembler, ByteTablesDispatchExactlyTheVerifiedFrames) {
  const Bytes s5 = Status(5), s8 = Status(8), s9 = Status(9);
  struct Case {
    const char* name;
    std::vector<Bytes> chunks;
    std::vector<int> results;
    std::vector<int> dispatched;
  };
  const std::vector<Case> cases = {
      {"noise before the frame", {Concat({Bytes{0, 1, 0xEE, 0x89, 0x89, 0xEE, 0x89, 0xEE, 0, 0x89, 2}, Status(1)})},
       {RECV_DISPATCHED}, {1}},
      {"four sync bytes do not start a frame", {Concat({Bytes{0x89}, Status(2)})}, {RECV_NONE}, {}},
      {"three sync bytes split over two chunks", {Bytes{0x89, 0x89}, Tail(Status(3), 2)}, {RECV_NONE, RECV_DISPATCHED}, {3}},
      {"sync count does not survive a foreign byte", {Bytes{0x89, 0x89}, Concat({Bytes{0}, Tail(Status(4), 2)})},
       {RECV_NONE, RECV_NONE}, {}},
      {"two frames in one chunk: the first answers, the second is dropped",
       {Concat({s5, Status(6)}), Status(7)}, {RECV_DISPATCHED, RECV_DISPATCHED}, {5, 7}},
      {"a chunk with one frame's tail and the next frame's head loses the second",
       {Head(s8, 10), Concat({Tail(s8, 10), Head(s9, 10)}), Tail(s9, 10), Status(10)},
       {RECV_NONE, RECV_DISPATCHED, RECV_NONE, RECV_DISPATCHED}, {8, 10}},
      {"bad checksum is dropped", {Corrupt(Status(11), 2)}, {RECV_NONE}, {}},
      {"bad end byte is dropped", {Corrupt(Status(12), 1)}, {RECV_NONE}, {}},
      {"the search goes on behind a dropped frame", {Concat({Corrupt(Status(13), 2), Status(14)})},
       {RECV_DISPATCHED}, {14}},
      {"the largest frame the buffer holds", {Status(15, RX_MAX_PAYLOAD)}, {RECV_DISPATCHED}, {15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.ResetReceiveState();
    view.Clear();
    const Outcome o = FeedChunks(c.chunks);
    EXPECT_EQ(o.results, c.results);
    EXPECT_EQ(o.dispatched, c.dispatched);
  }
}

// Chunks that the unbounded append wrote past the 400-byte frame buffer: each must leave the
// assembler searching, so the next reply is still found.
TEST_F(Assembler, OversizeInputNeverOverrunsAndTheNextReplyIsFound) {
  struct Case {
    const char* name;
    std::vector<Bytes> chunks;
  };
  const std::vector<Case> cases = {
      {"payload length above 387", {Announcing(RX_MAX_PAYLOAD + 1, 600)}},
      {"payload length 65535", {Announcing(0xFFFF, 3000)}},
      {"a long chunk behind a complete frame", {Concat({Status(20, RX_MAX_PAYLOAD), Bytes(3000, 0x33)})}},
      {"a reply continued in a second long chunk", {Head(Status(21, 300), 200), Concat({Tail(Status(21, 300), 200), Bytes(2000, 0x89)})}},
      {"a verified frame with an unknown command", {MakeFrame(0x50, 0, 9, 3, 0, Pattern(40, 1)), Bytes(2000, 0x11)}},
      {"a data frame while the handshake is awaited", {Status(22, 200), Bytes(2000, 0x11)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The handshake wait is set only for the case whose name says so, and it is cleared before the
    // follow-up so that Status(30) can be dispatched.
    g_nFlag[FLAG_HANDSHAKE_WAIT] = std::string(c.name).find("handshake") != std::string::npos;
    engine.ResetReceiveState();
    FeedChunks(c.chunks);
    g_nFlag[FLAG_HANDSHAKE_WAIT] = 0;
    view.Clear();
    // The leading zero byte breaks any sync count the oversize input left behind, so only a
    // still-searching assembler finds Status(30).
    const Outcome o = FeedChunks({Bytes{0}, Status(30)});
    EXPECT_EQ(o.dispatched, std::vector<int>{30});
  }
}

// A processor sending oversize frames without end is counted in full but logged at most one line
// a second, on the log's own clock.
TEST_F(Assembler, OversizeFramesAreCountedAndLoggedAtMostOnceASecond) {
  std::uint64_t now = 5000;
  std::vector<std::string> lines;
  CDropLog& log = engine.OversizeFrameLog();
  log.SetClock([&] { return now; });
  log.SetSink([&](const std::string& line) { lines.push_back(line); });
  const std::uint64_t before = log.GetTotal();
  const struct {
    std::uint64_t advanceMs;
    int frames;
    size_t linesAfter;
  } steps[] = {{0, 1, 1}, {0, 500, 1}, {999, 500, 1}, {1, 1, 2}, {10, 200, 2}, {5000, 1, 3}};
  for (const auto& s : steps) {
    now += s.advanceMs;
    // i % 7 varies the announced length over seven values, all above the limit.
    for (int i = 0; i < s.frames; ++i) Feed(Announcing(RX_MAX_PAYLOAD + 1 + i % 7, 2));
    EXPECT_EQ(lines.size(), s.linesAfter) << "after " << now << " ms";
  }
  EXPECT_EQ(log.GetTotal() - before, 1203u);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].rfind("link: dropped 1001 oversize frames", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("link: dropped 201 oversize frames", 0), 0u) << lines[2];
  // The clock and sink are reset because the lambdas capture locals that die with this test.
  log.SetClock([] { return std::uint64_t{0}; });
  log.SetSink([](const std::string&) {});
}

TEST_F(Assembler, FrameFedByteByByteIsDispatchedAtItsLastByte) {
  // The zero breaks sync, and the 0x89 then joins Status(41)'s three sync bytes to make four, so
  // the second frame never completes.
  const Bytes stream = Concat({Status(40), Bytes{0, 0x89}, Status(41)});
  std::vector<int> completedAt;
  for (size_t i = 0; i < stream.size(); ++i) {
    if (engine.ReceiveByte(stream[i]) != RECV_NONE) completedAt.push_back(static_cast<int>(i));
  }
  // Pump lets the posted dispatch of the first frame run.
  Pump();
  const int first = static_cast<int>(Status(40).size()) - 1;
  // "89" behind the first frame joins the second frame's three sync bytes: four do not sync.
  EXPECT_EQ(completedAt, std::vector<int>{first});
}

// Each 64-byte slice is copied behind report byte 0. Only the report holding the reply's last
// bytes returns 1, and every report must be all zeros after the call.
TEST_F(Assembler, HidReportsCarryAnOutputBlockAndAreZeroedOnceTaken) {
  const Bytes reply = BlockReply(0, 4, 3, 0x77, Pattern(296, 9));
  std::vector<int> results;
  for (size_t off = 0; off < reply.size(); off += 64) {
    BYTE report[HID_REPORT_SIZE] = {};
    const size_t n = std::min<size_t>(64, reply.size() - off);
    std::memcpy(report + 1, reply.data() + off, n);
    results.push_back(engine.ReceiveHidReport(report, HID_REPORT_SIZE));
    for (BYTE b : report) EXPECT_EQ(b, 0);
  }
  EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 1}));
  EXPECT_EQ(Bytes(g_CurImage.Output[3].by, g_CurImage.Output[3].by + 296), Pattern(296, 9));
}

// The 20 bytes behind the frame are zeroed along with it, and a zero-length call yields RECV_NONE.
TEST_F(Assembler, NetworkBufferIsZeroedOnceTaken) {
  Bytes buffer = Concat({Status(50), Bytes(20, 0x77)});
  EXPECT_EQ(engine.ReceiveNetworkData(buffer.data(), static_cast<int>(buffer.size())), RECV_DISPATCHED);
  EXPECT_EQ(buffer, Bytes(buffer.size(), 0));
  EXPECT_EQ(engine.ReceiveNetworkData(buffer.data(), 0), RECV_NONE);
}

// A lone 0x89 followed by a foreign byte sets entry 10, and a frame with a bad checksum sets
// entries 1 and 5.
TEST_F(Assembler, CommStateRecordsSyncCompletionAndResend) {
  Feed(Bytes{0x89, 0});
  EXPECT_EQ(g_byCommState[10], 1);
  Feed(Corrupt(Status(1), 2));
  EXPECT_EQ(g_byCommState[1], 1);
  EXPECT_EQ(g_byCommState[5], 1);
}

}  // namespace
