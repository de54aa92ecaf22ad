/*
 * Lists serial ports by walking sysRoot. An entry is kept when it has a "device" link, unless it
 * is a serial8250 port whose "type" file is empty or "0". A port counts as USB when its resolved
 * device path has a component starting with "usb". Its description is then the nearest "product"
 * text, and otherwise the driver's name. Filesystem errors skip entries or end the walk instead of
 * throwing.
 */
#include "platform/devices/TtyPorts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Returns the first line with trailing newline, carriage-return and space characters removed. A
// missing file gives "".
std::string ReadLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

std::string DriverName(const fs::path& device) {
  std::error_code ec;
  const fs::path driver = fs::read_symlink(device / "driver", ec);
  // The driver is the last component of the link's target, for example ".../drivers/serial8250"
  // gives "serial8250". There is no name when the link is missing.
  return ec ? std::string() : driver.filename().string();
}

// The 8250 driver registers ports whether or not hardware is there; type 0 means none.
bool IsPlaceholder(const fs::path& entry, const std::string& driver) {
  if (driver != "serial8250") return false;
  const std::string type = ReadLine(entry / "type");
  // An unreadable or empty type file also counts as a placeholder.
  return type.empty() || type == "0";
}

// The USB product text from the nearest ancestor of the device that carries one.
std::string UsbProduct(fs::path device) {
  // Checks the device itself and at most three ancestors.
  for (int up = 0; up < 4 && !device.empty(); ++up, device = device.parent_path()) {
    std::error_code ec;
    if (fs::exists(device / "product", ec)) return ReadLine(device / "product");
  }
  return {};
}

bool IsOnUsb(const fs::path& resolved) {
  for (const fs::path& part : resolved)
    if (part.string().rfind("usb", 0) == 0) return true;
  return false;
}

}  // namespace

std::vector<TtyPortInfo> ListTtyPorts(const std::string& sysRoot) {
  std::vector<TtyPortInfo> ports;
  std::error_code ec;
  // The error_code form does not throw: a missing sysRoot gives an empty list.
  for (const fs::directory_entry& entry : fs::directory_iterator(sysRoot, ec)) {
    const fs::path device = entry.path() / "device";
    std::error_code missing;
    if (!fs::exists(device, missing)) continue;
    const std::string driver = DriverName(device);
    if (IsPlaceholder(entry.path(), driver)) continue;
    TtyPortInfo port;
    port.name = entry.path().filename().string();
    port.devicePath = "/dev/" + port.name;
    // When the path cannot be resolved, the port is treated as not USB.
    const fs::path resolved = fs::canonical(device, missing);
    port.usb = !missing && IsOnUsb(resolved);
    port.description = port.usb ? UsbProduct(resolved) : std::string();
    if (port.description.empty()) port.description = driver;
    ports.push_back(port);
  }
  // Sorted by plain string order, so "ttyS10" comes before "ttyS2".
  std::sort(ports.begin(), ports.end(), [](const TtyPortInfo& a, const TtyPortInfo& b) { return a.name < b.name; });
  return ports;
}
