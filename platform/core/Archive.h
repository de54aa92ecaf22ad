// CArchive: the program's binary archive over a byte buffer, storing or loading little-endian
// values and texts in the framework's length-prefixed form. Loading past the end reads zeros and
// marks the archive failed instead of throwing. One thread at a time.
#pragma once

#include "platform/core/AfxString.h"
#include "platform/core/WinTypes.h"

#include <cstring>
#include <vector>

class CArchive {
public:
  enum Mode { store = 0, load = 1 };

  // Storing appends to the buffer; loading reads it from the start.
  CArchive(std::vector<BYTE>& buffer, Mode mode) : m_buf(buffer), m_mode(mode) {}

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }
  // A load ran past the end of the buffer.
  bool IsFailed() const { return m_failed; }

  void Write(const void* data, size_t n) {
    const BYTE* p = static_cast<const BYTE*>(data);
    m_buf.insert(m_buf.end(), p, p + n);
  }
  // Reads n bytes; what lies past the end reads as 0 and fails the archive.
  size_t Read(void* data, size_t n) {
    const size_t avail = m_pos < m_buf.size() ? m_buf.size() - m_pos : 0;
    const size_t got = n < avail ? n : avail;
    if (got) std::memcpy(data, m_buf.data() + m_pos, got);
    if (got < n) {
      std::memset(static_cast<BYTE*>(data) + got, 0, n - got);
      m_failed = true;
    }
    m_pos += got;
    return got;
  }

  CArchive& operator<<(BYTE v) { return Put(v, 1); }
  CArchive& operator<<(WORD v) { return Put(v, 2); }
  CArchive& operator<<(SHORT v) { return Put(static_cast<WORD>(v), 2); }
  CArchive& operator<<(int v) { return Put(static_cast<DWORD>(v), 4); }
  CArchive& operator<<(DWORD v) { return Put(v, 4); }
  CArchive& operator<<(double v) {
    ULONGLONG bits;
    std::memcpy(&bits, &v, sizeof bits);
    return Put(bits, 8);
  }
  // Texts: a length byte below 0xFF, else 0xFF and a 16-bit length below 0xFFFF, else 0xFFFF
  // and a 32-bit length; then the bytes.
  CArchive& operator<<(const CString& s) {
    const DWORD n = static_cast<DWORD>(s.GetLength());
    if (n < 0xFF) {
      *this << static_cast<BYTE>(n);
    } else if (n < 0xFFFF) {
      *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
    } else {
      *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << n;
    }
    Write(s.GetString(), n);
    return *this;
  }

  CArchive& operator>>(BYTE& v) { v = static_cast<BYTE>(Get(1)); return *this; }
  CArchive& operator>>(WORD& v) { v = static_cast<WORD>(Get(2)); return *this; }
  CArchive& operator>>(SHORT& v) { v = static_cast<SHORT>(static_cast<WORD>(Get(2))); return *this; }
  CArchive& operator>>(int& v) { v = static_cast<int>(static_cast<DWORD>(Get(4))); return *this; }
  CArchive& operator>>(DWORD& v) { v = static_cast<DWORD>(Get(4)); return *this; }
  CArchive& operator>>(double& v) {
    const ULONGLONG bits = Get(8);
    std::memcpy(&v, &bits, sizeof v);
    return *this;
  }
  CArchive& operator>>(CString& s) {
    BYTE b = 0;
    WORD w = 0;
    DWORD n = 0;
    *this >> b;
    n = b;
    if (b == 0xFF) {
      *this >> w;
      n = w;
      if (w == 0xFFFF) *this >> n;
    }
    const size_t avail = m_pos < m_buf.size() ? m_buf.size() - m_pos : 0;
    if (n > avail) {
      m_failed = true;
      n = static_cast<DWORD>(avail);
    }
    s = CString(reinterpret_cast<const char*>(m_buf.data() + m_pos), static_cast<int>(n));
    m_pos += n;
    return *this;
  }

private:
  CArchive& Put(ULONGLONG v, int bytes) {
    for (int i = 0; i < bytes; ++i) m_buf.push_back(static_cast<BYTE>(v >> (8 * i)));
    return *this;
  }
  ULONGLONG Get(int bytes) {
    BYTE b[8] = {};
    Read(b, static_cast<size_t>(bytes));
    ULONGLONG v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[i];
    return v;
  }

  std::vector<BYTE>& m_buf;
  Mode m_mode;
  size_t m_pos = 0;
  bool m_failed = false;
};
