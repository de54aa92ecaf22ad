#include "link/LinkHost.h"

#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"

#include <cstring>

// A device counts only when vendor, product and release number all equal the configured values.
bool IsProcessorIdentity(const HidDeviceInfo& info) {
  return info.vendorId == g_nUsbVid && info.productId == g_nUsbPid && info.releaseNumber == g_nUsbVersion;
}

CString CLinkHost::GetHidPath() const {
  std::lock_guard<std::mutex> lock(m_pathMutex);
  return m_strHidPath;
}

void CLinkHost::SetHidPath(const CString& path) {
  std::lock_guard<std::mutex> lock(m_pathMutex);
  m_strHidPath = path;
}

CStringArray CLinkHost::GetHidPaths() const {
  std::lock_guard<std::mutex> lock(m_pathMutex);
  return m_arrHidPath;
}

BOOL CLinkHost::EnumHidDevices() {
  CStringArray found;
  for (const HidDeviceInfo& info : GetHidBackend().Enumerate()) {
    if (IsProcessorIdentity(info)) found.Add(CString(info.path));
  }
  {
    std::lock_guard<std::mutex> lock(m_pathMutex);
    // The list is replaced even when empty, so paths of devices that left do not linger.
    m_arrHidPath = found;
  }
  if (!found.IsEmpty()) return TRUE;
  // With no processor present at all, every copy's claims are dropped and USB is marked down.
  ResetDeviceClaims();
  m_bUsbUp = FALSE;
  return FALSE;
}

void CLinkHost::EnsureDeviceClaimKey() { m_claims.EnsureKey(); }

BOOL CLinkHost::IsDeviceUnclaimed(const CString& path) { return m_claims.IsUnclaimed(path.str()); }

BOOL CLinkHost::ClaimDevice() { return m_claims.Claim(GetHidPath().str()); }

void CLinkHost::ReleaseDeviceClaim() { m_claims.Release(GetHidPath().str()); }

void CLinkHost::ResetDeviceClaims() { m_claims.ResetAll(); }

BOOL CLinkHost::PickUnclaimedDevice() {
  const CString current = GetHidPath();
  // A still-unclaimed current path is kept without enumerating again.
  if (!current.IsEmpty() && IsDeviceUnclaimed(current)) return TRUE;
  if (!EnumHidDevices()) return FALSE;
  for (const CString& path : GetHidPaths()) {
    if (IsDeviceUnclaimed(path)) {
      SetHidPath(path);
      return TRUE;
    }
  }
  SetHidPath(CString());
  return FALSE;
}

// The claim is taken before the device is opened: hidraw has no exclusive open, so the lock is what
// keeps a second copy off the device. A failed open drops a claim taken only for it.
BOOL CLinkHost::OpenUsbDevice() {
  const std::string path = GetHidPath().str();
  // A claim this object already held before this call is kept when the open fails.
  const bool heldBefore = m_claims.IsHeld(path);
  if (!ClaimDevice()) return FALSE;
  std::unique_ptr<IHidDevice> device = GetHidBackend().Open(path);
  if (!device) {
    if (!heldBefore) ReleaseDeviceClaim();
    return FALSE;
  }
  device->Purge();
  m_pHidDevice = std::move(device);
  m_bUsbUp = TRUE;
  if (!m_bConnected) g_nNetRetry = 0;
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
  // Reached when the pick found nothing or its open failed. Each listed path that is still
  // unclaimed is tried in order.
  for (const CString& path : GetHidPaths()) {
    if (!IsDeviceUnclaimed(path)) continue;
    SetHidPath(path);
    if (OpenUsbDevice()) {
      g_nLinkType = LINK_USB;
      return TRUE;
    }
  }
  // Nothing opened, so no path stays selected.
  SetHidPath(CString());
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
  const CString previous = GetHidPath();
  SetHidPath(path);
  if (!OpenUsbDevice()) {
    // A failed open restores the earlier selection.
    SetHidPath(previous);
    return FALSE;
  }
  g_nLinkType = LINK_USB;
  // Unlike ConnectUsb, this path starts the link session itself.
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
  // Released before anything clears the path, because Release looks the claim up by GetHidPath.
  ReleaseDeviceClaim();
  g_nLinkType = LINK_NONE;
  ClearUsbLinkFlags();
  return TRUE;
}
