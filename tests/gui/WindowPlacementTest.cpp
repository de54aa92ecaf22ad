/*
 * Tests how the window layer places, stacks and paints windows by reading pixels grabbed from real
 * widgets. It covers sibling z-order, the top-most state of top-level windows, frame flags derived
 * from styles, group boxes, window regions, DT_NOCLIP text, auto radio groups, the cursor
 * position, posted messages and list custom draw. Most tests build windows from CSwatch, which
 * paints its whole client area in one colour, so a single pixel shows which window is seen there.
 * Each test calls GuiTest::Init before it creates windows, and GuiTest::Grab renders a window into
 * a QImage that is read back.
 */
#include "platform/gui/Controls.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/ListCtrl.h"

#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A window filled with one colour.
class CSwatch : public CWnd {
public:
  // The colour is fixed at construction and used on every paint; it defaults to black.
  explicit CSwatch(COLORREF colour = RGB(0, 0, 0)) : m_colour(colour) {}
  // Children get an id so a test can address them; it is 0 when none is given.
  BOOL CreateChild(CWnd* parent, const CRect& rc, int id = 0) {
    return Create("Swatch", "", WS_CHILD | WS_VISIBLE, rc, parent, static_cast<UINT>(id));
  }
  BOOL CreateTop(const CRect& rc) { return Create("Swatch", "", WS_POPUP | WS_VISIBLE, rc, nullptr, 0); }

protected:
  // The whole client rectangle is filled, so any pixel inside it identifies this window.
  void OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_colour);
  }
  // Returning TRUE marks the erase as done, so no background is drawn first; the paint covers
  // every pixel anyway.
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

private:
  COLORREF m_colour;
};

