// What the view's transfers still owe the processor: the master enable a muted transfer gives back,
// the write bracket a whole-set write closes, the name a stored preset gets once its whole write
// is acknowledged, and the factory reset whose acknowledge starts the read-back of the processor's
// factory set. Each entry belongs to one
// frame marked to end it (CSendData::SetEndsTransfer); the acknowledges come in queue order, so each
// settles the oldest entry. A link that closes with entries left has cut them off; the next link
// finishes what the program can (the mute is lifted) and the user is told. User-interface thread only.
#pragma once

#include "model/DataDefine.h"

#include <array>
#include <deque>
#include <optional>
#include <vector>

struct OwedEnd {
  // A store's end frame is its bracket's close.
  enum class Kind { Unmute, BracketOpen, BracketClose, Store, FactoryReset };
  Kind kind = Kind::Unmute;
  BYTE masterEnable = 0;                      // Unmute: the master enable the processor gets back
  int preset = 0;                             // the bracket's preset; Store: the stored preset written
  std::array<BYTE, PRESET_NAME_SIZE> name{};  // Store: its name once it is written whole
  unsigned link = 0;                          // FactoryReset: the serial of the link it was sent on
  int recall = 0;                             // Unmute: the stored preset a recall reads, 0 for a write
};

class CTransferLedger {
public:
  // A frame marked to end the entry has been queued.
  void Expect(const OwedEnd& end) { m_owed.push_back(end); }
  // The oldest marked frame was acknowledged (late acknowledges after a close settle cut entries).
  std::optional<OwedEnd> Settle();
  // The link closed: every entry still owed is cut off. TRUE when any was.
  bool CutOff();
  bool IsOwing() const { return !m_owed.empty(); }
  // Every entry owed (none at all included) belongs to the write of a stored preset: a cut leaves the
  // live set as it was.
  bool OwesOnlyStoredPresets() const;
  // The same, or the end of a recall: the processor's live set is then the stored preset the user
  // chose, whatever the program held.
  bool OwesOnlyStoredPresetsAndRecalls() const;
  const std::vector<OwedEnd>& Cut() const { return m_cut; }
  // The master enable the oldest cut-off mute saved (what the processor had before any of them).
  std::optional<BYTE> CutMasterEnable() const;
  // The write bracket the processor acknowledged opening and not closing, once no end is owed.
  std::optional<int> OpenBracket() const;
  void ForgetCut();
  void Clear();

private:
  void Apply(const OwedEnd& end);

  std::deque<OwedEnd> m_owed;
  std::vector<OwedEnd> m_cut;
  std::optional<int> m_openBracket;
};
