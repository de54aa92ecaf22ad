// COwedTransfers: what the view's transfers leave the processor owing, and the set in step with it.
// The restore of a mute and the name of a stored preset are settled by the acknowledge of their end
// frame; a link that closes first cuts them off, the user is told, and the next link's read-back closes
// the bracket left open and lifts the mute the program set. Also the set last in step with a processor,
// the question a link opening on edits the processor does not hold asks, and the close that waits for
// a running transfer and for the user's changes still on their way. The main view owns one and is its
// host. User-interface thread only.
#pragma once

#include "app/TransferLedger.h"
#include "app/ViewPartHost.h"
#include "platform/core/AfxString.h"
#include "platform/core/WinTypes.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class CSendData;

// What the owed transfers need of the view that owns them; user-interface thread.
class ITransferHost : public IViewPartHost {
public:
  virtual BOOL IsConnected() const = 0;
  // The serial of the link session begun last: a link opened later has another.
  virtual unsigned LinkSerial() const = 0;
  // The worker stopped, the link not yet closed: a change of the live set was still to be sent or
  // answered.
  virtual BOOL HasUnsentLiveWrites() = 0;
  // The link still has a change the user made to deliver: a write queued or unanswered, or a change
  // not yet framed (CLinkHost::HasChangesToDeliver).
  virtual BOOL HasChangesToDeliver() = 0;
  // Queues one frame on the link; the caller holds g_csSend.
  virtual void QueueFrame(std::unique_ptr<CSendData> frame) = 0;
  virtual void SendCmd(int item, int preset) = 0;
  virtual void SendAllToDevice(int preset, BOOL pack) = 0;
  // A stored preset's name settled: the open picker and the machine-preset dialog show it.
  virtual void ShowStoredName(int preset) = 0;
  // The live set's name as the program holds it, on the name button.
  virtual void ShowLoadedPresetName() = 0;
  // Reads the processor's whole set back as a new link's read-back does (the stored presets' names,
  // the system items, the live set's blocks), with the popup locking the window; FALSE, reading
  // nothing, when the link open now is closing.
  virtual BOOL ReadBackProcessorSet() = 0;
};

class COwedTransfers {
public:
  explicit COwedTransfers(ITransferHost& host) : m_host(host) {}
  COwedTransfers(const COwedTransfers&) = delete;
  COwedTransfers& operator=(const COwedTransfers&) = delete;

