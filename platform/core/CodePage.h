// Text conversion between the user interface (UTF-8) and the GB2312 bytes of image text fields,
// and number formatting in the "C" numeric locale. Thread safe.
#pragma once

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>

// GB2312 (read as GB18030, its superset) bytes to UTF-8. Undecodable bytes become U+FFFD.
std::string Gb2312ToUtf8(std::string_view gbBytes);
// UTF-8 to GB2312 bytes; a character GB2312 cannot hold becomes '?'.
std::string Utf8ToGb2312(std::string_view utf8);
// Byte count of the text once encoded as GB2312: every "n characters" limit counts these.
size_t Gb2312Length(std::string_view utf8);

// printf in the "C" numeric locale.
std::string FormatC(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatC_V(const char* fmt, va_list args);
// Number parsing in the "C" locale: the whole text (surrounding blanks allowed) must be a number.
std::optional<double> ParseDoubleC(std::string_view text);
std::optional<long long> ParseIntC(std::string_view text, int radix = 10);
