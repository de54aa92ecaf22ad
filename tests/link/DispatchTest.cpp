/*
 * Checks how the link engine takes each reply off its send queue: which incoming frame answers the
 * frame at the head, what it stores into the live set, the stored presets and the system arrays,
 * and which messages and transfer-view calls follow. Each test queues frames through the LinkTest
 * helpers, feeds raw reply bytes with Feed, and checks the returned RECV_ code, the queue's count
 * and head, the globals, the recording view's messages and the transfer view's call log.
 * Table-driven tests reset the globals, the view, the call log and the queue before each row,
 * because all of these persist across rows.
 */
#include "LinkFixture.h"

namespace {

// Copies n bytes starting at p so that arrays and image records can be compared whole with
// EXPECT_EQ; p must have n readable bytes.
Bytes Record(const BYTE* p, size_t n) { return Bytes(p, p + n); }

class Dispatch : public LinkTest {
protected:
  // Queues a counted frame of a batch, answered by the reply.
  CSendData* QueueCounted(int index, BOOL lastWrite = FALSE, BOOL lastRead = FALSE, int step = 0,
                          const Bytes& reply = Ack()) {
    // The frame waits for this reply; SetShowProgress makes it a counted frame whose index and
    // batch-end flags feed the transfer view once it is answered.
    CSendData* f = QueueFor(reply);
    f->SetShowProgress(TRUE);
    f->SetProgressIndex(index);
    f->SetLastOfWriteBatch(lastWrite);
    f->SetLastOfReadBatch(lastRead);
    // step names the firmware step the frame stands for; callers pass 0 for an ordinary parameter
    // frame.
    f->SetCommand(step);
    return f;
  }
  // The view got exactly this message, or nothing when message is 0.
  void ExpectOnly(UINT message, WPARAM wParam, LPARAM lParam) const {
    // Rows whose message is 0 expect the view to have stayed silent, and their wParam and lParam
    // go unchecked.
    if (message == 0) {
      EXPECT_TRUE(view.Messages().empty());
      return;
    }
    // ASSERT rather than EXPECT, so that an empty list ends the check before Messages()[0] is
    // read.
    ASSERT_EQ(view.Messages().size(), 1u);
    EXPECT_EQ(view.Messages()[0].message, message);
    EXPECT_EQ(view.Messages()[0].wParam, wParam);
    EXPECT_EQ(view.Messages()[0].lParam, lParam);
  }
  // Gathers the lParam of every WM_TRANSFER_DONE in posting order, so a test can see both whether
  // a batch ended and how.
  std::vector<LPARAM> TransferDone() const {
    std::vector<LPARAM> l;
    for (const MSG& m : view.Messages()) if (m.message == WM_TRANSFER_DONE) l.push_back(m.lParam);
    return l;
  }
};

TEST_F(Dispatch, AcknowledgeRemovesTheHeadFrameOnly) {
  // Two frames answered by plain acknowledges: one acknowledge takes only the first, leaves the
  // second as the new head, and posts nothing.
  CSendData* first = QueueFor(Ack());
  QueueFor(Ack());
  EXPECT_EQ(Feed(Ack()), RECV_DISPATCHED);
  EXPECT_EQ(engine.GetQueueCount(), 1);
  EXPECT_NE(engine.GetHead(), first);
  EXPECT_TRUE(view.Messages().empty());
}

// A read request waiting at the head is taken only by its own data: an acknowledge, data of another
// block or item (channel), or a block of the other kind of read (a recall's answer to a whole-block
// read of a stored preset, or the reverse), is a late or second answer. It is passed over, stores and
// tells nothing (neither the live set nor any stored preset changes), and the read keeps waiting for
// its reply.
TEST_F(Dispatch, ReplyThatDoesNotAnswerTheHeadLeavesItWaiting) {
  struct Case {
    const char* name;
    Bytes headReply;  // the reply the head frame waits for
    Bytes reply;
  };
  // Output block (4) channel 3 of the live set (preset 0), the reply most rows' head waits for.
  const Bytes output3 = BlockReply(0, 4, 3, 0x77, Pattern(296, 21));
  const std::vector<Case> cases = {
      {"acknowledge while a read request waits", output3, Ack(4, 3)},
      {"data of another channel while a read request waits", output3, BlockReply(0, 4, 4, 0x77, Pattern(296, 22))},
      {"status data while a block read waits", output3, SystemReply(ITEM_STATUS, Bytes{1, 2, 3})},
      {"a recall's block while a whole-block read of stored preset 6 waits", BlockReply(6, 4, 7, 0x77, Pattern(296, 23)),
       BlockReply(6, 4, 7, 0, Pattern(296, 24))},
      {"a whole-block read's block while a recall of stored preset 3 waits", BlockReply(3, 4, 7, 0, Pattern(296, 25)),
       BlockReply(3, 4, 7, 0x77, Pattern(296, 26))},
      {"a recall's block while a whole-block read of the live set waits", BlockReply(0, 3, 1, 0x77, Pattern(288, 27)),
       BlockReply(0, 3, 1, 0, Pattern(288, 28))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from fresh globals, an empty view, an empty call log and an empty queue, so
    // nothing from the row before can make a wrong take look right.
    ResetLinkGlobals();
    view.Clear();
    transfer.calls.clear();
    engine.ClearQueue();
    // Snapshots of the live set and of every stored preset; the memcmp checks below prove the
    // passed-over reply wrote nowhere.
    const PRESET_IMAGE live = g_CurImage;
    const std::vector<PRESET_IMAGE> stored(std::begin(g_Preset), std::end(g_Preset));
    CSendData* head = QueueFor(c.headReply);
    head->SetShowProgress(TRUE);
    head->SetProgressIndex(5);
    head->SetLastOfReadBatch(TRUE);
    EXPECT_EQ(Feed(c.reply), RECV_NONE);
    ASSERT_EQ(engine.GetQueueCount(), 1);
    EXPECT_EQ(engine.GetHead(), head);
    EXPECT_FALSE(head->IsRejected());
    EXPECT_EQ(std::memcmp(&live, &g_CurImage, sizeof live), 0);
    for (int preset = 0; preset < PRESET_COUNT; ++preset)
      EXPECT_EQ(std::memcmp(&stored[preset], &g_Preset[preset], sizeof(PRESET_IMAGE)), 0) << "stored preset " << preset;
    EXPECT_TRUE(view.Messages().empty());
    EXPECT_TRUE(transfer.calls.empty());
    // The real reply still takes the head afterwards, so the ignored reply left the matching state
    // intact.
    EXPECT_EQ(Feed(c.headReply), RECV_DISPATCHED) << "its own reply still takes it";
    EXPECT_EQ(engine.GetQueueCount(), 0);
  }
}

// A stray acknowledge in the same receive as the reply behind it does not cost that reply.
TEST_F(Dispatch, StrayAcknowledgeInFrontOfAReplyInOneReceiveLeavesTheReplyTaken) {
  const Bytes output3 = BlockReply(0, 4, 3, 0x77, Pattern(296, 21));
  QueueFor(output3);
  CSendData* next = QueueFor(BlockReply(0, 4, 4, 0x77, Pattern(296, 22)));
  // One Feed carries an acknowledge that no queued frame waits for, followed by output3; the
  // result is still DISPATCHED, output 3 holds pattern 21, and the head moves on to the next
  // request.
  EXPECT_EQ(Feed(Concat({Ack(9, 0x7F), output3})), RECV_DISPATCHED);
  EXPECT_EQ(Record(g_CurImage.Output[3].by, 296), Pattern(296, 21));
  EXPECT_EQ(engine.GetHead(), next);
}

// During a read-back a stray acknowledge costs no block: each request waits for its own reply, and
// the batch ends with its last block, not one early.
TEST_F(Dispatch, StrayAcknowledgeDuringAReadBackEndsTheBatchWithItsLastBlock) {
  std::vector<Bytes> replies;
  // One read request per output channel, with progress index ch + 1; only the last is flagged as
  // the end of the read batch.
  for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
    replies.push_back(BlockReply(0, 4, ch, 0x77, Pattern(296, 40 + ch)));
    CSendData* request = QueueFor(replies.back());
    request->SetShowProgress(TRUE);
    request->SetProgressIndex(ch + 1);
    request->SetLastOfReadBatch(ch == OUTPUT_CHANNELS - 1);
  }
  for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
    SCOPED_TRACE(ch);
    // The stray acknowledge arrives just before channel 3's reply; each reply must still lower the
    // count by exactly one.
    if (ch == 3) Feed(Ack(9, 0x7F));
    Feed(replies[static_cast<size_t>(ch)]);
    EXPECT_EQ(engine.GetQueueCount(), OUTPUT_CHANNELS - 1 - ch);
    // WM_TRANSFER_DONE may appear only after the last reply; if it came one reply early, the
    // acknowledge would have used up a request.
    EXPECT_EQ(TransferDone().size(), ch == OUTPUT_CHANNELS - 1 ? 1u : 0u);
  }
  for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) EXPECT_EQ(Record(g_CurImage.Output[ch].by, 296), Pattern(296, 40 + ch));
  // The whole read-back posts a single WM_DEVICE_BLOCKS_READ, not one per block.
  EXPECT_EQ(view.Count(WM_DEVICE_BLOCKS_READ), 1u);
}