BEGIN_MESSAGE_MAP(CSwatch, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

COLORREF PixelAt(const QImage& image, int x, int y) {
  // QImage gives ARGB. The alpha is dropped and the channels are repacked, so the result compares
  // equal to the colour constants.
  const QRgb v = image.pixel(x, y);
  return RGB(qRed(v), qGreen(v), qBlue(v));
}

// Each colour is distinct, so a sampled pixel names exactly one window.
constexpr COLORREF kRed = RGB(220, 30, 30);
constexpr COLORREF kGreen = RGB(30, 200, 30);
constexpr COLORREF kBlue = RGB(30, 30, 220);
constexpr COLORREF kGrey = RGB(90, 90, 90);

// Three siblings stacked on the same square of a grey parent; the one on top is what the square shows.
class ZOrderTest : public ::testing::Test {
protected:
  void SetUp() override {
    GuiTest::Init();
    // The parent is 60 by 60, and all three children share the square from 10 to 40. Point (25,25)
    // therefore lies inside all of them, and only the top one shows there.
    ASSERT_TRUE(m_parent.CreateTop(CRect(0, 0, 60, 60)));
    ASSERT_TRUE(m_red.CreateChild(&m_parent, CRect(10, 10, 40, 40), 1));
    ASSERT_TRUE(m_green.CreateChild(&m_parent, CRect(10, 10, 40, 40), 2));
    ASSERT_TRUE(m_blue.CreateChild(&m_parent, CRect(10, 10, 40, 40), 3));
  }
  // The parent is grabbed again on each call, so the result reflects the current order.
  COLORREF Shown() { return PixelAt(GuiTest::Grab(&m_parent), 25, 25); }

  CSwatch m_parent{kGrey};
  CSwatch m_red{kRed};
  CSwatch m_green{kGreen};
  CSwatch m_blue{kBlue};
};

TEST_F(ZOrderTest, ThePlaceGivenDecidesWhichOfThreeSiblingsIsSeen) {
  EXPECT_EQ(Shown(), kBlue) << "the last one made starts on top";
  m_red.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Shown(), kRed) << "no window to insert after means the top";
  ::SetWindowPos(m_red.m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Shown(), kBlue) << "the bottom uncovers the next one down";
  // Blue goes right behind green, giving green, blue, red.
  m_blue.SetWindowPos(&m_green, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Shown(), kGreen) << "insert-after puts the window right behind the one named";
  // Blue goes behind red (green, red, blue), then green behind red (red, green, blue), so red
  // shows.
  m_blue.SetWindowPos(&m_red, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  m_green.SetWindowPos(&m_red, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Shown(), kRed);
  ::SetWindowPos(m_green.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Shown(), kGreen) << "a top-most child goes on top of its siblings";
}

TEST_F(ZOrderTest, NoZOrderFlagOnlyMovesAndAMoveKeepsTheOrder) {
  // Red moves to (12,12) and is 30 by 30, so it still covers (25,25); it stays under blue because
  // the order is left alone.
  m_red.SetWindowPos(nullptr, 12, 12, 30, 30, SWP_NOZORDER);
  EXPECT_EQ(Shown(), kBlue);
  // MoveWindow does not change the order either.
  m_red.MoveWindow(10, 10, 30, 30);
  EXPECT_EQ(Shown(), kBlue);
}

// Made top-most through the z-order or through its extended style once it exists (as the transfer
// popup is before it shows over a modal picker), a top-level window asks the window manager to keep it
// above the others, and stops asking when taken back.
TEST(WindowZOrder, TopMostIsAStateOfATopLevelWindowUntilTakenBack) {
  GuiTest::Init();
  struct Case {
    const char* how;
    std::function<void(CWnd&, bool)> set;
  };
  const std::vector<Case> cases = {
      {"the z-order",
       [](CWnd& w, bool on) {
         ::SetWindowPos(w.m_hWnd, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
       }},
      {"the extended style",
       [](CWnd& w, bool on) { w.ModifyStyleEx(on ? 0 : WS_EX_TOPMOST, on ? WS_EX_TOPMOST : 0); }},
  };
  // Each route must set and clear the extended style and the Qt stay-on-top flag together.
  for (const Case& c : cases) {
    // A fresh window for each route keeps one case's state from carrying into the next.
    CSwatch top;
    ASSERT_TRUE(top.CreateTop(CRect(0, 0, 20, 20)));
    c.set(top, true);
    EXPECT_TRUE(top.GetExStyle() & WS_EX_TOPMOST) << c.how;
    EXPECT_TRUE(top.GetWidget()->windowFlags() & Qt::WindowStaysOnTopHint) << c.how;
    // Qt hides a widget whose window flags are set, so this checks the window is still visible
    // after the change.
    EXPECT_TRUE(top.IsWindowVisible()) << c.how << ": a shown window stays shown while its flags change";
    c.set(top, false);
    EXPECT_FALSE(top.GetExStyle() & WS_EX_TOPMOST) << c.how;
    EXPECT_FALSE(top.GetWidget()->windowFlags() & Qt::WindowStaysOnTopHint) << c.how;
  }
}

// The window manager is asked for the frame buttons a style names and no others: the close button
// with the system menu, minimise and maximise with their boxes; a top-level window without a sizing
// border keeps its size, framed or not (so the window manager can neither resize nor maximise it), and
// a top-level window without a caption has no frame.
TEST(WindowFrame, FrameButtonsAndSizingFollowTheStyle) {
  GuiTest::Init();
  struct Case {
    const char* what;
    DWORD style;
    bool framed, close, minimise, maximise, fixedSize;
  };
  // Rows give framed, close, minimise, maximise and fixed size. "border without a title" has
  // WS_SYSMENU but no caption, so it gets no frame and no close button. Only the two WS_THICKFRAME
  // rows are resizable.
  const Case cases[] = {
      {"modal dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, true, true, false, false, true},
      {"caption without system menu", WS_POPUP | WS_CAPTION, true, false, false, false, true},
      {"minimise box only", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, true, true, true, false, true},
      {"maximise box on a fixed frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, true, true, false, true,
       true},
      {"sizing frame with both boxes", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
       true, true, true, true, false},
      {"border without a title", WS_POPUP | WS_BORDER | WS_SYSMENU, false, false, false, false, true},
      {"plain popup", WS_POPUP, false, false, false, false, true},
      {"borderless sizing popup", WS_POPUP | WS_THICKFRAME, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    CWnd wnd;
    // The rectangle from (10,10) to (280,100) is 270 by 90, which is the maximum size a fixed
    // window must report.
    ASSERT_TRUE(wnd.Create("Framed", "Please enter the preset name", c.style, CRect(10, 10, 280, 100), nullptr, 0))
        << c.what;
    QWidget* w = wnd.GetWidget();
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_TRUE(w->isWindow()) << c.what;
    // Framed means the frameless hint is absent.
    EXPECT_EQ(!(flags & Qt::FramelessWindowHint), c.framed) << c.what;
    if (c.framed) {
      EXPECT_EQ(w->windowType(), Qt::Dialog) << c.what;
      EXPECT_TRUE(flags & Qt::WindowTitleHint) << c.what;
      EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << c.what << ": the buttons are the window's own choice";
    }
    EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.close) << c.what;
    EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimise) << c.what;
    EXPECT_EQ(bool(flags & Qt::WindowMaximizeButtonHint), c.maximise) << c.what;
    // A fixed size shows as equal minimum and maximum sizes.
    EXPECT_EQ(w->minimumSize() == w->maximumSize(), c.fixedSize) << c.what;
    if (c.fixedSize) {
      EXPECT_EQ(w->maximumSize(), QSize(270, 90)) << c.what;
    }
    wnd.DestroyWindow();
  }
}

// A group box frames the controls inside it: its caption sits on its top line, clear of the controls
// inside (made after it, as templates list them).
TEST(GroupBox, TheCaptionSitsOnTheTopLineAndTheInsideStaysVisible) {
  GuiTest::Init();
  CSwatch parent(kGrey), field(kRed);
  ASSERT_TRUE(parent.CreateTop(CRect(0, 0, 200, 200)));
  CButton box;
  // The doubled ampersand stands for a single ampersand in the drawn caption.
  ASSERT_TRUE(box.Create("Limiter && Compression", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(10, 10, 190, 190), &parent, 5));
  // The field is made after the box and lies inside it, from (40,60) to (80,100); pixel (60,80)
  // falls in the field.
  ASSERT_TRUE(field.CreateChild(&parent, CRect(40, 60, 80, 100)));
  const QImage shot = GuiTest::Grab(&parent);
  // This counts dark pixels (gray below 60) across columns 16 to 149 in the given rows. The red
  // field's gray is (220·11 + 30·16 + 30·5) / 32 ≈ 95, so it never counts as ink.
  auto inkRows = [&](int top, int bottom) {
    int ink = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 16; x < 150; ++x) ink += qGray(shot.pixel(x, y)) < 60;
    return ink;
  };
  EXPECT_GT(inkRows(10, 26), 20) << "the caption on the top line";
  EXPECT_EQ(inkRows(90, 110), 0) << "no caption in the middle of the box";
  // Setting the alpha byte to opaque makes the comparison ignore alpha.
  EXPECT_EQ(shot.pixel(60, 80) | 0xFF000000u, qRgb(GetRValue(kRed), GetGValue(kRed), GetBValue(kRed)))
      << "the field inside the box stays visible";
  // Column 10 is the box's left edge and column 30 lies inside it; a difference there shows a
  // frame line.
  EXPECT_NE(shot.pixel(10, 100) | 0xFF000000u, shot.pixel(30, 100) | 0xFF000000u) << "a frame line on the left";
}

TEST(WindowRegion, AnEmptyRegionHidesTheWholeWindowAndNoRegionShowsItAgain) {
  GuiTest::Init();
  CSwatch parent(kGrey), child(kRed);
  ASSERT_TRUE(parent.CreateTop(CRect(0, 0, 40, 40)));
  ASSERT_TRUE(child.CreateChild(&parent, CRect(0, 0, 40, 40)));
  CRgn half;
  // The region keeps only the child's left half (x from 0 to 20): x 10 shows red and x 30 shows
  // the grey parent.
  half.CreateRectRgn(0, 0, 20, 40);
  child.SetWindowRgn(&half, TRUE);
  QImage shot = GuiTest::Grab(&parent);
  EXPECT_EQ(PixelAt(shot, 10, 20), kRed);
  EXPECT_EQ(PixelAt(shot, 30, 20), kGrey);
  CRgn empty;
  // A rectangle with no width or height makes an empty region.
  empty.CreateRectRgn(0, 0, 0, 0);
  child.SetWindowRgn(&empty, TRUE);
  shot = GuiTest::Grab(&parent);
  EXPECT_EQ(PixelAt(shot, 10, 20), kGrey) << "an empty region leaves nothing of the window";
  EXPECT_EQ(PixelAt(shot, 30, 20), kGrey);
  // Passing nullptr removes the region, so the whole child shows again.
  child.SetWindowRgn(nullptr, TRUE);
  EXPECT_EQ(PixelAt(GuiTest::Grab(&parent), 30, 20), kRed);
}

// Draws one text with DT_NOCLIP into a rectangle of no height (or no width) on a white picture.
class CNoClipProbe : public CWnd {
public:
  // The text rectangle in client coordinates; a case gives it no height or no width.
  CRect m_rect;
  UINT m_format = 0;

protected:
  void OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CRect text = m_rect;
    // DrawText takes a non-const rectangle, so a copy is passed and m_rect stays the same for
    // later paints.
    dc.DrawText(CString("WWWW"), &text, m_format);
  }
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNoClipProbe, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// The rows (or columns) holding dark pixels: where the text landed.
std::pair<int, int> InkSpan(const QImage& image, bool rows) {
  // Both values stay -1 when no pixel is dark.
  int first = -1, last = -1;
  const int n = rows ? image.height() : image.width();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < (rows ? image.width() : image.height()); ++j) {
      const QRgb v = rows ? image.pixel(j, i) : image.pixel(i, j);
      if (qGray(v) < 128) {
        if (first < 0) first = i;
        last = i;
        break;
      }
    }
  return {first, last};
}

