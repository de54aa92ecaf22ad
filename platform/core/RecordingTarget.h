// A message target that records what it receives, for tests. Pump its thread's queue to fill it.
#pragma once

#include "platform/core/MessageTarget.h"

#include <vector>

class CRecordingTarget : public CMessageTarget {
public:
  ~CRecordingTarget() override { DetachTarget(); }
  LRESULT OnTargetMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    m_messages.push_back(MSG{GetTargetHandle(), message, wParam, lParam});
    return m_reply;
  }
  const std::vector<MSG>& Messages() const { return m_messages; }
  void Clear() { m_messages.clear(); }
  void SetReply(LRESULT reply) { m_reply = reply; }
  size_t Count(UINT message) const {
    size_t n = 0;
    for (const MSG& m : m_messages) n += (m.message == message);
    return n;
  }

private:
  std::vector<MSG> m_messages;
  LRESULT m_reply = 0;
};