  // The frame ends a transfer: owed until the processor acknowledges it. A recall's unmute names the
  // stored preset it reads.
  void ExpectUnmute(CSendData& frame, BYTE masterEnable, int recall = 0);
  void ExpectBracket(CSendData& frame, BYTE open, int preset);
  void ExpectStoredName(CSendData& frame, int preset);
  // The processor's factory reset, sent on the link open now.
  void ExpectFactoryReset(CSendData& frame);
  // The acknowledge of the oldest end frame. A factory reset acknowledged on the link it was sent on
  // has the processor's whole set read back, so the window, a save and every later edit start from
  // the factory set; the set counts as in step once that read-back has ended, as after a link's No.
  void SettleTransferEnd();
  // A new link: ends queued before it opened were dropped with its queue.
  void ForgetQueuedEnds() { m_ledger.CutOff(); }
  // The button close's worker has stopped: a link that settled the set and owes nothing that touches
  // the live set leaves it in step.
  void NoteWorkerStopped();
  // Every close of a link, the worker stopped and the link not yet closed: a change of the live set
  // it had not delivered keeps the set from counting as in step.
  void NoteLinkClosing();
  // Every close of a link, the worker stopped.
  void NoteLinkClosed();
  // The read-back of the link open now has ended: the set read is in step with the processor.
  void NoteReadBack();
  // A recall of the stored preset is being queued, the caller holding g_csSend, before the live set is
  // named after it. Until its reads are taken in (NoteRecallTakenIn) the window shows the set from
  // before, under the naming kept here: a file written meanwhile holds that naming, and a link that
  // closes first, or answers that never end the recall, put it back.
  void NoteRecallQueued(int preset);
  void NoteRecallTakenIn();
  // The naming of the set the window shows while a recall's reads are not yet taken in.
  std::optional<LiveSetNaming> NamingBeforeRecall() const;
  // Save All's reads of the stored presets are queued: the file is written once they are taken in
  // (NoteAllPresetsRead). A link that closes first, or answers that leave them unfinished, leave the
  // file unwritten, and the user is told so.
  void ExpectAllPresetsFile(const CString& path);
  void NoteAllPresetsRead() { m_allPresetsFile.reset(); }
  // The box of what a closed link cut off (WM_TRANSFER_CUT).
  void ReportCut();
  // The box of a transfer the processor's answers left unfinished on a link that stays open.
  void ReportUnfinishedTransfer();
  // On the next link: the bracket a cut left open is closed, then the mute it left is lifted.
  void CloseCutBracket();
  void LiftCutMute();
  const CTransferLedger& Ledger() const { return m_ledger; }
  // A counted transfer runs or a mute is not yet given back.
  BOOL IsTransferRunning() const;
  // The set as the program would write it (packed model and the system items it sends), and whether
  // it differs from the one last in step with a processor (read back, or left when a link closed).
  std::vector<BYTE> ProgramSetSnapshot();
  void NoteSetInStep();
  BOOL HasSetToSend();
  // What a new link does with the set: reads the processor's (nothing to send, or No), has the
  // program's written (Yes), or nothing (the link that asked closed while the question was open).
  enum class SetChoice { ReadProcessors, SendPrograms, AnswerTooLate };
  // A link opened on edits or a loaded file the processor does not hold asks; Yes writes the whole set
  // (inside the mute and write brackets) with the stored names read beside it. Yes settles the set (has
  // it written); No, or nothing to ask, settles it only once the processor's set has been read back
  // (NoteReadBack), so a read-back cut before its end leaves the set in step as it was but for what it
  // had read. Closing owing nothing of the live set, the link that settled the set leaves it in step.
  SetChoice SettleProgramSet();
  // The link open now has settled the set and no transfer runs: the processor's status may then change
  // the program's set (its input source); before, it tells what the question or the transfer replaces.
  BOOL IsSetSettled() const;
  // A close asked for while the link still owes the processor what the user did (a transfer runs, a
  // mute is not given back, a change is not yet sent or acknowledged) waits until the link has
  // delivered it or has closed (TRUE: the close is remembered). A close that goes on after a link
  // closed with changes it waited for undelivered tells the user first.
  BOOL DeferCloseUntilDelivered();
  // Carries out a remembered close once nothing is owed any more or the link has closed: at a
  // transfer's end, at every status answer of the idle link, and as a link closes.
  void CloseIfDeferred();

private:
  BOOL AskSendProgramSet();
  void SendProgramSetToDevice();
  // The processor's set is about to be read into the program's: the set counts as settled only once
  // the read-back has ended, and a cut one keeps in step only what it had read.
  void BeginReadBack();
  void ReadBackAfterFactoryReset(const OwedEnd& reset);
  // The link closing settled the set (SettleProgramSet), owes nothing that touches the live set and
  // delivered every change of it.
  bool ClosingLinkLeavesSetInStep() const;
  void NoteReadBackCut();
  bool OwesDelivery();
  void ReportChangesLostAtClose();
  // The recalls not yet taken in end unread: the naming from before the oldest is put back. Returns
  // the stored preset of the oldest, 0 when none was waiting.
  int PutBackNamingBeforeRecall();
  CString CutMuteText() const;
  enum class FileCause { ConnectionEnded, AnswersIncomplete };
  static CString UnwrittenFileText(const CString& path, FileCause cause);

  // A recall queued and not yet taken in, with the naming of the set the window shows until then.
  struct RecallUnread {
    int preset = 0;
    LiveSetNaming before;
    CString shownBefore;
  };

  ITransferHost& m_host;
  CTransferLedger m_ledger;
  std::deque<RecallUnread> m_recalls;  // oldest first
  int m_cutRecall = 0;  // the recall a closed link cut before its reads were taken in
  std::optional<CString> m_allPresetsFile;     // Save All's file while its reads run
  std::optional<CString> m_cutAllPresetsFile;  // the file a closed link left unwritten
  std::vector<BYTE> m_setInStep;
  std::vector<BYTE> m_setAtReadBack;  // the program's set as the read-back of the link open now began
  std::optional<unsigned> m_settlingLink;  // the serial of the link open now once it settled the set (Yes, or its read-back ended)
  BOOL m_bCloseWaits = FALSE;
  BOOL m_bChangesLostAtClose = FALSE;  // a link closed with changes undelivered while a close waited for them
  BOOL m_bStepNotedAtStop = FALSE;  // the button close noted the set in step when its worker stopped
  BOOL m_bChangesUndelivered = FALSE;  // the closing link left a change of the live set unsent or unanswered
};
