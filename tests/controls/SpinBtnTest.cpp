/*
 * Tests the spin face attached to a read-only numeric field in delay mode: its three hit zones,
 * the picture it shows in each state, and how clicks, double-clicks and held presses step the
 * field. The fixture creates the face from the field, gives it four state pictures, buddies it to
 * the spin and sets the position to 100. It then drops the notices that set-up produced, so each
 * test starts from value 100 with an empty notice list.
 */
#include "NumFieldFixture.h"

#include "res/Resource.h"

namespace {

// A read-only delay field with its spin face, as the output page sets up its millisecond field.
class SpinBtnTest : public NumFieldTest {
protected:
  void SetUp() override {
    NumFieldTest::SetUp();
    Configure(0, 0, 960);
    spin.SetMode(SPIN_MODE_DELAY);
    field.CreateSpinButton(kSpinFaceId);
    face = field.GetSpinButton();
    ASSERT_NE(face, nullptr);
    face->SetBitmaps(IDB_SPIN_FACE_INACTIVE, IDB_SPIN_FACE_LEFT, IDB_SPIN_FACE_ACTIVE, IDB_SPIN_FACE_RIGHT);
    field.SetSpinButtonBuddy(kSpinFaceId, &spin);
    field.SetReadOnly(TRUE);
    spin.SetPos(100);
    GuiTest::RunPending();
    // Discards the notices raised by the set-up steps so each test compares only its own.
    page.Take();
  }
  CPoint Right() const { return face->GetRightZone().CenterPoint(); }
  CPoint Middle() const { return face->GetMiddleZone().CenterPoint(); }
  CPoint Left() const { return face->GetLeftZone().CenterPoint(); }
  // A move first puts the pointer over the point; the button-down and a move with MK_LBUTTON held
  // follow, as for a press under a resting pointer.
  void Press(CPoint p) {
    GuiTest::Mouse(face, WM_MOUSEMOVE, p);
    GuiTest::Mouse(face, WM_LBUTTONDOWN, p, MK_LBUTTON);
    GuiTest::Mouse(face, WM_MOUSEMOVE, p, MK_LBUTTON);
  }
  void Release(CPoint p) { GuiTest::Mouse(face, WM_LBUTTONUP, p); }

