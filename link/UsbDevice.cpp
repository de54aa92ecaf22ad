#include "link/LinkHost.h"

#include "model/DataDefine.h"
#include "model/GlobalData.h"

#include <cstring>

bool IsProcessorIdentity(const HidDeviceInfo& info) {
  return info.vendorId == g_nUsbVid && info.productId == g_nUsbPid && info.releaseNumber == g_nUsbVersion;
}

BOOL CLinkHost::EnumHidDevices() {
  m_arrHidPath.RemoveAll();
  for (const HidDeviceInfo& info : GetHidBackend().Enumerate()) {
    if (IsProcessorIdentity(info)) m_arrHidPath.Add(CString(info.path));
  }
  if (!m_arrHidPath.IsEmpty()) return TRUE;
  ResetDeviceClaims();
  m_bUsbUp = FALSE;
  return FALSE;
}

void CLinkHost::EnsureDeviceClaimKey() { m_claims.EnsureKey(); }

BOOL CLinkHost::IsDeviceUnclaimed(const CString& path) { return m_claims.IsUnclaimed(path.str()); }

BOOL CLinkHost::ClaimDevice() { return m_claims.Claim(m_strHidPath.str()); }

void CLinkHost::ReleaseDeviceClaim() { m_claims.Release(m_strHidPath.str()); }

void CLinkHost::ResetDeviceClaims() { m_claims.ResetAll(); }

BOOL CLinkHost::PickUnclaimedDevice() {
  if (!m_strHidPath.IsEmpty() && IsDeviceUnclaimed(m_strHidPath)) return TRUE;
  if (!EnumHidDevices()) return FALSE;
  for (const CString& path : m_arrHidPath) {
    if (IsDeviceUnclaimed(path)) {
      m_strHidPath = path;
      return TRUE;
    }
  }
  m_strHidPath.Empty();
  return FALSE;
}

// The claim is taken before the device is opened: hidraw has no exclusive open, so the lock is what
// keeps a second copy off the device. A failed open drops a claim taken only for it.
BOOL CLinkHost::OpenUsbDevice() {
  const bool heldBefore = m_claims.IsHeld(m_strHidPath.str());
  if (!ClaimDevice()) return FALSE;
  std::unique_ptr<IHidDevice> device = GetHidBackend().Open(m_strHidPath.str());
  if (!device) {
    if (!heldBefore) ReleaseDeviceClaim();
    return FALSE;
  }
  device->Purge();
  m_pHidDevice = std::move(device);
  m_bUsbUp = TRUE;
  return TRUE;
}

void CLinkHost::CloseUsbDevice() {
  m_pHidDevice.reset();
  std::memset(m_byHidOutReport, 0, sizeof m_byHidOutReport);
  std::memset(m_byHidInReport, 0, sizeof m_byHidInReport);
}

BOOL CLinkHost::ConnectUsb() {
  if (PickUnclaimedDevice() && OpenUsbDevice()) {
    g_nLinkType = LINK_USB;
    return TRUE;
  }
  for (const CString& path : CStringArray(m_arrHidPath)) {
    if (!IsDeviceUnclaimed(path)) continue;
    m_strHidPath = path;
    if (OpenUsbDevice()) {
      g_nLinkType = LINK_USB;
      return TRUE;
    }
  }
  m_strHidPath.Empty();
  return FALSE;
}

BOOL CLinkHost::ReopenUsb() {
  CloseUsbDevice();
  return ConnectUsb();
}

void CLinkHost::OnUsbReopen() {
  if (ReopenUsb()) StartComm();
}

BOOL CLinkHost::ConnectUsbPath(const CString& path) {
  if (!IsDeviceUnclaimed(path)) return FALSE;
  const CString previous = m_strHidPath;
  m_strHidPath = path;
  if (!OpenUsbDevice()) {
    m_strHidPath = previous;
    return FALSE;
  }
  g_nLinkType = LINK_USB;
  BeginLinkSession();
  return TRUE;
}

// The worker has been stopped before (StopComm), so nothing uses the device any more.
BOOL CLinkHost::CloseUsbLink() {
  CloseUsbDevice();
  m_bConnected = FALSE;
  g_bBusy = 0;
  g_bSendLive = 0;
  g_nFlag[FLAG_MODE_DIRTY] = 0;
  g_nFlag[FLAG_ITEM5_DIRTY] = 0;
  g_nFlag[FLAG_ITEM2_DIRTY] = 0;
  ClearModelChanged();
  m_ui.ResetLinkControls();
  m_ui.ShowConnectionState(FALSE);
  ReleaseDeviceClaim();
  g_nLinkType = LINK_NONE;
  m_bUsbUp = FALSE;
  return TRUE;
}
