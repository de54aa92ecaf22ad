/*
 * Holds the scripted fault rules behind one mutex, each in a slot with its own match and firing
 * counters. Fire checks a request's header fields against every rule except open failures; a rule
 * that matches counts the match, and Fires then applies its n-th, time and count limits. Fired
 * Hold rules carry the current gate, which LetGoHeld opens and replaces with a closed one, so only
 * outputs held so far go. FireOpen runs the same limits for open-failure rules alone, with no
 * field match. Rule times run from the moment the first rule enters an empty set.
 */
#include "tools/emulator/EmuFaults.h"

#include "platform/core/Timing.h"

namespace emu {

namespace {

struct KindName {
  EmuFaultKind kind;
  const char* name;
};

// One table serves both directions; "hold" is listed so FaultKindName can name it, and
// ParseFaultKind skips it.
const KindName kKindNames[] = {
    {EmuFaultKind::Silence, "silence"},           {EmuFaultKind::Truncate, "truncate"},
    {EmuFaultKind::BadChecksum, "bad-checksum"},  {EmuFaultKind::BadEndByte, "bad-end-byte"},
    {EmuFaultKind::Reject, "reject"},             {EmuFaultKind::EmptyData, "empty-data"},
    {EmuFaultKind::Oversize, "oversize"},         {EmuFaultKind::OutOfRange, "out-of-range"},
    {EmuFaultKind::WrongPreset, "wrong-preset"},  {EmuFaultKind::WrongPiece, "wrong-piece"},
    {EmuFaultKind::TwoFrames, "two-frames"},      {EmuFaultKind::UnsolicitedAck, "unsolicited-ack"},
    {EmuFaultKind::Delay, "delay"},               {EmuFaultKind::CloseClient, "close"},
    {EmuFaultKind::ResetClient, "reset"},         {EmuFaultKind::ListenerDown, "listener-down"},
    {EmuFaultKind::Unplug, "unplug"},             {EmuFaultKind::Replug, "replug"},
    {EmuFaultKind::SlowErase, "slow-erase"},      {EmuFaultKind::ReadError, "read-error"},
    {EmuFaultKind::WriteError, "write-error"},    {EmuFaultKind::OpenFail, "open-fail"},
    {EmuFaultKind::Hold, "hold"},
};

// A negative rule field is a wildcard. Example: a rule with block 4 and item -1 matches block-4
// frames for every channel.
bool FieldMatches(int want, BYTE have) { return want < 0 || want == have; }

bool Matches(const EmuFaultRule& r, const EmuFrame& f) {
  return FieldMatches(r.command, f.command) && FieldMatches(r.block, f.block) && FieldMatches(r.item, f.item) &&
         FieldMatches(r.preset, f.preset) && FieldMatches(r.piece, f.piece);
}

}  // namespace

const char* FaultKindName(EmuFaultKind kind) {
  for (const KindName& k : kKindNames)
    if (k.kind == kind) return k.name;
  return "?";
}

bool ParseFaultKind(const std::string& name, EmuFaultKind* kind) {
  for (const KindName& k : kKindNames) {
    if (name == k.name && k.kind != EmuFaultKind::Hold) {
      *kind = k.kind;
      return true;
    }
  }
  return false;
}

CEmuFaults::CEmuFaults() : m_start(std::chrono::steady_clock::now()) {}

void CEmuFaults::Add(const EmuFaultRule& rule) {
  std::lock_guard lock(m_mutex);
  // The clock restarts only when a rule goes into an empty set, so later rules share the first
  // one's start; after Clear the next Add restarts it.
  if (m_slots.empty()) m_start = std::chrono::steady_clock::now();
  m_slots.push_back({rule});
}

void CEmuFaults::Clear() {
  {
    std::lock_guard lock(m_mutex);
    m_slots.clear();
  }
  // LetGoHeld takes the lock itself, so it must run after the scope above has released it;
  // std::mutex is not recursive.
  LetGoHeld();
}

void CEmuFaults::LetGoHeld() {
  std::lock_guard lock(m_mutex);
  // Outputs held so far keep a pointer to this gate and go once it opens; the new gate starts
  // closed for later Hold firings.
  m_gate->Open();
  m_gate = std::make_shared<CEmuGate>();
}

size_t CEmuFaults::RuleCount() const {
  std::lock_guard lock(m_mutex);
  return m_slots.size();
}

bool CEmuFaults::Fires(Slot& slot, DWORD elapsedMs) {
  const EmuFaultRule& r = slot.rule;
  // The match is counted before the other limits, so nth counts matches the time limit blocked.
  // Example: with nth 3 and fromMs set, a third match that comes too early means the rule never
  // fires.
  ++slot.matches;
  if (r.nth > 0 && slot.matches != r.nth) return false;
  if (r.fromMs > 0 && elapsedMs < ScaleMs(r.fromMs)) return false;
  // Times 0 never fires; -1 never stops.
  if (r.times >= 0 && slot.fired >= r.times) return false;
  ++slot.fired;
  return true;
}

std::vector<EmuFaultRule> CEmuFaults::Fire(const EmuFrame& request) {
  std::lock_guard lock(m_mutex);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
  std::vector<EmuFaultRule> fired;
  for (Slot& s : m_slots) {
    // Open-failure rules are counted only by FireOpen, never by requests.
    if (s.rule.kind == EmuFaultKind::OpenFail || !Matches(s.rule, request)) continue;
    if (!Fires(s, static_cast<DWORD>(elapsed.count()))) continue;
    fired.push_back(s.rule);
    // Only the returned copy gets the gate; the stored rule stays without one.
    if (s.rule.kind == EmuFaultKind::Hold) fired.back().gate = m_gate;
  }
  return fired;
}

bool CEmuFaults::FireOpen() {
  std::lock_guard lock(m_mutex);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
  bool fired = false;
  for (Slot& s : m_slots)
    if (s.rule.kind == EmuFaultKind::OpenFail && Fires(s, static_cast<DWORD>(elapsed.count()))) fired = true;
  return fired;
}

}  // namespace emu
