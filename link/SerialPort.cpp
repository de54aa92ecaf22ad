#include "link/SerialPort.h"

#include "link/KTVCommand.h"
#include "link/LinkMessages.h"
#include "link/LinkTransport.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/Timing.h"
#include "platform/devices/TtyPorts.h"

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMaxTries = 3;
constexpr int kEmptyReadLimit = 50;
constexpr int kStateEmptyReads = 12;  // g_byCommState bytes 12-13: read slices in a row that found nothing
constexpr int kHexApplyStep = 0x36;
constexpr DWORD kWriteTimeoutMs = 1000;

}  // namespace

CSerialPort::CSerialPort() = default;

CSerialPort::~CSerialPort() { ClosePort(); }

BOOL CSerialPort::OpenPort(HWND owner, const char* portName, UINT baud, char parity, UINT dataBits, UINT stopBits,
                           DWORD eventMask, UINT writeBufferSize) {
  EndMonitor();
  for (HANDLE& h : m_hEvents) {
    CloseHandle(h);
    h = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  }
  CloseHandle(m_hReplyDone);
  m_hReplyDone = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  CloseHandle(m_hResume);
  m_hResume = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  m_bSuspended = 0;
  m_nTextLength = 0;
  m_pOwner = owner;
  m_writeBuf.assign(writeBufferSize, 0);
  m_strPortName = portName ? portName : "";
  m_nWriteBufSize = static_cast<int>(writeBufferSize);
  m_dwEventMask = eventMask;

  CSingleLock lock(&m_csPort, TRUE);
  m_port.Close();
  if (!m_port.Open(m_strPortName.GetString())) return FALSE;
  m_settings.baud = baud;
  m_settings.parity = parity;
  m_settings.dataBits = static_cast<int>(dataBits);
  m_settings.stopBits = static_cast<int>(stopBits);
  if (!m_port.Configure(m_settings)) ReportError("tcsetattr()");
  m_port.Purge();
  return TRUE;
}

BOOL CSerialPort::StartThread() {
  if (!m_port.IsOpen() || m_pMonitorThread) return FALSE;
  m_bMonitorAlive = 1;
  m_bClosedOnError = 0;
  m_pMonitorThread = std::make_unique<std::thread>([this] { MonitorThread(); });
  return TRUE;
}

BOOL CSerialPort::ClosePort() {
  EndMonitor();
  CSingleLock lock(&m_csPort, TRUE);
  m_port.Close();
  for (HANDLE& h : m_hEvents) {
    CloseHandle(h);
    h = nullptr;
  }
  CloseHandle(m_hReplyDone);
  m_hReplyDone = nullptr;
  CloseHandle(m_hResume);
  m_hResume = nullptr;
  return TRUE;
}

void CSerialPort::EndMonitor() {
  if (!m_pMonitorThread) return;
  SetEvent(m_hEvents[EV_STOP]);
  SetEvent(m_hEvents[EV_GO]);
  SetEvent(m_hResume);
  m_pMonitorThread->join();
  m_pMonitorThread.reset();
  m_bMonitorAlive = 0;
  if (m_pCommand) m_pCommand->FlushDropLogs();
}

bool CSerialPort::StopRequested() const { return WaitForSingleObject(m_hEvents[EV_STOP], 0) == WAIT_OBJECT_0; }

BOOL CSerialPort::StartTransaction() {
  if (!m_pCommand || !m_pMonitorThread) return FALSE;
  {
    CSingleLock lock(&g_csSend, TRUE);
    if (!m_pCommand->GetHead()) return FALSE;
    std::memset(g_byCommState, 0, sizeof g_byCommState);
    m_bFrameWritten = 0;
    m_bFrameInFlight = 1;
  }
  std::lock_guard<std::mutex> lock(m_turnMutex);
  ResetEvent(m_hReplyDone);
  SetEvent(m_hEvents[EV_SEND]);
  SetEvent(m_hEvents[EV_GO]);
  return TRUE;
}

