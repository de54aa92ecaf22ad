// The main view's link machinery without its user interface: the link worker with its four events,
// the USB and TCP parameter transactions, USB discovery, claims, open and close, hot-plug, and the
// network link's open and close with its Wi-Fi watch (m_net). The main view owns one and is its
// ILinkUi; tests drive it with a recording ILinkUi.
// Threads: the worker runs CommThreadProc and the transactions; StartComm, StopComm, the connect and
// close operations and the hot-plug handler run on the user-interface thread. Never call StopComm
// while holding g_csSend.
// The per-link state the program once kept in globals (the device path and list, the USB up flag,
// the transaction start, the reports) is held per host, so two hosts in one process keep apart.
#pragma once

#include "link/KTVCommand.h"
#include "link/LinkTransport.h"
#include "link/LinkUi.h"
#include "link/Net_Socket.h"
#include "link/UpdateFile.h"
#include "link/UpdateUi.h"
#include "link/UsbClaims.h"
#include "model/AppMessages.h"
#include "platform/core/AfxString.h"
#include "platform/core/SyncObjects.h"
#include "platform/core/Timing.h"
#include "platform/devices/HidBackend.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CKTV_Data;
class CSerialPort;

// The hot-plug notice as the view receives it (posted by the backend's thread; lParam 0). The view's
// handler calls CLinkHost::OnDeviceChangeMessage.
inline constexpr UINT WM_DEVICECHANGE = 0x0219;
inline constexpr UINT DBT_DEVICEARRIVAL = 0x8000;
inline constexpr UINT DBT_DEVICEREMOVECOMPLETE = 0x8004;

// The processor's HID identity; all three must match.
inline constexpr WORD g_nUsbVid = 0x0483;
inline constexpr WORD g_nUsbPid = 0x5750;
inline constexpr WORD g_nUsbVersion = 0x0200;

inline constexpr int LINK_NONE = 0;
inline constexpr int LINK_USB = 1;
inline constexpr int LINK_NET = 2;
inline constexpr int LINK_SERIAL = 3;

class CLinkHost {
public:
  // Indexes of g_hCommEvents (manual-reset).
  enum { COMM_EXIT, COMM_SUSPEND, COMM_FIRMWARE, COMM_PARAMS, COMM_EVENT_COUNT };

  explicit CLinkHost(ILinkUi& ui, CSettingsStore& settings = CSettingsStore::Instance());
  virtual ~CLinkHost();
  CLinkHost(const CLinkHost&) = delete;
  CLinkHost& operator=(const CLinkHost&) = delete;

  // The view's window: WM_LINK_LOST, WM_DEVICECHANGE and the engine's messages go there. Set before
  // the first link opens.
  void SetLinkWnd(HWND hWnd);
  // The parameter set whose change scheduler feeds the idle link; without one the link only polls.
  void SetModel(CKTV_Data* pModel) { m_pModel = pModel; }

  // The worker. StartComm after every link open; StopComm(TRUE) before every close, (FALSE) at shut-down.
  BOOL StartComm(int unused = 0);
  BOOL StopComm(BOOL bFinal);
  void ResumeCommThread();
  void SuspendCommThread();
  HANDLE GetCommEvent(int index) const { return m_hCommEvents[index]; }

  // Parameter transactions; the worker only.
  BOOL UsbTransaction();
  BOOL UsbWriteFrame();
  BOOL UsbReadReply();
  int FeedHidReport(int count);
  // The TCP parameter transaction (NetTransactions.cpp).
  virtual BOOL NetTransaction();
  BOOL NetWriteFrame();
  BOOL NetReadReply();
  // The firmware transactions (FirmwareTransactions.cpp); the worker only.
  virtual BOOL UsbFirmwareTransaction();
  virtual BOOL NetFirmwareTransaction();
  BOOL UsbWriteFirmware();
  BOOL UsbReadFirmware();
  BOOL NetWriteFirmware();
  BOOL NetReadFirmware();

  // The firmware file (UpdateFile.cpp, UpdateFrames.cpp). LoadUpdateFile loads g_strUpdateFile on
  // the user-interface thread before the update link opens; NextUpdateFrame queues the next step
  // on the worker. ShowUpdateFailed is the view's report of an update ended by a lost link or a
  // removal (user-interface thread).
  void SetUpdateUi(IUpdateUi* ui) { m_pUpdateUi = ui; }
  BOOL LoadUpdateFile();
  void NextUpdateFrame();
  const CUpdateFile& GetUpdateFile() const { return m_update; }
  void ShowUpdateFailed();
  // Forgets the firmware step last written, as a fresh start has it: a link opened after an update
  // treats a removal as the loss it is. Every new link and every end of an update calls it.
  void ResetUpdateState();

