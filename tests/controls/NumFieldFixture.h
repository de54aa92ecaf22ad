// A page with a numeric field, its hidden arrow-key spin control and a second field to move the
// focus to, recording the change notices (WM_COMMAND with code 0) and the delay-step posts.
#pragma once

#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/GlobalData.h"
#include "platform/gui/GuiTestHarness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The defaulted == lets whole vectors of notices be compared in one EXPECT_EQ.
struct FieldNotice {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const FieldNotice&) const = default;
};

class CFieldPage : public CWnd {
public:
  std::vector<FieldNotice> notices;
  // The change notices and delay steps since the last call.
  std::vector<FieldNotice> Take() { return std::exchange(notices, {}); }
  // Only WM_COMMAND with notification code 0 and WM_SPIN_DELAY_STEP are kept; every message still
  // goes on to the default handling.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if ((message == WM_COMMAND && HIWORD(wParam) == 0) || message == WM_SPIN_DELAY_STEP)
      notices.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

inline constexpr int kFieldId = 3001;
inline constexpr int kSpinId = 3002;
inline constexpr int kOtherId = 3003;
inline constexpr int kSpinFaceId = 4016;
inline const CRect kFieldRect(10, 10, 120, 30);

class NumFieldTest : public ::testing::Test {
protected:
  // Language 0 selects the English texts the tests expect. The spin is created without WS_VISIBLE
  // but with UDS_ARROWKEYS, so it acts here only through arrow keys on its buddy. RunPending
  // drains the messages queued while the windows were made.
  void SetUp() override {
    g_nLanguage = 0;
    ASSERT_TRUE(page.Create("FieldPage", "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 0));
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE, kFieldRect, &page, kFieldId));
    ASSERT_TRUE(spin.Create(WS_CHILD | UDS_ARROWKEYS, CRect(0, 0, 16, 20), &page, kSpinId));
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(10, 50, 120, 70), &page, kOtherId));
    spin.SetBuddy(&field);
    GuiTest::RunPending();
  }
  // Resets the language because a test switches it to 1.
  void TearDown() override { g_nLanguage = 0; }

  // The host's set-up order: range through the spin, then step, offset and type.
  void Configure(int type, int min, int max, double step = 1, double offset = 0, const char* unit = "") {
    // SetRange32 is where the spin takes its mode from the field's type as it stands at that
    // moment, so a later SetType alone does not change the mode.
    spin.SetRange32(min, max);
    field.SetStep(step);
    field.SetOffset(offset);
    field.SetType(type, unit);
  }
  void Type(const char* text) {
    // Each character goes in as a character key; the unsigned char cast keeps bytes above 127 from
    // turning negative.
    for (const char* c = text; *c; ++c) GuiTest::Key(&field, 0, static_cast<unsigned char>(*c));
  }
  void SelectAllAndType(const char* text) {
    field.SetSel(0, -1);
    Type(text);
  }
  std::string Text(CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return text.str();
  }
  // Expected notice forms: the control id in wParam and the sender's handle in lParam, or, for a
  // delay step, the step in lParam.
  FieldNotice FieldChanged() const { return {WM_COMMAND, static_cast<WPARAM>(kFieldId), reinterpret_cast<LPARAM>(field.m_hWnd)}; }
  FieldNotice SpinChanged() const { return {WM_COMMAND, static_cast<WPARAM>(kSpinId), reinterpret_cast<LPARAM>(spin.m_hWnd)}; }
  FieldNotice DelayStep(int delta) const { return {WM_SPIN_DELAY_STEP, static_cast<WPARAM>(kSpinId), static_cast<LPARAM>(delta)}; }
  void FocusField() {
    field.SetFocus();
    GuiTest::RunPending();
    // Drops the notices caused by the focus change, so a test sees only those from its own keys.
    page.Take();
  }
  void LeaveField() {
    other.SetFocus();
    GuiTest::RunPending();
  }

  CFieldPage page;
  CNumEdit field;
  CNumSpin spin;
  CNumEdit other;
};
