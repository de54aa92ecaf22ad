// What the command engine drives on the view: the transfer popup's progress bar and the upgrade
// dialog's progress bar and status line. Called on the link thread and never under g_csSend; an
// implementation hands each change to the user-interface thread and returns without waiting, and
// never touches a window itself.
#pragma once

#include "platform/core/AfxString.h"

#include <algorithm>

// How one firmware reply moves the upgrade dialog's bar: one step on, one step on but short of its
// end (the end is kept for the last reply), or to its end.
enum class UpdateStep { Forward, ShortOfEnd, ToEnd };

// The bar's new position from its position and upper end, worked out where the bar lives.
inline int StepUpdatePos(int pos, int upper, UpdateStep step) {
  switch (step) {
  case UpdateStep::ShortOfEnd: return std::min(pos + 1, upper - 1);
  case UpdateStep::ToEnd: return upper;
  case UpdateStep::Forward: break;
  }
  return pos + 1;
}

class ITransferView {
public:
  virtual ~ITransferView() = default;
  // Position of the "Data transmission" popup's bar.
  virtual void SetTransferPos(int pos) = 0;
  // Moves the upgrade dialog's bar from wherever it stands when the change arrives, so a bar reset
  // for a new attempt meanwhile is never put back where an earlier attempt left it.
  virtual void StepUpdate(UpdateStep step) = 0;
  // The upgrade dialog's status line (UTF-8).
  virtual void SetUpdateStatus(const CString& text) = 0;
};
