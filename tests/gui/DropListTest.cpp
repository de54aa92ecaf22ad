#include "platform/gui/ComboBox.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Resources.h"
#include "tests/gui/PopupInput.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <vector>

using PopupInput::Keys;
using PopupInput::WhenOpen;

namespace {

constexpr UINT kComboDialog = 9002;
constexpr int kTallCombo = 1101;
constexpr int kShortCombo = 1102;

// A drop list's template height is the height of its opened list, so the two must close to one face.
// The tall one (60 units, 105 pixels) leaves room for rows below its face; the short one (12 units)
// gives the face's height only.
const DialogTemplate& ComboTemplate() {
  static const DialogTemplate t{kComboDialog, "Ports", "Arial", 8, WS_POPUP | WS_CAPTION, 0, 0, 200, 100,
                                {
                                    {kTallCombo, "ComboBox", "", CBS_DROPDOWNLIST | WS_TABSTOP, 10, 10, 58, 60},
                                    {kShortCombo, "ComboBox", "", CBS_DROPDOWN | WS_TABSTOP, 100, 10, 47, 12},
                                }};
  return t;
}

// Records the selection notices its drop lists send.
class CPortsDialog : public CDialog {
public:
  CPortsDialog() : CDialog(kComboDialog) {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == CBN_SELCHANGE) changes.push_back(LOWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
  }
  std::vector<int> changes;
};

CRect Placed(CWnd& dlg, int id) {
  CRect rc;
  dlg.GetDlgItem(id)->GetWindowRect(&rc);
  dlg.ScreenToClient(&rc);
  return rc;
}

class DropListTest : public ::testing::Test {
protected:
  void SetUp() override {
    GuiTest::Init();
    AfxSetPopupMenuHook({});
    AfxSetResourceTables(ResourceTables{
        [](UINT id) -> const DialogTemplate* { return id == kComboDialog ? &ComboTemplate() : nullptr; }, {}, {}, {}});
    ASSERT_TRUE(dlg.Create(kComboDialog));
    dlg.ShowWindow(SW_SHOW);
    for (int id : {kTallCombo, kShortCombo}) {
      CComboBox* box = Box(id);
      for (const char* port : {"NULL", "/dev/ttyS0", "/dev/ttyUSB0"}) box->AddString(port);
      box->SetCurSel(0);
    }
  }
  void TearDown() override {
    dlg.DestroyWindow();
    AfxSetResourceTables({});
  }
  CComboBox* Box(int id) { return dynamic_cast<CComboBox*>(dlg.GetDlgItem(id)); }

  CPortsDialog dlg;
};

}  // namespace

TEST_F(DropListTest, ADropListClosesToOneLineOfItsFontWhateverItsTemplateHeight) {
  const CRect tall = Placed(dlg, kTallCombo);
  const CRect shorter = Placed(dlg, kShortCombo);
  // Place and width stay the template's; the 60 units of the tall one (105 pixels) are not its face.
  EXPECT_EQ(tall.TopLeft(), CPoint(15, 18));
  EXPECT_EQ(tall.Width(), 87);
  EXPECT_EQ(shorter.TopLeft(), CPoint(150, 18));
  EXPECT_EQ(tall.Height(), shorter.Height());
  EXPECT_GE(tall.Height(), 14);
  EXPECT_LE(tall.Height(), 28);

  // A larger font makes a taller face, still one line.
  CFont big;
  big.CreatePointFont(240, "Arial");
  dlg.GetDlgItem(kTallCombo)->SetFont(&big);
  const CRect grown = Placed(dlg, kTallCombo);
  EXPECT_EQ(grown.TopLeft(), tall.TopLeft());
  EXPECT_GT(grown.Height(), tall.Height());
  EXPECT_LT(grown.Height(), 2 * 32);
}

// The list opens under the face, as wide as the box; a box whose template leaves room below its face
// opens to the template's height, also when the dialog's own object has taken the box over; a box with
// no room for a row opens to the rows its items need.
TEST_F(DropListTest, TheListOpensBelowTheFaceAtTheTemplatesDroppedHeight) {
  CComboBox takenOver;
  ASSERT_TRUE(takenOver.SubclassDlgItem(kTallCombo, &dlg));
  for (const char* port : {"NULL", "/dev/ttyS0", "/dev/ttyUSB0"}) takenOver.AddString(port);
  struct Case {
    const char* what;
    CComboBox* box;
    bool templateHeight;
  };
  const Case cases[] = {{"taken over", &takenOver, true}, {"short", Box(kShortCombo), false}};
  for (const Case& c : cases) {
    CRect face;
    c.box->GetWindowRect(&face);
    QRect opened;
    int rowHeight = 0;
    WhenOpen([&](QWidget* popup) {
      opened = popup->geometry();
      if (auto* list = dynamic_cast<QAbstractItemView*>(popup)) rowHeight = list->sizeHintForRow(0);
    });
    c.box->ShowDropDown();
    EXPECT_EQ(opened.topLeft(), QPoint(face.left, face.bottom)) << c.what;
    EXPECT_EQ(opened.width(), face.Width()) << c.what;
    if (c.templateHeight) {
      EXPECT_EQ(opened.height(), 105 - face.Height()) << c.what;
    } else {
      EXPECT_GE(opened.height(), 3 * rowHeight) << c.what << ": every item shows";
      EXPECT_LT(opened.height(), 4 * rowHeight) << c.what;
    }
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.what;
  }
}

