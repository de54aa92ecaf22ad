// The data lock of the live set; see DataLock.h.
#include "app/DataLock.h"

#include "app/UnEncryption.h"
#include "controls/BitButton.h"
#include "controls/MsgBox.h"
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

void CDataLock::OnLockButton() {
  g_nFlag[FLAG_LOCK_FROM_BUTTON] = 1;
  SetOrCheckPassword(!m_btnLock.IsOn());
}

void CDataLock::SetOrCheckPassword(BOOL set) {
  CUnEncryption dialog(m_host.DialogOwner());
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
void CDataLock::ApplyLock(const CString& password) {
  {
    CSingleLock lock(&g_csSend, TRUE);
    g_strLockPassword = password;
    WriteLockPassword(ImageBlock(g_CurImage, BLOCK_OUTPUT, 0) + OUT_PASSWORD, password);
    g_nFlag[FLAG_DATA_LOCKED] = 1;
    g_nFlag[FLAG_DATA_UNLOCKED] = 0;
    WriteLockMarkers(kLockedMark);
  }
  g_bStripsLocked = 1;
  m_host.ApplyStripsLock();
  m_host.ShowLockedPage(TRUE);
  m_btnLock.SetOn(TRUE);
}

void CDataLock::ApplyUnlock() {
  {
    CSingleLock lock(&g_csSend, TRUE);
    g_nFlag[FLAG_DATA_LOCKED] = 0;
    g_nFlag[FLAG_DATA_UNLOCKED] = 1;
    WriteLockMarkers(kUnlockedMark);
  }
  if (!g_bLRLinked) {
    g_bStripsLocked = 0;
    m_host.ApplyStripsLock();
  }
  m_host.RefreshPages();
  m_host.ShowLockedPage(FALSE);
  m_btnLock.SetOn(FALSE);
  m_host.DialogOwner()->Invalidate();
}

// Each output's marker, and piece 36 of each output marked for the scheduler; the caller holds g_csSend.
void CDataLock::WriteLockMarkers(BYTE marker) {
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    ImageBlock(g_CurImage, BLOCK_OUTPUT, i)[OUT_LOCK_MARK] = marker;
    CKTV_Data* model = m_host.GetModel();
    if (CKTV_OutData* out = model ? model->GetOutput(i) : nullptr) out->SetNameChanged(1);
  }
}

// The factory outputs replace the locked ones (markers and password included) and go to the processor.
void CDataLock::ResetLockedData() {
  {
    CSingleLock lock(&g_csSend, TRUE);
    g_nFlag[FLAG_DATA_LOCKED] = 0;
    g_nFlag[FLAG_DATA_UNLOCKED] = 0;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) g_CurImage.Output[i] = g_DefaultOutput[i];
    EnforceTweeterHighPass();
    if (CKTV_Data* model = m_host.GetModel()) model->LoadFromBlock(&g_CurImage, -1);
  }
  m_host.ResetLinkState();
  m_host.SendAllToDevice(0, FALSE);
  m_host.RefreshPages();
  m_host.ShowLockedPage(FALSE);
  m_btnLock.SetOn(FALSE);
  m_host.DialogOwner()->Invalidate();
}

// A locked set also disables the strips: the loads that brought it may have enabled them again.
void CDataLock::ApplyLockState() {
  const BOOL locked = TakeLockPasswordFromImage();
  m_host.ShowLockedPage(locked);
  if (locked && !g_bStripsLocked) {
    g_bStripsLocked = 1;
    m_host.ApplyStripsLock();
  }
  m_host.RefreshPages();
  m_host.DialogOwner()->Invalidate();
  m_btnLock.SetOn(g_nFlag[FLAG_DATA_LOCKED] != 0);
}

BOOL CDataLock::TakeLockPasswordFromImage() {
  if (!IsDataLocked()) return FALSE;
  CSingleLock lock(&g_csSend, TRUE);
  g_strLockPassword = ReadLockPassword(ImageBlock(g_CurImage, BLOCK_OUTPUT, 0) + OUT_PASSWORD);
  return TRUE;
}
