// Which links leave the program's set in step with the processor when they close, and what an answer
// to the send question does when the link that asked has gone: COwedTransfers against a host whose
// link opens and closes as a test says.
#include "app/OwedTransfers.h"

#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SendData.h"
#include "platform/gui/MessageBoxHook.h"
#include "platform/gui/Wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

void PrintTo(COwedTransfers::SetChoice choice, std::ostream* os) {
  switch (choice) {
  case COwedTransfers::SetChoice::ReadProcessors: *os << "ReadProcessors"; break;
  case COwedTransfers::SetChoice::SendPrograms: *os << "SendPrograms"; break;
  case COwedTransfers::SetChoice::AnswerTooLate: *os << "AnswerTooLate"; break;
  }
}

namespace {

// A view with a model and a link. Its whole-set write owes the ends the view's write owes: the
// bracket opened and closed, and the master enable given back.
class CLinkHostDouble : public ITransferHost {
public:
  CWnd* DialogOwner() override { return &owner; }
  CKTV_Data* GetModel() const override { return model; }
  BOOL IsConnected() const override { return connected; }
  unsigned LinkSerial() const override { return serial; }
  BOOL HasUnsentLiveWrites() override { return unsentWrites; }
  BOOL HasChangesToDeliver() override { return unsentWrites; }
  void QueueFrame(std::unique_ptr<CSendData>) override { ++framesQueued; }
  void SendCmd(int, int) override {}
  void SendAllToDevice(int, BOOL) override {
    ++setWrites;
    for (BYTE open : {BYTE{1}, BYTE{0}}) owed->ExpectBracket(*BuildSystemPacket(ITEM_WRITE_BRACKET, 0), open, 0);
    owed->ExpectUnmute(*BuildSystemPacket(ITEM_SYSTEM_DATA, 0), 1);
  }
  void ShowStoredName(int) override {}
  void ShowLoadedPresetName() override {}
  BOOL ReadBackProcessorSet() override {
    ++readBacks;
    return !closing;
  }

  CWnd owner;
  CKTV_Data* model = nullptr;
  COwedTransfers* owed = nullptr;
  BOOL connected = FALSE;
  unsigned serial = 0;
  BOOL unsentWrites = FALSE;  // the link's queue or the scheduler still holds an edit of the live set
  int framesQueued = 0;
  int setWrites = 0;
  int readBacks = 0;     // read-backs of the processor's whole set begun
  BOOL closing = FALSE;  // the link's button close waits for its pause: a read-back cannot begin
};

class OwedTransfersTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitDefaultData();
    g_bSendLive = 0;
    model = std::make_unique<CKTV_Data>();
    host.model = model.get();
    host.owed = &owed;
    m_previous = AfxSetMessageBoxHandler([this](LPCSTR, UINT, UINT) {
      ++asked;
      if (whileAsked) whileAsked();
      return answer;
    });
    owed.NoteSetInStep();
    EditOffline();
  }
  void TearDown() override {
    AfxSetMessageBoxHandler(m_previous);
    g_bSendLive = 0;
    InitDefaultData();
  }
  // A gain changed with no link open: a set the processor does not hold.
  void EditOffline() {
    CKTV_OutData* output = model->GetOutput(2);
    output->SetGain(output->GetGain() == 300 ? 310 : 300);
  }
  void OpenLink() {
    ++host.serial;
    host.connected = TRUE;
  }
  // As the view closes a link: the worker stopped, the link closes, its queue and marks are dropped.
  void CloseLink() {
    owed.NoteLinkClosing();
    host.connected = FALSE;
    host.unsentWrites = FALSE;
    owed.NoteLinkClosed();
  }
  // The version reply of the open link: the question, if the set differs, answered with the answer.
  COwedTransfers::SetChoice SettleWith(int button) {
    answer = button;
    return owed.SettleProgramSet();
  }
  // Every end the whole-set write owes is acknowledged.
  void WriteTaken() {
    while (owed.Ledger().IsOwing()) owed.SettleTransferEnd();
  }
  // The view queues the processor's factory reset on the open link.
  void SendFactoryReset() { owed.ExpectFactoryReset(*BuildSystemPacket(ITEM_FACTORY_RESET, 0)); }

  std::unique_ptr<CKTV_Data> model;
  CLinkHostDouble host;
  COwedTransfers owed{host};
  int answer = IDNO;
  int asked = 0;
  std::function<void()> whileAsked;

