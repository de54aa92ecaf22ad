#include "platform/core/Timing.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace {

constexpr DWORD kBase[] = {
    20,     // UsbWriteWait
    2000,   // UsbReadWait
    50000,  // UsbReadWaitLong
    3000,   // UsbTransactionLimit
    50000,  // UsbTransactionLimitLong
    4000,   // TcpReplyLimit
    1000,   // TcpSendTimeout
    1000,   // TcpRecvTimeout
    8000,   // TcpRecvTimeoutUpdate
    1000,   // TcpConnectLimit
    2000,   // TcpReconnectPause
    5000,   // WorkerEventWait
    5,      // ParamTransferPause
    500,    // WifiWatchTick
    1000,   // PingWait
    500,    // UpdateReopenTick
    300,    // AutoConnectDelay
    50,     // LinkIdlePause
    10,     // UsbLostPause
    50,     // UsbReadSlice
    3000,   // PingLimit
    1000,   // WifiWatchStepPause
    5000,   // UpdateHaltedWait
    30000,  // WifiResetWait
    4000,   // WifiResetResultWait
    500,    // SerialReplyWait
    2000,   // SerialReplyWaitBatchEnd
    5000,   // SerialReplyWaitUpdate
    10,     // SerialWritePause
    4000,   // SerialHexApplyPause
    3000,   // FwApplyReadLimit
    8000,   // FwStartReadLimit
    2000,   // FwDataReadLimit
    2000,   // FwEndReadLimit
    40000,  // FwEraseReadLimit
    10000,  // FwDspDataReadLimit
    20000,  // FwDspDoneReadLimit
    1000,   // FwReadSlice
    10000,  // FwNetApplyTimeout
    8000,   // FwNetStartTimeout
    2000,   // FwNetDataTimeout
    50000,  // FwNetEraseTimeout
    10000,  // FwNetDspDataTimeout
    8000,   // FwNetDspDoneTimeout
    2000,   // FwNetEndWindow
    1000,   // FwBurstUsb
    4000,   // FwBurstNet
    5,      // FwBurstPause
    5000,   // FwApplyReopenPause
    50,     // FwNoFramePause
    1000,   // FwNetSendRetryPause
    100,    // FwNetUnreachablePause
    500,    // LinkClosePause
};
static_assert(sizeof(kBase) / sizeof(kBase[0]) == static_cast<size_t>(TimingId::Count), "one value per id");

double InitialScale() {
  const char* env = std::getenv("TAVRO_TIMING_SCALE");
  if (env) {
    char* end = nullptr;
    double v = std::strtod(env, &end);
    if (end != env && v >= 0) return v;
  }
  return 1.0;
}

// 0: the protocol's value.
std::atomic<DWORD> g_overrides[static_cast<size_t>(TimingId::Count)];

std::atomic<double>& Scale() {
  static std::atomic<double> scale{InitialScale()};
  return scale;
}

}  // namespace

DWORD TimingBaseMs(TimingId id) {
  const DWORD over = g_overrides[static_cast<size_t>(id)].load();
  return over ? over : kBase[static_cast<size_t>(id)];
}

void OverrideTimingBase(TimingId id, DWORD baseMs) { g_overrides[static_cast<size_t>(id)].store(baseMs); }

void ResetTimingOverrides() {
  for (std::atomic<DWORD>& over : g_overrides) over.store(0);
}

DWORD ScaleMs(DWORD baseMs) {
  if (baseMs == 0 || baseMs == INFINITE) return baseMs;
  double v = std::ceil(static_cast<double>(baseMs) * Scale().load());
  if (v < 1) return 1;
  if (v > 0x7FFFFFFF) return 0x7FFFFFFF;
  return static_cast<DWORD>(v);
}

DWORD TimingMs(TimingId id) { return ScaleMs(TimingBaseMs(id)); }

void SetTimingScale(double scale) { Scale().store(scale < 0 ? 0 : scale); }

double GetTimingScale() { return Scale().load(); }
