// The HID backend for users: hidapi's hidraw backend for discovery and report I/O, and a libudev
// monitor on "hidraw" for arrival and removal. Enumerate and Open from any thread.
#pragma once

#include "platform/devices/HidBackend.h"

#include <atomic>
#include <mutex>
#include <thread>

class CHidrawBackend : public IHidBackend {
public:
  CHidrawBackend();
  ~CHidrawBackend() override;
  std::vector<HidDeviceInfo> Enumerate() override;
  std::unique_ptr<IHidDevice> Open(const std::string& path) override;
  // Starts the udev monitor thread on the first callback and stops it when the callback is cleared.
  void SetHotplugCallback(HidHotplugCallback callback) override;

private:
  void MonitorLoop(int stopFd);
  void StopMonitor();

  std::mutex m_mutex;
  HidHotplugCallback m_callback;
  std::thread m_monitor;
  int m_stopPipe[2] = {-1, -1};
};
