#include "platform/gui/GuiApp.h"

#include "platform/core/MessageTarget.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/PopupGrab.h"
#include "platform/gui/Stacking.h"
#include "platform/gui/Wnd.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

// The request to pump the posted messages. Its own object receives it, so only this event has the type.
constexpr QEvent::Type kPumpRequest = QEvent::User;

// Whether a pump request waits in the user-interface thread's event loop, and the making and taking of
// one. A request crosses threads through Qt's event queue, whose lock the thread sanitizer does not see
// (Qt is not built with it): made and taken under this lock, the hand-over is in its sight too.
std::mutex g_pumpLock;
bool g_pumpScheduled = false;
bool g_pumpDeferred = false;
QObject* g_pumpContext = nullptr;

// Called on the posting thread: schedules one pump in the user-interface thread's event loop.
void WakeUserInterface() {
  std::lock_guard<std::mutex> lock(g_pumpLock);
  if (std::exchange(g_pumpScheduled, true)) return;
  QCoreApplication::postEvent(g_pumpContext, new QEvent(kPumpRequest));
}

void RunPostedMessages() {
  // While PeekMessage collects waiting input the posted messages stay queued for it to see.
  if (InputRouter::IsCollectingInput()) {
    g_pumpDeferred = true;
    return;
  }
  auto& queue = CThreadMessageQueue::ForCurrentThread();
  queue.PumpPending();
  if (queue.PendingCount() > 0) WakeUserInterface();
}

class CPumpContext : public QObject {
public:
  using QObject::QObject;

  // The lock comes before the event is looked at: the posting thread made the event under it.
  bool event(QEvent* event) override {
    std::unique_lock<std::mutex> lock(g_pumpLock);
    if (event->type() != kPumpRequest) {
      lock.unlock();
      return QObject::event(event);
    }
    g_pumpScheduled = false;
    lock.unlock();
    RunPostedMessages();
    return true;
  }
};

// How deep this thread is inside event delivery. A window's widget is released with deleteLater, which
// Qt only carries out under a running event loop; a pump outside every loop and every event (the start
// and end of the program, tests, benchmarks) may delete them at once, since no handler of theirs can be
// on the stack there.
thread_local int t_eventDepth = 0;

class CGuiApplication : public QApplication {
public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    struct Depth {
      Depth() { ++t_eventDepth; }
      ~Depth() { --t_eventDepth; }
    } depth;
    return QApplication::notify(receiver, event);
  }
};

void DeleteReleasedObjects() {
  if (t_eventDepth == 0 && QThread::currentThread()->loopLevel() == 0)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CollectForPeek() {
  InputRouter::CollectWaitingInput();
  if (std::exchange(g_pumpDeferred, false)) WakeUserInterface();
  InputRouter::ResumeWaitingInput();
}

}  // namespace

QApplication* AfxGuiInit() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
  // The layout is fixed at 96 dots per inch with one device pixel per pixel.
  setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
  setenv("QT_SCALE_FACTOR", "1", 1);
  setenv("QT_FONT_DPI", "96", 1);
  static int argc = 1;
  static char name[] = "tavro";
  static char* argv[] = {name, nullptr};
  auto* app = new CGuiApplication(argc, argv);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(12);
  QApplication::setFont(font);
  g_pumpContext = new CPumpContext(app);
  PopupGrab::Install();
  Stacking::Install();
  AfxSetPeekInputSource(PeekInputSource{&CollectForPeek, &InputRouter::PeekWaitingInput});
  CThreadMessageQueue::ForCurrentThread().SetWaker(&WakeUserInterface);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    QObject::connect(screen, &QScreen::availableGeometryChanged, g_pumpContext,
                     [] { AfxBroadcastSettingChange(SPI_SETWORKAREA); });
  return app;
}

void AfxPumpMessages() {
  auto& queue = CThreadMessageQueue::ForCurrentThread();
  for (int round = 0; round < 1000; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const size_t ran = queue.PumpPending();
    if (ran == 0 && queue.PendingCount() == 0) break;
  }
  DeleteReleasedObjects();
}

int AfxRunMessageLoop() { return QApplication::exec(); }

void AfxPostQuitMessage(int exitCode) { QCoreApplication::exit(exitCode); }

// Under the leak checker: the system's font configuration library keeps caches it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
