/*
 * Implements the HID backend over hidapi and libudev. Enumerate and Open go through hidapi, and
 * each open device is wrapped in a CHidrawDevice. That wrapper closes the device when destroyed
 * and adds the report-id byte that hidraw reads leave out. Hot-plug notices come from a monitor
 * thread that polls a udev monitor and a stop pipe. SetHotplugCallback and StopMonitor start and
 * end that thread, and m_mutex guards the callback the thread copies for each event.
 */
#include "platform/devices/HidrawBackend.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <hidapi.h>
#include <libudev.h>
#include <poll.h>
#include <unistd.h>

namespace {

class CHidrawDevice : public IHidDevice {
public:
  explicit CHidrawDevice(hid_device* dev) : m_dev(dev) {}
  ~CHidrawDevice() override { hid_close(m_dev); }
  bool Write(const BYTE* report65) override { return hid_write(m_dev, report65, kHidReportSize) >= 0; }
  int Read(BYTE* report65, DWORD timeoutMs) override {
    report65[0] = 0;  // hidraw gives the 64 bytes without the report id
    // Up to 64 bytes land after the id byte; a return of 0 from hidapi means the time-out passed
    // with nothing read.
    int n = hid_read_timeout(m_dev, report65 + 1, kHidReportSize - 1, static_cast<int>(timeoutMs));
    if (n < 0) return -1;
    if (n == 0) return 0;
    // A short report is zero-padded, so callers always see 64 defined frame bytes.
    if (static_cast<size_t>(n) < kHidReportSize - 1) std::memset(report65 + 1 + n, 0, kHidReportSize - 1 - static_cast<size_t>(n));
    return 1;
  }
  void Purge() override {
    BYTE scratch[kHidReportSize];
    // Reads with zero time-out until nothing is queued; an error (negative) also ends the loop.
    while (hid_read_timeout(m_dev, scratch, sizeof scratch, 0) > 0) {
    }
  }

private:
  hid_device* m_dev;
};

// Vendor and product from the parent HID device's "HID_ID" (bus:vendor:product in hex),
// release from the USB device's "bcdDevice".
HidDeviceInfo InfoFromUdev(udev_device* dev) {
  HidDeviceInfo info;
  const char* node = udev_device_get_devnode(dev);
  info.path = node ? node : "";
  udev_device* hid = udev_device_get_parent_with_subsystem_devtype(dev, "hid", nullptr);
  const char* hidId = hid ? udev_device_get_property_value(hid, "HID_ID") : nullptr;
  unsigned bus = 0, vendor = 0, product = 0;
  // Example: "0003:00001234:00005678" gives vendor 0x1234 and product 0x5678. When the text does
  // not parse, both stay 0.
  if (hidId && std::sscanf(hidId, "%x:%x:%x", &bus, &vendor, &product) == 3) {
    info.vendorId = static_cast<WORD>(vendor);
    info.productId = static_cast<WORD>(product);
  }
  udev_device* usb = udev_device_get_parent_with_subsystem_devtype(dev, "usb", "usb_device");
  const char* bcd = usb ? udev_device_get_sysattr_value(usb, "bcdDevice") : nullptr;
  // bcdDevice is hex text, so "0100" gives release 0x0100.
  if (bcd) info.releaseNumber = static_cast<WORD>(std::strtoul(bcd, nullptr, 16));
  return info;
}

}  // namespace

CHidrawBackend::CHidrawBackend() { hid_init(); }

CHidrawBackend::~CHidrawBackend() {
  StopMonitor();
  hid_exit();
}

std::vector<HidDeviceInfo> CHidrawBackend::Enumerate() {
  std::vector<HidDeviceInfo> out;
  // Zero vendor and product ids list every HID device.
  hid_device_info* list = hid_enumerate(0, 0);
  for (hid_device_info* d = list; d; d = d->next) {
    out.push_back(HidDeviceInfo{d->path ? d->path : "", d->vendor_id, d->product_id, d->release_number});
  }
  hid_free_enumeration(list);
  return out;
}

std::unique_ptr<IHidDevice> CHidrawBackend::Open(const std::string& path) {
  hid_device* dev = hid_open_path(path.c_str());
  if (!dev) return nullptr;
  return std::make_unique<CHidrawDevice>(dev);
}

void CHidrawBackend::SetHotplugCallback(HidHotplugCallback callback) {
  // The old thread is joined before m_mutex is taken, because the monitor loop takes m_mutex for
  // each event.
  StopMonitor();
  std::lock_guard<std::mutex> lock(m_mutex);
  m_callback = std::move(callback);
  // An empty callback, or a failed pipe, leaves no monitor thread running; in the second case the
  // callback is stored but is never called.
  if (!m_callback || ::pipe2(m_stopPipe, O_CLOEXEC) != 0) return;
  m_monitor = std::thread(&CHidrawBackend::MonitorLoop, this, m_stopPipe[0]);
}

void CHidrawBackend::StopMonitor() {
  if (m_monitor.joinable()) {
    char c = 0;
    (void)::write(m_stopPipe[1], &c, 1);
    m_monitor.join();
  }
  for (int& fd : m_stopPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void CHidrawBackend::MonitorLoop(int stopFd) {
  udev* u = udev_new();
  udev_monitor* mon = u ? udev_monitor_new_from_netlink(u, "udev") : nullptr;
  if (!mon) {
    if (u) udev_unref(u);
    return;
  }
  udev_monitor_filter_add_match_subsystem_devtype(mon, "hidraw", nullptr);
  udev_monitor_enable_receiving(mon);
  pollfd fds[2] = {{udev_monitor_get_fd(mon), POLLIN, 0}, {stopFd, POLLIN, 0}};
  for (;;) {
    // EINTR only restarts the poll; any other poll error ends the monitor.
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
    if (fds[1].revents) break;
    if (!(fds[0].revents & POLLIN)) continue;
    udev_device* dev = udev_monitor_receive_device(mon);
    if (!dev) continue;
    const char* action = udev_device_get_action(dev);
    // Actions other than "add" and "remove" (such as "change") are read and dropped.
    bool arrived = action && std::strcmp(action, "add") == 0;
    bool removed = action && std::strcmp(action, "remove") == 0;
    HidDeviceInfo info = InfoFromUdev(dev);
    udev_device_unref(dev);
    HidHotplugCallback cb;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // The callback is copied under the lock and called outside it, so it can run for a long time
      // without blocking SetHotplugCallback.
      cb = m_callback;
    }
    if ((arrived || removed) && cb) cb(arrived, info);
  }
  udev_monitor_unref(mon);
  udev_unref(u);
}
