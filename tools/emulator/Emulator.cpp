/*
 * Builds the HID and TCP front ends over one shared device, fault set and log, and tracks the HID
 * install so teardown only clears a backend it set.
 */
#include "tools/emulator/Emulator.h"

namespace emu {

CEmulator::CEmulator(EmuConfig config, bool usbPlugged)
    : m_device(std::move(config)), m_hid(m_device, m_faults, m_log, usbPlugged), m_tcp(m_device, m_faults, m_log) {}

CEmulator::~CEmulator() {
  UninstallHid();
  m_tcp.Stop();
}

bool CEmulator::StartTcp(WORD port) { return m_tcp.Start(port); }

void CEmulator::InstallHid() {
  SetHidBackend(&m_hid);
  m_hidInstalled = true;
}

void CEmulator::UninstallHid() {
  if (!m_hidInstalled) return;
  // Another backend may have replaced ours since InstallHid, so it is cleared only while ours is
  // still current.
  if (&GetHidBackend() == &m_hid) SetHidBackend(nullptr);
  m_hidInstalled = false;
}

}  // namespace emu
