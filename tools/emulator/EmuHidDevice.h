// One open emulated USB device: a handle of the fake HID backend. The link worker that opened it
// writes and reads; the backend kills it from its own thread when the device leaves.
#pragma once

#include "platform/devices/HidBackend.h"
#include "tools/emulator/EmuOutbox.h"
#include "tools/emulator/EmuSession.h"

#include <atomic>
#include <memory>
#include <string>

namespace emu {

class CEmuHidBackend;

// What one open handle shares with the backend: its conversation, replies and liveness.
struct EmuHidLink {
  EmuHidLink(CEmuDevice& device, CEmuFaults& faults, CEmuLog& log, const std::string& path, bool stuckDevice)
      : path(path), session(device, faults, log, true, "hid:" + path), stuck(stuckDevice) {}
  void Kill() {
    dead = true;
    outbox.Abort();
  }
  const std::string path;
  CEmuSession session;
  CEmuOutbox outbox;
  std::atomic<bool> dead{false};
  std::atomic<bool> stuck;
  std::atomic<size_t> reads{0};  // reads the link started on this handle
};

// A new handle on the link; the backend must outlive it.
std::unique_ptr<IHidDevice> MakeEmuHidDevice(CEmuHidBackend& backend, std::shared_ptr<EmuHidLink> link);

}  // namespace emu
