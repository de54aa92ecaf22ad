/*
 * Converts text between UTF-8 and GB2312 and checks that each case comes back as given with the
 * right byte count. A character GB2312 cannot hold becomes '?', and an undecodable byte becomes
 * the replacement character; both still hold with four threads converting at once. Number
 * formatting and parsing keep the C numeric locale when the process's locale is switched. CString
 * slicing and searching are checked too.
 */
#include "platform/core/AfxString.h"
#include "platform/core/CodePage.h"

#include <atomic>
#include <clocale>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

struct RoundTrip {
  const char* utf8;
  const char* gb;
  // GB2312 byte count of the text, as Gb2312Length reports it.
  size_t bytes;
};

const RoundTrip kRoundTrips[] = {
    {"", "", 0},
    {"Tavro", "Tavro", 5},
    {"\xE6\x9C\xA8\xE5\x90\x89\xE4\xBB\x96", "\xC4\xBE\xBC\xAA\xCB\xFB", 6},  // 木吉他
    {"\xE6\x8F\x90\xE7\xA4\xBA", "\xCC\xE1\xCA\xBE", 4},                      // 提示
    {"A\xE8\xAD\xA6 1", "A\xBE\xAF 1", 5},                                   // A警 1
};

TEST(CodePage, Gb2312RoundTripsChineseAndAsciiWithByteCounts) {
  for (const RoundTrip& c : kRoundTrips) {
    std::string gb = Utf8ToGb2312(c.utf8);
    EXPECT_EQ(gb, std::string(c.gb)) << c.utf8;
    EXPECT_EQ(Gb2312Length(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(Gb2312ToUtf8(gb), std::string(c.utf8));
  }
}

TEST(CodePage, UnencodableCharacterBecomesQuestionMarkAndBadBytesDecodeToReplacement) {
  EXPECT_EQ(Utf8ToGb2312("a\xF0\x9F\x98\x80" "b"), "a?b");  // an emoji has no GB2312 form
  EXPECT_EQ(Gb2312ToUtf8(std::string("x\xFF", 2)), "x\xEF\xBF\xBD");
}

// The link threads and the interface thread convert names at the same time: every conversion, the
// ones that replace a character midway included, comes out whole while others run beside it.
TEST(CodePage, ConversionsOnSeveralThreadsAtOnceStayWhole) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 300;
  // Atomic because every thread adds to it at the same time.
  std::atomic<int> wrong{0};
  const auto convertAll = [&wrong] {
    for (int round = 0; round < kRounds; ++round) {
      for (const RoundTrip& c : kRoundTrips)
        if (Utf8ToGb2312(c.utf8) != c.gb || Gb2312ToUtf8(c.gb) != c.utf8) ++wrong;
      if (Utf8ToGb2312("a\xF0\x9F\x98\x80" "b") != "a?b") ++wrong;
      if (Gb2312ToUtf8(std::string("x\xFF", 2)) != "x\xEF\xBF\xBD") ++wrong;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(convertAll);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(CodePage, NumbersUseTheCNumericLocaleWhateverTheProcessLocale) {
  // The returned name is copied at once, since a later setlocale call may overwrite the buffer it
  // points to.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  EXPECT_EQ(FormatC("%.2f", 1.5), "1.50");
  CString s;
  s.Format("%.1fms", 20.0);
  EXPECT_EQ(s, "20.0ms");
  EXPECT_EQ(ParseDoubleC("2.5"), 2.5);
  // Text that is not wholly a C-locale number, as '2,5x' is not, yields no value.
  EXPECT_FALSE(ParseDoubleC("2,5x").has_value());
  EXPECT_EQ(ParseIntC(" 42 "), 42);
  EXPECT_FALSE(ParseIntC("").has_value());
  std::setlocale(LC_NUMERIC, saved.c_str());
  (void)switched;
}

TEST(AfxString, KeepsBytesAndSlicesLikeTheFramework) {
  CString s(std::string("a\0b", 3));
  EXPECT_EQ(s.GetLength(), 3);
  CString t("Hello World");
  EXPECT_EQ(t.Left(5), "Hello");
  EXPECT_EQ(t.Right(5), "World");
  EXPECT_EQ(t.Mid(6, 100), "World");
  // A negative count gives an empty string, Mid clamps a count that runs past the end, and 'o'
  // last appears at index 7.
  EXPECT_EQ(t.Left(-1), "");
  EXPECT_EQ(t.Find("World"), 6);
  EXPECT_EQ(t.Find('z'), -1);
  EXPECT_EQ(t.ReverseFind('o'), 7);
  CString u(" x ");
  EXPECT_EQ(u.Trim(), "x");
  CString v("MDZQ-FV1.00");
  EXPECT_EQ(v.CompareNoCase("mdzq-fv1.00"), 0);
}

}  // namespace
