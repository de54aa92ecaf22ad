// The one table of the link's time constants. Every wait, limit and pause of the link reads its
// value here; tests set a scale factor so nothing sleeps for real time. Thread safe.
#pragma once

#include "platform/core/WinTypes.h"

enum class TimingId {
  UsbWriteWait,            // each HID report write, 20 ms
  UsbReadWait,             // each HID report read, 2000 ms
  UsbReadWaitLong,         // a read for a frame marked long, 50000 ms
  UsbTransactionLimit,     // reply still incomplete after the transaction began, 3000 ms
  UsbTransactionLimitLong, // the same for long frames, 50000 ms
  TcpReplyLimit,           // reply still incomplete after the transaction began, 4000 ms
  TcpSendTimeout,          // socket send time-out, 1000 ms
  TcpRecvTimeout,          // socket receive time-out, 1000 ms
  TcpRecvTimeoutUpdate,    // receive time-out during a firmware update over the network, 8000 ms
  TcpConnectLimit,         // non-blocking connect limit, 1000 ms
  TcpReconnectPause,       // pause between closing and reconnecting the socket, 2000 ms
  WorkerEventWait,         // the worker's wait on its four events, 5000 ms
  ParamTransferPause,      // pause after each parameter transaction, 5 ms
  WifiWatchTick,           // the Wi-Fi watch's timer, 500 ms
  PingWait,                // the reachability probe's wait for an answer, 1000 ms
  UpdateReopenTick,        // the upgrade wait thread's retry period, 500 ms
  AutoConnectDelay,        // the view's start-up connect timer, 300 ms
  LinkIdlePause,           // the worker's pause while its link is not ready, 50 ms
  UsbLostPause,            // pause before a USB reply limit reports the link lost, 10 ms
  UsbReadSlice,            // the slice in which a USB read looks at the worker's exit event, 50 ms
  PingLimit,               // the whole reachability probe, killed after 3000 ms
  WifiWatchStepPause,      // pause at the end of every Wi-Fi watch step, 1000 ms
  UpdateHaltedWait,        // wait before reporting the module found after a firmware update, 5000 ms
  WifiResetWait,           // after sending the Wi-Fi module reset over TCP, 30000 ms
  WifiResetResultWait,     // then before reporting its result, 4000 ms
  SerialReplyWait,         // serial reply wait for a frame, 500 ms
  SerialReplyWaitBatchEnd, // the same for a frame that ends a counted batch, 2000 ms
  SerialReplyWaitUpdate,   // the same on an update link, 5000 ms
  SerialWritePause,        // pause after a serial write, 10 ms
  SerialHexApplyPause,     // pause after writing "HEXApply" on the serial port, 4000 ms
  FwApplyReadLimit,        // firmware over USB: reply limit after "HEXApply", 3000 ms
  FwStartReadLimit,        // after "HEXStart", 8000 ms
  FwDataReadLimit,         // after "HEXData", 2000 ms
  FwEndReadLimit,          // after "HEXEnd", 2000 ms
  FwEraseReadLimit,        // after "IAP_DSP_REQUEST_INFO" while the processor erases, 40000 ms
  FwDspDataReadLimit,      // after a signal-processor data frame, 10000 ms
  FwDspDoneReadLimit,      // after item 60, 20000 ms
  FwReadSlice,             // the slices of a firmware reply wait over USB, 1000 ms
  FwNetApplyTimeout,       // firmware over TCP: receive time-out after "HEXApply", 10000 ms
  FwNetStartTimeout,       // after "HEXStart", 8000 ms
  FwNetDataTimeout,        // after "HEXData", 2000 ms
  FwNetEraseTimeout,       // after "IAP_DSP_REQUEST_INFO", 50000 ms
  FwNetDspDataTimeout,     // after a signal-processor data frame, 10000 ms
  FwNetDspDoneTimeout,     // after item 60, 8000 ms
  FwNetEndWindow,          // how long a reject of "HEXEnd" is still awaited over TCP, 2000 ms
  FwBurstUsb,              // the 0x43/0x11 burst that wakes the loader over USB, 1000 ms
  FwBurstNet,              // the same over TCP, 4000 ms
  FwBurstPause,            // pause after each burst report, 5 ms
  FwApplyReopenPause,      // after "HEXApply" over USB, before the processor is opened again, 5000 ms
  FwNoFramePause,          // the firmware frame source gave nothing, 50 ms
  FwNetSendRetryPause,     // after a failed firmware send over TCP, before reconnecting, 1000 ms
  FwNetUnreachablePause,   // the module is not reachable: pause before the next firmware turn, 100 ms
  LinkClosePause,          // the view: after stopping the worker, before closing or reopening the link, 500 ms
  Count
};

// The scaled value in milliseconds; a non-zero constant never scales below 1 ms.
DWORD TimingMs(TimingId id);
// The unscaled value, as the protocol defines it (or as overridden).
DWORD TimingBaseMs(TimingId id);
// Replaces one constant's unscaled value until ResetTimingOverrides. Tests give the waits they do not
// exercise room to spare, so a loaded machine cannot make them expire first.
void OverrideTimingBase(TimingId id, DWORD baseMs);
void ResetTimingOverrides();
// Scale factor for every constant (1.0 by default; tests use e.g. 0.01).
void SetTimingScale(double scale);
double GetTimingScale();
// Scales any other delay the same way (the device emulator's reply delays use it).
DWORD ScaleMs(DWORD baseMs);
