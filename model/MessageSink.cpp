/*
 * Keeps the installed sink in one atomic pointer; reporting loads it once and does nothing while
 * it is null.
 */
#include "model/MessageSink.h"

#include <atomic>

namespace {
std::atomic<IModelMessageSink*> s_sink{nullptr};
}

IModelMessageSink* SetModelMessageSink(IModelMessageSink* sink) { return s_sink.exchange(sink); }

void ReportModelMessage(const CString& text, int helpCode) {
  if (IModelMessageSink* sink = s_sink.load()) sink->ShowModelMessage(text, helpCode);
}