private:
  MessageBoxHandler m_previous;
};

enum class Step {
  Open, AnswerYes, AnswerNo, ReadBackEnds, ReadBackReadsSource, WriteTaken, StopWorker, Close, EditOffline, EditSent,
  EditUnsent, ResetSent, ResetTaken
};

struct InStepCase {
  const char* name;
  std::vector<Step> steps;
  bool nextLinkAsks;  // the set is not in step with the processor after the steps
};

class InStepAtCloseTest : public OwedTransfersTest, public ::testing::WithParamInterface<InStepCase> {
protected:
  void Run(Step step) {
    switch (step) {
    case Step::Open: OpenLink(); break;
    case Step::AnswerYes: ASSERT_EQ(SettleWith(IDYES), COwedTransfers::SetChoice::SendPrograms); break;
    case Step::AnswerNo: ASSERT_EQ(SettleWith(IDNO), COwedTransfers::SetChoice::ReadProcessors); break;
    case Step::ReadBackEnds: owed.NoteReadBack(); break;
    case Step::ReadBackReadsSource:  // the processor's input source, another than the program's, read
      g_byPcSourceSet[SRC_INPUT] = g_byPcSourceSet[SRC_INPUT] == 1 ? 2 : 1;
      break;
    case Step::WriteTaken: WriteTaken(); break;
    case Step::StopWorker: owed.NoteWorkerStopped(); break;
    case Step::Close: CloseLink(); break;
    case Step::EditOffline: EditOffline(); break;
    case Step::EditSent: EditOffline(); break;  // delivered: the queue and the marks hold nothing of it
    case Step::EditUnsent:
      EditOffline();
      host.unsentWrites = TRUE;
      break;
    case Step::ResetSent: SendFactoryReset(); break;
    case Step::ResetTaken:  // the acknowledge of the reset starts the read-back of the factory set
      owed.SettleTransferEnd();
      ASSERT_EQ(host.readBacks, 1);
      break;
    }
  }
};

// A link leaves the set in step when it closes only once it has settled it: No (or nothing to ask)
// counts once the processor's set has been read back; Yes once the processor has taken the write. A
// link that closes before, its question not yet come, its read-back cut or its write still owed,
// leaves the set in step as it was (but for what a cut read-back had read from the processor), so the
// next link asks again; so does a link that closes with an edit made on it still unsent or unanswered.
TEST_P(InStepAtCloseTest, OnlyALinkThatSettledTheSetLeavesItInStep) {
  for (Step step : GetParam().steps) Run(step);
  EXPECT_EQ(owed.HasSetToSend(), GetParam().nextLinkAsks);
}

