/*
 * Runs the link worker thread. It starts held, then loops waiting on the command events (exit,
 * suspend, firmware, parameters) and runs one transaction per signalled turn through the transport
 * of the current link type. StartComm creates and releases the thread and marks the link up.
 * StopComm joins it and, when final, resets the events and flags and restarts the network watch.
 * Pause and ExitRequested let every wait end on the exit event. PostLinkLost reports a lost link
 * once, until StartComm clears the flag.
 */
#include "link/LinkHost.h"

#include "link/LinkMessages.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "platform/core/MessageTarget.h"

// The command events are manual-reset, so a set firmware or parameter event wakes the worker turn
// after turn until it is reset. The resume event is auto-reset, so each SetEvent releases one
// wait. The exit event is also shared with the command engine.
CLinkHost::CLinkHost(ILinkUi& ui, CSettingsStore& settings) : m_ui(ui), m_claims(settings) {
  for (HANDLE& h : m_hCommEvents) h = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  m_hResume = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_command.SetAbortEvent(m_hCommEvents[COMM_EXIT]);
}

// No user-interface call here: a derived view is already gone.
CLinkHost::~CLinkHost() {
  if (m_bHotplugRegistered) GetHidBackend().SetHotplugCallback({});
  JoinCommThread();
  m_pHidDevice.reset();
  for (HANDLE h : m_hCommEvents) CloseHandle(h);
  CloseHandle(m_hResume);
}

void CLinkHost::SetLinkWnd(HWND hWnd) {
  m_hLinkWnd = hWnd;
  m_command.SetNotifyWnd(hWnd);
  m_net.SetNotifyWnd(hWnd);
}

// The thread starts held, as if created suspended, until ResumeCommThread lets it go.
void CLinkHost::CreateCommThread() {
  // A stale exit event left set by an earlier join would end the new thread at once.
  for (HANDLE h : m_hCommEvents) ResetEvent(h);
  ResetEvent(m_hResume);
  m_bCommAlive = TRUE;
  m_bCommRunning = FALSE;
  m_pCommThread = std::make_unique<std::thread>([this] {
    WaitWhileSuspended();
    CommThreadProc();
  });
}

void CLinkHost::CommThreadProc() {
  for (;;) {
    m_bCommAlive = TRUE;
    m_bCommRunning = TRUE;
    const DWORD r = WaitForMultipleObjects(COMM_EVENT_COUNT, m_hCommEvents, FALSE, TimingMs(TimingId::WorkerEventWait));
    switch (r) {
    case WAIT_OBJECT_0 + COMM_EXIT:
      m_bCommAlive = FALSE;
      return;
    case WAIT_OBJECT_0 + COMM_SUSPEND:
      m_bCommRunning = FALSE;
      WaitWhileSuspended();
      break;
    case WAIT_OBJECT_0 + COMM_FIRMWARE:
      RunFirmwareTurn();
      break;
    case WAIT_OBJECT_0 + COMM_PARAMS:
      RunParameterTurn();
      break;
    default:
      break;
    }
  }
}

// A suspended worker still leaves at once when told to exit.
void CLinkHost::WaitWhileSuspended() {
  HANDLE wake[2] = {m_hCommEvents[COMM_EXIT], m_hResume};
  WaitForMultipleObjects(2, wake, FALSE, INFINITE);
}

// Resetting the event stops further firmware turns until something sets it again.
void CLinkHost::RunFirmwareTurn() {
  if (g_bUpdateHalted || m_bLinkLost) {
    ResetEvent(m_hCommEvents[COMM_FIRMWARE]);
    return;
  }
  if (ILinkTransport* transport = TransportFor(g_nLinkType)) RunTurn(*transport, ILinkTransport::Kind::Firmware);
}

// After a lost link no further transaction runs: the worker waits to be told to exit.
void CLinkHost::RunParameterTurn() {
  if (g_bCommPaused || g_bCommStopped || m_bLinkLost) {
    ResetEvent(m_hCommEvents[COMM_PARAMS]);
    return;
  }
  if (ILinkTransport* transport = TransportFor(g_nLinkType)) RunTurn(*transport, ILinkTransport::Kind::Parameters);
  Pause(TimingId::ParamTransferPause);
}

