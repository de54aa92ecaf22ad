// A serial device over termios: open a tty by path, set baud rate, parity, data and stop bits, raw
// mode, and move bytes with a wait. One thread uses an open device at a time; Close may be called
// from any thread once that thread has stopped using it, and any number of times.
#pragma once

#include "platform/core/WinTypes.h"

#include <string>

struct SerialSettings {
  DWORD baud = 57600;
  char parity = 'N';  // 'N', 'E' or 'O'
  int dataBits = 8;   // 5 to 8
  int stopBits = 1;   // 1 or 2
};

class CSerialDevice {
public:
  CSerialDevice() = default;
  ~CSerialDevice() { Close(); }
  CSerialDevice(const CSerialDevice&) = delete;
  CSerialDevice& operator=(const CSerialDevice&) = delete;

  // Opens the tty for reading and writing (not as the controlling terminal); false when it does not
  // exist or cannot be opened.
  bool Open(const std::string& path);
  // Applies the settings in raw mode; false for a rate or a format termios does not offer.
  bool Configure(const SerialSettings& settings);
  bool IsOpen() const { return m_fd >= 0; }
  // Writes every byte, waiting at most timeoutMs for room; false on an error or the time-out.
  bool WriteAll(const BYTE* data, int count, DWORD timeoutMs);
  // Waits at most timeoutMs for input and reads what is there, at most max bytes: the count, 0 on
  // the time-out, -1 on an error or a hang-up.
  int Read(BYTE* buffer, int max, DWORD timeoutMs);
  // Drops unread input and unwritten output.
  void Purge();
  void Close();
  int Handle() const { return m_fd; }

private:
  int m_fd = -1;
};