  // USB discovery, claims, open and close; the user-interface thread (OpenUsbDevice and ReopenUsb
  // also on the worker). RegisterHidNotification after SetLinkWnd; one host per backend gets notices.
  void RegisterHidNotification();
  BOOL EnumHidDevices();
  void EnsureDeviceClaimKey();
  BOOL IsDeviceUnclaimed(const CString& path);
  BOOL ClaimDevice();
  void ReleaseDeviceClaim();
  void ResetDeviceClaims();
  BOOL PickUnclaimedDevice();
  BOOL OpenUsbDevice();
  BOOL ConnectUsb();
  BOOL ReopenUsb();
  void OnUsbReopen();
  BOOL ConnectUsbPath(const CString& path);
  BOOL CloseUsbLink();
  // Puts the USB link's state flags (the up flag) back as closed; the last step of CloseUsbLink.
  void ClearUsbLinkFlags() { m_bUsbUp = FALSE; }
  // The close after the device in use was removed, unless the ILinkUi closes it its own way: stops
  // the worker and closes the USB link.
  virtual BOOL CloseOnRemoval();

  // The network link; the user-interface thread. ConnectNetwork gives 0 without a link when one is
  // in use or the module cannot be reached (the view then shows the failure box).
  BOOL ConnectNetwork();
  BOOL CloseNetworkLink();
  // WM_NET_DEVICE_FOUND and WM_STOP_NET_MONITOR of the view.
  void OnNetDeviceFound();
  void OnStopNetMonitor();
  CNet_Socket& Net() { return m_net; }

  // Hot-plug: takes the oldest notice the backend queued and handles it.
  void OnDeviceChangeMessage();
  void OnDeviceChange(UINT event, const HidDeviceInfo& info);

  // What every newly opened link does: take the next session serial, empty the queue and the changed
  // flags, queue the handshake, show the connected state and start the worker.
  void BeginLinkSession();
  // The serial of the link session begun last (0 before the first): what the view hears of a link and
  // answers for it belongs to the session whose serial it was given under. User-interface thread.
  unsigned SessionSerial() const { return m_nSessionSerial; }
  // With the worker stopped and before the link closes: whether a change of the live set was still
  // to be sent or answered (a frame in the queue, or a change the scheduler had not taken yet), so
  // the processor may not hold it.
  BOOL HasUnsentLiveWrites();
  // Whether something the user changed is still on its way to the processor: a write queued (sent and
  // unanswered, or not yet sent), or a change the scheduler has still to frame (an edit, a system item,
  // the live set's name). While the worker runs it empties both, the status poll coming only after.
  // Takes g_csSend; any thread.
  BOOL HasChangesToDeliver();
  // Flag 0: the handshake and the version request; 1: the stored names and the live settings
  // (counted). Takes g_csSend.
  virtual void RequestDeviceInfo(int flag);
  // The whole-block reads of a read-back of the preset (0 the live set; a stored one is recalled):
  // inputs 1 to 4, then outputs 1 to 8, each counted in the transfer, output 8 ending the read batch.
  // Returns the transfer count reached (the popup's upper bound). Takes g_csSend.
  int AppendBlockReads(int preset);
  // What the view queues after a version that fits: the stored names and live settings, then the
  // live set's blocks (RequestDeviceInfo(1), AppendBlockReads(0)). Takes g_csSend.
  void QueueLiveReadBack();
  // The progress index of the counted frames queued since the count was last reset; the view's
  // senders count their own batches with it. Under g_csSend.
  int GetTransferCount() const { return m_nTransferCount; }
  void ResetTransferCount() { m_nTransferCount = 0; }
  int TakeProgressIndex() { return m_nTransferCount++; }
  // The connected state of a link the host does not open itself (the serial link) or has to give
  // up at once (a close).
  void SetConnected(BOOL connected) { m_bConnected = connected; }
  // The work-mode reconnect of a USB link the worker keeps: the count from zero, connected, the
  // handshake queued and the input report cleared, without a new session.
  void ResumeUsbSession();

  // The poll procedures nothing in the program starts: a second worker procedure on the caller's
  // thread (it also drives a serial port set with SetSerialPort), and a timer-driven delivery
  // (PollTick, UsbPollStep, NetPollStep on the timer's thread) that sends each frame once and gives
  // the link up when no reply comes. SerialPrepareFrame puts the head frame in flight for the port.
  void SetSerialPort(CSerialPort* port) { m_pSerial = port; }
  void LinkPollProc();
  BOOL SerialPrepareFrame();
  void PollTick();
  void UsbPollStep();
  void NetPollStep();
  BOOL IsHeadSkipped();

