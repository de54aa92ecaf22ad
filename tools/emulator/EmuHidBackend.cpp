/*
 * Emulates a bus of processors as a map of slots keyed by path, each holding presence, a stuck
 * flag, its plug order and a weak reference to the link of its open handle. A background thread
 * runs tasks from a time-ordered multimap: hot-plug notices run with the mutex released, plug
 * changes run under it. Every public call takes the mutex and first carries out the plug changes
 * already due, so listings, opens and queries follow the clock even when that thread lags.
 * Unplugging kills the open link, so its handle's reads and writes fail from then on.
 */
#include "tools/emulator/EmuHidBackend.h"

#include "platform/core/Timing.h"
#include "tools/emulator/EmuHidDevice.h"

#include <algorithm>

namespace emu {

// The default slot is filled directly rather than through PlugLocked, so no arrival notice is
// scheduled; its order of 0 puts it first in Paths. The thread is started last, once the slot is
// set up.
CEmuHidBackend::CEmuHidBackend(CEmuDevice& device, CEmuFaults& faults, CEmuLog& log, bool plugged)
    : m_device(device), m_faults(faults), m_log(log) {
  if (plugged) {
    Slot& s = m_slots[kDefaultPath];
    s.info = {kDefaultPath, kVendorId, kProductId, kRelease};
    s.present = true;
    s.order = m_nextOrder++;
  }
  m_thread = std::thread([this] { Run(); });
}

// Setting m_stop under the mutex keeps Run from missing it between its check and its wait; join
// also waits out a notice that is running. Tasks still queued are dropped.
CEmuHidBackend::~CEmuHidBackend() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

// Tasks are taken earliest first. A notice runs with the lock released, so a hot-plug callback may
// call back into the backend without deadlock. While it runs, m_running keeps WaitIdle from
// returning.
void CEmuHidBackend::Run() {
  std::unique_lock lock(m_mutex);
  while (!m_stop) {
    if (m_tasks.empty()) {
      m_changed.wait(lock);
      continue;
    }
    auto first = m_tasks.begin();
    if (first->first > Clock::now()) {
      // A copy: the wait takes its time by reference and reads it again after waking, by when a
      // caller that found the task due may have run and erased it.
      const Clock::time_point due = first->first;
      m_changed.wait_until(lock, due);
      continue;
    }
    Task task = std::move(first->second);
    m_tasks.erase(first);
    if (task.plugChange) {
      task.run();
      m_changed.notify_all();
      continue;
    }
    // Plug changes stay under the lock because they change the slots; only notices get here.
    m_running = true;
    lock.unlock();
    task.run();
    lock.lock();
    m_running = false;
    m_changed.notify_all();
  }
}

// The caller holds m_mutex; the notify wakes Run, since the new task may fall due before the one
// it is waiting for.
void CEmuHidBackend::Schedule(Clock::time_point when, Task task) {
  m_tasks.emplace(when, std::move(task));
  m_changed.notify_all();
}

// In the order they fell due; a change may schedule another that is due already (a quick return).
void CEmuHidBackend::ApplyDueChangesLocked() {
  for (;;) {
    const Clock::time_point now = Clock::now();
    // Notices are skipped because only the backend's thread runs them. The loop repeats because a
    // change can schedule another that is due already: a departure found late schedules its return
    // from the departure time, so a scaled delay that has already passed makes the return run in
    // this same call.
    auto due = std::find_if(m_tasks.begin(), m_tasks.end(), [](const auto& t) { return t.second.plugChange; });
    if (due == m_tasks.end() || due->first > now) return;
    Task task = std::move(due->second);
    m_tasks.erase(due);
    task.run();
    m_changed.notify_all();
  }
}

void CEmuHidBackend::ApplyDueChanges() {
  std::lock_guard lock(m_mutex);
  ApplyDueChangesLocked();
}

// Returns false on timeout. A task due later does not count, so a pending return does not hold it
// up.
bool CEmuHidBackend::WaitIdle(DWORD timeoutMs) {
  std::unique_lock lock(m_mutex);
  return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
    return !m_running && (m_tasks.empty() || m_tasks.begin()->first > Clock::now());
  });
}