TEST_F(Dispatch, RepliesWithAnEmptyQueueRemoveNothingAndMoveNoProgress) {
  // With nothing queued, an acknowledge or data still reports DISPATCHED and a reject reports
  // REJECTED, yet no progress, batch end or update end follows.
  EXPECT_EQ(Feed(Ack()), RECV_DISPATCHED);
  EXPECT_EQ(Feed(Reject()), RECV_REJECTED);
  EXPECT_EQ(Feed(SystemReply(ITEM_SOURCE_SET, Bytes(8, 9))), RECV_DISPATCHED);
  EXPECT_TRUE(transfer.calls.empty());
  EXPECT_EQ(view.Count(WM_TRANSFER_DONE), 0u);
  EXPECT_EQ(view.Count(WM_UPDATE_FINISHED), 0u);
}

TEST_F(Dispatch, RejectRewindsTheHeadAndGivesUpAtTheThirdReject) {
  CSendData* head = Queue();
  // The head is drained to its last HID report first, so that the rewind to offset 0 can be seen.
  while (head->GetNextHidReport()) {}
  EXPECT_EQ(Feed(Reject()), RECV_REJECTED);
  EXPECT_EQ(engine.GetHead(), head);
  EXPECT_TRUE(head->IsRejected());
  EXPECT_EQ(head->GetSendOffset(), 0);
  EXPECT_EQ(Feed(Reject()), RECV_REJECTED);
  // The third reject returns RECV_REJECT_LIMIT, but the frame stays queued: the engine reports the
  // limit and does not drop the frame.
  EXPECT_EQ(Feed(Reject()), RECV_REJECT_LIMIT);
  EXPECT_EQ(engine.GetQueueCount(), 1);
}

