// The HID backend interface: discovery, byte I/O of 65-byte reports (report id 0 and 64 frame bytes)
// and hot-plug notices. The real backend uses hidapi's hidraw; tests plug in the emulator's fake one.
#pragma once

#include "platform/core/WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

inline constexpr size_t kHidReportSize = 65;

struct HidDeviceInfo {
  std::string path;
  WORD vendorId = 0;
  WORD productId = 0;
  WORD releaseNumber = 0;
};

// One open device. Called only by the thread that owns the link (the link worker); not thread safe.
class IHidDevice {
public:
  virtual ~IHidDevice() = default;
  // Writes one 65-byte report synchronously; false on any error (device gone).
  virtual bool Write(const BYTE* report65) = 0;
  // Reads one 65-byte report (report id in byte 0); 1 on success, 0 on time-out, -1 on error.
  virtual int Read(BYTE* report65, DWORD timeoutMs) = 0;
  // Drops any input the device has queued.
  virtual void Purge() = 0;
};

// Hot-plug notice: arrival (true) or removal (false) of a HID interface. Delivered on a backend thread.
using HidHotplugCallback = std::function<void(bool arrived, const HidDeviceInfo& info)>;

// The backend. Enumerate and Open may be called from any thread.
class IHidBackend {
public:
  virtual ~IHidBackend() = default;
  virtual std::vector<HidDeviceInfo> Enumerate() = 0;
  // Opens a device by path; null when it cannot be opened.
  virtual std::unique_ptr<IHidDevice> Open(const std::string& path) = 0;
  // Installs (or, with an empty function, removes) the hot-plug callback.
  virtual void SetHotplugCallback(HidHotplugCallback callback) = 0;
};

// The backend in use: the hidraw one unless a test installed another.
IHidBackend& GetHidBackend();
// Installs a backend (tests); null restores the default one. The caller keeps ownership.
void SetHidBackend(IHidBackend* backend);
