// Scripted faults: rules that match requests by command, block, item or channel, preset and piece
// and fire on the n-th match, on every match, or from a time on. Thread safe.
#pragma once

#include "tools/emulator/EmuFrame.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace emu {

enum class EmuFaultKind {
  Silence,         // no reply
  Truncate,        // only the first half of the reply
  BadChecksum,     // reply with a wrong checksum
  BadEndByte,      // reply with a wrong end byte
  Reject,          // a reject instead of the reply; the request is not carried out
  EmptyData,       // a data reply with no payload (outdated firmware)
  Oversize,        // a data reply longer than any record (size: payload length)
  OutOfRange,      // reply fields out of range: preset 9, channel + 8, current preset 9
  WrongPreset,     // the reply marked for another stored preset (1 to 5) than the one asked
  WrongPiece,      // a recall's reply marked as a whole-block read of the preset, a whole-block read's as a recall
  TwoFrames,       // the reply twice in one chunk
  UnsolicitedAck,  // an acknowledge nobody asked for, before the reply
  Delay,           // the reply after delayMs more
  CloseClient,     // TCP: close the connection instead of replying
  ResetClient,     // TCP: reset the connection instead of replying
  ListenerDown,    // TCP: close the connection and stop listening for delayMs (0: for good)
  Unplug,          // USB: the device leaves instead of replying
  Replug,          // USB: the device leaves and returns after delayMs (same path, a new one, or never)
  SlowErase,       // the erase behind "IAP_DSP_REQUEST_INFO" takes delayMs
  ReadError,       // USB: the read that would return the reply fails
  WriteError,      // USB: the write that completes the request fails
  OpenFail,        // USB: opening the device fails (counted per open, the match fields are ignored)
  Hold,            // the reply, and every output after it, waits until CEmuFaults::LetGoHeld (tests only)
};

enum class EmuReplug { SamePath, NewPath, Never };

// Keeps the outputs of held requests back until it opens. Thread safe.
class CEmuGate {
public:
  void Open() { m_open.store(true); }
  bool IsOpen() const { return m_open.load(); }

private:
  std::atomic<bool> m_open{false};
};

struct EmuFaultRule {
  EmuFaultKind kind = EmuFaultKind::Silence;
  int command = -1;  // -1 matches any value
  int block = -1;
  int item = -1;     // channel for block types 1 to 4
  int preset = -1;
  int piece = -1;
  int nth = 0;       // fire on the n-th match only (1-based); 0 fires on every match
  DWORD fromMs = 0;  // fire only at or after this time since the rules were installed (scaled)
  int times = -1;    // at most this many firings, -1 unlimited
  DWORD delayMs = 0; // Delay, ListenerDown, Replug, SlowErase (scaled)
  EmuReplug replug = EmuReplug::SamePath;
  size_t size = 420; // Oversize payload length
  std::shared_ptr<const CEmuGate> gate{};  // Hold: set by CEmuFaults::Fire
};

const char* FaultKindName(EmuFaultKind kind);
// False for an unknown name, and for "hold", which only a program that can let the replies go may use.
bool ParseFaultKind(const std::string& name, EmuFaultKind* kind);

class CEmuFaults {
public:
  CEmuFaults();
  void Add(const EmuFaultRule& rule);
  // Removes every rule and lets the held outputs go.
  void Clear();
  // Lets every output held so far go; a Hold rule firing later holds again.
  void LetGoHeld();
  // The rules that fire for this request; each matching rule counts the match.
  std::vector<EmuFaultRule> Fire(const EmuFrame& request);
  // True when an open-failure rule fires for this open.
  bool FireOpen();
  size_t RuleCount() const;

private:
  struct Slot {
    EmuFaultRule rule;
    int matches = 0;
    int fired = 0;
  };
  bool Fires(Slot& slot, DWORD elapsedMs);

  mutable std::mutex m_mutex;
  std::vector<Slot> m_slots;
  std::chrono::steady_clock::time_point m_start;
  std::shared_ptr<CEmuGate> m_gate = std::make_shared<CEmuGate>();
};

}  // namespace emu
