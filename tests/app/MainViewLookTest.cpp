// What a user reads on the main window after a read-back, in both languages: the title area's
// controls stand apart, every skinned button's label stays inside its picture with room at both
// ends, the input-source list shows its text beside its arrow, and every field of the output page
// shows its whole text.
#include "MainViewFixture.h"
#include "platform/gui/Edit.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/ResourceApp.h"
#include "res/SharedDrawing.h"
#include "res/SkinPictures.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace {

// The band at the top of the view that holds the title controls.
constexpr int kTitleBottom = 62;
// Label pixels are the bright text; faces, borders and the accent are darker or coloured.
bool IsLabelPixel(QRgb c) { return qRed(c) > 190 && qGreen(c) > 190 && qBlue(c) > 190; }

// The columns of an image (within the given rows) that hold label pixels, as [first, last]; -1 when none.
std::pair<int, int> LabelColumns(const QImage& image, const QRect& area) {
  int first = -1, last = -1;
  for (int x = area.left(); x <= area.right(); ++x)
    for (int y = area.top(); y <= area.bottom(); ++y)
      if (IsLabelPixel(image.pixel(x, y))) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

class MainViewLookTest : public MainViewTest {
protected:
  void SetUp() override {
    CreateSharedFonts();
    MainViewTest::SetUp();
  }

  void ReadBack() {
    ConnectWithButton();
    ASSERT_TRUE(PumpViewUntil([&] { return g_bSendLive && !g_bBusy && Requests("A2 read a=1 p=0 b=4 i=7 ") > 0; }));
    GuiTest::RunPending();
  }

  void ShowLanguage(int language) {
    g_nLanguage = language;
    view->ApplyLanguage();
    GuiTest::RunPending();
  }

  CRect RectInView(CWnd* w) const {
    CRect rc;
    w->GetWindowRect(&rc);
    view->ScreenToClient(&rc);
    return rc;
  }

  std::vector<CWnd*> VisibleTitleControls() const {
    std::vector<CWnd*> controls;
    for (CWnd* c : view->GetChildren())
      if (c->IsWindowVisible() && RectInView(c).top < kTitleBottom) controls.push_back(c);
    return controls;
  }
};

TEST_F(MainViewLookTest, AfterAReadBackTheTitleAreaShowsEveryTextWholeInBothLanguages) {
  ReadBack();
  for (int language : {0, 1}) {
    ShowLanguage(language);
    const std::vector<CWnd*> title = VisibleTitleControls();
    ASSERT_GT(title.size(), 8u);
    for (size_t a = 0; a < title.size(); ++a)
      for (size_t b = a + 1; b < title.size(); ++b) {
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(RectInView(title[a]), RectInView(title[b])))
            << "language " << language << ": controls " << title[a]->GetDlgCtrlID() << " and " << title[b]->GetDlgCtrlID()
            << " overlap";
      }
    for (const ViewButtonLook& look : kViewButtonLooks) {
      CWnd* button = Item(look.control);
      if (!button || !button->IsWindowVisible()) continue;
      const QImage face = LoadSkinPicture(language ? look.zh[0] : look.en[0], PictureType::Bitmap);
      EXPECT_EQ(RectInView(button).Size(), CSize(face.width(), face.height())) << look.control << " takes its picture's size";
      const auto [first, last] = LabelColumns(face, face.rect());
      ASSERT_GE(first, 0) << look.control << ": the label is drawn";
      EXPECT_GE(first, 3) << "language " << language << ": the label of " << look.labelEn << " touches the left edge";
      EXPECT_LE(last, face.width() - 4) << "language " << language << ": the label of " << look.labelEn << " touches the right edge";
    }
  }
}

TEST_F(MainViewLookTest, TheInputSourceListShowsItsTextBesideItsArrowInBothLanguages) {
  ReadBack();
  constexpr int kArrowRoom = 20;
  for (int language : {0, 1}) {
    ShowLanguage(language);
    CWnd* list = Item(IDC_INPUT_MODE);
    ASSERT_TRUE(list->IsWindowVisible());
    const CRect rc = RectInView(list);
    const QImage shot = GuiTest::Grab(view.get()).copy(rc.left, rc.top, rc.Width(), rc.Height());
    const auto [first, last] = LabelColumns(shot, shot.rect());
    ASSERT_GE(first, 0) << "language " << language << ": the list's face shows no text";
    EXPECT_GE(first, 3) << "language " << language;
    EXPECT_LT(last, shot.width() - kArrowRoom) << "language " << language << ": the text runs under the arrow";
    // The face differs from the title area behind it, so the control can be seen at all.
    EXPECT_NE(shot.pixel(shot.width() / 2, 2), GuiTest::Grab(view.get()).pixel(rc.left - 4, rc.top + 2));
  }
}

TEST_F(MainViewLookTest, AfterAReadBackEveryFieldOfTheOutputPageHoldsItsWholeText) {
  ReadBack();
  constexpr int kEditMargins = 4;  // the field's own space left and right of its text
  for (int language : {0, 1}) {
    ShowLanguage(language);
    int checked = 0;
    for (CWnd* child : view->m_pageOutput.GetChildren()) {
      auto* edit = dynamic_cast<CEdit*>(child);
      if (!edit || !edit->IsWindowVisible()) continue;
      CString text;
      edit->GetWindowText(text);
      QWidget* widget = edit->GetWidget();
      const int needed = QFontMetrics(widget->font()).horizontalAdvance(QString::fromUtf8(text.GetString())) + kEditMargins;
      EXPECT_LE(needed, widget->width()) << "language " << language << ": field " << edit->GetDlgCtrlID() << " cuts \""
                                         << text.GetString() << "\"";
      ++checked;
    }
    EXPECT_GT(checked, 3 * 31) << "the band fields are among the fields checked";
  }
}

}  // namespace