// Runs on the backend's thread without m_mutex; m_callbackMutex only keeps SetHotplugCallback from
// swapping the callback mid-call.
void CEmuHidBackend::Notify(bool arrived, const HidDeviceInfo& info) {
  m_log.Add(EmuDir::Event, "hid:" + info.path, arrived ? "arrival notice" : "removal notice");
  std::lock_guard lock(m_callbackMutex);
  if (m_callback) m_callback(arrived, info);
}

void CEmuHidBackend::SetHotplugCallback(HidHotplugCallback callback) {
  std::lock_guard lock(m_callbackMutex);
  m_callback = std::move(callback);
}

std::vector<HidDeviceInfo> CEmuHidBackend::Enumerate() {
  std::lock_guard lock(m_mutex);
  ApplyDueChangesLocked();
  return PresentLocked();
}

std::vector<HidDeviceInfo> CEmuHidBackend::PresentLocked() const {
  std::vector<const Slot*> present;
  for (const auto& [path, slot] : m_slots)
    if (slot.present) present.push_back(&slot);
  // Sorting by order gives plug order, not path order; a processor plugged in again gets a new
  // order and moves to the end.
  std::sort(present.begin(), present.end(), [](const Slot* a, const Slot* b) { return a->order < b->order; });
  std::vector<HidDeviceInfo> infos;
  for (const Slot* s : present) infos.push_back(s->info);
  return infos;
}

std::vector<std::string> CEmuHidBackend::Paths() {
  std::vector<std::string> paths;
  std::lock_guard lock(m_mutex);
  ApplyDueChangesLocked();
  for (const HidDeviceInfo& info : PresentLocked()) paths.push_back(info.path);
  return paths;
}

// Fails when the path is absent or not present, when a live link is open (a link killed by an
// unplug does not block), or when the open fault fires. The slot's stuck flag is copied into the
// new link.
std::unique_ptr<IHidDevice> CEmuHidBackend::Open(const std::string& path) {
  std::lock_guard lock(m_mutex);
  ApplyDueChangesLocked();
  const std::string channel = "hid:" + path;
  auto it = m_slots.find(path);
  if (it == m_slots.end() || !it->second.present) {
    m_log.Add(EmuDir::Event, channel, "open failed: no such device");
    return nullptr;
  }
  Slot& slot = it->second;
  std::shared_ptr<EmuHidLink> existing = slot.link.lock();
  if (existing && !existing->dead) {
    m_log.Add(EmuDir::Event, channel, "open failed: already open");
    return nullptr;
  }
  if (m_faults.FireOpen()) {
    m_log.Add(EmuDir::Event, channel, "open failed", "fault: open-fail");
    return nullptr;
  }
  auto link = std::make_shared<EmuHidLink>(m_device, m_faults, m_log, path, slot.stuck);
  slot.link = link;
  m_log.Add(EmuDir::Event, channel, slot.stuck ? "opened (stuck device)" : "opened");
  return MakeEmuHidDevice(*this, link);
}

// Skips names already in the map, including those reserved by a new-path replug: with emu-hid-1
// taken and m_nextPath at 1, it returns emu-hid-2.
std::string CEmuHidBackend::NewPathLocked() {
  std::string path;
  do {
    path = "emu-hid-" + std::to_string(m_nextPath++);
  } while (m_slots.count(path));
  return path;
}

// A path already present is left as it is and gets no second notice. A reused slot keeps its stuck
// flag.
void CEmuHidBackend::PlugLocked(const std::string& path) {
  Slot& s = m_slots[path];
  if (s.present) return;
  s.info = {path, kVendorId, kProductId, kRelease};
  s.present = true;
  s.order = m_nextOrder++;
  const HidDeviceInfo info = s.info;
  Schedule(Clock::now(), {[this, info] { Notify(true, info); }});
}