using S = Step;
INSTANTIATE_TEST_SUITE_P(
    Links, InStepAtCloseTest,
    ::testing::Values(
        InStepCase{"ClosedBeforeTheQuestion", {S::Open, S::Close}, true},
        InStepCase{"ClosedByTheButtonBeforeTheQuestion", {S::Open, S::StopWorker, S::Close}, true},
        InStepCase{"ClosedAfterTheReadBack", {S::Open, S::AnswerNo, S::ReadBackEnds, S::Close}, false},
        InStepCase{"ClosedDuringTheReadBackAfterNo", {S::Open, S::AnswerNo, S::Close}, true},
        InStepCase{"ReadBackAfterNoCutAfterItReadTheSource", {S::Open, S::AnswerNo, S::ReadBackReadsSource, S::Close}, true},
        InStepCase{"ReadBackWithNothingToAskCutAfterItReadTheSource",
                   {S::Open, S::AnswerNo, S::ReadBackEnds, S::Close, S::Open, S::AnswerNo, S::ReadBackReadsSource, S::Close},
                   false},
        InStepCase{"ReadBackCutWithAnEditUnsent",
                   {S::Open, S::AnswerNo, S::ReadBackEnds, S::Close, S::Open, S::AnswerNo, S::ReadBackReadsSource, S::EditUnsent, S::Close},
                   true},
        InStepCase{"ClosedDuringTheYesWrite", {S::Open, S::AnswerYes, S::Close}, true},
        InStepCase{"ClosedAfterTheYesWriteWasTaken", {S::Open, S::AnswerYes, S::WriteTaken, S::Close}, false},
        InStepCase{"ClosedByTheButtonAfterTheYesWrite", {S::Open, S::AnswerYes, S::WriteTaken, S::StopWorker, S::Close}, false},
        InStepCase{"EditedInTheButtonClosesPause", {S::Open, S::AnswerNo, S::ReadBackEnds, S::StopWorker, S::EditOffline, S::Close}, true},
        InStepCase{"ReadBackThenALinkClosedBeforeTheQuestion",
                   {S::Open, S::AnswerNo, S::ReadBackEnds, S::Close, S::EditOffline, S::Open, S::Close}, true},
        InStepCase{"YesWriteThenALinkClosedBeforeTheQuestion",
                   {S::Open, S::AnswerYes, S::WriteTaken, S::Close, S::EditOffline, S::Open, S::Close}, true},
        InStepCase{"EditSentThenClosed", {S::Open, S::AnswerNo, S::ReadBackEnds, S::EditSent, S::Close}, false},
        InStepCase{"LostWithAnEditUnsent", {S::Open, S::AnswerNo, S::ReadBackEnds, S::EditUnsent, S::Close}, true},
        InStepCase{"ClosedByTheButtonWithAnEditUnsent",
                   {S::Open, S::AnswerNo, S::ReadBackEnds, S::EditUnsent, S::StopWorker, S::Close}, true},
        InStepCase{"EditUnsentAfterTheYesWrite", {S::Open, S::AnswerYes, S::WriteTaken, S::EditUnsent, S::Close}, true},
        // After an acknowledged factory reset the set in step is the one its read-back read; a link lost
        // before the acknowledge, or during that read-back, leaves the program's edited set to be asked about.
        InStepCase{"ClosedAfterTheFactoryResetsReadBack",
                   {S::Open, S::AnswerNo, S::ReadBackEnds, S::EditSent, S::ResetSent, S::ResetTaken, S::EditSent, S::ReadBackEnds, S::Close},
                   false},
        InStepCase{"LostBeforeTheFactoryResetWasTaken",
                   {S::Open, S::AnswerNo, S::ReadBackEnds, S::EditSent, S::ResetSent, S::Close}, true},
        InStepCase{"LostDuringTheFactoryResetsReadBack",
                   {S::Open, S::AnswerNo, S::ReadBackEnds, S::EditSent, S::ResetSent, S::ResetTaken, S::ReadBackReadsSource, S::Close},
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// The processor's status may change the program's set (its input source) only on a link that has
// settled it: not while the question is open, nor during the read-back after No or the write after Yes.
TEST_F(OwedTransfersTest, TheSetIsSettledOnlyOnceTheReadBackOrTheWriteHasEnded) {
  EXPECT_FALSE(owed.IsSetSettled()) << "no link";
  OpenLink();
  whileAsked = [&] { EXPECT_FALSE(owed.IsSetSettled()) << "the question open"; };
  SettleWith(IDNO);
  EXPECT_FALSE(owed.IsSetSettled()) << "the read-back after No running";
  owed.NoteReadBack();
  EXPECT_TRUE(owed.IsSetSettled()) << "the read-back ended";
  CloseLink();
  EditOffline();
  OpenLink();
  EXPECT_FALSE(owed.IsSetSettled()) << "a new link";
  SettleWith(IDYES);
  EXPECT_FALSE(owed.IsSetSettled()) << "the write after Yes running";
  WriteTaken();
  EXPECT_TRUE(owed.IsSetSettled()) << "the write taken";
  EXPECT_EQ(asked, 2);
}

// The acknowledge of a factory reset reads the processor's set back only on the link the reset was
// sent on, while that link is not closing; an acknowledge settled after its link closed reads nothing,
// and the link open then reads or asks as any new link does.
TEST_F(OwedTransfersTest, OnlyTheResetsOwnLinkReadsBackOnItsAcknowledge) {
  const struct {
    const char* name;
    std::function<void()> beforeTheAcknowledge;
    int readBacks;
    bool settled;  // the link's set counts as settled after the read-back's end
  } cases[] = {
      {"its link open", [] {}, 1, true},
      {"its link closing", [&] { host.closing = TRUE; }, 1, false},
      {"its link closed", [&] { CloseLink(); }, 0, false},
      {"another link opened", [&] { CloseLink(); OpenLink(); }, 0, false},
  };
  for (const auto& c : cases) {
    OpenLink();
    SettleWith(IDNO);
    owed.NoteReadBack();
    host.readBacks = 0;
    host.closing = FALSE;
    SendFactoryReset();
    EXPECT_TRUE(owed.IsTransferRunning()) << c.name << ": a close waits for the reset's acknowledge";
    EXPECT_FALSE(owed.IsSetSettled()) << c.name;
    c.beforeTheAcknowledge();
    owed.SettleTransferEnd();
    EXPECT_EQ(host.readBacks, c.readBacks) << c.name;
    if (host.readBacks && !host.closing) {
      EXPECT_FALSE(owed.IsSetSettled()) << c.name << ": the factory set not yet read";
      owed.NoteReadBack();
    }
    EXPECT_EQ(owed.IsSetSettled() != FALSE, c.settled) << c.name;
    if (host.connected) CloseLink();
  }
}

enum class WhileAsked { Nothing, LinkCloses, LinkClosesAndAnotherOpens };

struct AnswerCase {
  const char* name;
  WhileAsked meanwhile;
  int button;
  COwedTransfers::SetChoice choice;
  int setWrites;
  bool nextLinkAsks;  // once the link open at the end has closed
};

class AnswerTest : public OwedTransfersTest, public ::testing::WithParamInterface<AnswerCase> {};

// The question keeps the message loop turning: an answer given after the link that asked closed sends
// and reads nothing, on no link and on a link opened meanwhile, and leaves the set to be asked about.
TEST_P(AnswerTest, OnlyTheLinkThatAskedTakesTheAnswer) {
  const AnswerCase& c = GetParam();
  OpenLink();
  if (c.meanwhile != WhileAsked::Nothing) {
    whileAsked = [&] {
      CloseLink();
      if (c.meanwhile == WhileAsked::LinkClosesAndAnotherOpens) OpenLink();
    };
  }
  EXPECT_EQ(SettleWith(c.button), c.choice);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(host.setWrites, c.setWrites);
  const bool late = c.choice == COwedTransfers::SetChoice::AnswerTooLate;
  if (late) {
    EXPECT_EQ(host.framesQueued, 0);
    EXPECT_EQ(g_bSendLive, 0);
  }
  WriteTaken();
  if (c.choice == COwedTransfers::SetChoice::ReadProcessors) owed.NoteReadBack();  // the read-back No starts
  if (host.connected) CloseLink();
  EXPECT_EQ(owed.HasSetToSend() != FALSE, c.nextLinkAsks);
}

using W = WhileAsked;
using C = COwedTransfers::SetChoice;
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerTest,
    ::testing::Values(AnswerCase{"YesWithTheLinkOpen", W::Nothing, IDYES, C::SendPrograms, 1, false},
                      AnswerCase{"NoWithTheLinkOpen", W::Nothing, IDNO, C::ReadProcessors, 0, false},
                      AnswerCase{"YesAfterTheLinkClosed", W::LinkCloses, IDYES, C::AnswerTooLate, 0, true},
                      AnswerCase{"NoAfterTheLinkClosed", W::LinkCloses, IDNO, C::AnswerTooLate, 0, true},
                      AnswerCase{"YesAfterAnotherLinkOpened", W::LinkClosesAndAnotherOpens, IDYES, C::AnswerTooLate, 0, true},
                      AnswerCase{"NoAfterAnotherLinkOpened", W::LinkClosesAndAnotherOpens, IDNO, C::AnswerTooLate, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