// A firmware step is never given up by the engine's count of rejects: the update's own rules judge
// it (the erase request may be rejected more often than a parameter frame and still go again).
TEST_F(Dispatch, RejectsOfAFirmwareStepNeverReachTheRejectLimit) {
  for (int step : {ITEM_DSP_REQUEST_INFO, ITEM_HEX_DATA}) {
    engine.ClearQueue();
    CSendData* head = QueueCounted(1, FALSE, FALSE, step);
    for (int reject = 1; reject <= REJECT_LIMIT + 2; ++reject) {
      while (head->GetNextHidReport()) {}
      EXPECT_EQ(Feed(Reject(9, step)), RECV_REJECTED) << step << " reject " << reject;
      EXPECT_EQ(head->GetSendOffset(), 0) << "rewound";
    }
    EXPECT_EQ(engine.GetHead(), head);
  }
  EXPECT_EQ(view.Count(WM_UPDATE_FINISHED), 0u);
}

TEST_F(Dispatch, WifiResetReportsItsResultAndLeavesTheQueue) {
  for (const auto& [reply, accepted] :
       {std::pair{Ack(9, ITEM_WIFI_RESET), 1}, std::pair{Reject(9, ITEM_WIFI_RESET), 0}}) {
    SCOPED_TRACE(accepted);
    view.Clear();
    engine.ClearQueue();
    // SetReportResult is what makes this frame post WM_WIFI_RESET_RESULT; the second frame, from
    // Queue(), stays queued and accounts for the count of 1.
    QueueFor(reply)->SetReportResult(TRUE);
    Queue();
    EXPECT_EQ(Feed(reply), RECV_DISPATCHED);
    EXPECT_EQ(engine.GetQueueCount(), 1);
    ASSERT_EQ(view.Count(WM_WIFI_RESET_RESULT), 1u);
    EXPECT_EQ(view.Messages().back().lParam, accepted);
  }
}