  CKTVCommand& Command() { return m_command; }
  BOOL IsConnected() const { return m_bConnected; }
  BOOL IsUsbUp() const { return m_bUsbUp; }
  BOOL IsCommAlive() const { return m_bCommAlive; }
  BOOL IsCommRunning() const { return m_bCommRunning; }
  bool HasCommThread() const { return m_pCommThread != nullptr; }
  // The device path and the list of processors found; the worker and the user-interface thread both
  // change them (reopen after an update, removal notices), so they are read and written under a lock.
  CString GetHidPath() const;
  CStringArray GetHidPaths() const;
  // The device path the next open takes (the update's own choice of processor).
  void SetHidPath(const CString& path);
  bool IsUsbOpen() const { return m_pHidDevice != nullptr; }

protected:
  // Posts WM_LINK_LOST once per worker run; the parameter and firmware transactions then stop.
  void PostLinkLost(LPARAM code = 0);
  // Waits the scaled time unless the worker is told to exit; false when it is.
  bool Pause(TimingId id);
  bool ExitRequested() const;
  double ElapsedMs() const;
  // The Wi-Fi watch's restart after the worker stopped for good, defined with the TCP link.
  virtual void RestartNetWatch();

  CKTVCommand m_command;
  ILinkUi& m_ui;
  CKTV_Data* m_pModel = nullptr;
  HWND m_hLinkWnd = nullptr;

  std::atomic<BOOL> m_bConnected{FALSE};
  std::atomic<BOOL> m_bUsbUp{FALSE};
  std::atomic<int> m_nUpdateStep{0};  // firmware step last written, read by the removal handler
  // After "HEXApply" over USB the processor leaves the bus and its loader comes back; the worker meets
  // the departure on its handle and opens the loader itself. The first removal notice of that device
  // after it is the departure, however late the view takes it, and is left to the worker.
  std::mutex m_departureMutex;
  bool m_bDepartureOwed = false;
  CString m_strDepartingPath;  // the device "HEXApply" went to
  std::atomic<int> m_nCurStep{0};
  int m_nTransferCount = 0;
  unsigned m_nSessionSerial = 0;
  LARGE_INTEGER m_liTxnStart{};
  BYTE m_byHidOutReport[HID_REPORT_SIZE] = {};
  BYTE m_byHidInReport[HID_REPORT_SIZE] = {};

  mutable std::mutex m_pathMutex;
  CString m_strHidPath;
  CStringArray m_arrHidPath;
  CNet_Socket m_net;
  int m_nNetRecvLen = 0;
  std::unique_ptr<IHidDevice> m_pHidDevice;

private:
  // The USB, TCP and serial links behind the one interface: each is a table of the host's own steps.
  using Kind = ILinkTransport::Kind;
  struct TransportSteps {
    std::optional<TimingId> (CLinkHost::*pauseBefore)(Kind);
    BOOL (CLinkHost::*write)(Kind);
    BOOL (CLinkHost::*read)(Kind);
  };
  class CHostTransport final : public ILinkTransport {
  public:
    CHostTransport(CLinkHost& host, const TransportSteps& steps) : m_host(host), m_steps(steps) {}
    std::optional<TimingId> PauseBefore(Kind kind) override { return (m_host.*m_steps.pauseBefore)(kind); }
    BOOL WriteStep(Kind kind) override { return (m_host.*m_steps.write)(kind); }
    BOOL ReadStep(Kind kind) override { return (m_host.*m_steps.read)(kind); }

  private:
    CLinkHost& m_host;
    const TransportSteps m_steps;
  };
  std::optional<TimingId> UsbPauseBefore(Kind kind);
  BOOL UsbWriteStep(Kind kind);
  BOOL UsbReadStep(Kind kind);
  std::optional<TimingId> NetPauseBefore(Kind kind);
  BOOL NetWriteStep(Kind kind);
  BOOL NetReadStep(Kind kind);
  std::optional<TimingId> SerialPauseBefore(Kind kind);
  BOOL SerialWriteStep(Kind kind);
  BOOL SerialReadStep(Kind kind);

  // The transport of the link type the worker drives (USB, TCP), null for any other.
  ILinkTransport* TransportFor(int linkType);
  // One turn: the transaction, or the transport's pause while it is not ready.
  void RunTurn(ILinkTransport& transport, ILinkTransport::Kind kind);
  // Records the start, writes, and reads only after a whole write.
  BOOL RunTransaction(ILinkTransport& transport, ILinkTransport::Kind kind);