TEST(DrawTextNoClip, TextInARectangleOfNoHeightOrWidthIsDrawnAroundItsAlignment) {
  GuiTest::Init();
  struct Case {
    CRect rect;
    UINT format;
    bool rows;        // look at the vertical (true) or horizontal spread of the ink
    int lowest, highest;  // the ink's first and last row (or column) must lie within these
    const char* what;
  };
  // The rectangle has no height at y 40, or no width at x 80. VCENTER centres the ink on 40 (rows
  // 28 to 52), the default hangs it below, BOTTOM stands it above, and CENTER spreads columns 40
  // to 120 around x 80.
  const Case cases[] = {
      {CRect(10, 40, 150, 40), DT_SINGLELINE | DT_VCENTER | DT_NOCLIP, true, 28, 52, "centred on the line"},
      {CRect(10, 40, 150, 40), DT_SINGLELINE | DT_NOCLIP, true, 40, 60, "hanging from the top"},
      {CRect(10, 40, 150, 40), DT_SINGLELINE | DT_BOTTOM | DT_NOCLIP, true, 20, 40, "standing on the bottom"},
      {CRect(80, 10, 80, 70), DT_SINGLELINE | DT_CENTER | DT_NOCLIP, false, 40, 120, "centred on the column"},
  };
  for (const Case& c : cases) {
    CNoClipProbe probe;
    probe.m_rect = c.rect;
    probe.m_format = c.format;
    ASSERT_TRUE(probe.Create("Probe", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 160, 80), nullptr, 0));
    const auto [first, last] = InkSpan(GuiTest::Grab(&probe), c.rows);
    EXPECT_GE(first, c.lowest) << c.what;
    EXPECT_LE(last, c.highest) << c.what;
    EXPECT_GT(last, first) << c.what << ": the text is drawn";
  }
  CNoClipProbe clipped;
  clipped.m_rect = CRect(10, 40, 150, 40);
  clipped.m_format = DT_SINGLELINE | DT_VCENTER;
  ASSERT_TRUE(clipped.Create("Probe", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 160, 80), nullptr, 0));
  // Without DT_NOCLIP nothing is drawn, so the first ink row stays -1.
  EXPECT_EQ(InkSpan(GuiTest::Grab(&clipped), true).first, -1) << "without DT_NOCLIP the empty rectangle clips it all";
}

