#include "platform/gui/MessageBoxHook.h"

#include <utility>

namespace {

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

}  // namespace

MessageBoxHandler AfxSetMessageBoxHandler(MessageBoxHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

int AfxMessageBox(LPCSTR text, UINT type, UINT code) {
  if (!Handler()) return IDOK;
  return Handler()(text ? text : "", type, code);
}