TEST_F(Dispatch, TransferProgressFollowsAnsweredCountedFrames) {
  struct Case {
    const char* name;
    int index;
    BOOL lastWrite, lastRead, endsTransfer;
    Bytes reply;
    std::vector<std::string> calls;
    std::vector<LPARAM> done;
  };
  // Traced from the rows: index 0 gives no call; any other answered index gives "transfer N"; a
  // write batch's end posts lParam 1 and a read batch's end lParam 0; a frame that ends the
  // transfer posts TRANSFER_DONE_END_FRAME with no progress call; a reject does nothing.
  const std::vector<Case> cases = {
      {"first frame of a batch moves nothing", 0, FALSE, FALSE, FALSE, Ack(), {}, {}},
      {"counted frame moves the bar", 4, FALSE, FALSE, FALSE, Ack(), {"transfer 4"}, {}},
      {"last of a write batch", 9, TRUE, FALSE, FALSE, Ack(), {"transfer 9"}, {1}},
      {"last of a read batch", 7, FALSE, TRUE, FALSE, SystemReply(ITEM_SOURCE_SET, Bytes(8, 1)), {"transfer 7"}, {0}},
      {"frame that ends the transfer", 3, TRUE, FALSE, TRUE, Ack(), {}, {TRANSFER_DONE_END_FRAME}},
      {"a reject moves nothing", 9, TRUE, FALSE, FALSE, Reject(), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.ClearQueue();
    view.Clear();
    transfer.calls.clear();
    QueueCounted(c.index, c.lastWrite, c.lastRead, 0, c.reply)->SetEndsTransfer(c.endsTransfer);
    Feed(c.reply);
    EXPECT_EQ(transfer.calls, c.calls);
    EXPECT_EQ(TransferDone(), c.done);
  }
  // None of the rows called the transfer view while the engine held its lock.
  EXPECT_FALSE(transfer.calledUnderLock);
}

TEST_F(Dispatch, FirmwareStepsDriveTheUpgradeDialog) {
  g_nLanguage = 0;
  transfer.updateUpper = 10;
  transfer.updatePos = 8;
  QueueCounted(1, FALSE, FALSE, ITEM_HEX_APPLY);
  QueueCounted(2, FALSE, FALSE, ITEM_HEX_DATA);
  QueueCounted(3, FALSE, FALSE, ITEM_HEX_DATA);
  QueueCounted(4, FALSE, FALSE, ITEM_HEX_END);
  // The four steps are acknowledged in queue order: apply, two data frames, end. The bar is
  // expected to end at updateUpper 10.
  for (int i = 0; i < 4; ++i) Feed(Ack());
  EXPECT_EQ(transfer.calls, (std::vector<std::string>{
                                "status Firmware update begins Do not interrupt", "update 9",
                                "status Programming Do not interrupt", "update 9", "update 10",
                                "status Update successfully", "update 10"}));
  EXPECT_EQ(view.Count(WM_UPDATE_FINISHED), 1u);
  EXPECT_EQ(view.Messages().back().lParam, UPDATE_FINISHED_CODE);
  // A successful end sets g_bUpdateHalted, and every acknowledged step counts as one firmware
  // reply.
  EXPECT_EQ(g_bUpdateHalted.load(), 1);
  EXPECT_EQ(engine.GetFirmwareReplyCount(), 4);
}

TEST_F(Dispatch, RejectedFirmwareEndDoesNotReportSuccess) {
  transfer.updateUpper = 10;
  QueueCounted(5, FALSE, FALSE, ITEM_HEX_END, Reject(9, ITEM_HEX_END));
  // A rejected end writes no text and posts no finish, and the frame stays at the head.
  EXPECT_EQ(Feed(Reject(9, ITEM_HEX_END)), RECV_REJECTED);
  EXPECT_TRUE(transfer.calls.empty());
  EXPECT_EQ(view.Count(WM_UPDATE_FINISHED), 0u);
  EXPECT_EQ(g_bUpdateHalted.load(), 0);
  EXPECT_EQ(engine.GetQueueCount(), 1);
}

TEST_F(Dispatch, PausedUpdateShowsNoTextAndMovesNoBar) {
  // While communication is paused the dialog gets no text or bar call, but WM_UPDATE_FINISHED is
  // still posted.
  g_bCommPaused = 1;
  QueueCounted(1, FALSE, FALSE, ITEM_HEX_END);
  Feed(Ack());
  EXPECT_TRUE(transfer.calls.empty());
  EXPECT_EQ(view.Count(WM_UPDATE_FINISHED), 1u);
}

TEST_F(Dispatch, SignalProcessorEndFinishesOnlyWithoutAControllerImage) {
  for (int hasMcu : {0, 1}) {
    SCOPED_TRACE(hasMcu);
    view.Clear();
    // ITEM_DSP_DONE posts WM_UPDATE_FINISHED only when FLAG_HAS_MCU_IMAGE is 0.
    g_nFlag[FLAG_HAS_MCU_IMAGE] = hasMcu;
    QueueCounted(1, FALSE, FALSE, ITEM_DSP_DONE);
    Feed(Ack());
    EXPECT_EQ(view.Count(WM_UPDATE_FINISHED), hasMcu ? 0u : 1u);
  }
}

// The upgrade dialog's status line that notes, at the text of the update's end, whether the view's
// notice that the update is over is already queued.
class EndOrderView : public RecordingTransferView {
public:
  void SetUpdateStatus(const CString& text) override {
    // At the moment the success text arrives, this peeks the thread's queue for WM_UPDATE_FINISHED
    // without removing it; the value stays -1 if the text never comes.
    if (text.GetString() == std::string("Update successfully"))
      endQueuedAtDone = CThreadMessageQueue::ForCurrentThread().Peek(nullptr, nullptr, WM_UPDATE_FINISHED,
                                                                      WM_UPDATE_FINISHED, false);
    RecordingTransferView::SetUpdateStatus(text);
  }
  int endQueuedAtDone = -1;
};

class DispatchEndOrder : public Dispatch, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    // The engine's transfer view is swapped for orderView, so that its override sees every status
    // text.
    Dispatch::SetUp();
    engine.SetTransferView(&orderView);
  }
  EndOrderView orderView;
};