TEST_F(DropListTest, KeysAndThePointerChooseAnItemOrDismissTheList) {
  enum Act { kKeys, kClickThird, kPressOutside };
  struct Case {
    const char* what;
    Act act;
    std::vector<int> keys;
    int selected;  // -1: unchanged and no notice
  };
  const Case cases[] = {
      {"Down Enter", kKeys, {Qt::Key_Down, Qt::Key_Return}, 1},
      {"End Enter", kKeys, {Qt::Key_End, Qt::Key_Enter}, 2},
      {"End Home Enter", kKeys, {Qt::Key_End, Qt::Key_Home, Qt::Key_Return}, 0},
      {"Down Down Up Enter", kKeys, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}, 1},
      {"Down Escape", kKeys, {Qt::Key_Down, Qt::Key_Escape}, -1},
      {"click on the third", kClickThird, {}, 2},
      {"press outside", kPressOutside, {}, -1},
  };
  for (const Case& c : cases) {
    CComboBox* box = Box(kTallCombo);
    box->SetCurSel(0);
    dlg.changes.clear();
    WhenOpen([&c](QWidget* popup) {
      auto* list = dynamic_cast<QAbstractItemView*>(popup);
      ASSERT_NE(list, nullptr);
      std::vector<int> keys = c.keys;
      for (int key : keys) Keys(popup, {key});
      if (c.act == kKeys) return;
      QWidget* target = c.act == kClickThird ? list->viewport() : popup;
      const QPoint at = c.act == kClickThird ? list->visualRect(list->model()->index(2, 0)).center()
                                             : popup->rect().bottomRight() + QPoint(40, 40);
      for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        if (!QApplication::activePopupWidget()) break;
        QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
      }
    });
    box->ShowDropDown();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.what;
    EXPECT_EQ(box->GetCurSel(), c.selected < 0 ? 0 : c.selected) << c.what;
    EXPECT_EQ(dlg.changes, c.selected < 0 ? std::vector<int>{} : std::vector<int>{kTallCombo}) << c.what;
  }
}

TEST_F(DropListTest, TheProgramLosingActivationClosesTheListWithoutAChoice) {
  CComboBox* box = Box(kTallCombo);
  box->SetCurSel(0);
  dlg.changes.clear();
  bool closed = false;
  WhenOpen([&closed](QWidget* popup) {
    Keys(popup, {Qt::Key_Down});
    closed = PopupInput::Deactivate();
  });
  box->ShowDropDown();
  EXPECT_TRUE(closed);
  EXPECT_EQ(box->GetCurSel(), 0);
  EXPECT_TRUE(dlg.changes.empty());
}

// The face is the program's dark panel; the current text on it is light and bright enough to read,
// and dimmer when the box is disabled.
TEST_F(DropListTest, TheFaceShowsTheCurrentTextReadablyInTheProgramsLook) {
  CComboBox* box = Box(kTallCombo);
  auto brightestText = [&] {
    const QImage face = GuiTest::Grab(box);
    int best = 0;
    for (int y = 3; y < face.height() - 3; ++y)
      for (int x = 3; x < face.width() - face.height(); ++x) best = std::max(best, qGray(face.pixel(x, y)));
    return std::pair{face.pixelColor(2, face.height() / 2).rgb() & 0xFFFFFF, best};
  };
  const COLORREF panel = AfxPopupMenuLook().panel;
  const auto [background, shown] = brightestText();
  EXPECT_EQ(background, static_cast<uint>(GetRValue(panel) << 16 | GetGValue(panel) << 8 | GetBValue(panel)));
  EXPECT_GT(shown, 180) << "the current text is light on the dark face";
  box->EnableWindow(FALSE);
  const int disabled = brightestText().second;
  EXPECT_LT(disabled, shown - 40);
  EXPECT_GT(disabled, qGray(GetRValue(panel), GetGValue(panel), GetBValue(panel)) + 40) << "still readable";
  box->SetCurSel(-1);
  EXPECT_LT(brightestText().second, 100) << "no selection, no text";
}