// A dialog-like parent with two radio groups: 11-13 (the first starts the group) and 21-22.
class RadioGroupTest : public ::testing::Test {
protected:
  void SetUp() override {
    GuiTest::Init();
    ASSERT_TRUE(m_parent.CreateTop(CRect(0, 0, 200, 200)));
    // WS_GROUP on 11 and 21 opens the two groups. The check box 14 sits between them and must be
    // left alone by radio clicks.
    const std::pair<int, DWORD> buttons[] = {{11, WS_GROUP | BS_AUTORADIOBUTTON}, {12, BS_AUTORADIOBUTTON},
                                             {13, BS_AUTORADIOBUTTON},            {14, BS_AUTOCHECKBOX},
                                             {21, WS_GROUP | BS_AUTORADIOBUTTON}, {22, BS_AUTORADIOBUTTON}};
    // Buttons are 20 pixels high and placed 25 pixels apart.
    int y = 0;
    for (const auto& [id, style] : buttons) {
      m_buttons.push_back(std::make_unique<CButton>());
      ASSERT_TRUE(m_buttons.back()->Create("r", WS_CHILD | WS_VISIBLE | style, CRect(0, y, 100, y + 20), &m_parent, static_cast<UINT>(id)));
      y += 25;
    }
  }
  // Ids come out in a fixed order, so a whole vector can be compared.
  std::vector<int> Checked() {
    std::vector<int> ids;
    for (int id : {11, 12, 13, 14, 21, 22})
      if (m_parent.IsDlgButtonChecked(id)) ids.push_back(id);
    return ids;
  }

