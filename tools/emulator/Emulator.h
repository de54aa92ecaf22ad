// The emulator as a whole: one emulated processor reachable over TCP on 127.0.0.1 and behind the
// fake HID backend, with its faults and log. The link tests and the emulator program use this.
// Create and destroy it on one thread; its parts are thread safe.
#pragma once

#include "tools/emulator/EmuDevice.h"
#include "tools/emulator/EmuFaults.h"
#include "tools/emulator/EmuHidBackend.h"
#include "tools/emulator/EmuLog.h"
#include "tools/emulator/EmuTcpServer.h"

namespace emu {

class CEmulator {
public:
  explicit CEmulator(EmuConfig config = {}, bool usbPlugged = true);
  // Removes the fake HID backend if it is installed, then stops the TCP front end.
  ~CEmulator();
  CEmulator(const CEmulator&) = delete;
  CEmulator& operator=(const CEmulator&) = delete;

  // Serves 127.0.0.1:port (0 picks a free port, read it with TcpPort); false when it cannot listen.
  bool StartTcp(WORD port = CEmuTcpServer::kDefaultPort);
  WORD TcpPort() const { return m_tcp.Port(); }
  // Makes the fake backend the program's HID backend (SetHidBackend) until UninstallHid or destruction.
  void InstallHid();
  void UninstallHid();

  CEmuDevice& Device() { return m_device; }
  CEmuFaults& Faults() { return m_faults; }
  CEmuLog& Log() { return m_log; }
  CEmuTcpServer& Tcp() { return m_tcp; }
  CEmuHidBackend& Hid() { return m_hid; }
  size_t ViolationCount() const { return m_log.ViolationCount(); }

private:
  CEmuLog m_log;
  CEmuDevice m_device;
  CEmuFaults m_faults;
  CEmuHidBackend m_hid;
  CEmuTcpServer m_tcp;
  bool m_hidInstalled = false;
};

}  // namespace emu