  CSpinBtn* face = nullptr;
};

TEST_F(SpinBtnTest, ZonesSplitTheFaceInFifthsAndAHalf) {
  CRect rc;
  face->GetClientRect(&rc);
  // 110 = 20 + 70 + 20: the middle zone takes what the two end zones leave.
  EXPECT_EQ(rc.Width(), 110) << "the face takes the size of its picture";
  EXPECT_EQ(face->GetLeftZone().Width(), 20);
  EXPECT_EQ(face->GetMiddleZone().Width(), 70);
  EXPECT_EQ(face->GetRightZone().Width(), 20);
}

TEST_F(SpinBtnTest, TheFaceShowsTheFieldsTextOnTheStatePicture) {
  EXPECT_EQ(Text(*face), "2.083");
  GuiTest::Grab(&page);
  EXPECT_EQ(face->GetShownBitmap(), IDB_SPIN_FACE_INACTIVE);
  FocusField();
  GuiTest::Mouse(face, WM_MOUSEMOVE, Right());
  GuiTest::Grab(&page);
  EXPECT_EQ(face->GetState(), 3);
  EXPECT_EQ(face->GetShownBitmap(), IDB_SPIN_FACE_RIGHT);
  GuiTest::Mouse(face, WM_MOUSEMOVE, Left());
  GuiTest::Grab(&page);
  EXPECT_EQ(face->GetShownBitmap(), IDB_SPIN_FACE_LEFT);
  GuiTest::Mouse(face, WM_MOUSEMOVE, Middle());
  GuiTest::Grab(&page);
  EXPECT_EQ(face->GetShownBitmap(), IDB_SPIN_FACE_ACTIVE);
}

// A single press leaves the value at 100 and sends focus to the field; only a double-click on an
// end steps, once, here 100 to 101, with a spin-changed notice before the delay step.
TEST_F(SpinBtnTest, AClickOnlyFocusesButADoubleClickOnAnEndStepsOnce) {
  Press(Right());
  Release(Right());
  EXPECT_EQ(field.GetValue(), 100);
  EXPECT_EQ(CWnd::GetFocus(), &field) << "the press is passed to the field";
  EXPECT_TRUE(face->IsActive());
  page.Take();
  GuiTest::Mouse(face, WM_LBUTTONDBLCLK, Right(), MK_LBUTTON);
  Release(Right());
  EXPECT_EQ(field.GetValue(), 101);
  EXPECT_EQ(page.Take(), (std::vector<FieldNotice>{SpinChanged(), DelayStep(+1)}));
  GuiTest::Mouse(face, WM_MOUSEMOVE, Left());
  GuiTest::Mouse(face, WM_LBUTTONDBLCLK, Left(), MK_LBUTTON);
  EXPECT_EQ(field.GetValue(), 100);
}

TEST_F(SpinBtnTest, AnInactiveFaceNeverSteps) {
  // Focus is moved away after each try, so the face is inactive every time it is double-clicked.
  for (CPoint p : {Left(), Middle(), Right()}) {
    GuiTest::Mouse(face, WM_MOUSEMOVE, p);
    GuiTest::Mouse(face, WM_LBUTTONDBLCLK, p, MK_LBUTTON);
    Release(p);
    other.SetFocus();
    GuiTest::RunPending();
  }
  EXPECT_FALSE(face->IsActive());
  EXPECT_EQ(face->GetState(), 0);
  EXPECT_EQ(field.GetValue(), 100);
}

TEST_F(SpinBtnTest, HoldingAnEndRepeatsEvery100MsWhileThePointerStaysOnIt) {
  Press(Right());
  // The first millisecond lets the press take effect; the value read after it is the base, and 500
  // ms later it has risen by five, one step per 100 ms.
  GuiTest::AdvanceTimers(1);
  const int start = field.GetValue();
  GuiTest::AdvanceTimers(500);
  EXPECT_EQ(field.GetValue(), start + 5);
  // A move to the middle with the button still held pauses the steps without ending the press.
  GuiTest::Mouse(face, WM_MOUSEMOVE, Middle(), MK_LBUTTON);
  GuiTest::AdvanceTimers(300);
  EXPECT_EQ(field.GetValue(), start + 5) << "the middle pauses the repeat";
  GuiTest::Mouse(face, WM_MOUSEMOVE, Right(), MK_LBUTTON);
  GuiTest::AdvanceTimers(200);
  EXPECT_EQ(field.GetValue(), start + 7) << "back on the end it resumes";
  Release(Right());
  GuiTest::AdvanceTimers(500);
  EXPECT_EQ(field.GetValue(), start + 7);
}

TEST_F(SpinBtnTest, AStillHoldStartsRepeatingAfterTheHoverDelay) {
  // With the field already focused the face is active at once; the first step waits 1000 ms (999
  // gives none, 1000 gives 101) and then steps come every 100 ms, so 200 ms more gives 103.
  FocusField();
  GuiTest::Mouse(face, WM_MOUSEMOVE, Right());
  GuiTest::Mouse(face, WM_LBUTTONDOWN, Right(), MK_LBUTTON);
  EXPECT_EQ(face->GetState(), 3) << "the face comes back active on the end under the pointer";
  GuiTest::AdvanceTimers(999);
  EXPECT_EQ(field.GetValue(), 100);
  GuiTest::AdvanceTimers(101);
  EXPECT_EQ(field.GetValue(), 101);
  GuiTest::AdvanceTimers(200);
  EXPECT_EQ(field.GetValue(), 103);
  Release(Right());
}

}  // namespace