  CSwatch m_parent{kGrey};
  std::vector<std::unique_ptr<CButton>> m_buttons;
};

TEST_F(RadioGroupTest, AClickedAutoRadioUnchecksTheRestOfItsGroupOnly) {
  // Starting from 14 and 21 checked, clicking 11 checks it and leaves 14 and 21. Clicking 13 then
  // unchecks only 11.
  m_parent.CheckDlgButton(14, BST_CHECKED);
  m_parent.CheckDlgButton(21, BST_CHECKED);
  GuiTest::Click(&m_parent, 11);
  EXPECT_EQ(Checked(), (std::vector<int>{11, 14, 21}));
  GuiTest::Click(&m_parent, 13);
  EXPECT_EQ(Checked(), (std::vector<int>{13, 14, 21})) << "the check box between the groups is no radio";
  GuiTest::Click(&m_parent, 22);
  EXPECT_EQ(Checked(), (std::vector<int>{13, 14, 22})) << "the second group starts at its own WS_GROUP";
  GuiTest::Click(&m_parent, 12);
  EXPECT_EQ(Checked(), (std::vector<int>{12, 14, 22}));
}

// A radio button's mark is round and a check box's square, so the two kinds are told apart: the
// corners of the 13-pixel box keep the button's background for a radio and carry the box for a check box.
TEST_F(RadioGroupTest, RadioMarksAreRoundCheckBoxMarksSquare) {
  m_parent.CheckDlgButton(11, BST_CHECKED);
  m_parent.CheckDlgButton(14, BST_CHECKED);
  for (const auto& [index, round] : {std::pair{0, true}, std::pair{3, false}}) {
    const QImage shot = GuiTest::Grab(m_buttons[static_cast<size_t>(index)].get());
    // The 13-pixel mark is centred vertically at the button's left edge; (0,top) is its top-left
    // corner.
    const int top = (shot.height() - 13) / 2;
    const QColor corner = QColor::fromRgb(shot.pixel(0, top));
    const QColor centre = QColor::fromRgb(shot.pixel(6, top + 6));
    // The button's top-right pixel gives its background, away from the mark.
    const QColor background = QColor::fromRgb(shot.pixel(shot.width() - 1, 0));
    EXPECT_EQ(corner == background, round) << "button " << index << ": corner " << corner.name().toStdString();
    // A value below 60 means the centre of the checked mark is dark.
    EXPECT_LT(centre.value(), 60) << "button " << index << ": the checked mark in the middle";
  }
}

TEST(CursorPosition, SetCursorPosMovesThePointerGetCursorPosReports) {
  GuiTest::Init();
  ASSERT_TRUE(SetCursorPos(123, 45));
  POINT p{};
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(CPoint(p), CPoint(123, 45));
}

// Two message numbers, so the range filters can tell the posts apart.
constexpr UINT WM_PEEK_A = WM_USER + 1;
constexpr UINT WM_PEEK_B = WM_USER + 2;

class CPeekTarget : public CWnd {
public:
  std::vector<UINT> received;

protected:
  // Only messages from WM_USER upward are recorded, keeping the window's own traffic out of the
  // list.
  LRESULT OnTargetMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) received.push_back(message);
    return CWnd::OnTargetMessage(message, wParam, lParam);
  }
};

