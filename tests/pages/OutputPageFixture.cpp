/*
 * Supplies the test fixture that builds the output page under a host window, bound to a fresh
 * parameter set and a recording view. The helpers drive controls the way the user would, or post
 * the same notifications they do, then pump pending messages so the page reacts before a check.
 * SetUp resets the globals that tests change, and it drains the frames from the first load, so
 * each test sees only what it causes itself.
 */
#include "OutputPageFixture.h"

#include "model/FramePacket.h"
#include "model/LinkGroups.h"
#include "model/SpeakerRole.h"
#include "res/SharedDrawing.h"

#include <algorithm>
#include <cstring>

LRESULT CRecordingOutputPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only the two navigation messages are logged; every message still goes on to the page, so
  // navigation keeps working while it is recorded.
  if (message == WM_EDIT_NAVIGATE || message == WM_EDIT_NEXT_FIELD) navigation.push_back({message, wParam, lParam});
  return COutputDlg::WindowProc(message, wParam, lParam);
}

void OutputPageTest::SetUp() {
  // The shared fonts are process-wide, so they are made only once across all tests.
  static bool fontsCreated = false;
  if (!fontsCreated) {
    CreateSharedFonts();
    fontsCreated = true;
  }
  g_nLanguage = 0;
  g_nCurOutput = 0;
  g_nDelayUnit = 0;
  g_bSendLive = 1;
  std::fill(std::begin(g_bOutputEdited), std::end(g_bOutputEdited), 0);
  std::fill(std::begin(g_bShowCurve), std::end(g_bShowCurve), 0);
  std::memset(g_SpkRole.byOutRole, 0, sizeof g_SpkRole.byOutRole);
  ASSERT_TRUE(host.Create("OutputHost", "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1440, 720), nullptr, 0));
  ASSERT_TRUE(page.Create(IDD_OUTPUT_PAGE, &host));
  view.connected = TRUE;
  page.BindData(data.get());
  page.m_pView = &view;
  page.ShowWindow(SW_SHOW);
  ASSERT_TRUE(page.Refresh());
  page.ApplyLanguage();
  GuiTest::RunPending();
  // Drops what the first load queued, so a test's first read starts empty.
  TakeQueuedFrames();
}

void OutputPageTest::TearDown() {
  page.DestroyWindow();
  host.DestroyWindow();
  ResetLinkGroups();
  g_nLanguage = 0;
  g_nCurOutput = 0;
  g_nDelayUnit = 0;
}

CString OutputPageTest::Text(int id) {
  CString text;
  GuiTest::Find(&page, id)->GetWindowText(text);
  return text;
}

void OutputPageTest::TypeInto(int id, const char* text) {
  CNumEdit& edit = Edit(id);
  edit.SetFocus();
  edit.SetWindowText(text);
  edit.SetModified(TRUE);
  page.SetFocus();
  GuiTest::RunPending();
}

void OutputPageTest::Notify(int id, WORD code) {
  CWnd* control = GuiTest::Find(&page, id);
  // Builds WM_COMMAND as a control sends it: id in the low word, notification code in the high
  // word, and the control's window in lParam.
  page.SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(static_cast<WORD>(id), code)), reinterpret_cast<LPARAM>(control->m_hWnd));
  GuiTest::RunPending();
}

void OutputPageTest::Link(std::initializer_list<int> outputs) {
  // Every listed output gets the first one's index as its group, so Link({0, 2}) sets both entries
  // to 0; an empty list changes nothing.
  for (int o : outputs) g_nLinkGroup[o] = *outputs.begin();
}

std::vector<PostedMessage> OutputPageTest::TakeViewPosts() {
  GuiTest::RunPending();
  return view.TakePosted();
}

std::vector<std::string> OutputPageTest::TakeQueuedFrames() {
  return view.Take();
}

int OutputPageTest::NoticesQueued() {
  const std::vector<std::string> frames = TakeQueuedFrames();
  // Counts only exact "SendChangeNotice" entries, and takes the whole queue, so later reads start
  // after this call.
  return static_cast<int>(std::count(frames.begin(), frames.end(), "SendChangeNotice"));
}
