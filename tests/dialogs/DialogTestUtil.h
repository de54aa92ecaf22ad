// Helpers of the dialog tests: control texts and visibility by id, and a modal run that hands the
// shown dialog to a check that must close it.
#pragma once

#include "model/GlobalData.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/SharedDrawing.h"

#include <cstddef>
#include <functional>
#include <string>

namespace DialogTest {

// The window text of control id, or of the dialog itself for id 0.
inline std::string Text(CWnd& dlg, int id) {
  CString text;
  if (id) dlg.GetDlgItem(id)->GetWindowText(text);
  else dlg.GetWindowText(text);
  return text.GetString();
}

inline bool Shown(CWnd& dlg, int id) { return (dlg.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
inline bool Enabled(CWnd& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

inline INT_PTR RunModal(CDialog& dlg, const std::function<void(CDialog&)>& inspect) {
  AfxSetModalHook([&](CDialog& shown) { inspect(shown); });
  const INT_PTR result = dlg.DoModal();
  AfxSetModalHook(nullptr);
  return result;
}

// The answers to the question a field asks about a value of the model out of its range, with what a
// load then does: Yes asks once for the whole load and queues one change notice; No asks for each such
// value and queues none.
struct RestoreAnswer {
  int answer;
  size_t questionsForTwoValues;
  int notices;
};
inline constexpr RestoreAnswer kRestoreAnswers[] = {{IDYES, 1, 1}, {IDNO, 2, 0}};

// The shared fonts the dialogs set, created once for the suite.
inline void EnsureSharedFonts() {
  static const bool created = [] {
    CreateSharedFonts();
    return true;
  }();
  (void)created;
}

// The ways a user closes a dialog without OK.
enum class Dismiss { CancelButton, Escape, CloseBox };

inline void DismissBy(CDialog& d, Dismiss how) {
  switch (how) {
    case Dismiss::CancelButton:
      GuiTest::Click(&d, IDCANCEL);
      break;
    case Dismiss::Escape:
      GuiTest::Key(&d, VK_ESCAPE);
      break;
    case Dismiss::CloseBox:
      d.SendMessage(WM_CLOSE);
      break;
  }
}

}  // namespace DialogTest
