/*
 * Stores values into a byte vector through CArchive and loads them back. It checks the
 * little-endian layout, the width of a text's length prefix, and what a load past the end yields.
 */
#include "platform/core/Archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Archive, ValuesGoBackAsStoredInLittleEndianBytes) {
  std::vector<BYTE> buf;
  CArchive out(buf, CArchive::store);
  out << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << -2 << 0.57 << CString("Narvel0_Map");
  EXPECT_TRUE(out.IsStoring());
  const std::vector<BYTE> head = {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::vector<BYTE>(buf.begin(), buf.begin() + 7), head);
  // Byte, word and int take 1 + 2 + 4 = 7 bytes and the double takes 8, so the text's length byte
  // sits at index 15.
  EXPECT_EQ(buf[15], 11);  // the text's length byte
  EXPECT_EQ(buf.size(), 7u + 8u + 1u + 11u);

  CArchive in(buf, CArchive::load);
  BYTE b = 0;
  WORD w = 0;
  int i = 0;
  double d = 0;
  CString s;
  in >> b >> w >> i >> d >> s;
  EXPECT_EQ(b, 0xAB);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(d, 0.57);
  EXPECT_EQ(s, "Narvel0_Map");
  EXPECT_FALSE(in.IsFailed());
}

TEST(Archive, LongTextsCarryWiderLengthPrefixes) {
  struct Case {
    size_t length, prefix;
  };
  // A length of 254 fits in one prefix byte, while 255 takes 3 and 65535 takes 7, as the expected
  // sizes show.
  for (const Case& c : {Case{254, 1}, Case{255, 3}, Case{65534, 3}, Case{65535, 7}}) {
    std::vector<BYTE> buf;
    CArchive out(buf, CArchive::store);
    out << CString(std::string(c.length, 'x'));
    EXPECT_EQ(buf.size(), c.prefix + c.length);
    CArchive in(buf, CArchive::load);
    CString s;
    in >> s;
    EXPECT_EQ(static_cast<size_t>(s.GetLength()), c.length);
    EXPECT_FALSE(in.IsFailed());
  }
}

TEST(Archive, LoadingPastTheEndReadsZerosAndFails) {
  std::vector<BYTE> buf = {0x01, 0x02, 50, 'a'};
  CArchive in(buf, CArchive::load);
  WORD w = 0;
  CString s;
  int i = 7;
  in >> w >> s >> i;
  // The word takes the first two bytes. The text claims 50 bytes but only 'a' is left, and the int
  // then finds nothing, reads 0 and leaves the archive failed.
  EXPECT_EQ(w, 0x0201);
  EXPECT_EQ(s, "a");
  EXPECT_EQ(i, 0);
  EXPECT_TRUE(in.IsFailed());
}

}  // namespace