// Each end of an update, "HEXEnd" and item 60 of a file without a controller image, tells the view
// the update is over before the status line says it is done.
TEST_P(DispatchEndOrder, TheViewHasTheEndBeforeTheStatusLineSaysDone) {
  // With the controller-image flag cleared, ITEM_DSP_DONE counts as an end of the update.
  g_nFlag[FLAG_HAS_MCU_IMAGE] = 0;
  QueueCounted(1, FALSE, FALSE, GetParam());
  Feed(Ack());
  EXPECT_EQ(orderView.endQueuedAtDone, 1);
  EXPECT_EQ(view.Count(WM_UPDATE_FINISHED), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ends, DispatchEndOrder, ::testing::Values(ITEM_HEX_END, ITEM_DSP_DONE),
                         [](const auto& info) { return info.param == ITEM_HEX_END ? "HexEnd" : "SignalProcessorDone"; });

TEST_F(Dispatch, NetworkFirmwareEndFinishesWithoutAReply) {
  g_nLanguage = 1;
  transfer.updateUpper = 50;
  QueueCounted(1, FALSE, FALSE, ITEM_HEX_END);
  // FinishUpdate ends the update with no reply fed; Pump runs the posted work, after which the
  // dialog has its text and the queue is empty.
  engine.FinishUpdate();
  Pump();
  EXPECT_EQ(transfer.calls, (std::vector<std::string>{"status 更新完成", "update 50"}));
  EXPECT_EQ(view.Count(WM_UPDATE_FINISHED), 1u);
  EXPECT_EQ(engine.GetQueueCount(), 0);
}

TEST_F(Dispatch, HandshakeWaitAcceptsOnlyTheHandshakeAnswer) {
  g_nFlag[FLAG_HANDSHAKE_WAIT] = 1;
  Queue(ITEM_HANDSHAKE);
  const Bytes before = Record(g_byPcSourceSet, 8);
  // While the handshake is awaited, source-set data is reported as DISPATCHED, but it neither
  // fills g_byPcSourceSet nor takes the head.
  EXPECT_EQ(Feed(SystemReply(ITEM_SOURCE_SET, Bytes(8, 0x77))), RECV_DISPATCHED);
  EXPECT_EQ(Feed(SystemReply(ITEM_HANDSHAKE, Bytes{1})), RECV_DISPATCHED);
  EXPECT_EQ(Record(g_byPcSourceSet, 8), before);
  EXPECT_EQ(engine.GetQueueCount(), 1);
  // Only the handshake reply with payload 0 takes the frame and clears the wait flag; payload 1
  // leaves both in place.
  EXPECT_EQ(Feed(SystemReply(ITEM_HANDSHAKE, Bytes{0})), RECV_DISPATCHED);
  EXPECT_EQ(engine.GetQueueCount(), 0);
  EXPECT_EQ(g_nFlag[FLAG_HANDSHAKE_WAIT].load(), 0);
}

TEST_F(Dispatch, AcknowledgeRemovesTheHeadWhileTheHandshakeIsAwaited) {
  g_nFlag[FLAG_HANDSHAKE_WAIT] = 1;
  Queue(ITEM_HANDSHAKE);
  // A plain acknowledge takes the handshake frame, yet the wait flag stays set.
  Feed(Ack());
  EXPECT_EQ(engine.GetQueueCount(), 0);
  EXPECT_EQ(g_nFlag[FLAG_HANDSHAKE_WAIT].load(), 1);
}

// Writes and firmware steps are taken by whatever answers them: an acknowledge that names another
// item, a reject of another item, or data (a loader answering a step with its information).
TEST_F(Dispatch, AReplyOfAnyFormTakesAWaitingWrite) {
  struct Case {
    const char* name;
    Bytes writeAnswer;  // the write is queued as if answered by this
    Bytes reply;
    int result;
  };
  const std::vector<Case> cases = {
      {"acknowledge of another item", Ack(9, ITEM_SYSTEM_DATA), Ack(9, ITEM_SOURCE_SET), RECV_DISPATCHED},
      {"data answering a firmware step", Ack(9, ITEM_DSP_REQUEST_INFO), SystemReply(ITEM_DSP_REQUEST_INFO, Bytes(16, 1)),
       RECV_DISPATCHED},
      {"data of a block", Ack(4, 3), BlockReply(0, 4, 3, 0x77, Pattern(296, 21)), RECV_DISPATCHED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.ClearQueue();
    QueueFor(c.writeAnswer);
    EXPECT_EQ(Feed(c.reply), c.result);
    EXPECT_EQ(engine.GetQueueCount(), 0);
  }
  engine.ClearQueue();
  // A reject that names another item is still treated as the head's reject: it rewinds the write,
  // and the stray-reply count stays 0.
  CSendData* head = QueueFor(Ack(9, ITEM_SYSTEM_DATA));
  EXPECT_EQ(Feed(Reject(9, ITEM_SOURCE_SET)), RECV_REJECTED);
  EXPECT_EQ(engine.GetHead(), head);
  EXPECT_TRUE(head->IsRejected()) << "a reject of another item still rewinds the write";
  EXPECT_EQ(engine.GetStrayReplyCount(), 0);
}

TEST_F(Dispatch, EmptyDataReplyStopsTheLinkAndAsksForAFirmwareUpdate) {
  Queue();
  // An empty payload for an ordinary frame posts WM_FIRMWARE_OUTDATED, sets g_bCommStopped and
  // leaves the frame queued.
  EXPECT_EQ(Feed(SystemReply(ITEM_SOURCE_SET, {})), RECV_DISPATCHED);
  EXPECT_EQ(view.Count(WM_FIRMWARE_OUTDATED), 1u);
  EXPECT_EQ(g_bCommStopped.load(), 1);
  EXPECT_EQ(engine.GetQueueCount(), 1);
}

// A firmware step answered with an empty payload cannot go on: the reply gives the step up as its
// last reject would, so the update ends as failed; nothing asks for a firmware update meanwhile.
TEST_F(Dispatch, EmptyDataReplyToAFirmwareStepGivesTheStepUp) {
  for (int step : {ITEM_HEX_APPLY, ITEM_HEX_DATA, ITEM_DSP_REQUEST_INFO, ITEM_HEX_END}) {
    engine.ClearQueue();
    QueueCounted(1, FALSE, FALSE, step);
    // For a firmware step the same empty payload returns RECV_REJECT_LIMIT instead, and none of
    // the other signals follow.
    EXPECT_EQ(Feed(SystemReply(step, {})), RECV_REJECT_LIMIT) << step;
    EXPECT_EQ(engine.GetQueueCount(), 1) << step;
  }
  EXPECT_EQ(view.Count(WM_FIRMWARE_OUTDATED), 0u);
  EXPECT_EQ(view.Count(WM_UPDATE_FINISHED), 0u);
  EXPECT_EQ(g_bCommStopped.load(), 0);
}

TEST_F(Dispatch, BlockRepliesFillTheImageTheyNameAndTellTheView) {
  struct Case {
    const char* name;
    int preset, block, channel, piece;
    PRESET_IMAGE* target;
    UINT message;
    WPARAM wParam;
  };
  // Per the rows: only output 7 posts a message; the live set and a recall post
  // WM_DEVICE_BLOCKS_READ with the recalled preset in wParam, and among stored presets only preset
  // 6 posts WM_ALL_PRESETS_READ.
  const std::vector<Case> cases = {
      {"input 2 of stored preset 4", 4, 3, 2, 0x77, &g_Preset[4], 0, 0},
      {"output 7 of the live set", 0, 4, 7, 0x77, &g_CurImage, WM_DEVICE_BLOCKS_READ, 0},
      {"output 7 of stored preset 6", 6, 4, 7, 0x77, &g_Preset[6], WM_ALL_PRESETS_READ, 6},
      {"output 7 of stored preset 3", 3, 4, 7, 0x77, &g_Preset[3], 0, 0},
      {"output 7 recalled from preset 3", 3, 4, 7, 0, &g_CurImage, WM_DEVICE_BLOCKS_READ, 3},
      {"output 1 of the live set", 0, 4, 1, 0x77, &g_CurImage, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLinkGlobals();
    view.Clear();
    const PRESET_IMAGE live = g_CurImage;
    // Only stored preset 4 is snapshotted, so the untouched check for stored images covers that
    // preset alone.
    const PRESET_IMAGE stored = g_Preset[4];
    // Input records (block 3) are 288 bytes long; the output blocks used here are 296.
    const int size = c.block == 3 ? 288 : 296;
    const Bytes reply = BlockReply(c.preset, c.block, c.channel, c.piece, Pattern(size, 77));
    QueueFor(reply);
    EXPECT_EQ(Feed(reply), RECV_DISPATCHED);
    const BYTE* record = ImageBlock(*c.target, c.block, c.channel);
    EXPECT_EQ(Record(record, static_cast<size_t>(size)), Pattern(size, 77));
    if (c.target != &g_CurImage) {
      EXPECT_EQ(std::memcmp(&live, &g_CurImage, sizeof live), 0);
    }
    if (c.target != &g_Preset[4]) {
      EXPECT_EQ(std::memcmp(&stored, &g_Preset[4], sizeof stored), 0);
    }
    EXPECT_EQ(engine.GetQueueCount(), 0);
    ExpectOnly(c.message, c.wParam, 0);
  }
}

TEST_F(Dispatch, MicrophoneAndEffectRepliesAreAnsweredAndNotStored) {
  // Blocks 1 and 2 are taken off the queue, but their 96-byte payloads leave the live image as it
  // was.
  const PRESET_IMAGE live = g_CurImage;
  for (int block : {1, 2}) {
    const Bytes reply = BlockReply(0, block, 0, 0x77, Pattern(96, 5));
    QueueFor(reply);
    EXPECT_EQ(Feed(reply), RECV_DISPATCHED);
    EXPECT_EQ(engine.GetQueueCount(), 0);
  }
  EXPECT_EQ(std::memcmp(&live, &g_CurImage, sizeof live), 0);
}

TEST_F(Dispatch, SystemItemRepliesFillTheirArraysAndTellTheView) {
  struct Case {
    const char* name;
    int item;
    Bytes payload;
    std::function<Bytes()> stored;
    Bytes expected;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // The unwritten fill bytes in the expected values (0x11, 0x22, 0x33) come from ResetLinkGlobals.
  // Speaker items 6 and 7 each fill one half of the 16 bytes and name that half in wParam. The
  // version keeps 11 characters plus a terminator. Status posts the stored count, 3, in lParam.
  // Item 99 stores nothing and posts nothing.
  const std::vector<Case> cases = {
      {"input source", 2, Pattern(8, 1), [] { return Record(g_byPcSourceSet, 8); }, Pattern(8, 1),
       WM_SOURCE_SET_READ, 0, 0},
      {"master settings", 5, Pattern(8, 2), [] { return Record(g_bySystemData, 8); }, Pattern(8, 2), 0, 0, 0},
      {"speaker types, first half", 6, Pattern(8, 3), [] { return Record(g_bySystemSpkType, 16); },
       Concat({Pattern(8, 3), Bytes(8, 0x33)}), WM_DEVICE_SETUP_READ, 0, 0},
      {"speaker types, second half", 7, Pattern(8, 4), [] { return Record(g_bySystemSpkType, 16); },
       Concat({Bytes(8, 0x33), Pattern(8, 4)}), WM_DEVICE_SETUP_READ, 1, 0},
      {"sound field", 64, Pattern(66, 5), [] { return Record(g_bySoundDelayField, 66); }, Pattern(66, 5),
       WM_DEVICE_SETUP_READ, 0, 0},
      {"version", 4, Bytes{'M', 'D', 'Z', 'Q', '-', 'F', 'V', '1', '.', '0', '0'},
       [] { return Record(reinterpret_cast<const BYTE*>(g_szDeviceVersion), 12); },
       Bytes{'M', 'D', 'Z', 'Q', '-', 'F', 'V', '1', '.', '0', '0', 0}, WM_DEVICE_VERSION, 0, 0},
      {"status", 3, Bytes{9, 8, 7}, [] { return Bytes{BYTE(g_nDevStatus[0]), BYTE(g_nDevStatus[1]), BYTE(g_nDevStatus[2]), BYTE(g_nDevStatus[3])}; },
       Bytes{9, 8, 7, 0}, WM_DEVICE_STATUS, 0, 3},
      {"unknown item", 99, Pattern(8, 6), [] { return Record(g_byPcSourceSet, 8); }, Bytes(8, 0x11), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLinkGlobals();
    view.Clear();
    const Bytes reply = SystemReply(c.item, c.payload);
    QueueFor(reply);
    EXPECT_EQ(Feed(reply), RECV_DISPATCHED);
    EXPECT_EQ(c.stored(), c.expected);
    EXPECT_EQ(engine.GetQueueCount(), 0);
    ExpectOnly(c.message, c.wParam, c.lParam);
  }
  // The system replies never called the view while the engine's lock was held.
  EXPECT_FALSE(view.calledUnderLock);
}

TEST_F(Dispatch, NameReplyStoresThirteenCharactersAndTwoZeros) {
  for (int preset : {0, 2}) {
    SCOPED_TRACE(preset);
    PRESET_IMAGE& image = preset == 0 ? g_CurImage : g_Preset[preset];
    image.byName[15] = 0x7E;
    // Preset 0 names the live set and any other number names that stored preset. Of the 16 bytes,
    // 13 characters are kept, bytes 13 and 14 are zeroed, and byte 15's 0x7E survives.
    Feed(SystemReply(ITEM_PRESET_NAME, Bytes{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 0}, preset));
    EXPECT_EQ(Record(image.byName, 16), (Bytes{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 0, 0, 0x7E}));
  }
}

// A processor that keeps no live name of its own gets the stored preset's; a live name it reported
// (an edited set is "Custom") stays, so the name the read-back writes back changes nothing.
TEST_F(Dispatch, CurrentPresetReplyNamesOnlyANamelessLiveSet) {
  std::memset(g_CurImage.byName, 0, sizeof g_CurImage.byName);
  const Bytes liveName = Record(g_CurImage.byName, 16);
  // With an all-zero live name, current preset 0 changes nothing, while current preset 3 copies
  // the first 15 bytes of stored preset 3's name and leaves byte 15 alone.
  Feed(SystemReply(ITEM_CUR_PRESET, Bytes{0}));
  EXPECT_EQ(g_byCurPreset[0], 0);
  EXPECT_EQ(Record(g_CurImage.byName, 16), liveName);
  std::memcpy(g_Preset[3].byName, "Stored 3", 9);
  Feed(SystemReply(ITEM_CUR_PRESET, Bytes{3}));
  EXPECT_EQ(g_byCurPreset[0], 3);
  Bytes expected = Record(g_Preset[3].byName, 15);
  expected.push_back(liveName[15]);
  EXPECT_EQ(Record(g_CurImage.byName, 16), expected);

  // Once the processor has reported a live name, reporting preset 3 again leaves "Custom" in
  // place.
  Feed(SystemReply(ITEM_PRESET_NAME, Bytes{'C', 'u', 's', 't', 'o', 'm', 0}));
  const Bytes custom = Record(g_CurImage.byName, 16);
  Feed(SystemReply(ITEM_CUR_PRESET, Bytes{3}));
  EXPECT_EQ(g_byCurPreset[0], 3);
  EXPECT_EQ(Record(g_CurImage.byName, 16), custom);
}

// Numbers from the processor that name no record: nothing is stored and nothing is answered, so
// the request stays at the head for the link's resend and loss handling.
TEST_F(Dispatch, RepliesNamingNoRecordStoreNothingAndLeaveTheRequestUnanswered) {
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"input 4", BlockReply(0, 3, 4, 0x77, Pattern(288, 1))},
      {"output 8", BlockReply(0, 4, 8, 0x77, Pattern(296, 1))},
      {"output 255 recalled", BlockReply(2, 4, 255, 0, Pattern(296, 1))},
      {"stored preset 7", BlockReply(7, 4, 0, 0x77, Pattern(296, 1))},
      {"recall of preset 9", BlockReply(9, 4, 7, 0, Pattern(296, 1))},
      {"name of preset 7", SystemReply(ITEM_PRESET_NAME, Pattern(16, 1), 7)},
      {"current preset 7", SystemReply(ITEM_CUR_PRESET, Bytes{7})},
  };
  for (const auto& [name, reply] : cases) {
    SCOPED_TRACE(name);
    ResetLinkGlobals();
    view.Clear();
    const PRESET_IMAGE live = g_CurImage;
    // Every refused reply raises the refused count by one, and g_byCurPreset stays 0 even for
    // current preset 7.
    const int refused = engine.GetRefusedReplyCount();
    engine.ClearQueue();
    CSendData* head = QueueFor(reply);
    EXPECT_EQ(Feed(reply), RECV_NONE);
    ASSERT_EQ(engine.GetQueueCount(), 1);
    EXPECT_EQ(engine.GetHead(), head);
    EXPECT_EQ(engine.GetRefusedReplyCount(), refused + 1);
    EXPECT_EQ(std::memcmp(&live, &g_CurImage, sizeof live), 0);
    EXPECT_EQ(g_byCurPreset[0], 0);
    EXPECT_TRUE(view.Messages().empty());
  }
}

// Short payloads fill only what they carry; long ones stop at the end of their array.
TEST_F(Dispatch, PayloadLengthBoundsEveryCopy) {
  struct Case {
    const char* name;
    Bytes reply;
    std::function<Bytes()> stored;
    Bytes expected;
  };
  // Fill bytes show where a copy stopped: "Z" is followed by zeros, a long status fills all 16
  // entries, a long output block stops at 296 bytes, and the short input block's bytes 10 and 11
  // keep the values read when the table was built.
  const std::vector<Case> cases = {
      {"short input source", SystemReply(2, Bytes{1, 2, 3}), [] { return Record(g_byPcSourceSet, 8); },
       Bytes{1, 2, 3, 0x11, 0x11, 0x11, 0x11, 0x11}},
      {"short master settings", SystemReply(5, Bytes{4}), [] { return Record(g_bySystemData, 8); },
       Bytes{4, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22}},
      {"short speaker types", SystemReply(7, Bytes{5, 6}), [] { return Record(g_bySystemSpkType, 16); },
       Concat({Bytes(8, 0x33), Bytes{5, 6}, Bytes(6, 0x33)})},
      {"short version is terminated", SystemReply(4, Bytes{'V', '2'}),
       [] { return Record(reinterpret_cast<const BYTE*>(g_szDeviceVersion), 12); }, Concat({Bytes{'V', '2'}, Bytes(10, 0)})},
      {"long version keeps its terminator", SystemReply(4, Bytes(40, 'x')),
       [] { return Record(reinterpret_cast<const BYTE*>(g_szDeviceVersion), 12); }, Concat({Bytes(11, 'x'), Bytes{0}})},
      {"short name", SystemReply(0, Bytes{'Z'}), [] { return Record(g_CurImage.byName, 15); },
       Concat({Bytes{'Z'}, Bytes(14, 0)})},
      {"long status", SystemReply(3, Pattern(300, 1)),
       [] { Bytes b; for (int v : g_nDevStatus) b.push_back(BYTE(v)); return b; }, Pattern(16, 1)},
      {"long sound field", SystemReply(64, Pattern(300, 2)), [] { return Record(g_bySoundDelayField, 66); }, Pattern(66, 2)},
      {"long output block", BlockReply(0, 4, 7, 0x77, Pattern(387, 3)),
       [] { return Record(g_CurImage.Output[7].by, 296); }, Pattern(296, 3)},
      {"short input block", BlockReply(0, 3, 3, 0x77, Pattern(10, 4)),
       [] { return Record(g_CurImage.Input[3].by, 12); },
       Concat({Pattern(10, 4), Record(g_CurImage.Input[3].by + 10, 2)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLinkGlobals();
    view.Clear();
    Feed(c.reply);
    EXPECT_EQ(c.stored(), c.expected);
  }
}

TEST_F(Dispatch, StatusMessageCountsOnlyTheStoredBytes) {
  Feed(SystemReply(3, Pattern(300, 1)));
  ASSERT_EQ(view.Count(WM_DEVICE_STATUS), 1u);
  // lParam counts the entries actually stored (DEV_STATUS_COUNT), not the 300 bytes that arrived.
  EXPECT_EQ(view.Messages()[0].lParam, DEV_STATUS_COUNT);
}

TEST_F(Dispatch, ClearQueueEmptiesItAndRestartsTheSearch) {
  Queue();
  Queue();
  // Only the first 10 bytes of an acknowledge arrive, then ClearQueue runs; the remaining bytes
  // alone give RECV_NONE, so the partial frame was dropped together with the queue.
  Feed(Head(Ack(), 10));
  engine.ClearQueue();
  EXPECT_EQ(engine.GetQueueCount(), 0);
  EXPECT_EQ(engine.GetHead(), nullptr);
  EXPECT_EQ(Feed(Tail(Ack(), 10)), RECV_NONE);
}

}  // namespace
