/*
 * Tests the owner-drawn group box that takes over a plain group-box button. Subclassing must read
 * the caption, alignment, box style, frame and a no-caption flag from the button's style bits. The
 * other tests set colours, pen width, box style and text, then inspect a grab of the box. Lines
 * are found by their exact red (line) and blue (second) colours, and captions by nearness to a
 * green text colour.
 */
#include "StaticsFixture.h"

#include "controls/SxGroupBox.h"
#include "controls/sxlogfont.h"

#include <cstring>

namespace {

constexpr COLORREF kLine = RGB(255, 0, 0);
constexpr COLORREF kSecond = RGB(0, 0, 255);
// 200 x 100, so the box's client spans x 0..199 and y 0..99.
const CRect kBoxRect(20, 20, 220, 120);

class SxGroupBoxTest : public StaticsTest {
protected:
  // Creates an ordinary group-box button and subclasses its window, so the box starts from
  // whatever caption and styles the button was given.
  void Make(const char* caption, DWORD style = 0, DWORD exStyle = 0) {
    CButton templateBox;
    ASSERT_TRUE(templateBox.CreateEx(exStyle, "Button", caption, WS_CHILD | WS_VISIBLE | BS_GROUPBOX | style, kBoxRect,
                                     &m_page, 1889));
    ASSERT_TRUE(m_box.SubclassWindow(templateBox.m_hWnd));
  }
  void Colour() { m_box.SetColors(kLine, kSecond, TRUE); }
  // The x positions of the pixels of a colour along one row, first and last.
  static std::pair<int, int> Span(const QImage& image, int y, COLORREF colour) {
    const CRect box = FindColour(image.copy(0, y, image.width(), 1), colour);
    // right is one past the last match, so the last matching x is right - 1; when nothing matches,
    // FindColour gives an empty rect.
    return {box.left, box.right - 1};
  }
  // The row of the top line: the first red pixel of the left line.
  int TopLine(const QImage& image) { return FindColour(image.copy(0, 0, 6, image.height()), kLine).top; }

