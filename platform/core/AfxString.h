// CString: the byte string the program's code uses. Bytes are kept exactly as given: user-interface
// text is UTF-8, text fields of parameter images are GB2312 bytes. Not shared between threads.
#pragma once

#include "platform/core/WinTypes.h"

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

// Wraps one std::string, and every member works on bytes: GetLength counts bytes, so a two-byte
// GB2312 character counts 2.
class CString {
public:
  CString() = default;
  // A null pointer gives an empty string.
  CString(const char* s) : m_s(s ? s : "") {}
  // Copies exactly n bytes, embedded NULs included; a negative n or a null s gives an empty
  // string.
  CString(const char* s, int n) : m_s(s ? std::string(s, static_cast<size_t>(n < 0 ? 0 : n)) : std::string()) {}
  CString(std::string s) : m_s(std::move(s)) {}
  CString(std::string_view s) : m_s(s) {}
  CString(char ch, int repeat = 1) : m_s(static_cast<size_t>(repeat < 0 ? 0 : repeat), ch) {}

  int GetLength() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  // Indexing goes through at(), so an index outside 0..length-1 throws std::out_of_range.
  char GetAt(int i) const { return m_s.at(static_cast<size_t>(i)); }
  void SetAt(int i, char ch) { m_s.at(static_cast<size_t>(i)) = ch; }
  char operator[](int i) const { return GetAt(i); }
  const char* GetString() const { return m_s.c_str(); }
  // The pointer stays valid only until the string next changes.
  operator const char*() const { return m_s.c_str(); }
  const std::string& str() const { return m_s; }
  // The mutable reference lets callers edit the bytes directly.
  std::string& str() { return m_s; }

  CString Left(int n) const;
  CString Right(int n) const;
  CString Mid(int first) const;
  CString Mid(int first, int n) const;
  // Both Find overloads return -1 when nothing matches or start lies outside 0..length.
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;
  // Both Replace overloads return the number of replacements made.
  int Replace(const char* from, const char* to);
  int Replace(char from, char to);
  int Remove(char ch);
  int Insert(int index, const char* s);
  // Insert and Delete return the new length.
  int Delete(int index, int count = 1);
  CString& MakeUpper();
  CString& MakeLower();
  CString& Trim();
  CString& TrimLeft();
  CString& TrimRight();
  CString& TrimLeft(char ch);
  CString& TrimRight(char ch);
  int Compare(const char* s) const;
  int CompareNoCase(const char* s) const;

  // printf-style formatting in the "C" numeric locale, whatever the process locale is.
  void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* fmt, va_list args);

  // Direct buffer access: GetBuffer(n) gives at least n writable bytes; ReleaseBuffer(-1) cuts at the first NUL.
  char* GetBuffer(int minLength);
  void ReleaseBuffer(int newLength = -1);

  // Assigning null empties the string, and appending null adds nothing.
  CString& operator=(const char* s) { m_s = s ? s : ""; return *this; }
  CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
  CString& operator+=(const char* s) { if (s) m_s += s; return *this; }
  CString& operator+=(char ch) { m_s += ch; return *this; }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
  friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
  friend CString operator+(const char* a, const CString& b) { return CString(std::string(a ? a : "") + b.m_s); }
  friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }
  friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
  // A null pointer compares equal to an empty string.
  friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
  friend bool operator!=(const CString& a, const CString& b) { return a.m_s != b.m_s; }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  // Orders byte by byte, as std::string does, with bytes compared as unsigned.
  friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }

private:
  std::string m_s;
};

// The framework's growable array of strings.
class CStringArray {
public:
  int GetSize() const { return static_cast<int>(m_v.size()); }
  int GetCount() const { return GetSize(); }
  // Gives -1 when the array is empty.
  int GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return m_v.empty(); }
  // Returns the index of the added string.
  int Add(const CString& s) { m_v.push_back(s); return GetSize() - 1; }
  // Element access uses at(), so a bad index throws std::out_of_range.
  const CString& GetAt(int i) const { return m_v.at(static_cast<size_t>(i)); }
  void SetAt(int i, const CString& s) { m_v.at(static_cast<size_t>(i)) = s; }
  CString& operator[](int i) { return m_v.at(static_cast<size_t>(i)); }
  const CString& operator[](int i) const { return m_v.at(static_cast<size_t>(i)); }
  void RemoveAt(int i, int count = 1);
  void InsertAt(int i, const CString& s) { m_v.insert(m_v.begin() + i, s); }
  void RemoveAll() { m_v.clear(); }
  // Const iteration only, enough for range-for loops over the strings.
  auto begin() const { return m_v.begin(); }
  auto end() const { return m_v.end(); }

private:
  std::vector<CString> m_v;
};
