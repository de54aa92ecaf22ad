#include "platform/core/CodePage.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <locale.h>
#include <mutex>
#include <vector>

namespace {

locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

// RAII wrapper that switches this thread to the "C" locale for the duration of a call.
class CLocaleScope {
public:
  CLocaleScope() : m_old(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(m_old); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
  locale_t m_old;
};

// One direction of conversion, opened once for the process and shared by every thread under its own
// lock. Opening and closing a descriptor loads and unloads the system's conversion module, which takes
// the dynamic loader's lock; a descriptor opened per call (or per thread) put the loader on the link
// threads again and again. A descriptor must not convert on two threads at once, so each call holds
// the lock for its whole conversion; nothing else is locked inside it, and the texts are short.
// On an unconvertible or invalid input sequence the converter emits `replacement` and skips one input
// byte (decoding) or one UTF-8 character (encoding). Where the system cannot convert, the text passes
// unchanged.
class CConverter {
public:
  CConverter(const char* to, const char* from, std::string_view replacement, bool skipUtf8Char)
      : m_cd(iconv_open(to, from)), m_replacement(replacement), m_skipUtf8Char(skipUtf8Char) {}
  CConverter(const CConverter&) = delete;
  CConverter& operator=(const CConverter&) = delete;

  std::string Convert(std::string_view in) {
    if (m_cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::lock_guard<std::mutex> lock(m_mutex);
    ResetState();
    std::string out;
    std::vector<char> buf(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
      char* dst = buf.data();
      size_t dstLeft = buf.size();
      size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf.data(), static_cast<size_t>(dst - buf.data()));
      if (r != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) continue;
      out.append(m_replacement);
      const size_t skip = SkipLength(static_cast<unsigned char>(*src), srcLeft);
      src += skip;
      srcLeft -= skip;
      ResetState();
    }
    return out;
  }

private:
  // Each call starts in the initial shift state, as a freshly opened descriptor does.
  void ResetState() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

  size_t SkipLength(unsigned char lead, size_t left) const {
    if (!m_skipUtf8Char) return 1;
    const size_t skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return skip > left ? left : skip;
  }

  std::mutex m_mutex;
  const iconv_t m_cd;  // kept open until the process ends: closing it would unload the module again
  const std::string_view m_replacement;  // a literal
  const bool m_skipUtf8Char;
};

// Never destroyed: a thread still converting while the process exits finds its converter whole.
CConverter& GbToUtf8() {
  static CConverter& converter = *new CConverter("UTF-8", "GB18030", "\xEF\xBF\xBD", false);
  return converter;
}

CConverter& Utf8ToGb() {
  static CConverter& converter = *new CConverter("GB2312", "UTF-8", "?", true);
  return converter;
}

}  // namespace

std::string Gb2312ToUtf8(std::string_view gbBytes) { return GbToUtf8().Convert(gbBytes); }

std::string Utf8ToGb2312(std::string_view utf8) { return Utf8ToGb().Convert(utf8); }

size_t Gb2312Length(std::string_view utf8) { return Utf8ToGb2312(utf8).size(); }

std::string FormatC_V(const char* fmt, va_list args) {
  CLocaleScope scope;
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), fmt, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string FormatC(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s = FormatC_V(fmt, args);
  va_end(args);
  return s;
}

namespace {
bool OnlyBlanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return *p == '\0';
}
}  // namespace

std::optional<double> ParseDoubleC(std::string_view text) {
  std::string s(text);
  char* end = nullptr;
  double v = strtod_l(s.c_str(), &end, CLocale());
  if (end == s.c_str() || !OnlyBlanks(end)) return std::nullopt;
  return v;
}

std::optional<long long> ParseIntC(std::string_view text, int radix) {
  std::string s(text);
  char* end = nullptr;
  errno = 0;
  long long v = strtoll_l(s.c_str(), &end, radix, CLocale());
  if (end == s.c_str() || errno == ERANGE || !OnlyBlanks(end)) return std::nullopt;
  return v;
}