// Killing the link aborts its outbox, so a read waiting on that handle returns at once.
void CEmuHidBackend::UnplugLocked(const std::string& path) {
  auto it = m_slots.find(path);
  if (it == m_slots.end() || !it->second.present) return;
  Slot& s = it->second;
  s.present = false;
  if (std::shared_ptr<EmuHidLink> link = s.link.lock()) link->Kill();
  const HidDeviceInfo info = s.info;
  m_log.Add(EmuDir::Event, "hid:" + path, "device leaves the bus");
  Schedule(Clock::now(), {[this, info] { Notify(false, info); }});
}

std::string CEmuHidBackend::Plug(const std::string& path) {
  std::lock_guard lock(m_mutex);
  ApplyDueChangesLocked();
  PlugLocked(path);
  return path;
}

void CEmuHidBackend::Unplug(const std::string& path) {
  std::lock_guard lock(m_mutex);
  ApplyDueChangesLocked();
  UnplugLocked(path);
}

std::string CEmuHidBackend::AddSecondDevice() {
  std::lock_guard lock(m_mutex);
  ApplyDueChangesLocked();
  const std::string path = NewPathLocked();
  PlugLocked(path);
  return path;
}

void CEmuHidBackend::Replug(const std::string& path, DWORD delayMs, EmuReplug mode) {
  std::lock_guard lock(m_mutex);
  ApplyDueChangesLocked();
  ReplugLocked(path, Clock::now(), delayMs, mode);
}

// The return is a plug change timed from from, not from now, so a departure carried out late still
// comes back on time. For a new path, a slot that is not present is created so that NewPathLocked
// cannot hand the name out meanwhile.
void CEmuHidBackend::ReplugLocked(const std::string& path, Clock::time_point from, DWORD replugMs, EmuReplug mode) {
  UnplugLocked(path);
  if (mode == EmuReplug::Never) return;
  const std::string back = mode == EmuReplug::SamePath ? path : NewPathLocked();
  if (mode == EmuReplug::NewPath) m_slots[back].present = false;  // reserve the name
  Schedule(from + std::chrono::milliseconds(ScaleMs(replugMs)), {[this, back] { PlugLocked(back); }, true});
}

// The departure itself becomes a plug change due at when, and passes when on so that its return is
// measured from that time.
void CEmuHidBackend::ScheduleLeave(const std::string& path, Clock::time_point when, DWORD replugMs, EmuReplug mode) {
  std::lock_guard lock(m_mutex);
  Schedule(when, {[this, path, when, replugMs, mode] { ReplugLocked(path, when, replugMs, mode); }, true});
}

// Both the slot, for later opens, and the live link, for the open handle, take the new flag.
void CEmuHidBackend::SetStuck(const std::string& path, bool stuck) {
  std::lock_guard lock(m_mutex);
  ApplyDueChangesLocked();
  auto it = m_slots.find(path);
  if (it == m_slots.end()) return;
  it->second.stuck = stuck;
  if (std::shared_ptr<EmuHidLink> link = it->second.link.lock()) link->stuck = stuck;
}

bool CEmuHidBackend::IsPresent(const std::string& path) {
  std::lock_guard lock(m_mutex);
  ApplyDueChangesLocked();
  auto it = m_slots.find(path);
  return it != m_slots.end() && it->second.present;
}

bool CEmuHidBackend::IsOpen(const std::string& path) {
  std::lock_guard lock(m_mutex);
  ApplyDueChangesLocked();
  auto it = m_slots.find(path);
  if (it == m_slots.end()) return false;
  std::shared_ptr<EmuHidLink> link = it->second.link.lock();
  return link && !link->dead;
}

// Carries out no due changes, so it can stay const; a killed link still held by its handle keeps
// reporting its count.
size_t CEmuHidBackend::ReadCount(const std::string& path) const {
  std::lock_guard lock(m_mutex);
  auto it = m_slots.find(path);
  if (it == m_slots.end()) return 0;
  std::shared_ptr<EmuHidLink> link = it->second.link.lock();
  return link ? link->reads.load() : 0;
}

}  // namespace emu
