/*
 * Tests popup menus by acting on them from inside their own tracking loop. Each test queues an
 * action with WhenOpen before calling TrackPopupMenu. The action runs once the popup is up and
 * sends keys, a press or a loss of activation to it. TrackPopupMenu with TPM_RETURNCMD then
 * returns the chosen command id, or 0 when the menu closed without a choice. The fixture runs each
 * keyboard case for plain string items and again for owner-drawn items that record every DrawItem
 * call. Other tests grab the drawn popup to check its colours, and read the action texts to check
 * how "&" marks are shown and chosen.
 */
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/Menu.h"
#include "tests/gui/PopupInput.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// All three ids are nonzero, so a return of 0 from TrackPopupMenu can only mean the menu closed
// without a choice.
constexpr UINT ID_FIRST = 901, ID_SECOND = 902, ID_THIRD = 903;

// Draws its items as plain bars, as the program's owner-drawn menus do.
class CBarMenu : public CMenu {
public:
  // Every DrawItem call appends its item id and whether it was highlighted. A test clears this
  // before a repaint, so it then holds exactly one paint pass.
  std::vector<std::pair<UINT, bool>> drawn;  // (item, highlighted)
  // Every owner-drawn item gets the same fixed 120 by 20 size.
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    mis->itemWidth = 120;
    mis->itemHeight = 20;
  }
  // An item counts as highlighted when ODS_SELECTED is set in its item state.
  void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.emplace_back(dis->itemID, (dis->itemState & ODS_SELECTED) != 0); }
};

using PopupInput::Keys;
using PopupInput::WhenOpen;

// The parameter picks owner-drawn items (true) or plain string items (false).
// INSTANTIATE_TEST_SUITE_P with Bool runs every TEST_P for both.
class PopupMenuKeysTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    GuiTest::Init();
    AfxSetPopupMenuHook({});
    // This visible window is the owner passed to every TrackPopupMenu call in the fixture.
    ASSERT_TRUE(m_owner.Create("Owner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    const bool ownerDrawn = GetParam();
    m_menu.CreatePopupMenu();
    // Owner-drawn items carry no text. Plain ones all read "item", because the tests tell items
    // apart only by id.
    for (UINT id : {ID_FIRST, ID_SECOND, ID_THIRD})
      m_menu.AppendMenu(ownerDrawn ? MF_OWNERDRAW : MF_STRING, id, ownerDrawn ? nullptr : "item");
  }
  // TPM_RETURNCMD makes the call return the chosen id instead of sending it as a command to the
  // owner. The result is 0 when nothing was chosen.
  UINT Track() { return static_cast<UINT>(m_menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &m_owner)); }

  CWnd m_owner;
  CBarMenu m_menu;
};

TEST_P(PopupMenuKeysTest, UpDownHomeEndAndEnterChooseAnItem) {
  struct Case {
    std::vector<int> keys;
    UINT chosen;
  };
  const Case cases[] = {
      {{Qt::Key_Down, Qt::Key_Return}, ID_FIRST},
      {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}, ID_SECOND},
      {{Qt::Key_End, Qt::Key_Return}, ID_THIRD},
      {{Qt::Key_End, Qt::Key_Home, Qt::Key_Return}, ID_FIRST},
      {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}, ID_FIRST},
      {{Qt::Key_Down, Qt::Key_Escape}, 0},
  };
  // WhenOpen must be queued before Track, because its zero-delay timer only fires inside the
  // menu's own loop. Example: Down, Down, Up, Return moves the highlight to the first item, then
  // the second, then back to the first, so the result is ID_FIRST.
  for (const Case& c : cases) {
    WhenOpen([&c](QWidget* popup) {
      // Keys are sent one at a time. Keys() stops sending once no popup is active, for example
      // after Return or Escape.
      for (int key : c.keys) Keys(popup, {key});
    });
    EXPECT_EQ(Track(), c.chosen) << "after " << c.keys.size() << " keys";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu has closed";
  }
}

