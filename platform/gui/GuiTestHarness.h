// Test harness for windows under the offscreen platform: synthetic input addressed by control id,
// deterministic posted messages and timers, a scripted message-box answerer, and window grabs.
// User-interface (test main) thread only.
#pragma once

#include "platform/gui/MessageBoxHook.h"
#include "platform/gui/Wnd.h"

#include <QImage>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace GuiTest {

// Starts the window layer once and switches window timers to the manual clock.
void Init();
// Forgets input an earlier test left waiting or held down, so each test starts with none.
void ForgetInput();
// Runs posted messages and Qt events until idle.
void RunPending();
// The program's exit asks the application loop to quit; with no loop running that request stays and
// would end the next modal loop at once. Runs a loop to its end, which takes the request.
void ClearPendingQuit();
// Moves the manual clock, firing due timers in order.
void AdvanceTimers(UINT milliseconds);

// The window with the control id anywhere below root (root itself when the id is its own).
CWnd* Find(CWnd* root, int id);
// Mouse input at a client point of the window, through the same routing as real input.
void Mouse(CWnd* wnd, UINT message, CPoint client, UINT keys = 0);
// Moves the pointer onto the control's centre, presses and releases the left (or right) button.
void Click(CWnd* root, int id, bool right = false);
void DoubleClick(CWnd* root, int id);
// Mouse input at a screen point, as the pointer held by an open popup delivers it: to the window
// under the point, or, outside every window of the program, a press that dismisses the popup.
void MouseAtScreen(UINT message, CPoint screen, UINT keys = 0);
// Wheel notches (each 120 units) over the window's centre.
void Wheel(CWnd* wnd, int delta);
// A key press (down, character, up) for the focus window or wnd.
void Key(CWnd* wnd, UINT virtualKey, UINT ch = 0);
// A key pressed while a modifier (VK_CONTROL, VK_SHIFT) is held; with Ctrl a letter types its control
// character, as the keyboard does.
void KeyWith(CWnd* wnd, UINT modifier, UINT virtualKey, UINT ch = 0);
// Moves the pointer away from every window. The pointer that GetCursorPos reports follows this input.
void PointerAway(CWnd* wnd);

// Paints what is pending and returns the window (with its children) as an image.
QImage Grab(CWnd* wnd);
bool GrabToPng(CWnd* wnd, const std::string& path);

}  // namespace GuiTest

// Prints rectangles and points in test failures.
void PrintTo(const CRect& rc, std::ostream* os);
void PrintTo(const CPoint& p, std::ostream* os);

// Answers message boxes with scripted results while it lives and records what was asked.
class CMessageBoxAnswerer {
public:
  struct Request {
    std::string text;
    UINT type;
    UINT code;
  };
  explicit CMessageBoxAnswerer(std::deque<int> answers = {});
  ~CMessageBoxAnswerer();
  void Push(int answer) { m_answers.push_back(answer); }
  const std::vector<Request>& Requests() const { return m_requests; }

private:
  std::deque<int> m_answers;
  std::vector<Request> m_requests;
  MessageBoxHandler m_previous;
};
