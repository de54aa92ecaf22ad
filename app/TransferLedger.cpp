#include "app/TransferLedger.h"

std::optional<OwedEnd> CTransferLedger::Settle() {
  if (!m_owed.empty()) {
    const OwedEnd end = m_owed.front();
    m_owed.pop_front();
    return end;
  }
  if (m_cut.empty()) return std::nullopt;
  const OwedEnd end = m_cut.front();
  m_cut.erase(m_cut.begin());
  return end;
}

bool CTransferLedger::CutOff() {
  if (m_owed.empty()) return false;
  m_cut.insert(m_cut.end(), m_owed.begin(), m_owed.end());
  m_owed.clear();
  return true;
}

std::optional<BYTE> CTransferLedger::CutMasterEnable() const {
  for (const OwedEnd& end : m_cut)
    if (end.kind == OwedEnd::Kind::Unmute) return end.masterEnable;
  return std::nullopt;
}

void CTransferLedger::Clear() {
  m_owed.clear();
  m_cut.clear();
}