TEST_P(PopupMenuKeysTest, APressOutsideClosesTheMenuWithoutAChoice) {
  WhenOpen([](QWidget* popup) {
    Keys(popup, {Qt::Key_Down});
    // This point is 40 pixels right of and below the popup's bottom-right corner, in global
    // coordinates. The event's local position is mapped from it, so the press lands outside the
    // popup. Down comes first so that an item is current, yet the press must still return 0.
    const QPoint outside = popup->geometry().bottomRight() + QPoint(40, 40);
    QMouseEvent press(QEvent::MouseButtonPress, popup->mapFromGlobal(outside), outside, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(popup, &press);
  });
  EXPECT_EQ(Track(), 0u);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_P(PopupMenuKeysTest, TheProgramLosingActivationClosesTheMenuWithoutAChoice) {
  bool closed = false;
  WhenOpen([&closed](QWidget* popup) {
    Keys(popup, {Qt::Key_Down});
    // Deactivate reports true only if no popup is left, so closed records whether the deactivation
    // itself shut the menu before WhenOpen's fallback close.
    closed = PopupInput::Deactivate();
  });
  EXPECT_EQ(Track(), 0u);
  EXPECT_TRUE(closed);
}

INSTANTIATE_TEST_SUITE_P(PlainAndOwnerDrawn, PopupMenuKeysTest, ::testing::Bool());

// Two Downs make the second item current. Clearing drawn just before the repaint leaves one pass,
// which must draw each item once, in order, with only the second one highlighted. Escape then
// closes the menu without a choice, so the result is 0.
TEST(OwnerDrawnPopupMenu, TheItemTheKeysReachIsDrawnHighlighted) {
  GuiTest::Init();
  AfxSetPopupMenuHook({});
  CWnd owner;
  ASSERT_TRUE(owner.Create("Owner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
  CBarMenu menu;
  menu.CreatePopupMenu();
  for (UINT id : {ID_FIRST, ID_SECOND, ID_THIRD}) menu.AppendMenu(MF_OWNERDRAW, id, nullptr);
  WhenOpen([&menu](QWidget* popup) {
    Keys(popup, {Qt::Key_Down, Qt::Key_Down});
    menu.drawn.clear();
    popup->repaint();
    QApplication::processEvents();
    Keys(popup, {Qt::Key_Escape});
  });
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner), 0);
  const std::vector<std::pair<UINT, bool>> expected = {{ID_FIRST, false}, {ID_SECOND, true}, {ID_THIRD, false}};
  EXPECT_EQ(menu.drawn, expected);
}

// Returns the highest qGray level (0 to 255) over the rectangle, edges included. The area is in
// image pixels, so callers scale it by the device pixel ratio.
int Brightest(const QImage& image, const QRect& area) {
  int best = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) best = std::max(best, qGray(image.pixel(x, y)));
  return best;
}

// Plain items, in English and Chinese, on the program's dark panel: the current item on the accent
// colour, the greyed item's text clearly dimmer than the others'.
TEST(PlainPopupMenu, IsDrawnInTheProgramsLook) {
  GuiTest::Init();
  AfxSetPopupMenuHook({});
  CWnd owner;
  ASSERT_TRUE(owner.Create("Owner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_FIRST, "Firmware Update");
  menu.AppendMenu(MF_STRING | MF_GRAYED, ID_SECOND, "\xe5\x9b\xba\xe4\xbb\xb6\xe5\x8d\x87\xe7\xba\xa7");
  menu.AppendMenu(MF_STRING, ID_THIRD, "\xe5\x85\xb3\xe4\xba\x8e About");
  // The look's COLORREF values are turned into QColors so they can be compared with grabbed
  // pixels.
  const PopupMenuLook& look = AfxPopupMenuLook();
  const QColor panel(GetRValue(look.panel), GetGValue(look.panel), GetBValue(look.panel));
  const QColor accent(GetRValue(look.accent), GetGValue(look.accent), GetBValue(look.accent));
  QImage shot;
  QRect items[3];
  WhenOpen([&](QWidget* popup) {
    auto* qmenu = qobject_cast<QMenu*>(popup);
    // A failed ASSERT here only leaves the lambda. WhenOpen then closes the popup, shot stays
    // null, and the check after TrackPopupMenu stops the test.
    ASSERT_NE(qmenu, nullptr);
    ASSERT_EQ(qmenu->actions().size(), 3);
    // The first item is made current, so only it should be drawn on the accent colour.
    qmenu->setActiveAction(qmenu->actions()[0]);
    for (int i = 0; i < 3; ++i) items[i] = qmenu->actionGeometry(qmenu->actions()[i]);
    // The grab is taken while the popup is still open, using the geometries just read in logical
    // coordinates.
    shot = popup->grab().toImage();
    Keys(popup, {Qt::Key_Escape});
  });
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner), 0);
  ASSERT_FALSE(shot.isNull());
  // Logical points are scaled to image pixels. At a ratio of 2, the sample point (2,2) of an item
  // reads image pixel (4,4).
  const int dpr = static_cast<int>(shot.devicePixelRatio());
  auto at = [&](QPoint p) { return QColor(shot.pixel(p * dpr)); };
  // Two pixels inside each item's top-left corner is background, away from the text.
  EXPECT_EQ(at(items[0].topLeft() + QPoint(2, 2)), accent) << "the current item";
  EXPECT_EQ(at(items[1].topLeft() + QPoint(2, 2)), panel) << "a greyed item";
  EXPECT_EQ(at(items[2].topLeft() + QPoint(2, 2)), panel) << "another item";
  const int grey = Brightest(shot, QRect(items[1].topLeft() * dpr, items[1].size() * dpr));
  const int light = Brightest(shot, QRect(items[2].topLeft() * dpr, items[2].size() * dpr));
  // Worked thresholds: if the plain text peaks at 230, the greyed peak must be below 170. On a
  // panel with a grey level of 40, it must also be above 70.
  EXPECT_GT(light, 180) << "text is light on the dark panel";
  EXPECT_LT(grey, light - 60) << "greyed text is clearly dimmer";
  EXPECT_GT(grey, qGray(panel.rgb()) + 30) << "and still readable";
}

// A typed letter, as the keyboard delivers it: the key with its text.
void Letter(QWidget* popup, char letter) {
  // Maps 'a' onward to consecutive Qt key codes starting at Key_A, so only lowercase letters give
  // the right key. Only a press is sent.
  const int key = Qt::Key_A + (letter - 'a');
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QLatin1Char(letter)));
  QApplication::sendEvent(popup, &press);
}

