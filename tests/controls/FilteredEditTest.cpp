#include "StaticsFixture.h"

#include "controls/ChEnEdit.h"
#include "controls/PassWordEdit.h"
#include "platform/core/CodePage.h"

#include <QString>

namespace {

// Types the characters (UTF-16 code units) into the focused edit as the keyboard would.
void Type(CWnd* edit, const char* utf8) {
  for (QChar c : QString::fromUtf8(utf8)) GuiTest::Key(edit, 0x41, c.unicode());
}

CString Text(CWnd& edit) {
  CString text;
  edit.GetWindowText(text);
  return text;
}

class ChEnEditTest : public StaticsTest {
protected:
  void SetUp() override {
    StaticsTest::SetUp();
    ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 150, 30), &m_page, 2726));
    m_edit.LimitText(13);
    m_edit.SetMode(1);
    m_edit.SetFocus();
  }
  CChEnEdit m_edit;
};

TEST_F(ChEnEditTest, DoubleByteCharactersStartOnEvenByteOffsets) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"A中", "A 中"},       // 4 bytes: the blank keeps the character on an even offset
      {"AB中", "AB中"},      // already even: no blank
      {"中", "中"},          // an empty field is even
      {"中A文", "中A 文"},
      {"ab中c文", "ab中c 文"},
  };
  for (const Case& c : cases) {
    m_edit.SetWindowText("");
    Type(&m_edit, c.typed);
    EXPECT_EQ(Text(m_edit), c.shown) << c.typed;
  }
  m_edit.SetWindowText("");
  Type(&m_edit, "A中");
  EXPECT_EQ(Gb2312Length(Text(m_edit).str()), 4u);
}

TEST_F(ChEnEditTest, TheByteLimitCountsTheInsertedBlanks) {
  Type(&m_edit, "ABCDEFGHIJK");  // 11 bytes: the blank makes 12, the character would make 14
  Type(&m_edit, "中");
  EXPECT_EQ(Text(m_edit), "ABCDEFGHIJK ");
  Type(&m_edit, "L");
  EXPECT_EQ(Text(m_edit), "ABCDEFGHIJK L");
}

TEST_F(ChEnEditTest, WithoutAlignmentDoubleByteCharactersAreRefused) {
  m_edit.SetMode(0);
  Type(&m_edit, "A中B");
  EXPECT_EQ(Text(m_edit), "AB");
  GuiTest::Key(&m_edit, VK_BACK, VK_BACK);
  EXPECT_EQ(Text(m_edit), "A");
}

// The name goes to the device in GB2312; characters it cannot hold are refused as a byte over the limit is.
TEST_F(ChEnEditTest, CharactersWithoutAGb2312CodeAreRefused) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"A€B", "AB"},
      {"한글", ""},
      {"A😀B", "AB"},
      {"A€中", "A 中"},  // the refused character leaves the byte count, and so the blank, as it was
      {"é1", "é1"},      // pinyin letters have GB2312 codes
  };
  for (const Case& c : cases) {
    m_edit.SetWindowText("");
    Type(&m_edit, c.typed);
    EXPECT_EQ(Text(m_edit), c.shown) << c.typed;
    EXPECT_EQ(Gb2312ToUtf8(Utf8ToGb2312(Text(m_edit).str())), std::string(c.shown)) << c.typed;
  }
}

TEST(ChEnEditChars, OnlyCharactersOfTwoGbBytesCountAsDoubleByte) {
  EXPECT_FALSE(IsDoubleByteChar('A'));
  EXPECT_FALSE(IsDoubleByteChar(' '));
  EXPECT_TRUE(IsDoubleByteChar(u'中'));
  EXPECT_TRUE(IsDoubleByteChar(u'，'));
  EXPECT_FALSE(IsDoubleByteChar(0x20AC));  // the euro sign has no GB2312 code
}

class PassWordEditTest : public StaticsTest {
protected:
  void SetUp() override {
    StaticsTest::SetUp();
    ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | ES_PASSWORD | ES_CENTER, CRect(10, 10, 150, 30), &m_page, 2818));
    m_edit.LimitText(6);
    m_edit.SetFocus();
  }
  CPassWordEdit m_edit;
};

TEST_F(PassWordEditTest, OnlyDigitsAndLatinLettersGoIn) {
  Type(&m_edit, "a-_ 1中Z9");
  EXPECT_EQ(Text(m_edit), "a1Z9");
  GuiTest::Key(&m_edit, VK_BACK, VK_BACK);
  EXPECT_EQ(Text(m_edit), "a1Z");
  for (UINT ch : {UINT('0'), UINT('9'), UINT('A'), UINT('Z'), UINT('a'), UINT('z'), UINT(VK_BACK)})
    EXPECT_TRUE(CPassWordEdit::Accepts(ch)) << ch;
  for (UINT ch : {UINT('/'), UINT(':'), UINT('@'), UINT('['), UINT('`'), UINT('{'), UINT('\r'), UINT(0x4E2D)})
    EXPECT_FALSE(CPassWordEdit::Accepts(ch)) << ch;
}

}  // namespace