void CLinkHost::RunTurn(ILinkTransport& transport, ILinkTransport::Kind kind) {
  if (const std::optional<TimingId> pause = transport.PauseBefore(kind)) {
    Pause(*pause);
    return;
  }
  RunTransaction(transport, kind);
}

// The serial link is driven by its port's own monitor, not by this worker.
ILinkTransport* CLinkHost::TransportFor(int linkType) {
  if (linkType == LINK_USB) return &m_usbTransport;
  if (linkType == LINK_NET) return &m_netTransport;
  return nullptr;
}

// The start time is taken before the write, so ElapsedMs in the read step measures the whole
// transaction against its limit.
BOOL CLinkHost::RunTransaction(ILinkTransport& transport, ILinkTransport::Kind kind) {
  QueryPerformanceCounter(&m_liTxnStart);
  if (!transport.WriteStep(kind)) return FALSE;
  return transport.ReadStep(kind);
}

// When the thread already exists, only the stop and lost flags and the link state are renewed; the
// first turn's event is chosen by the update mode.
BOOL CLinkHost::StartComm(int) {
  g_bCommStopped = 0;
  m_bLinkLost = FALSE;
  if (!m_pCommThread) {
    CreateCommThread();
    SetEvent(m_hCommEvents[g_nFlag[FLAG_UPDATE_MODE] ? COMM_FIRMWARE : COMM_PARAMS]);
    ResumeCommThread();
  }
  m_bUsbUp = TRUE;
  m_bConnected = TRUE;
  m_ui.EnableWifiReset(TRUE);
  return TRUE;
}

// Every wait of the worker also ends on the exit event, so the join returns within one slice.
BOOL CLinkHost::StopComm(BOOL bFinal) {
  JoinCommThread();
  m_command.FlushDropLogs();
  if (!bFinal) return FALSE;
  m_pCommThread.reset();
  m_bCommAlive = FALSE;
  // Leaving this TRUE makes ResumeCommThread do nothing until CreateCommThread sets it FALSE
  // again.
  m_bCommRunning = TRUE;
  for (HANDLE h : m_hCommEvents) ResetEvent(h);
  ResetEvent(m_hResume);
  m_bUsbUp = FALSE;
  m_bConnected = FALSE;
  RestartNetWatch();
  m_ui.EnableWifiReset(FALSE);
  return TRUE;
}

void CLinkHost::JoinCommThread() {
  // A worker cannot join itself, so a call from its own thread returns without stopping it.
  if (!m_pCommThread || !m_pCommThread->joinable() || m_pCommThread->get_id() == std::this_thread::get_id()) return;
  SetEvent(m_hCommEvents[COMM_EXIT]);
  SetEvent(m_hResume);
  m_pCommThread->join();
  m_bCommAlive = FALSE;
}

void CLinkHost::ResumeCommThread() {
  if (!m_bCommRunning) SetEvent(m_hResume);
}

void CLinkHost::SuspendCommThread() { SetEvent(m_hCommEvents[COMM_SUSPEND]); }

void CLinkHost::PostLinkLost(LPARAM code) {
  // exchange makes only the first report after StartComm post the message.
  if (m_bLinkLost.exchange(TRUE)) return;
  PostMessage(m_hLinkWnd, WM_LINK_LOST, 0, code);
}

// True when the whole pause elapsed; false when the exit event ended it early.
bool CLinkHost::Pause(TimingId id) {
  return WaitForSingleObject(m_hCommEvents[COMM_EXIT], TimingMs(id)) == WAIT_TIMEOUT;
}

bool CLinkHost::ExitRequested() const {
  return WaitForSingleObject(m_hCommEvents[COMM_EXIT], 0) == WAIT_OBJECT_0;
}

double CLinkHost::ElapsedMs() const {
  LARGE_INTEGER now{}, freq{};
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&freq);
  // For example, 30,000 counter ticks at a frequency of 10,000,000 give 3 ms.
  return static_cast<double>(now.QuadPart - m_liTxnStart.QuadPart) * 1000.0 / static_cast<double>(freq.QuadPart);
}