void CSerialPort::MonitorThread() {
  {
    CSingleLock lock(&m_csPort, TRUE);
    m_port.Purge();
  }
  HANDLE wake[2] = {m_hEvents[EV_STOP], m_hEvents[EV_GO]};
  for (;;) {
    if (m_bClosedOnError) {
      WaitForSingleObject(m_hEvents[EV_STOP], INFINITE);
      break;
    }
    WaitWhileSuspended();
    if (StopRequested()) break;
    if (m_nTextLength) SendPendingText();
    if (m_bFrameInFlight) RunFrameTurn();
    WaitForMultipleObjects(2, wake, FALSE, INFINITE);
  }
  m_bMonitorAlive = 0;
}

// One turn with a frame in flight: read for the reply once it is written, else wait for the
// driver's send signal.
void CSerialPort::RunFrameTurn() {
  if (m_bFrameWritten) {
    switch (ReadReply(ReplyWait())) {
    case ReadOutcome::TimedOut: OnReplyTimeout(); break;
    case ReadOutcome::Failed: CloseOnError(); break;
    default: break;
    }
    return;
  }
  HANDLE wait[2] = {m_hEvents[EV_STOP], m_hEvents[EV_SEND]};
  const DWORD r = WaitForMultipleObjects(2, wait, FALSE, ReplyWait());
  if (r == WAIT_OBJECT_0 + 1) {
    SendCurrentFrame();
  } else if (r == WAIT_TIMEOUT && HeadRetryCount() == 0) {
    if (SendCurrentFrame()) HeadRetryCount(1);
  }
}

// Try 1 and 3 read once more, try 2 writes the frame again, a fourth gives the link up.
void CSerialPort::OnReplyTimeout() {
  int tryNo = 0;
  if (CountHeadDelivery(&tryNo) != Delivery::Send) {
    CloseOnError();
    return;
  }
  if (tryNo == 2) {
    m_pCommand->ResetReceiveState();
    SendCurrentFrame();
  }
}

// The retry counter of the frame in flight (the engine's head), read and set under g_csSend; -1
// leaves it. 0 when the queue is empty.
int CSerialPort::HeadRetryCount(int setTo) {
  CSingleLock lock(&g_csSend, TRUE);
  CSendData* head = m_pCommand ? m_pCommand->GetHead() : nullptr;
  if (!head) return 0;
  if (setTo >= 0) head->SetRetryCount(setTo);
  return head->GetRetryCount();
}

// Counts a try on the frame in flight under g_csSend; an empty queue counts as a first try.
Delivery CSerialPort::CountHeadDelivery(int* tryNo) {
  CSingleLock lock(&g_csSend, TRUE);
  CSendData* head = m_pCommand ? m_pCommand->GetHead() : nullptr;
  if (!head) {
    *tryNo = 1;
    return Delivery::Send;
  }
  const Delivery delivery = CountDelivery(*head, kMaxTries);
  *tryNo = head->GetRetryCount();
  return delivery;
}

DWORD CSerialPort::ReplyWait() {
  if (g_nFlag[FLAG_UPDATE_MODE]) return TimingMs(TimingId::SerialReplyWaitUpdate);
  CSingleLock lock(&g_csSend, TRUE);
  CSendData* head = m_pCommand ? m_pCommand->GetHead() : nullptr;
  const bool batchEnd = head && (head->IsLastOfReadBatch() || head->IsLastOfWriteBatch());
  return TimingMs(batchEnd ? TimingId::SerialReplyWaitBatchEnd : TimingId::SerialReplyWait);
}

