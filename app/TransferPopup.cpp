// The transfer popup and the view's transfer bar; see TransferPopup.h.
#include "app/TransferPopup.h"

#include "app/DisplayDlg.h"
#include "model/GlobalData.h"
#include "res/ResourceApp.h"

CTransferPopup::CTransferPopup(CGradientProgressCtrl& bar) : m_bar(bar) {}

// The globals are cleared along with the popup.
CTransferPopup::~CTransferPopup() { Destroy(); }

void CTransferPopup::Create(CWnd* parent) {
  m_pDisplayDlg = std::make_unique<CDisplayDlg>(parent);
  // If the window cannot be created, the object is dropped and Create leaves the globals as they
  // were, so later calls skip the popup.
  if (!m_pDisplayDlg->Create(IDD_DISPLAY, parent)) {
    m_pDisplayDlg.reset();
    return;
  }
  m_pDisplayDlg->EndTransfer();
  g_pDisplayDlg = m_pDisplayDlg.get();
  g_pTransferProgress = &m_pDisplayDlg->m_ctlProgress;
}

void CTransferPopup::Destroy() {
  // The globals are cleared before the window goes, so nothing reaches the dialog while it is
  // being destroyed.
  g_pDisplayDlg = nullptr;
  g_pTransferProgress = nullptr;
  if (m_pDisplayDlg && m_pDisplayDlg->GetSafeHwnd()) m_pDisplayDlg->DestroyWindow();
  m_pDisplayDlg.reset();
}

void CTransferPopup::StartBusyTransfer(int count, int popupFlag) {
  // Both ranges are set to count before the counted transfer begins and the popup shows.
  SetTransferRange(count);
  SetPopupRange(count);
  BeginCountedTransfer();
  ShowTransferPopup(popupFlag);
}

void CTransferPopup::ShowTransferPopup(BOOL flag) {
  // Any non-zero flag is stored as 1, so Shown() gives -1, 0 or 1.
  m_nPopupShown = flag ? 1 : 0;
  if (m_pDisplayDlg) m_pDisplayDlg->ShowTransfer(flag);
}

// The popup shows only for a recall of a stored preset while g_pProgramDlg exists; preset 0
// records and passes FALSE.
void CTransferPopup::ShowReadBackPopup(int preset) { ShowTransferPopup(preset != 0 && g_pProgramDlg != nullptr); }

void CTransferPopup::EndTransferPopup() {
  // -1 marks the popup as ended, which differs from being shown with FALSE (0).
  m_nPopupShown = -1;
  m_bPopupFactoryMode = FALSE;
  if (m_pDisplayDlg) m_pDisplayDlg->EndTransfer();
}

void CTransferPopup::SetTransferPopupFactoryMode() {
  m_bPopupFactoryMode = TRUE;
  if (m_pDisplayDlg) m_pDisplayDlg->SetFactoryMode(0);
}

void CTransferPopup::SetPopupRange(int upper) {
  m_nPopupUpper = upper;
  if (m_pDisplayDlg) m_pDisplayDlg->m_ctlProgress.SetRange(0, upper);
}

void CTransferPopup::SetTransferRange(int upper) {
  m_bar.SetRange(0, upper);
  m_bar.SetPos(0);
}

void CTransferPopup::StepTransferBar() { m_bar.OffsetPos(1); }

void CTransferPopup::ResetTransferBar() { m_bar.SetPos(0); }
