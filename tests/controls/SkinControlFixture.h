// A page window that records the notices (user messages and commands) its skinned controls post or send, and a fixture that puts
// a few test pictures of known colours beside the program's own pictures.
#pragma once

#include "platform/gui/GuiTestHarness.h"

#include <gtest/gtest.h>
#include <vector>

struct ControlNotice {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const ControlNotice&) const = default;
};
void PrintTo(const ControlNotice& n, std::ostream* os);

class CNoticePage : public CWnd {
public:
  std::vector<ControlNotice> notices;
  std::vector<ControlNotice> Take(UINT message);
  // The user-message notices, in order (commands left out); forgets everything recorded.
  std::vector<ControlNotice> TakeAll();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Test pictures: solid colours, and a thumb drawn on a magenta key colour.
inline constexpr UINT IDB_TEST_VCHANNEL = 64001;         // 20 x 150
inline constexpr UINT IDB_TEST_VCHANNEL_ACTIVE = 64002;  // 20 x 150
inline constexpr UINT IDB_TEST_VTHUMB = 64003;           // 20 x 10
inline constexpr UINT IDB_TEST_VTHUMB_ACTIVE = 64004;    // 20 x 10
inline constexpr UINT IDB_TEST_VTHUMB_DISABLED = 64005;  // 20 x 10
inline constexpr UINT IDB_TEST_KEYED_THUMB = 64006;      // 20 x 10, magenta around a centre block
inline constexpr UINT IDB_TEST_KEYED_VCHANNEL = 64007;   // 20 x 150, magenta around a 4-pixel stripe
inline constexpr UINT IDB_TEST_MISSING = 64999;
inline constexpr QRgb TEST_CHANNEL_RGB = 0xFF204060;
inline constexpr QRgb TEST_CHANNEL_ACTIVE_RGB = 0xFFC08020;
inline constexpr QRgb TEST_THUMB_RGB = 0xFFE0E0E0;
inline constexpr QRgb TEST_KEY_RGB = 0xFFFF00FF;

class SkinControlTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  CNoticePage m_page;
};