// Writes the frame in flight, copied from the head under g_csSend so that no frame the queue may
// free is read while writing.
BOOL CSerialPort::SendCurrentFrame() {
  ResetEvent(m_hEvents[EV_SEND]);
  std::vector<BYTE> frame;
  int step = 0;
  {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData* head = m_pCommand ? m_pCommand->GetHead() : nullptr;
    if (!head) return FALSE;
    frame.assign(head->GetData(), head->GetData() + head->GetLength());
    step = head->GetCommand();
  }
  bool written = false;
  {
    CSingleLock lock(&m_csPort, TRUE);
    m_port.Purge();
    written = m_port.WriteAll(frame.data(), static_cast<int>(frame.size()), ScaleMs(kWriteTimeoutMs));
  }
  if (!written) {
    CloseOnError();
    return FALSE;
  }
  m_bFrameWritten = 1;
  g_byCommState[0] = 1;
  WaitForSingleObject(m_hEvents[EV_STOP], TimingMs(step == kHexApplyStep ? TimingId::SerialHexApplyPause
                                                                          : TimingId::SerialWritePause));
  return TRUE;
}

// Reads and hands bytes to the engine until the reply is complete, a resend is due, or nothing
// arrives for waitMs. The wait is sliced so that a stop request ends it early; a slice that finds
// nothing is an empty read, counted in g_byCommState bytes 12-13 and reset by any byte.
CSerialPort::ReadOutcome CSerialPort::ReadReply(DWORD waitMs) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point end = Clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    if (StopRequested()) return ReadOutcome::Stopped;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return ReadOutcome::TimedOut;
    BYTE chunk[64];
    int n = 0;
    {
      CSingleLock lock(&m_csPort, TRUE);
      n = m_port.Read(chunk, sizeof chunk, std::min<DWORD>(TimingMs(TimingId::UsbReadSlice), static_cast<DWORD>(left)));
    }
    if (n < 0) return ReadOutcome::Failed;
    if (n == 0) {
      const ReadOutcome outcome = CountEmptyRead();
      if (outcome != ReadOutcome::More) return outcome;
      continue;
    }
    PutLE16(g_byCommState + kStateEmptyReads, 0);
    for (int i = 0; i < n; ++i) {
      const ReadOutcome outcome = TakeByte(chunk[i]);
      if (outcome != ReadOutcome::More) return outcome;
    }
    if (n > 0) end = Clock::now() + std::chrono::milliseconds(waitMs);
  }
}

CSerialPort::ReadOutcome CSerialPort::TakeByte(BYTE byte) {
  switch (JudgeReply(m_pCommand->ReceiveByte(byte))) {
  case ReplyVerdict::Done:
    FinishReply();
    return ReadOutcome::Complete;
  case ReplyVerdict::Resend:
    m_pCommand->ResetReceiveState();
    if (HeadRetryCount() > kMaxTries) return ReadOutcome::Failed;
    return WriteAgain();
  case ReplyVerdict::GiveUp:
    return ReadOutcome::Failed;
  case ReplyVerdict::Wait:
    break;
  }
  return ReadOutcome::More;
}

// A read slice that found nothing. The fiftieth in a row has the frame written again. That write
// counts as a try, so a device that stays silent still loses the link at the try limit when the
// reply wait is longer than fifty slices (an update link).
CSerialPort::ReadOutcome CSerialPort::CountEmptyRead() {
  const int count = GetLE16(g_byCommState + kStateEmptyReads) + 1;
  PutLE16(g_byCommState + kStateEmptyReads, count < kEmptyReadLimit ? count : 0);
  if (count < kEmptyReadLimit) return ReadOutcome::More;
  int tryNo = 0;
  if (CountHeadDelivery(&tryNo) != Delivery::Send) return ReadOutcome::Failed;
  m_pCommand->ResetReceiveState();
  return WriteAgain();
}

// The monitor's next turn writes the frame in flight again.
CSerialPort::ReadOutcome CSerialPort::WriteAgain() {
  m_bFrameWritten = 0;
  SetEvent(m_hEvents[EV_SEND]);
  return ReadOutcome::Resend;
}

void CSerialPort::FinishReply() {
  m_bFrameInFlight = 0;
  m_bFrameWritten = 0;
  ResetEvent(m_hEvents[EV_GO]);
  SetEvent(m_hReplyDone);
}

