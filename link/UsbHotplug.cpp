#include "link/LinkHost.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "platform/core/MessageTarget.h"

// The backend reports on its own thread; the notice waits in the inbox and the view's thread takes
// it when the posted WM_DEVICECHANGE arrives. Only one host per backend receives notices.
void CLinkHost::RegisterHidNotification() {
  std::shared_ptr<HotplugInbox> inbox = m_pHotplug;
  const HWND hWnd = m_hLinkWnd;
  GetHidBackend().SetHotplugCallback([inbox, hWnd](bool arrived, const HidDeviceInfo& info) {
    {
      std::lock_guard lock(inbox->mutex);
      inbox->notices.push_back({arrived ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE, info});
    }
    PostMessage(hWnd, WM_DEVICECHANGE, 0, 0);
  });
  m_bHotplugRegistered = true;
}

void CLinkHost::OnDeviceChangeMessage() {
  HotplugNotice notice;
  {
    std::lock_guard lock(m_pHotplug->mutex);
    if (m_pHotplug->notices.empty()) return;
    notice = std::move(m_pHotplug->notices.front());
    m_pHotplug->notices.pop_front();
  }
  OnDeviceChange(notice.event, notice.info);
}

void CLinkHost::OnDeviceChange(UINT event, const HidDeviceInfo& info) {
  if (event == DBT_DEVICEARRIVAL) OnHidArrival(info);
  if (event == DBT_DEVICEREMOVECOMPLETE) OnHidRemoval(info);
}

// A notice without identity (its udev parents unreadable) is looked up among the present devices.
HidDeviceInfo CLinkHost::ArrivalIdentity(const HidDeviceInfo& info) {
  if (info.vendorId || info.productId || info.releaseNumber) return info;
  for (const HidDeviceInfo& present : GetHidBackend().Enumerate()) {
    if (present.path == info.path) return present;
  }
  return info;
}

// Only a processor is opened; any other HID device that arrives is left alone.
void CLinkHost::OnHidArrival(const HidDeviceInfo& info) {
  if (g_nLinkType != LINK_NONE || m_bConnected || g_nFlag[FLAG_UPDATE_RUNNING]) return;
  if (!IsProcessorIdentity(ArrivalIdentity(info))) return;
  ConnectUsbPath(CString(info.path));
}

void CLinkHost::OnHidRemoval(const HidDeviceInfo& info) {
  if (TakeOwedDeparture(CString(info.path))) return;
  const bool inUse = GetHidPath().CompareNoCase(info.path.c_str()) == 0 && g_nLinkType == LINK_USB;
  if (!inUse) {
    EnumHidDevices();
    return;
  }
  if (!m_bUsbUp || !m_bConnected) return;
  if (m_nUpdateStep == ITEM_FIRMWARE_FIRST) return;
  m_bUsbUp = FALSE;
  if (!m_ui.CloseAfterRemoval()) CloseOnRemoval();
  m_ui.ShowUsbFailure();
  ReleaseDeviceClaim();
  EnumHidDevices();
  g_nFlag[FLAG_UPDATE_MODE] = 0;
  SetHidPath(CString());
}

BOOL CLinkHost::CloseOnRemoval() {
  if (m_bConnected) {
    StopComm(TRUE);
    CloseUsbLink();
  }
  return TRUE;
}

void CLinkHost::OweDeparture() {
  const CString path = GetHidPath();
  std::lock_guard lock(m_departureMutex);
  m_bDepartureOwed = g_nLinkType == LINK_USB;
  m_strDepartingPath = path;
}

// The processor's departure after "HEXApply": the worker's read on the handle that left fails, and
// the worker finds and opens the loader itself, so the view touches neither the link nor the list.
bool CLinkHost::TakeOwedDeparture(const CString& path) {
  std::lock_guard lock(m_departureMutex);
  if (!m_bDepartureOwed || m_strDepartingPath.CompareNoCase(path) != 0) return false;
  m_bDepartureOwed = false;
  return true;
}
