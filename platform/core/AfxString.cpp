/*
 * Implements the CString and CStringArray members that take positions, counts or formats. Most
 * indexes and counts pass through Clamp, so out-of-range requests shrink to the string's bounds
 * instead of throwing. Case changes and trimming touch only ASCII bytes, leaving multi-byte text
 * unchanged.
 */
#include "platform/core/AfxString.h"

#include "platform/core/CodePage.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
// Negative values become 0 and large ones hi: Clamp(-2, 5) is 0, Clamp(9, 5) is 5.
size_t Clamp(int v, size_t hi) { return v < 0 ? 0 : std::min(static_cast<size_t>(v), hi); }
// Only the six ASCII white-space bytes count, whatever the locale, so bytes 0x80 and above are
// never trimmed.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

CString CString::Left(int n) const { return CString(m_s.substr(0, Clamp(n, m_s.size()))); }

CString CString::Right(int n) const {
  // With "abcde", Right(3) keeps k=3 and takes from index 2, giving "cde"; Right(10) gives the
  // whole string.
  size_t k = Clamp(n, m_s.size());
  return CString(m_s.substr(m_s.size() - k));
}

CString CString::Mid(int first) const {
  size_t f = Clamp(first, m_s.size());
  return CString(m_s.substr(f));
}

CString CString::Mid(int first, int n) const {
  size_t f = Clamp(first, m_s.size());
  // The count is clamped to what remains after f: "abcdef".Mid(4, 10) gives "ef".
  return CString(m_s.substr(f, Clamp(n, m_s.size() - f)));
}

int CString::Find(char ch, int start) const {
  // A start equal to the length is accepted and simply finds nothing for a character.
  if (start < 0 || static_cast<size_t>(start) > m_s.size()) return -1;
  size_t p = m_s.find(ch, static_cast<size_t>(start));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* sub, int start) const {
  if (!sub || start < 0 || static_cast<size_t>(start) > m_s.size()) return -1;
  size_t p = m_s.find(sub, static_cast<size_t>(start));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const {
  size_t p = m_s.rfind(ch);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Replace(const char* from, const char* to) {
  // An empty pattern returns 0 at once; with an empty replacement, the loop would otherwise match
  // the same spot forever.
  if (!from || !*from) return 0;
  std::string f(from), t(to ? to : "");
  int count = 0;
  // Searching resumes after the inserted text, so a replacement containing the pattern is not
  // replaced again: "aa" with "a" to "aa" matches at 0 and 2, giving "aaaa" and 2.
  for (size_t p = m_s.find(f); p != std::string::npos; p = m_s.find(f, p + t.size())) {
    m_s.replace(p, f.size(), t);
    ++count;
  }
  return count;
}

int CString::Replace(char from, char to) {
  int count = 0;
  for (char& c : m_s)
    if (c == from) { c = to; ++count; }
  return count;
}

int CString::Remove(char ch) {
  size_t before = m_s.size();
  m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
  return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, const char* s) {
  // The index is clamped, so Insert(99, "x") appends.
  m_s.insert(Clamp(index, m_s.size()), s ? s : "");
  return GetLength();
}

int CString::Delete(int index, int count) {
  size_t i = Clamp(index, m_s.size());
  m_s.erase(i, Clamp(count, m_s.size() - i));
  return GetLength();
}

// Only 'a' to 'z' change; bytes of GB2312 or UTF-8 text are all outside that range.
CString& CString::MakeUpper() {
  for (char& c : m_s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : m_s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return *this;
}

CString& CString::Trim() { return TrimLeft().TrimRight(); }

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_s.size() && IsSpace(m_s[i])) ++i;
  m_s.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  while (!m_s.empty() && IsSpace(m_s.back())) m_s.pop_back();
  return *this;
}

CString& CString::TrimLeft(char ch) {
  size_t i = 0;
  while (i < m_s.size() && m_s[i] == ch) ++i;
  m_s.erase(0, i);
  return *this;
}

CString& CString::TrimRight(char ch) {
  while (!m_s.empty() && m_s.back() == ch) m_s.pop_back();
  return *this;
}

int CString::Compare(const char* s) const {
  // strcmp stops at the first NUL byte, and the result is reduced to -1, 0 or 1.
  int r = std::strcmp(m_s.c_str(), s ? s : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const {
  // Both sides are lowered on copies, so neither string changes.
  CString a(*this), b(s);
  return a.MakeLower().Compare(b.MakeLower());
}

void CString::FormatV(const char* fmt, va_list args) { m_s = FormatC_V(fmt, args); }

void CString::Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatV(fmt, args);
  va_end(args);
}

void CString::AppendFormat(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  m_s += FormatC_V(fmt, args);
  va_end(args);
}

char* CString::GetBuffer(int minLength) {
  // Grows the string with NUL bytes up to minLength and never shrinks it; the pointer stays valid
  // until the next change.
  if (minLength > 0 && static_cast<size_t>(minLength) > m_s.size()) m_s.resize(static_cast<size_t>(minLength));
  return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
  // After GetBuffer(10) and writing "abc" plus a NUL, ReleaseBuffer() leaves length 3.
  if (newLength < 0) {
    m_s.resize(std::strlen(m_s.c_str()));
  } else {
    m_s.resize(static_cast<size_t>(newLength));
  }
}

void CStringArray::RemoveAt(int i, int count) {
  // Both ends are clamped: RemoveAt(3, 5) on four items removes only the last.
  size_t first = Clamp(i, m_v.size());
  m_v.erase(m_v.begin() + static_cast<long>(first),
            m_v.begin() + static_cast<long>(first + Clamp(count, m_v.size() - first)));
}