BOOL CSerialPort::WriteText(const char* text) {
  if (!text || !m_port.IsOpen() || m_nTextLength) return FALSE;
  const size_t length = std::strlen(text);
  if (length == 0 || length > m_writeBuf.size()) return FALSE;
  std::memcpy(m_writeBuf.data(), text, length);
  std::lock_guard<std::mutex> lock(m_turnMutex);
  m_nTextLength = static_cast<int>(length);
  SetEvent(m_hEvents[EV_SEND]);
  SetEvent(m_hEvents[EV_GO]);
  return TRUE;
}

// Written whole under the port's lock, as a frame is; a failed write closes the link.
void CSerialPort::SendPendingText() {
  bool written = false;
  {
    CSingleLock lock(&m_csPort, TRUE);
    written = m_port.WriteAll(m_writeBuf.data(), m_nTextLength, ScaleMs(kWriteTimeoutMs));
  }
  {
    std::lock_guard<std::mutex> lock(m_turnMutex);
    m_nTextLength = 0;
    if (!m_bFrameInFlight) {
      ResetEvent(m_hEvents[EV_SEND]);
      ResetEvent(m_hEvents[EV_GO]);
    }
  }
  if (!written) CloseOnError();
}

BOOL CSerialPort::SuspendMonitor() {
  if (!m_pMonitorThread) return FALSE;
  ResetEvent(m_hResume);
  m_bSuspended = 1;
  return TRUE;
}

BOOL CSerialPort::ResumeMonitor() {
  if (!m_pMonitorThread || !m_bSuspended.exchange(0)) return FALSE;
  SetEvent(m_hResume);
  return TRUE;
}

// A held monitor still leaves at once when told to stop.
void CSerialPort::WaitWhileSuspended() {
  if (!m_bSuspended) return;
  HANDLE wake[2] = {m_hEvents[EV_STOP], m_hResume};
  m_bHeld = true;
  WaitForMultipleObjects(2, wake, FALSE, INFINITE);
  m_bHeld = false;
}

BOOL CSerialPort::SignalEvent(int index) {
  if (index < 0 || index >= EV_COUNT || !m_hEvents[index]) return FALSE;
  return SetEvent(m_hEvents[index]);
}

void CSerialPort::CloseOnError() {
  m_bClosedOnError = 1;
  PostMessage(m_pOwner, WM_LINK_LOST, 0, LINK_LOST_SERIAL);
}

void CSerialPort::ReportError(const char* call) {
  CString text;
  text.Format("WARNING:  %s Failed with the following error: \n%s\nPort: %s\n", call, std::strerror(errno),
              m_strPortName.GetString());
  {
    std::lock_guard<std::mutex> lock(m_reportMutex);
    m_strLastReport = text;
  }
  if (m_pUi) m_pUi->ShowApplicationError(text);
  else std::fputs(text.GetString(), stderr);
}

CString CSerialPort::GetLastReport() const {
  std::lock_guard<std::mutex> lock(m_reportMutex);
  return m_strLastReport;
}

namespace {

// A description such as "USB Serial (ttyUSB0)" loses its trailing port name.
CString CutPortSuffix(const CString& text) {
  const int open = text.Find(" (");
  const int close = text.Find(')');
  return open > 0 && close == text.GetLength() - 1 ? text.Left(open) : text;
}

bool CanOpen(const CString& path) {
  CSerialDevice device;
  return device.Open(path.GetString());
}

}  // namespace

int EnumComPorts(std::vector<SERIAL_PORT_RECORD>& list, BOOL probe, const std::string& sysRoot) {
  list.clear();
  for (const TtyPortInfo& port : ListTtyPorts(sysRoot)) {
    SERIAL_PORT_RECORD record;
    record.strDevicePath = port.devicePath.c_str();
    record.strComName = port.name.c_str();
    record.bUsb = port.usb ? TRUE : FALSE;
    record.strDescription = port.description.c_str();
    if (probe && !CanOpen(record.strDevicePath)) continue;
    if (record.strLabel.IsEmpty()) record.strLabel = record.strComName;
    record.strDescription = record.strDescription.IsEmpty() ? record.strLabel : CutPortSuffix(record.strDescription);
    list.push_back(record);
  }
  return static_cast<int>(list.size());
}
