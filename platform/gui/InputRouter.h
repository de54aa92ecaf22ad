// Routes mouse, wheel and key input to windows as the platform does: capture, the window under the
// pointer, leave and hover tracking, the focus window, and the pre-translation walk up the parents.
// Qt events and the test harness's synthetic input both come through here. UI thread only.
#pragma once

#include "platform/gui/Wnd.h"

namespace InputRouter {

// A mouse message for the window under the pointer, at a point in that window's client area.
void Mouse(CWnd* hit, UINT message, CPoint client, UINT keyFlags);
// A mouse message at a screen point, for whichever of the program's windows lies under it (the popup
// holding the pointer hears them all); a press outside every window dismisses an open popup.
void MouseAtScreen(UINT message, CPoint screen, UINT keyFlags);
// Wheel distance in units of 120 per notch, for the window under the pointer (dropped when that window
// cannot take input).
void Wheel(CWnd* hit, CPoint client, int delta, UINT keyFlags);
// The pointer left the window and everything inside it.
void Leave(CWnd* wnd);
// A key for the focus window (or the given window when nothing has the focus); ch is the character, 0 for none.
// A key whose window cannot take input (hidden or disabled) is dropped.
void Key(CWnd* fallback, UINT message, UINT virtualKey, UINT ch);
// Gives every window in the tree from the target up a chance to take the message first.
BOOL WalkPreTranslateTree(MSG* msg);
// True when the window or a window above it is disabled, so input to it is dropped.
bool IsInputBlocked(const CWnd* wnd);
// True when the user can reach the window: it exists, it and every window above it are shown, and
// none of them is disabled. Only such a window takes the focus, a key, a wheel turn or a click.
bool TakesInput(const CWnd* wnd);
CWnd* WindowUnderPointer();
// A pointer move to a screen point that waits in the queue like real input (SetCursorPos makes one).
void QueuePointerMove(CPoint screen, UINT keyFlags);
// Runs what the window system holds for the program (PeekMessage calls it): its input waits in the
// router's queue instead of reaching the windows, and reaches them in order once the loop runs again.
void CollectWaitingInput();
// Delivers what waits once the loop runs again (after the posted messages the collection held).
void ResumeWaitingInput();
// True while input is being collected; posted messages wait meanwhile, so PeekMessage sees them.
bool IsCollectingInput();
// Looks into the waiting input as PeekMessage does: mouse, wheel, key and character messages as their
// windows would get them now; a removed one never reaches its window unless the caller dispatches it.
bool PeekWaitingInput(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, bool remove);
// Forgets every input that waits, undelivered (a test harness starting afresh).
void DropWaitingInput();
// Forgets a window that is being destroyed.
void Forget(const CWnd* wnd);
// Tracking requests of TrackMouseEvent.
void Track(CWnd* wnd, DWORD flags, DWORD hoverTime);

}  // namespace InputRouter

namespace InputRouter {
HWND SetCaptureHandle(HWND h);
HWND CaptureHandle();
}  // namespace InputRouter
