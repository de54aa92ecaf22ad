/*
 * Tracks owed ends in two lists: m_owed in queue order, and m_cut, to whose end CutOff moves every
 * owed entry when a link closes. Settle takes the oldest owed entry first and falls back to the
 * oldest cut one, so acknowledges that arrive late drain the cut list. Each settled entry passes
 * through Apply, which keeps the write bracket that was opened and not yet closed.
 */
#include "app/TransferLedger.h"

#include <algorithm>

std::optional<OwedEnd> CTransferLedger::Settle() {
  if (!m_owed.empty()) {
    const OwedEnd end = m_owed.front();
    m_owed.pop_front();
    Apply(end);
    return end;
  }
  if (m_cut.empty()) return std::nullopt;
  const OwedEnd end = m_cut.front();
  m_cut.erase(m_cut.begin());
  Apply(end);
  return end;
}

void CTransferLedger::Apply(const OwedEnd& end) {
  if (end.kind == OwedEnd::Kind::BracketOpen) m_openBracket = end.preset;
  // A Store clears the open bracket as a BracketClose does, because a store's end frame is its
  // bracket's close.
  if (end.kind == OwedEnd::Kind::BracketClose || end.kind == OwedEnd::Kind::Store) m_openBracket.reset();
}

// While any end is still owed, the next acknowledge can still change the bracket, so none is
// reported.
std::optional<int> CTransferLedger::OpenBracket() const { return m_owed.empty() ? m_openBracket : std::nullopt; }

void CTransferLedger::ForgetCut() {
  m_cut.clear();
  m_openBracket.reset();
}

bool CTransferLedger::CutOff() {
  if (m_owed.empty()) return false;
  m_cut.insert(m_cut.end(), m_owed.begin(), m_owed.end());
  m_owed.clear();
  return true;
}

bool CTransferLedger::OwesOnlyStoredPresets() const {
  return std::all_of(m_owed.begin(), m_owed.end(),
                     [](const OwedEnd& end) { return end.kind != OwedEnd::Kind::Unmute && end.preset != 0; });
}

bool CTransferLedger::OwesOnlyStoredPresetsAndRecalls() const {
  return std::all_of(m_owed.begin(), m_owed.end(), [](const OwedEnd& end) {
    return end.kind == OwedEnd::Kind::Unmute ? end.recall != 0 : end.preset != 0;
  });
}

std::optional<BYTE> CTransferLedger::CutMasterEnable() const {
  for (const OwedEnd& end : m_cut)
    if (end.kind == OwedEnd::Kind::Unmute) return end.masterEnable;
  return std::nullopt;
}

void CTransferLedger::Clear() {
  m_owed.clear();
  ForgetCut();
}
