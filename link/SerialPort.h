// The serial transport (57600 baud, 8N1, for firmware updates) with its monitor thread, and the list
// of the machine's serial ports. OpenPort, StartThread, ClosePort and StartTransaction run on the
// driving thread (the view's); the monitor thread alone reads and writes the open port.
#pragma once

#include "link/LinkTransport.h"
#include "link/LinkUi.h"
#include "platform/core/AfxString.h"
#include "platform/core/SyncObjects.h"
#include "platform/core/WinTypes.h"
#include "platform/devices/SerialDevice.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CKTVCommand;

// Link-lost code of the serial port.
inline constexpr LPARAM LINK_LOST_SERIAL = 3;

class CSerialPort {
public:
  enum { EV_STOP, EV_SEND, EV_COMM, EV_GO, EV_COUNT };

  CSerialPort();
  // Ends the monitor and releases the port.
  virtual ~CSerialPort();
  CSerialPort(const CSerialPort&) = delete;
  CSerialPort& operator=(const CSerialPort&) = delete;

  // The engine whose head frame is written and whose assembler takes the reply bytes.
  void SetCommand(CKTVCommand* command) { m_pCommand = command; }
  // Where error reports are shown (ShowApplicationError); without one they go to stderr. Set before
  // the port is opened; reports come on the thread that opens the port.
  void SetLinkUi(ILinkUi* ui) { m_pUi = ui; }
  // Opens and configures the port; 0 when it cannot be opened. WM_LINK_LOST (0, 3) goes to owner.
  BOOL OpenPort(HWND owner, const char* portName, UINT baud, char parity, UINT dataBits, UINT stopBits,
                DWORD eventMask, UINT writeBufferSize);
  BOOL StartThread();
  // Stops the monitor and closes the port; always 1.
  BOOL ClosePort();
  BOOL IsOpen() const { return m_port.IsOpen(); }
  BOOL IsClosedOnError() const { return m_bClosedOnError; }

  // The driver's side: puts the engine's head frame in flight and wakes the monitor; 0 when the
  // queue is empty. The reply-done event is set when the reply is complete.
  BOOL StartTransaction();
  HANDLE GetReplyDoneEvent() const { return m_hReplyDone; }
  const CString& GetPortName() const { return m_strPortName; }
  // The last error report's text, empty when none.
  CString GetLastReport() const;

  // Operations no caller uses, kept with the port. WriteText queues a zero-terminated text that the
  // monitor writes on its next turn (0 when the port is not open or the text does not fit the write
  // buffer). SuspendMonitor holds the monitor at the start of its next turn until ResumeMonitor.
  // SignalEvent sets one of the four events (EV_STOP..EV_GO); 0 for another index.
  BOOL WriteText(const char* text);
  BOOL ResumeMonitor();
  BOOL SuspendMonitor();
  BOOL SignalEvent(int index);
  // The monitor waits at its hold.
  bool IsMonitorHeld() const { return m_bHeld; }
  // The settings the port was opened with, the event mask and the write buffer's size.
  SerialSettings GetDcb() const { return m_settings; }
  DWORD GetEventMask() const { return m_dwEventMask; }
  int GetWriteBufferSize() const { return m_nWriteBufSize; }

private:
  enum class ReadOutcome { More, Complete, Resend, TimedOut, Failed, Stopped };

  void MonitorThread();
  void RunFrameTurn();
  void OnReplyTimeout();
  BOOL SendCurrentFrame();
  ReadOutcome ReadReply(DWORD waitMs);
  ReadOutcome TakeByte(BYTE byte);
  ReadOutcome CountEmptyRead();
  ReadOutcome WriteAgain();
  void FinishReply();
  int HeadRetryCount(int setTo = -1);
  Delivery CountHeadDelivery(int* tryNo);
  DWORD ReplyWait();
  void CloseOnError();
  void ReportError(const char* call);
  void EndMonitor();
  bool StopRequested() const;
  void WaitWhileSuspended();
  void SendPendingText();

  std::atomic<int> m_bClosedOnError{0};
  std::unique_ptr<std::thread> m_pMonitorThread;
  CCriticalSection m_csPort;
  std::atomic<int> m_bMonitorAlive{0};
  std::atomic<int> m_bFrameInFlight{0};
  std::atomic<int> m_bFrameWritten{0};
  HANDLE m_hEvents[EV_COUNT] = {};
  HANDLE m_hReplyDone = nullptr;
  CSerialDevice m_port;
  HWND m_pOwner = nullptr;
  CString m_strPortName;
  std::vector<BYTE> m_writeBuf;
  std::atomic<int> m_nTextLength{0};  // bytes of m_writeBuf WriteText left for the monitor, 0 none
  std::atomic<int> m_bSuspended{0};
  std::atomic<bool> m_bHeld{false};
  std::mutex m_turnMutex;  // what the monitor has to do, and the events that tell it
  HANDLE m_hResume = nullptr;
  SerialSettings m_settings;
  DWORD m_dwEventMask = 0;
  int m_nWriteBufSize = 0;
  CKTVCommand* m_pCommand = nullptr;
  ILinkUi* m_pUi = nullptr;
  mutable std::mutex m_reportMutex;
  CString m_strLastReport;
};

// One entry of the port list.
struct SERIAL_PORT_RECORD {
  CString strDevicePath;   // what to open, "/dev/ttyUSB0"
  CString strComName;      // the port's name, "ttyUSB0"
  CString strLabel;        // the text the dialogs list
  BOOL bUsb = FALSE;       // the port sits on USB
  CString strDescription;  // the device's description
};

// Fills the list (emptied first) from the tty tree under sysRoot; with probe set, ports that cannot
// be opened are left out. Returns the number of entries. Any thread.
int EnumComPorts(std::vector<SERIAL_PORT_RECORD>& list, BOOL probe, const std::string& sysRoot = "/sys/class/tty");
