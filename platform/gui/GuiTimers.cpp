/*
 * Keeps every window timer and every one-shot callback in one map, keyed by target window, id and
 * kind, so a window timer and a callback with the same numbers never collide. In real-time mode
 * each entry owns a QTimer whose timeout calls Fire. Under the manual clock there is no QTimer,
 * and AdvanceClock picks due entries itself. Fire posts WM_TIMER for window timers, which keep
 * their entry, and erases callback entries before calling them, which makes callbacks one-shot.
 * UseManualClock drops every timer, so it must be called before starting timers that should
 * survive.
 */
#include "platform/gui/GuiTimers.h"

#include "platform/gui/GuiApp.h"
#include "platform/gui/Wnd.h"

#include <QTimer>
#include <map>
#include <memory>

namespace GuiTimers {
namespace {

struct Key {
  HWND target;
  UINT_PTR id;
  bool callback;
  // Orders by window, then id, then kind, giving the map the strict ordering it needs.
  bool operator<(const Key& o) const {
    if (target != o.target) return target < o.target;
    if (id != o.id) return id < o.id;
    return callback < o.callback;
  }
};

// A timer may be dropped from inside its own timeout, so it is deleted once control is back in the loop.
struct LaterDelete {
  void operator()(QTimer* t) const {
    // Stopping at once prevents further timeouts while the object waits for deferred deletion.
    t->stop();
    t->deleteLater();
  }
};

// due and order matter only under the manual clock. order breaks ties between equal due times, so
// the entry started or refired first fires first.
struct Entry {
  UINT period = 0;
  unsigned long long due = 0;
  unsigned long long order = 0;
  Callback callback = nullptr;
  std::unique_ptr<QTimer, LaterDelete> timer;  // real-time mode only
};

// now counts manual milliseconds from zero. order rises on every start and every refire.
struct State {
  std::map<Key, Entry> entries;
  bool manual = false;
  unsigned long long now = 0;
  unsigned long long order = 0;
};

State& S() {
  static State state;
  return state;
}

// A timeout can arrive after the entry was stopped; the lookup then finds nothing and returns. The
// callback is copied and its entry erased before the call, so the callback can start itself again
// with the same cookie without that new entry being erased.
void Fire(const Key& key) {
  auto it = S().entries.find(key);
  if (it == S().entries.end()) return;
  if (key.callback) {
    Callback cb = it->second.callback;
    S().entries.erase(it);
    cb(key.target, key.id);
  } else {
    ::PostMessage(key.target, WM_TIMER, key.id, 0);
  }
}

void Add(const Key& key, UINT period, Callback callback) {
  // operator[] creates the entry or reuses it, so starting again with the same key restarts the
  // timer with a fresh period and due time.
  Entry& e = S().entries[key];
  // A zero period becomes 1 ms. With 0, AdvanceClock would add 0 to due on each refire and keep
  // firing at the same instant without end.
  e.period = period == 0 ? 1 : period;
  e.due = S().now + e.period;
  e.order = ++S().order;
  e.callback = callback;
  // The old QTimer goes before the mode check, so a restart under the manual clock leaves no
  // real-time timer behind.
  e.timer.reset();
  if (S().manual) return;
  e.timer.reset(new QTimer);
  // Callbacks fire once; window timers repeat.
  e.timer->setSingleShot(key.callback);
  e.timer->setInterval(static_cast<int>(e.period));
  // Captures the key, not the entry, because the entry may be replaced or erased before the
  // timeout; Fire looks it up again.
  QObject::connect(e.timer.get(), &QTimer::timeout, [key] { Fire(key); });
  e.timer->start();
}

}  // namespace

void Start(CWnd* wnd, UINT_PTR id, UINT elapse) {
  // A window with no handle gets no timer.
  if (wnd && wnd->m_hWnd) Add(Key{wnd->m_hWnd, id, false}, elapse, nullptr);
}

BOOL Stop(CWnd* wnd, UINT_PTR id) {
  // TRUE only when an entry was actually erased.
  return wnd && S().entries.erase(Key{wnd->m_hWnd, id, false}) ? TRUE : FALSE;
}

void StopAll(CWnd* wnd) {
  if (!wnd) return;
  for (auto it = S().entries.begin(); it != S().entries.end();)
    it = it->first.target == wnd->m_hWnd ? S().entries.erase(it) : std::next(it);
}

bool IsRunning(const CWnd* wnd, UINT_PTR id) { return wnd && S().entries.count(Key{wnd->m_hWnd, id, false}) > 0; }

void StartCallback(HWND target, UINT_PTR cookie, UINT delay, Callback callback) {
  Add(Key{target, cookie, true}, delay, callback);
}

void StopCallback(HWND target, UINT_PTR cookie) { S().entries.erase(Key{target, cookie, true}); }

void UseManualClock(bool manual) {
  // Clearing destroys any QTimers through LaterDelete, so timers from the other mode never fire.
  S().entries.clear();
  S().manual = manual;
}

bool IsManualClock() { return S().manual; }

void AdvanceClock(UINT milliseconds) {
  // Example: a window timer with period 100 started at now 0, then AdvanceClock(250). It fires at
  // 100 and is moved to 200, fires at 200 and is moved to 300, and 300 is past 250 so the loop
  // stops with now set to 250. Each round scans every entry for the earliest due time, lowest
  // order first.
  const unsigned long long end = S().now + milliseconds;
  for (;;) {
    const Key* next = nullptr;
    const Entry* best = nullptr;
    for (const auto& [key, e] : S().entries) {
      if (e.due > end) continue;
      if (!best || e.due < best->due || (e.due == best->due && e.order < best->order)) {
        best = &e;
        next = &key;
      }
    }
    if (!next) break;
    // The key is copied because Fire or the pumped handlers may erase the entry and invalidate
    // next and best.
    const Key key = *next;
    S().now = best->due;
    // Window timers are moved on before firing, so a handler that stops or restarts the timer has
    // the final say.
    if (!key.callback) {
      Entry& e = S().entries[key];
      e.due += e.period;
      e.order = ++S().order;
    }
    Fire(key);
    // Running messages after each firing lets WM_TIMER be handled, and lets timers its handler
    // starts fall inside this advance, before the next due time is chosen.
    AfxPumpMessages();
  }
  S().now = end;
  AfxPumpMessages();
}

}  // namespace GuiTimers