// Item texts show as written, "&&" as one ampersand, and the key a text marks with "&" chooses its
// item, in a top-level menu and in a submenu.
TEST(PlainPopupMenu, ShowsItsTextsAsWrittenAndItsMarkedKeysChooseTheirItems) {
  GuiTest::Init();
  AfxSetPopupMenuHook({});
  CWnd owner;
  ASSERT_TRUE(owner.Create("Owner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
  CMenu menu, roles;
  roles.CreatePopupMenu();
  // "&&" must show as a single ampersand and marks no key.
  roles.AppendMenu(MF_STRING, ID_THIRD, "FL-M && T");
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_FIRST, "Load PC Presets File(&O)");
  menu.AppendMenu(MF_STRING, ID_SECOND, "Save As PC Presets File(&S)");
  menu.AppendMenu(MF_POPUP, &roles, "Roles(&R)");
  std::vector<QString> shown;
  WhenOpen([&shown](QWidget* popup) {
    // Texts are gathered from the top-level actions, then from the submenu's actions. The submenu
    // part is guarded, so a wrong action count adds nothing instead of indexing past the end.
    for (QAction* a : popup->actions()) shown.push_back(a->iconText());
    if (popup->actions().size() == 3 && popup->actions()[2]->menu())
      for (QAction* a : popup->actions()[2]->menu()->actions()) shown.push_back(a->iconText());
  });
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner), 0);
  const std::vector<QString> written = {"Load PC Presets File(O)", "Save As PC Presets File(S)", "Roles(R)", "FL-M & T"};
  EXPECT_EQ(shown, written);

  struct Case {
    std::vector<char> letters;
    UINT chosen;
  };
  // 'o' and 's' choose their marked items, and 'x' matches no mark. 'r' opens the Roles submenu,
  // whose only item marks no key, so 't' chooses nothing.
  for (const Case& c : {Case{{'o'}, ID_FIRST}, Case{{'s'}, ID_SECOND}, Case{{'x'}, 0}, Case{{'r', 't'}, 0}}) {
    WhenOpen([&c](QWidget*) {
      for (char letter : c.letters)
        if (QWidget* open = QApplication::activePopupWidget()) Letter(open, letter);
      // Popups are closed one at a time, up to three, because the submenu case can leave two open
      // and WhenOpen's fallback closes only the active one.
      for (int n = 0; n < 3; ++n)
        if (QWidget* open = QApplication::activePopupWidget()) open->close();
    });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner), static_cast<BOOL>(c.chosen)) << c.letters.front();
  }
}

}  // namespace
