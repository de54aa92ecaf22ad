// The machine's serial ports as the kernel lists them under /sys/class/tty: entries backed by a
// device, less the placeholder 8250 ports with no hardware behind them. Any thread.
#pragma once

#include <string>
#include <vector>

struct TtyPortInfo {
  std::string name;         // "ttyS0", "ttyUSB0"
  std::string devicePath;   // "/dev/ttyUSB0"
  bool usb = false;         // the port sits on USB
  std::string description;  // the USB product text, else the driver's name, else empty
};

// Reads the tree under sysRoot (normally "/sys/class/tty"), sorted by name.
std::vector<TtyPortInfo> ListTtyPorts(const std::string& sysRoot = "/sys/class/tty");