  void CreateCommThread();
  void JoinCommThread();
  void CommThreadProc();
  void WaitWhileSuspended();
  void RunFirmwareTurn();
  void RunParameterTurn();
  BOOL WriteHeadReports();
  int ReadReport(DWORD waitMs);
  void QueueNextChange();
  void ClearModelChanged();
  BOOL HeadWantsLongWait();
  void CloseUsbDevice();
  void OnHidArrival(const HidDeviceInfo& info);
  void OnHidRemoval(const HidDeviceInfo& info);
  void OweDeparture();
  bool TakeOwedDeparture(const CString& path);
  HidDeviceInfo ArrivalIdentity(const HidDeviceInfo& info);
  BOOL HeadFrameBytes(std::vector<BYTE>* bytes, Delivery* delivery, BOOL* reportResult);
  BOOL SendResetFrameResult();
  BOOL RecoverNetLink(LPARAM code, BOOL lostResult);
  void ReopenNetSocket();

  // Firmware transactions (FirmwareTransactions.cpp).
  // Rejected: the processor rejected the step; Refused: it answered so that the step cannot go on.
  enum class FirmwareReply { Done, Rejected, Refused, DeviceError, TimedOut, UsbDown, LimitPassed, Stopped };
  struct FirmwareHead {
    int step = 0;
    Delivery delivery = Delivery::Send;
  };
  // How often a transport writes a firmware step before the update fails.
  struct FirmwareAttempts {
    int step;             // any step but the erase request
    int erase;            // the erase request, in all
    int eraseUnrejected;  // of the erase request's writes, those that did not end in the processor's reject
    // The limit of the frame's attempts now (the caller holds g_csSend).
    int LimitFor(const CSendData& frame) const;
  };
  static const FirmwareAttempts kUsbFirmwareAttempts;
  static const FirmwareAttempts kNetFirmwareAttempts;
  bool TakeFirmwareHead(FirmwareHead* head, const FirmwareAttempts& attempts);
  void FailFirmwareStep();
  BOOL OnFirmwareRefusal(int step, bool rejected);
  void SendUsbBurst();
  FirmwareReply AwaitUsbFirmwareReply(int step, double limitMs);
  BOOL ReopenAfterApply();
  void SendNetBurst();
  BOOL SendNetReports();
  BOOL AwaitNetHexEnd();
  int ReceiveFirmwareBytes(int* count, double untilMs);
  void ReopenOrFailNet();

  CHostTransport m_usbTransport{*this, {&CLinkHost::UsbPauseBefore, &CLinkHost::UsbWriteStep, &CLinkHost::UsbReadStep}};
  CHostTransport m_netTransport{*this, {&CLinkHost::NetPauseBefore, &CLinkHost::NetWriteStep, &CLinkHost::NetReadStep}};
  CHostTransport m_serialTransport{
      *this, {&CLinkHost::SerialPauseBefore, &CLinkHost::SerialWriteStep, &CLinkHost::SerialReadStep}};
  CSerialPort* m_pSerial = nullptr;

  // What one poll tick does with the head frame.
  struct PollTurn {
    bool send = false;     // bytes go now
    int waited = 0;        // ticks a frame sent already has waited
    std::vector<BYTE> bytes;
    bool counted = false;
    bool lastOfWrite = false;
    bool lastOfRead = false;
  };
  PollTurn PollHead(int delayedAttempt);
  void CountPolledFrame(const PollTurn& turn);
  void ReconnectPolledLink();
  void TakeUsbReplies();
  void TakeNetReplies();
  int m_nPollReconnects = 0;
  CUpdateFile m_update;
  IUpdateUi* m_pUpdateUi = nullptr;
  CUsbClaims m_claims;
  HANDLE m_hCommEvents[COMM_EVENT_COUNT] = {};
  HANDLE m_hResume = nullptr;
  std::unique_ptr<std::thread> m_pCommThread;
  std::atomic<BOOL> m_bCommAlive{FALSE};
  std::atomic<BOOL> m_bCommRunning{TRUE};
  std::atomic<BOOL> m_bLinkLost{FALSE};

  struct HotplugNotice {
    UINT event = 0;
    HidDeviceInfo info;
  };
  struct HotplugInbox {
    std::mutex mutex;
    std::deque<HotplugNotice> notices;
  };
  std::shared_ptr<HotplugInbox> m_pHotplug = std::make_shared<HotplugInbox>();
  bool m_bHotplugRegistered = false;
};

// True for the processor's vendor, product and release.
bool IsProcessorIdentity(const HidDeviceInfo& info);
