/*
 * Drives a tty through termios. Open gets a non-blocking descriptor and keeps it only when it is a
 * terminal. Configure maps SerialSettings to termios constants and applies raw mode. WriteAll and
 * Read do their waiting with poll, because the descriptor itself never blocks. m_fd of -1 means
 * closed, and every method checks it first.
 */
#include "platform/devices/SerialDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A plain table lookup. A rate not listed, such as 14400, gives false, and Configure then changes
// nothing.
bool BaudConstant(DWORD baud, speed_t* speed) {
  static const struct {
    DWORD baud;
    speed_t speed;
  } kRates[] = {{1200, B1200}, {2400, B2400}, {4800, B4800}, {9600, B9600}, {19200, B19200},
                {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400}};
  for (const auto& r : kRates)
    if (r.baud == baud) {
      *speed = r.speed;
      return true;
    }
  return false;
}

bool DataBitsFlag(int bits, tcflag_t* flag) {
  switch (bits) {
  case 5: *flag = CS5; return true;
  case 6: *flag = CS6; return true;
  case 7: *flag = CS7; return true;
  case 8: *flag = CS8; return true;
  default: return false;
  }
}

// Waits for the descriptor to become ready for the events; false on the time-out or an error.
bool WaitReady(int fd, short events, DWORD timeoutMs) {
  pollfd p{fd, events, 0};
  int r;
  do r = poll(&p, 1, static_cast<int>(timeoutMs));
  while (r < 0 && errno == EINTR);
  return r > 0 && (p.revents & events);
}

}  // namespace

bool CSerialDevice::Open(const std::string& path) {
  // Any earlier descriptor is closed first, so a failed Open leaves the device closed.
  Close();
  // O_NONBLOCK keeps open from waiting on the line and makes reads and writes return EAGAIN
  // instead of blocking. O_NOCTTY keeps the port from becoming the controlling terminal.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  if (!isatty(fd)) {
    ::close(fd);
    return false;
  }
  m_fd = fd;
  return true;
}

bool CSerialDevice::Configure(const SerialSettings& s) {
  termios t{};
  speed_t speed{};
  tcflag_t size{};
  // Every setting is checked before anything is written, so invalid settings leave the port's
  // current configuration as it was.
  if (m_fd < 0 || tcgetattr(m_fd, &t) != 0) return false;
  if (!BaudConstant(s.baud, &speed) || !DataBitsFlag(s.dataBits, &size)) return false;
  if (s.parity != 'N' && s.parity != 'E' && s.parity != 'O') return false;
  if (s.stopBits != 1 && s.stopBits != 2) return false;
  cfmakeraw(&t);
  // Size, parity, stop-bit and hardware flow-control bits are cleared first, so only the requested
  // ones remain.
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= size | CLOCAL | CREAD;
  // 'E' sets PARENB alone; 'O' also sets PARODD.
  if (s.parity != 'N') t.c_cflag |= PARENB | (s.parity == 'O' ? PARODD : 0);
  if (s.stopBits == 2) t.c_cflag |= CSTOPB;
  // With VMIN and VTIME both 0, a read returns at once with whatever is buffered. Waiting is left
  // to poll.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  return cfsetispeed(&t, speed) == 0 && cfsetospeed(&t, speed) == 0 && tcsetattr(m_fd, TCSANOW, &t) == 0;
}

bool CSerialDevice::WriteAll(const BYTE* data, int count, DWORD timeoutMs) {
  int done = 0;
  while (m_fd >= 0 && done < count) {
    // timeoutMs bounds each wait for room, not the whole write. A device that drains slowly can
    // therefore take longer than timeoutMs overall.
    const ssize_t n = ::write(m_fd, data + done, static_cast<size_t>(count - done));
    if (n > 0) {
      done += static_cast<int>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitReady(m_fd, POLLOUT, timeoutMs)) return false;
    } else {
      return false;
    }
  }
  // False when the loop stopped because the descriptor is no longer open.
  return m_fd >= 0;
}

int CSerialDevice::Read(BYTE* buffer, int max, DWORD timeoutMs) {
  if (m_fd < 0) return -1;
  pollfd p{m_fd, POLLIN, 0};
  int r;
  do r = poll(&p, 1, static_cast<int>(timeoutMs));
  while (r < 0 && errno == EINTR);
  if (r == 0) return 0;
  // A hang-up or an error reported without readable data gives -1.
  if (r < 0 || !(p.revents & POLLIN)) return -1;
  ssize_t n;
  do n = ::read(m_fd, buffer, static_cast<size_t>(max));
  while (n < 0 && errno == EINTR);
  // poll reported data but none was left to read; this is treated like a time-out.
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
  // A read of 0 bytes (end of file) is reported as -1, not as a time-out.
  return n > 0 ? static_cast<int>(n) : -1;
}

void CSerialDevice::Purge() {
  if (m_fd >= 0) tcflush(m_fd, TCIOFLUSH);
}

void CSerialDevice::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}
