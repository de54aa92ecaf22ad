/*
 * Carries bar and status changes from the link threads to the windows. The shared
 * CUpdateTransferView posts positions, steps and texts to the view window. The free functions,
 * called from the view's handlers on the user-interface thread, apply each change to whatever bar
 * or status line is published at that moment. Posted texts are interned, so their pointers stay
 * valid after the post.
 */
#include "app/UpdateTransferView.h"

#include "app/DisplayDlg.h"
#include "app/NarvelView.h"
#include "app/UpgradeDlg.h"

#include <mutex>
#include <set>
#include <string>

namespace {

// A posted text must outlive its message: the status line shows a few fixed texts, so each is kept
// once for the life of the program.
const char* KeptText(const CString& text) {
  static std::mutex mutex;
  static std::set<std::string> texts;
  std::lock_guard<std::mutex> lock(mutex);
  // For a repeated text, insert returns the element already held, so each distinct text is stored
  // once, and a set node never moves while the set lives.
  return texts.insert(text.GetString()).first->c_str();
}

}  // namespace

CUpdateTransferView& UpdateTransferView() {
  static CUpdateTransferView view;
  return view;
}

void CUpdateTransferView::SetTransferPos(int pos) {
  // Before SetWindow, or while the window is null, the change is dropped.
  if (HWND view = m_hView) PostMessage(view, WM_TRANSFER_BAR_POS, static_cast<WPARAM>(pos), 0);
}

void CUpdateTransferView::StepUpdate(UpdateStep step) {
  if (HWND view = m_hView) PostMessage(view, WM_UPDATE_BAR_STEP, static_cast<WPARAM>(step), 0);
}

void CUpdateTransferView::SetUpdateStatus(const CString& text) {
  if (HWND view = m_hView) PostMessage(view, WM_UPDATE_STATUS_TEXT, 0, reinterpret_cast<LPARAM>(KeptText(text)));
}

void MoveTransferBar(int pos) {
  if (CGradientProgressCtrl* bar = g_pTransferProgress) bar->SetPos(pos);
}

void ShowUpdateStatus(const char* text) {
  CWnd* status = g_pUpdateStatus;
  // The text goes to the status control's parent dialog, whose WM_UPDATE_STATUS_TEXT handler
  // writes the line, and not to the control itself.
  if (CWnd* dialog = status ? status->GetParent() : nullptr) dialog->SendMessage(WM_UPDATE_STATUS_TEXT, 0, reinterpret_cast<LPARAM>(text));
}

void MoveUpdateBar(UpdateStep step) {
  // StepUpdatePos works the new position out from the bar's current position and upper bound.
  if (CGradientProgressCtrl* bar = g_pUpdateProgress) bar->SetPos(StepUpdatePos(bar->GetPos(), bar->GetRangeUpper(), step));
}
