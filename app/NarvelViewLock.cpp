// The data lock of the live set: lock with a new password, unlock with it, or clear the locked data
// back to the factory outputs; the lock page and the disabled strips follow the lock state of the
// live image after every load.
#include "app/NarvelView.h"

#include "controls/MsgBox.h"
#include "app/UnEncryption.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "platform/core/CodePage.h"

#include <cstring>

namespace {

constexpr BYTE kUnlockedMark = ' ';
constexpr BYTE kLockedMark = '!';

// The typed password as the image keeps it: GB2312 bytes.
CString ImageText(const CString& typed) { return CString(Utf8ToGb2312(typed.str()).c_str()); }

}  // namespace

void CNarvelView::OnLockButton() {
  g_nFlag[FLAG_LOCK_FROM_BUTTON] = 1;
  SetOrCheckPassword(!m_btnLock.IsOn());
}

void CNarvelView::SetOrCheckPassword(BOOL set) {
  CUnEncryption dialog(this);
  dialog.m_nMode = set ? CUnEncryption::MODE_SET : CUnEncryption::MODE_UNLOCK;
  const INT_PTR result = dialog.DoModal();
  if (set) {
    if (result == IDOK) ApplyLock(ImageText(dialog.m_strPassword));
    return;
  }
  if (result == IDOK) {
    g_strUnlockInput = ImageText(dialog.m_strPassword);
    if (g_strUnlockInput == g_strLockPassword) return ApplyUnlock();
    LanguageBox("输入密码与加密文件密码不匹配!", "Password and enter the password to encrypt the file does not match!",
                BoxKind::TimedPrompt);
  } else if (dialog.m_bReset) {
    ResetLockedData();
  }
}

// Marker and password are written under the frame lock: the worker cuts piece 36 from these bytes.
void CNarvelView::ApplyLock(const CString& password) {
  {
    CSingleLock lock(&g_csSend, TRUE);
    g_strLockPassword = password;
    WriteLockPassword(ImageBlock(g_CurImage, BLOCK_OUTPUT, 0) + OUT_PASSWORD, password);
    g_nFlag[FLAG_DATA_LOCKED] = 1;
    g_nFlag[FLAG_DATA_UNLOCKED] = 0;
    WriteLockMarkers(kLockedMark);
  }
  g_bStripsLocked = 1;
  ApplyStripsLock();
  ShowParameterPage(TRUE, m_btnMix.IsOn());
  m_btnLock.SetOn(TRUE);
}

void CNarvelView::ApplyUnlock() {
  {
    CSingleLock lock(&g_csSend, TRUE);
    g_nFlag[FLAG_DATA_LOCKED] = 0;
    g_nFlag[FLAG_DATA_UNLOCKED] = 1;
    WriteLockMarkers(kUnlockedMark);
  }
  if (!g_bLRLinked) {
    g_bStripsLocked = 0;
    ApplyStripsLock();
  }
  RefreshPages();
  ShowParameterPage(FALSE, m_btnMix.IsOn());
  m_btnLock.SetOn(FALSE);
  Invalidate();
}

// Each output's marker, and piece 36 of each output marked for the scheduler; the caller holds g_csSend.
void CNarvelView::WriteLockMarkers(BYTE marker) {
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    ImageBlock(g_CurImage, BLOCK_OUTPUT, i)[OUT_LOCK_MARK] = marker;
    if (CKTV_OutData* out = m_pKtvData ? m_pKtvData->GetOutput(i) : nullptr) out->SetNameChanged(1);
  }
}

// The factory outputs replace the locked ones (markers and password included) and go to the processor.
void CNarvelView::ResetLockedData() {
  {
    CSingleLock lock(&g_csSend, TRUE);
    g_nFlag[FLAG_DATA_LOCKED] = 0;
    g_nFlag[FLAG_DATA_UNLOCKED] = 0;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) g_CurImage.Output[i] = g_DefaultOutput[i];
    EnforceTweeterHighPass();
    if (m_pKtvData) m_pKtvData->LoadFromBlock(&g_CurImage, -1);
  }
  ResetLinkState();
  SendAllToDevice(0, FALSE);
  RefreshPages();
  ShowParameterPage(FALSE, m_btnMix.IsOn());
  m_btnLock.SetOn(FALSE);
  Invalidate();
}

// A locked set also disables the strips: the loads that brought it may have enabled them again.
LRESULT CNarvelView::ApplyLockState(WPARAM, LPARAM) {
  const BOOL locked = TakeLockPasswordFromImage();
  ShowParameterPage(locked, m_btnMix.IsOn());
  if (locked && !g_bStripsLocked) {
    g_bStripsLocked = 1;
    ApplyStripsLock();
  }
  RefreshPages();
  Invalidate();
  m_btnLock.SetOn(g_nFlag[FLAG_DATA_LOCKED] != 0);
  return 0;
}

BOOL CNarvelView::TakeLockPasswordFromImage() {
  if (!IsDataLocked()) return FALSE;
  CSingleLock lock(&g_csSend, TRUE);
  g_strLockPassword = ReadLockPassword(ImageBlock(g_CurImage, BLOCK_OUTPUT, 0) + OUT_PASSWORD);
  return TRUE;
}
