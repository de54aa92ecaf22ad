// The fake HID backend: the emulated processor behind the project's HID interface, with test
// controls for plugging, unplugging, a second device and a stuck device. Hot-plug notices are
// delivered from the backend's own thread. A departure or return falls due at its time whatever that
// thread is doing: every public member and every handle's read and write first carries out the plug
// changes due by then, so a loaded machine cannot show a processor that has left or keep back one
// that is back. Every public member may be called from any thread; destroy every opened device
// before the backend.
#pragma once

#include "platform/devices/HidBackend.h"
#include "tools/emulator/EmuOutbox.h"
#include "tools/emulator/EmuSession.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace emu {

struct EmuHidLink;

class CEmuHidBackend : public IHidBackend {
public:
  static constexpr WORD kVendorId = 0x0483;
  static constexpr WORD kProductId = 0x5750;
  static constexpr WORD kRelease = 0x0200;
  static constexpr const char* kDefaultPath = "emu-hid-0";

  // With plugged set, the processor is present from the start (no arrival notice).
  CEmuHidBackend(CEmuDevice& device, CEmuFaults& faults, CEmuLog& log, bool plugged = true);
  ~CEmuHidBackend() override;
  CEmuHidBackend(const CEmuHidBackend&) = delete;
  CEmuHidBackend& operator=(const CEmuHidBackend&) = delete;

  std::vector<HidDeviceInfo> Enumerate() override;
  std::unique_ptr<IHidDevice> Open(const std::string& path) override;
  void SetHotplugCallback(HidHotplugCallback callback) override;

  // Plugs a processor in at path (an arrival notice follows); returns the path.
  std::string Plug(const std::string& path = kDefaultPath);
  // Removes it: open handles fail from now on and a removal notice follows.
  void Unplug(const std::string& path = kDefaultPath);
  // Removes it now and plugs it in again after delayMs (scaled) at the same path, a new one, or never.
  void Replug(const std::string& path, DWORD delayMs, EmuReplug mode);
  // Plugs a second processor (sharing the emulated state) under a new path; returns the path.
  std::string AddSecondDevice();
  // A stuck device opens and takes writes but never answers.
  void SetStuck(const std::string& path, bool stuck);
  bool IsPresent(const std::string& path);
  bool IsOpen(const std::string& path);
  // Reads started on the open handle of path (each slice of a waiting read counts), 0 when none is open.
  size_t ReadCount(const std::string& path) const;
  // Paths present now, in plug order.
  std::vector<std::string> Paths();
  // Waits until every notice and scheduled plug change due so far has been carried out.
  bool WaitIdle(DWORD timeoutMs);

  // Called by an open device when the emulated processor leaves the bus at the given time.
  void ScheduleLeave(const std::string& path, std::chrono::steady_clock::time_point when, DWORD replugMs,
                     EmuReplug mode);
  // Carries out the departures and returns due by now (an open device calls it before a read or write).
  void ApplyDueChanges();

private:
  struct Slot {
    HidDeviceInfo info;
    bool present = false;
    bool stuck = false;
    unsigned order = 0;
    std::weak_ptr<EmuHidLink> link;
  };
  // A notice runs on the backend's thread without the lock; a plug change (plugChange) runs under the
  // lock, on that thread or on any caller that finds it due.
  struct Task {
    std::function<void()> run;
    bool plugChange = false;
  };
  using Clock = std::chrono::steady_clock;

  void Run();
  void Schedule(Clock::time_point when, Task task);
  void ApplyDueChangesLocked();
  // Removes the device now; it returns replugMs (scaled) after from, at the same path, a new one or never.
  void ReplugLocked(const std::string& path, Clock::time_point from, DWORD replugMs, EmuReplug mode);
  void Notify(bool arrived, const HidDeviceInfo& info);
  void PlugLocked(const std::string& path);
  void UnplugLocked(const std::string& path);
  std::string NewPathLocked();
  std::vector<HidDeviceInfo> PresentLocked() const;

  CEmuDevice& m_device;
  CEmuFaults& m_faults;
  CEmuLog& m_log;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::map<std::string, Slot> m_slots;
  unsigned m_nextOrder = 0;
  unsigned m_nextPath = 1;
  std::multimap<Clock::time_point, Task> m_tasks;
  bool m_running = false;  // a task is being carried out
  bool m_stop = false;
  HidHotplugCallback m_callback;
  std::mutex m_callbackMutex;
  std::thread m_thread;
};

}  // namespace emu