  CSxGroupBox m_box;
};

TEST_F(SxGroupBoxTest, SubclassingReadsCaptionAlignmentStyleAndFrame) {
  struct Case {
    DWORD style, exStyle;
    UINT align, boxStyle;
    CRect frame;
    BOOL noCaption;
  };
  // Each case pairs raw style and extended-style bits with what subclassing should read; frames
  // are in the 200 x 100 box's client coordinates, and (0, 0, 200, 100) means the bits left the
  // frame full size.
  const Case cases[] = {
      {0, 0, CSxGroupBox::ALIGN_LEFT, CSxGroupBox::STYLE_ETCHED, CRect(0, 0, 200, 100), FALSE},
      {BS_LEFT, 0, CSxGroupBox::ALIGN_LEFT, CSxGroupBox::STYLE_ETCHED, CRect(0, 0, 200, 100), FALSE},
      {BS_RIGHT, 0, CSxGroupBox::ALIGN_RIGHT, CSxGroupBox::STYLE_ETCHED, CRect(0, 0, 200, 100), FALSE},
      {BS_CENTER | 0x8000, 0, CSxGroupBox::ALIGN_CENTER, CSxGroupBox::STYLE_FLAT, CRect(0, 0, 200, 100), FALSE},
      {0, 0x1, CSxGroupBox::ALIGN_LEFT, CSxGroupBox::STYLE_ETCHED, CRect(3, 4, 196, 96), FALSE},
      {0, 0x200, CSxGroupBox::ALIGN_LEFT, CSxGroupBox::STYLE_ETCHED, CRect(2, 3, 197, 97), FALSE},
      {0, 0x201, CSxGroupBox::ALIGN_LEFT, CSxGroupBox::STYLE_ETCHED, CRect(5, 7, 194, 93), FALSE},
      {0, 0x20000, CSxGroupBox::ALIGN_LEFT, CSxGroupBox::STYLE_ETCHED, CRect(1, 2, 198, 98), FALSE},
      {0, 0x40, CSxGroupBox::ALIGN_LEFT, CSxGroupBox::STYLE_ETCHED, CRect(0, 0, 200, 100), TRUE},
      {0, 0x80, CSxGroupBox::ALIGN_LEFT, CSxGroupBox::STYLE_ETCHED, CRect(0, 0, 200, 100), TRUE},
  };
  // Each case gets a fresh box, destroyed at the end of the iteration, so one case's styles cannot
  // carry into the next.
  for (const Case& c : cases) {
    CSxGroupBox box;
    CButton templateBox;
    ASSERT_TRUE(templateBox.CreateEx(c.exStyle, "Button", "File", WS_CHILD | BS_GROUPBOX | c.style, kBoxRect, &m_page, 1890));
    ASSERT_TRUE(box.SubclassWindow(templateBox.m_hWnd));
    EXPECT_EQ(box.GetCaption(), "File");
    EXPECT_EQ(box.GetAlignment(), c.align) << std::hex << c.style << " " << c.exStyle;
    EXPECT_EQ(box.GetBoxStyle(), c.boxStyle) << std::hex << c.style << " " << c.exStyle;
    EXPECT_EQ(box.GetFrame(), c.frame) << std::hex << c.style << " " << c.exStyle;
    EXPECT_EQ(box.HasNoCaption(), c.noCaption) << std::hex << c.exStyle;
    box.DestroyWindow();
  }
}

TEST_F(SxGroupBoxTest, TheCaptionGapFollowsTheAlignmentEvenWhenTheCaptionIsTooWide) {
  Make("File");
  struct Case {
    UINT align;
    int width, start, end;
  };
  // For the 200-wide box with its 8-pixel indent: left gives 8 to 8 + w, right gives 192 - w to
  // 192, centre gives (200 - w) / 2 on each side, so w = 40 gives 80..120 and w = 300 gives
  // -50..250 with no clamping.
  const Case cases[] = {
      {CSxGroupBox::ALIGN_LEFT, 40, 8, 48},    {CSxGroupBox::ALIGN_RIGHT, 40, 152, 192},
      {CSxGroupBox::ALIGN_CENTER, 40, 80, 120}, {CSxGroupBox::ALIGN_LEFT, 300, 8, 308},
      {CSxGroupBox::ALIGN_CENTER, 300, -50, 250}, {CSxGroupBox::ALIGN_RIGHT, 0, 192, 192},
  };
  for (const Case& c : cases) {
    m_box.SetAlignment(c.align);
    int start = 0, end = 0;
    m_box.CaptionGap(c.width, start, end);
    EXPECT_EQ(start, c.start) << c.align << " " << c.width;
    EXPECT_EQ(end, c.end) << c.align << " " << c.width;
  }
  // With a left indent of 20, a left-aligned gap starts at 20 instead of 8.
  m_box.SetIndents(20, 0);
  m_box.SetAlignment(CSxGroupBox::ALIGN_LEFT);
  int start = 0, end = 0;
  m_box.CaptionGap(10, start, end);
  EXPECT_EQ(start, 20);
}

TEST_F(SxGroupBoxTest, SettersFallBackToDefaultsForUnknownValues) {
  Make("File");
  COLORREF line = 0, second = 0;
  // A zero colour falls back to a default: the shadow colour for the line and the highlight colour
  // for the second line.
  m_box.SetColors(0, RGB(1, 2, 3), FALSE);
  m_box.GetColors(&line, &second);
  EXPECT_EQ(line, GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(second, RGB(1, 2, 3));
  m_box.SetColors(RGB(4, 5, 6), 0, FALSE);
  m_box.GetColors(&line, &second);
  EXPECT_EQ(line, RGB(4, 5, 6));
  EXPECT_EQ(second, GetSysColor(COLOR_BTNHIGHLIGHT));

  // Alignment is set to right first so a fall-back to left is visible; 0, 0x400 and 0x301 each
  // fall back.
  for (UINT align : {0u, 0x400u, 0x301u}) {
    m_box.SetAlignment(CSxGroupBox::ALIGN_RIGHT);
    m_box.SetAlignment(align);
    EXPECT_EQ(m_box.GetAlignment(), CSxGroupBox::ALIGN_LEFT) << align;
  }
  for (UINT style : {0u, 13u, 0x8001u}) {
    // Likewise each rejected box style, set after the double style, returns to etched.
    m_box.SetBoxStyle(CSxGroupBox::STYLE_DOUBLE);
    m_box.SetBoxStyle(style);
    EXPECT_EQ(m_box.GetBoxStyle(), CSxGroupBox::STYLE_ETCHED) << style;
  }
}

TEST_F(SxGroupBoxTest, TheEtchedSecondLineRunsInsideOnTheLeftAndOutsideOnTheRight) {
  Make("File", 0, 0x200);  // frame (2, 3)-(197, 97): every line lies inside the client
  // For pen widths 1 and 2, row 50 crosses both side lines; blue starts right of red on the left
  // side and also ends right of red on the right side, about one pen width from it.
  for (int w : {1, 2}) {
    m_box.SetPenWidth(w);
    Colour();
    const QImage shown = GrabControl(m_box);
    const auto red = Span(shown, 50, kLine);
    const auto blue = Span(shown, 50, kSecond);
    EXPECT_GT(blue.first, red.first) << w;
    EXPECT_GT(blue.second, red.second) << w;
    EXPECT_NEAR(blue.first - red.first, w, 1) << w;
  }
}

TEST_F(SxGroupBoxTest, TheDoubleStyleDrawsTheSecondLineOutsideAndTheFlatOneNone) {
  Make("File", 0, 0x200);
  m_box.SetBoxStyle(CSxGroupBox::STYLE_DOUBLE);
  Colour();
  QImage shown = GrabControl(m_box);
  // The double style puts the blue span outside the red one on both sides.
  EXPECT_LT(Span(shown, 50, kSecond).first, Span(shown, 50, kLine).first);
  EXPECT_GT(Span(shown, 50, kSecond).second, Span(shown, 50, kLine).second);

  m_box.SetBoxStyle(CSxGroupBox::STYLE_FLAT);
  Colour();
  // The box keeps what lies under it: the page repaints it first.
  m_page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  shown = GrabControl(m_box);
  // After the full repaint with the flat style, no blue pixel remains while red ones do.
  EXPECT_TRUE(FindColour(shown, kSecond).IsRectEmpty());
  EXPECT_FALSE(FindColour(shown, kLine).IsRectEmpty());
}

TEST_F(SxGroupBoxTest, TheTopLineLeavesAGapWhereTheCaptionIsDrawn) {
  Make("Interface");
  Colour();
  m_box.SetTextColor(RGB(0, 128, 0), TRUE);
  const QImage shown = GrabControl(m_box);
  // TopLine takes the row of the first red pixel in the leftmost six columns.
  const int y = TopLine(shown);
  const CRect caption = FindNear(shown, RGB(0, 128, 0), 120);
  ASSERT_FALSE(caption.IsRectEmpty());
  // The caption starts near x 8, the left gap start, and its centre lies within 3 pixels of the
  // line's row.
  EXPECT_NEAR(caption.left, 8, 2);
  EXPECT_NEAR(caption.CenterPoint().y, y, 3);
  // The line runs up to the caption and on after it, not through it.
  const CRect lineLeft = FindColour(shown.copy(0, y, caption.left, 1), kLine);
  EXPECT_EQ(lineLeft.left, 0);
  // Two pixels are trimmed from each end of the caption's span so only its inside is checked for
  // red.
  EXPECT_TRUE(FindColour(shown.copy(caption.left + 2, y, caption.Width() - 4, 1), kLine).IsRectEmpty());
  EXPECT_FALSE(FindColour(shown.copy(caption.right + 1, y, 200 - caption.right - 1, 1), kLine).IsRectEmpty());
}

TEST_F(SxGroupBoxTest, AnEmptyCaptionLeavesTheTopLineWhole) {
  Make("");
  Colour();
  const QImage shown = GrabControl(m_box);
  const int y = TopLine(shown);
  // With no caption the line runs from 0 to at least 199, and every pixel up to 198 is exactly
  // red.
  const CRect line = FindColour(shown.copy(0, y, 200, 1), kLine);
  EXPECT_EQ(line.left, 0);
  EXPECT_GE(line.right, 199);
  for (int x = 0; x < 199; ++x) EXPECT_EQ(shown.pixel(x, y), Rgb(kLine)) << x;
}

TEST_F(SxGroupBoxTest, SetTextChangesTheCaptionAndRepaintsOnlyWhenAsked) {
  Make("Upgrade");
  // FALSE changes the caption and the window text without repainting; both are checked next.
  m_box.SetText("升级文件", FALSE);
  EXPECT_EQ(m_box.GetCaption(), "升级文件");
  CString text;
  m_box.GetWindowText(text);
  EXPECT_EQ(text, "升级文件");
  m_box.SetTextColor(RGB(0, 128, 0), FALSE);
  // An empty caption with repaint leaves no green text anywhere in the grab.
  m_box.SetText("", TRUE);
  EXPECT_TRUE(FindNear(GrabControl(m_box), RGB(0, 128, 0), 120).IsRectEmpty());
}

TEST_F(SxGroupBoxTest, ADisabledBoxUsesTheDefaultColours) {
  Make("File");
  Colour();
  m_box.SetTextColor(RGB(0, 128, 0), FALSE);
  // Disabled, the box drops both custom colours and draws in the system shadow colour.
  m_box.EnableWindow(FALSE);
  m_box.Invalidate();
  const QImage shown = GrabControl(m_box);
  EXPECT_TRUE(FindColour(shown, kLine).IsRectEmpty());
  EXPECT_TRUE(FindNear(shown, RGB(0, 128, 0), 60).IsRectEmpty());
  EXPECT_FALSE(FindColour(shown, GetSysColor(COLOR_BTNSHADOW)).IsRectEmpty());
}

TEST_F(SxGroupBoxTest, TheCaptionFontIsAPointFontOfItsOwn) {
  Make("File");
  LOGFONT lf;
  // By default the caption font is bold Arial.
  m_box.GetCaptionFont()->GetLogFont(&lf);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  // With no argument the font becomes a normal-weight MS Sans Serif; a CSxLogFont passes its own
  // fields, here the italic flag.
  m_box.SetFont();
  m_box.GetCaptionFont()->GetLogFont(&lf);
  EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  const CSxLogFont italic(120, 600, TRUE, "Liberation Sans");
  m_box.SetFont(&italic);
  m_box.GetCaptionFont()->GetLogFont(&lf);
  EXPECT_EQ(lf.lfItalic, TRUE);
}

TEST(SxLogFont, DescribesAStrokePointFontAndCutsALongFace) {
  // The constructor sets height, weight, italic flag and face, and fixes the character set to ANSI
  // and the precision and quality fields to 3, 2 and 2.
  const CSxLogFont lf(100, 700, FALSE, "Arial");
  EXPECT_EQ(lf.lfHeight, 100);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
  EXPECT_EQ(lf.lfOutPrecision, 3);
  EXPECT_EQ(lf.lfClipPrecision, 2);
  EXPECT_EQ(lf.lfQuality, 2);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  const std::string longFace(40, 'x');
  const CSxLogFont cut(80, 400, FALSE, longFace.c_str());
  // A 40-character face is cut to 31 characters, leaving room for the terminator in the
  // 32-character face buffer.
  EXPECT_EQ(std::strlen(cut.lfFaceName), 31u);
}

}  // namespace
