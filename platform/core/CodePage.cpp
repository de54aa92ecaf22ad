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

// Converts with iconv; on an unconvertible or invalid input sequence, emits `replacement`
// and skips `skip` input bytes (one byte for decoding, one UTF-8 character for encoding).
std::string Convert(const char* to, const char* from, std::string_view in, std::string_view replacement,
                    bool skipUtf8Char) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  std::vector<char> buf(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  while (srcLeft > 0) {
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf.data(), static_cast<size_t>(dst - buf.data()));
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    out.append(replacement);
    size_t skip = 1;
    if (skipUtf8Char) {
      unsigned char c = static_cast<unsigned char>(*src);
      skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (skip > srcLeft) skip = srcLeft;
    }
    src += skip;
    srcLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Gb2312ToUtf8(std::string_view gbBytes) {
  return Convert("UTF-8", "GB18030", gbBytes, "\xEF\xBF\xBD", false);
}

std::string Utf8ToGb2312(std::string_view utf8) { return Convert("GB2312", "UTF-8", utf8, "?", true); }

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
