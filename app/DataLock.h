// CDataLock: the data lock of the live set: the lock button's password dialog, lock with a new
// password, unlock with it, or clear the locked data back to the factory outputs; the lock page and the
// disabled strips follow the lock state of the live image after every load. The markers and the
// password live in the image (output records), the state in g_nFlag. The main view owns one and is its
// host. User-interface thread only.
#pragma once

#include "app/ViewPartHost.h"
#include "platform/core/AfxString.h"
#include "platform/core/WinTypes.h"

class CBitButton;

// What the data lock needs of the view that owns it; user-interface thread.
class ILockHost : public IViewPartHost {
public:
  // The lock page instead of the parameter pages while locked.
  virtual void ShowLockedPage(BOOL locked) = 0;
  // The strips follow g_bStripsLocked.
  virtual void ApplyStripsLock() = 0;
  virtual void RefreshPages() = 0;
  virtual void ResetLinkState() = 0;
  virtual void SendAllToDevice(int preset, BOOL pack) = 0;
};

class CDataLock {
public:
  // lockButton: the view's lock button (1415), on while the data are locked.
  CDataLock(ILockHost& host, CBitButton& lockButton) : m_host(host), m_btnLock(lockButton) {}
  CDataLock(const CDataLock&) = delete;
  CDataLock& operator=(const CDataLock&) = delete;

  // The lock button: sets a password while unlocked, asks for it while locked.
  void OnLockButton();
  void SetOrCheckPassword(BOOL set);
  // The view follows the live image's lock state (WM_LOCK_STATE_CHANGED).
  void ApplyLockState();
  // A locked live image gives its password (bytes 290-295 of output record 0, up to the first zero
  // byte, untrimmed) to g_strLockPassword; TRUE when locked. A loaded preset file calls it before the
  // whole-set write is built, so output 0's block carries the file's own password.
  static BOOL TakeLockPasswordFromImage();

private:
  void ApplyLock(const CString& password);
  void ApplyUnlock();
  void ResetLockedData();
  void WriteLockMarkers(BYTE marker);

  ILockHost& m_host;
  CBitButton& m_btnLock;
};