TEST(PeekMessage, FindsPostedMessagesByWindowAndRangeAndRemovesOnlyWhenAsked) {
  GuiTest::Init();
  CPeekTarget one, two;
  ASSERT_TRUE(one.Create("Peek", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  ASSERT_TRUE(two.Create("Peek", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  // Queue in posting order: A to one (wParam 1), B to two (2), B to one (3). The unfiltered peek
  // sees A, and the peek for two sees 2. The B-only peek for one removes 3, after which one holds
  // only A, which is removed and dispatched by hand. RunPending then delivers B to two.
  one.PostMessage(WM_PEEK_A, 1);
  two.PostMessage(WM_PEEK_B, 2);
  one.PostMessage(WM_PEEK_B, 3);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_PEEK_A) << "no filter: the oldest message";
  ASSERT_TRUE(PeekMessage(&msg, two.m_hWnd, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  ASSERT_TRUE(PeekMessage(&msg, one.m_hWnd, WM_PEEK_B, WM_PEEK_B, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&msg, one.m_hWnd, WM_PEEK_B, WM_PEEK_B, PM_NOREMOVE)) << "the removed one is gone";
  ASSERT_TRUE(PeekMessage(&msg, one.m_hWnd, 0, 0, PM_REMOVE));
  DispatchMessage(&msg);
  EXPECT_EQ(one.received, std::vector<UINT>{WM_PEEK_A}) << "a peeked message reaches its window only when dispatched";
  GuiTest::RunPending();
  EXPECT_EQ(two.received, std::vector<UINT>{WM_PEEK_B});
  EXPECT_EQ(one.received, std::vector<UINT>{WM_PEEK_A});
}

// Gives row 1 a dark row colour and its second cell red, through the list's custom-draw notice.
class CCustomDrawHost : public CSwatch {
public:
  CCustomDrawHost() : CSwatch(kGrey) {}
  // The draw stages in the order the list sent them.
  std::vector<DWORD> stages;

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    // Any other notice goes to the base class.
    if (cd->nmcd.hdr.code != NM_CUSTOMDRAW) return CSwatch::OnNotify(wParam, lParam, result);
    stages.push_back(cd->nmcd.dwDrawStage);
    *result = CDRF_DODEFAULT;
    // Answering the prepaint stage with CDRF_NOTIFYITEMDRAW asks for a notice for each item.
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) *result = CDRF_NOTIFYITEMDRAW;
    // Only row 1 gets the blue background and asks for per-cell notices.
    if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && cd->nmcd.dwItemSpec == 1) {
      cd->clrTextBk = kBlue;
      *result = CDRF_NOTIFYSUBITEMDRAW;
    }
    // Cell 1 of that row turns red; cell 0 keeps the row's blue.
    if (cd->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) && cd->iSubItem == 1) cd->clrTextBk = kRed;
    return TRUE;
  }
};

TEST(ListCustomDraw, ColoursAnsweredByTheParentReachThePixelsOfRowAndCell) {
  GuiTest::Init();
  CCustomDrawHost host;
  ASSERT_TRUE(host.CreateTop(CRect(0, 0, 220, 120)));
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 220, 120), &host, 7));
  list.InsertColumn(0, "A", LVCFMT_LEFT, 100);
  list.InsertColumn(1, "B", LVCFMT_LEFT, 100);
  // Three empty rows, so row 1 lies between two rows left alone.
  for (int i = 0; i < 3; ++i) list.InsertItem(i, "");
  const QImage shot = GuiTest::Grab(&list);
  CRect row0, cell10, cell11;
  list.GetItemRect(0, &row0, LVIR_BOUNDS);
  // These are row 1's cells in column 0 and column 1.
  list.GetSubItemRect(1, 0, LVIR_LABEL, cell10);
  list.GetSubItemRect(1, 1, LVIR_LABEL, cell11);
  EXPECT_EQ(PixelAt(shot, row0.CenterPoint().x, row0.CenterPoint().y), RGB(255, 255, 255)) << "rows left alone keep the list's colour";
  EXPECT_EQ(PixelAt(shot, cell10.CenterPoint().x, cell10.CenterPoint().y), kBlue) << "the item stage colours the row";
  EXPECT_EQ(PixelAt(shot, cell11.CenterPoint().x, cell11.CenterPoint().y), kRed) << "the cell stage colours one cell";
  ASSERT_FALSE(host.stages.empty());
  EXPECT_EQ(host.stages.front(), CDDS_PREPAINT);
  // Only row 1 asked for cell stages, so its two columns give exactly two.
  EXPECT_EQ(std::count(host.stages.begin(), host.stages.end(), CDDS_ITEMPREPAINT | CDDS_SUBITEM), 2)
      << "only the row that asked for cell stages gets them";
}

}  // namespace
