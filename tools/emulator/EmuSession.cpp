/*
 * Turns bytes from one transport into an ordered list of outputs. A CEmuSession feeds the bytes
 * through its frame decoder. Each whole frame is checked, fires its fault rules, and is answered
 * by the device unless a Reject rule fired. It is then logged and reshaped by ApplyFaults, with
 * any device follow-up action appended. ApplyFaults starts from the encoded answer and lets each
 * fired rule edit a shared Shaped record in rule order, so later rules override earlier ones.
 * Burst bytes are counted across calls in m_burstBytes until the next frame arrives.
 */
#include "tools/emulator/EmuSession.h"

#include "tools/emulator/EmuChecker.h"

#include <algorithm>

namespace emu {

namespace {

// Item number of the unsolicited acknowledgement, sent on the system block.
constexpr BYTE kStrayAckItem = 0xF0;
constexpr BYTE kOutOfRangePreset = 9;
constexpr BYTE kBadEnd = 0x55;

// fromEnd counts from the back: 1 is the last byte, and 2 the byte DescribeBytes compares with
// FrameChecksum. A frame shorter than fromEnd, such as an empty silenced reply, is left alone. XOR
// with a nonzero value always changes the byte, while plain assignment may leave it equal.
void Corrupt(std::vector<BYTE>& frame, size_t fromEnd, BYTE value, bool xorIt) {
  if (frame.size() < fromEnd) return;
  BYTE& b = frame[frame.size() - fromEnd];
  b = xorIt ? static_cast<BYTE>(b ^ value) : value;
}

std::vector<BYTE> OutOfRange(const EmuFrame& reply) {
  EmuFrame f = reply;
  f.preset = kOutOfRangePreset;
  // Input and output items are pushed 8 higher, so item 3 becomes 11. System item 52, whose first
  // payload byte is the current preset, gets preset 9 in its payload too.
  if (f.block == kBlockInput || f.block == kBlockOutput) f.item = static_cast<BYTE>(f.item + 8);
  if (f.block == kBlockSystem && f.item == 52 && !f.payload.empty()) f.payload[0] = kOutOfRangePreset;
  return EncodeFrame(f);
}

// Presets 0 and 6 end a read-back (the live set, the last stored preset), so the preset named instead
// is one that ends nothing: 1 to 5, never the one asked.
std::vector<BYTE> WrongPreset(const EmuFrame& reply) {
  EmuFrame f = reply;
  // Worked: preset 0 names 1, 4 names 5, 5 names 1 and 6 names 2.
  f.preset = static_cast<BYTE>(reply.preset % 5 + 1);
  return EncodeFrame(f);
}

std::vector<BYTE> WrongPiece(const EmuFrame& reply) {
  EmuFrame f = reply;
  // Whole becomes piece 0 and any numbered piece becomes whole, so the piece always differs.
  f.piece = reply.piece == kPieceWhole ? 0 : kPieceWhole;
  return EncodeFrame(f);
}

EmuOutput Action(EmuActionKind kind, DWORD paramMs = 0, EmuReplug replug = EmuReplug::Never) {
  EmuOutput o;
  o.kind = kind;
  o.paramMs = paramMs;
  o.replug = replug;
  return o;
}

// The answer under construction while rules run: the reply bytes and whether they go out, their
// delay, a gate, outputs sent before the reply, and actions that replace the reply.
struct Shaped {
  std::vector<BYTE> reply;
  bool send = false;
  DWORD delayMs = 0;
  std::shared_ptr<const CEmuGate> gate;
  std::vector<EmuOutput> before;
  std::vector<EmuOutput> instead;
};

void ApplyOne(const EmuFaultRule& r, const EmuFrame& req, const EmuAnswer& answer, Shaped& s, bool* writeError) {
  switch (r.kind) {
    // Rules run in order, so a later Reject or EmptyData turns sending back on after Silence.
    case EmuFaultKind::Silence: s.send = false; break;
    // Halving a 20-byte frame leaves 10 bytes, which no longer pass WholeFrame; a silent reply
    // stays empty.
    case EmuFaultKind::Truncate: s.reply.resize(s.reply.size() / 2); break;
    case EmuFaultKind::BadChecksum: Corrupt(s.reply, 2, 0x5A, true); break;
    case EmuFaultKind::BadEndByte: Corrupt(s.reply, 1, kBadEnd, false); break;
    // Built from the request, since the device was not asked.
    case EmuFaultKind::Reject: s.reply = EncodeFrame(MakeAnswer(req, kCmdReject)); s.send = true; break;
    case EmuFaultKind::EmptyData: s.reply = EncodeFrame(MakeData(req, {})); s.send = true; break;
    case EmuFaultKind::Oversize: {
      std::vector<BYTE> payload = answer.reply.payload;
      // resize both pads with 0x5A and cuts, so size 4 on a 10-byte payload keeps the first 4
      // bytes.
      payload.resize(r.size, 0x5A);
      s.reply = EncodeFrame(MakeData(req, payload));
      s.send = true;
      break;
    }
    // These three leave send as it is: with no device answer, the frame built from an empty data
    // reply goes out only if an earlier rule set send.
    case EmuFaultKind::OutOfRange: s.reply = OutOfRange(answer.hasReply ? answer.reply : MakeData(req, {})); break;
    case EmuFaultKind::WrongPreset: s.reply = WrongPreset(answer.hasReply ? answer.reply : MakeData(req, {})); break;
    case EmuFaultKind::WrongPiece: s.reply = WrongPiece(answer.hasReply ? answer.reply : MakeData(req, {})); break;
    // Appends a copy, so two identical frames go out in one write, including any damage from
    // earlier rules.
    case EmuFaultKind::TwoFrames: {
      const std::vector<BYTE> once = s.reply;
      s.reply.insert(s.reply.end(), once.begin(), once.end());
      break;
    }
    // Goes into before, ahead of the reply, with delay 0.
    case EmuFaultKind::UnsolicitedAck: {
      EmuFrame stray;
      stray.block = kBlockSystem;
      stray.item = kStrayAckItem;
      EmuOutput o;
      o.bytes = EncodeFrame(MakeAnswer(stray, kCmdAck));
      s.before.push_back(o);
      break;
    }
    // Delays add up: an answer delay of 2 plus two 100 ms Delay rules gives 202. SlowErase on item
    // 58 replaces the sum instead.
    case EmuFaultKind::Delay: s.delayMs += r.delayMs; break;
    case EmuFaultKind::SlowErase:
      if (req.item == 58) s.delayMs = r.delayMs;
      break;
    // Actions go into instead, after any before-outputs, and the reply itself is suppressed.
    case EmuFaultKind::CloseClient: s.send = false; s.instead.push_back(Action(EmuActionKind::CloseClient)); break;
    case EmuFaultKind::ResetClient: s.send = false; s.instead.push_back(Action(EmuActionKind::ResetClient)); break;
    case EmuFaultKind::ListenerDown:
      s.send = false;
      s.instead.push_back(Action(EmuActionKind::ListenerDown, r.delayMs));
      break;
    case EmuFaultKind::Unplug: s.send = false; s.instead.push_back(Action(EmuActionKind::Unplug)); break;
    // An Unplug action that carries the return delay and where the device comes back.
    case EmuFaultKind::Replug:
      s.send = false;
      s.instead.push_back(Action(EmuActionKind::Unplug, r.delayMs, r.replug));
      break;
    case EmuFaultKind::ReadError: s.send = false; s.instead.push_back(Action(EmuActionKind::ReadError)); break;
    // No output here: the flag tells the USB transport to fail the write that carried the request.
    case EmuFaultKind::WriteError: s.send = false; *writeError = true; break;
    case EmuFaultKind::OpenFail: break;
    // When several Hold rules fire, the last one's gate wins.
    case EmuFaultKind::Hold: s.gate = r.gate; break;
  }
}

}  // namespace

EmuSessionResult ApplyFaults(const EmuFrame& request, const EmuAnswer& answer, const std::vector<EmuFaultRule>& rules) {
  Shaped s;
  // Starts from the device's unshaped answer; a request without a reply starts silent.
  s.send = answer.hasReply;
  if (answer.hasReply) s.reply = EncodeFrame(answer.reply);
  s.delayMs = answer.delayMs;
  EmuSessionResult result;
  for (const EmuFaultRule& r : rules) ApplyOne(r, request, answer, s, &result.writeError);
  // Output order: before-outputs, then the reply with the summed delay, then the instead actions.
  result.outputs = s.before;
  if (s.send) {
    EmuOutput o;
    o.bytes = std::move(s.reply);
    o.delayMs = s.delayMs;
    result.outputs.push_back(std::move(o));
  }
  result.outputs.insert(result.outputs.end(), s.instead.begin(), s.instead.end());
  // The gate goes on the first output, so everything from this answer waits for it; with no
  // outputs, the gate is dropped.
  if (!result.outputs.empty()) result.outputs.front().gate = s.gate;
  return result;
}

std::optional<EmuFrame> WholeFrame(const std::vector<BYTE>& bytes) {
  // The size test comes first so index 3 and the length read stay inside the buffer. Only the
  // marker bytes at offsets 0 and 3 and the declared length are checked. So truncated or doubled
  // frames fail, while a broken checksum or end byte still counts as whole.
  const bool whole = bytes.size() >= kFrameOverhead && bytes[0] == 0x89 && bytes[3] == 0xEE &&
                     bytes.size() == FramePayloadLength(bytes.data()) + kFrameOverhead;
  if (!whole) return std::nullopt;
  return DecodeFrame(bytes);
}

std::string DescribeBytes(const std::vector<BYTE>& bytes) {
  if (WholeFrame(bytes)) {
    std::string text = DescribeFrame(DecodeFrame(bytes));
    // Flags the damage that WholeFrame lets through, as made by BadEndByte and BadChecksum.
    if (bytes.back() != kEndByte) text += " (end byte broken)";
    if (bytes[bytes.size() - 2] != FrameChecksum(bytes.data(), bytes.size())) text += " (checksum broken)";
    return text;
  }
  return std::to_string(bytes.size()) + " raw bytes [" + HexBytes(bytes.data(), bytes.size(), 24) + "]";
}

CEmuSession::CEmuSession(CEmuDevice& device, CEmuFaults& faults, CEmuLog& log, bool overUsb, std::string channel)
    : m_device(device), m_faults(faults), m_log(log), m_overUsb(overUsb), m_channel(std::move(channel)) {}

EmuSessionResult CEmuSession::OnBytes(const BYTE* data, size_t count) {
  EmuSessionResult result;
  // One call may complete several frames or none; the decoder keeps partial bytes for the next
  // call, and outputs collect in token order.
  for (const EmuToken& token : m_decoder.Feed(data, count)) HandleToken(token, result);
  return result;
}

EmuSessionResult CEmuSession::OnReport(const BYTE* report) {
  // The wrong report id is logged, but the 64 bytes are still decoded, so the caller must pass 65
  // readable bytes.
  if (report[0] != 0)
    m_log.AddViolations(EmuDir::In, m_channel, "report", {"report id " + std::to_string(report[0]) + " instead of 0"});
  return OnBytes(report + 1, 64);
}

void CEmuSession::HandleToken(const EmuToken& token, EmuSessionResult& result) {
  const std::string hex = HexBytes(token.bytes.data(), token.bytes.size(), 24);
  switch (token.kind) {
    case EmuToken::Frame:
      // A frame closes any open burst first, so the burst length is logged ahead of the frame.
      EndBurst();
      HandleFrame(token.bytes, result);
      break;
    case EmuToken::Burst:
      // Logs only at the first burst chunk; later chunks only add to the count.
      if (m_burstBytes == 0) m_log.Add(EmuDir::In, m_channel, "firmware burst begins", "ok");
      m_burstBytes += token.bytes.size();
      m_device.OnBurst(token.bytes.size());
      break;
    // Garbage and Oversize tokens are logged and get no answer.
    case EmuToken::Garbage:
      m_log.AddViolations(EmuDir::In, m_channel, "[" + hex + "]",
                          {std::to_string(token.bytes.size()) + " stray bytes outside a frame"});
      break;
    case EmuToken::Oversize:
      m_log.AddViolations(EmuDir::In, m_channel, "[" + hex + "]",
                          {"payload length " + std::to_string(FramePayloadLength(token.bytes.data())) +
                           " exceeds any frame"});
      break;
  }
}

void CEmuSession::EndBurst() {
  if (m_burstBytes == 0) return;
  m_log.Add(EmuDir::In, m_channel, "firmware burst of " + std::to_string(m_burstBytes) + " bytes ended", "ok");
  m_burstBytes = 0;
}

void CEmuSession::HandleFrame(const std::vector<BYTE>& raw, EmuSessionResult& result) {
  const EmuFrame request = DecodeFrame(raw);
  const std::string text = DescribeFrame(request);
  std::vector<std::string> problems = CheckFrame(raw);
  // Dropped before m_faults.Fire, so such a frame fires no rule and gets no answer.
  if (IsTransmissionFault(problems)) {
    m_log.AddViolations(EmuDir::In, m_channel, text + " (dropped)", problems, request);
    return;
  }
  const std::vector<EmuFaultRule> rules = m_faults.Fire(request);
  // A processor that rejects a request does not carry it out: its state stays as it was.
  const bool rejected =
      std::any_of(rules.begin(), rules.end(), [](const EmuFaultRule& r) { return r.kind == EmuFaultKind::Reject; });
  EmuAnswer answer;
  // The device is not asked, so its state stays as it was; the reply delay still comes from the
  // config.
  if (rejected) {
    answer.note = "not carried out";
    answer.delayMs = m_device.Config().replyDelayMs;
  } else {
    answer = m_device.Answer(request, m_overUsb);
  }
  // Checker problems and device problems go into one log entry.
  problems.insert(problems.end(), answer.problems.begin(), answer.problems.end());
  if (problems.empty())
    m_log.Add(EmuDir::In, m_channel, text, answer.note.empty() ? "ok" : "ok: " + answer.note, request);
  else
    m_log.AddViolations(EmuDir::In, m_channel, text, problems, request);
  for (const EmuFaultRule& r : rules) m_log.Add(EmuDir::Event, m_channel, text, std::string("fault: ") + FaultKindName(r.kind));
  EmuSessionResult shaped = ApplyFaults(request, answer, rules);
  // Follow-ups go after the shaped outputs, even when a rule silenced the reply.
  AddFollowUp(answer.followUp, shaped.outputs);
  // ORed, since one OnBytes call may carry several frames.
  result.writeError = result.writeError || shaped.writeError;
  result.outputs.insert(result.outputs.end(), shaped.outputs.begin(), shaped.outputs.end());
}

void CEmuSession::AddFollowUp(EmuFollowUp followUp, std::vector<EmuOutput>& outputs) const {
  const EmuConfig config = m_device.Config();
  // WifiReset acts only over TCP, taking the listener down for wifiResetRefuseMs.
  if (followUp == EmuFollowUp::WifiReset && !m_overUsb)
    outputs.push_back(Action(EmuActionKind::ListenerDown, config.wifiResetRefuseMs));
  // LeaveBus acts only over USB and only when configured; the device returns on the same path
  // after replugDelayMs.
  if (followUp == EmuFollowUp::LeaveBus && m_overUsb && config.leavesBusAfterApply)
    outputs.push_back(Action(EmuActionKind::Unplug, config.replugDelayMs, EmuReplug::SamePath));
}

void CEmuSession::LogOutput(const EmuOutput& o) const {
  switch (o.kind) {
    // The decoded frame is passed only when the bytes are one whole frame; otherwise it is
    // nullopt.
    case EmuActionKind::Send: m_log.Add(EmuDir::Out, m_channel, DescribeBytes(o.bytes), {}, WholeFrame(o.bytes)); break;
    case EmuActionKind::CloseClient: m_log.Add(EmuDir::Event, m_channel, "connection closed by the device"); break;
    case EmuActionKind::ResetClient: m_log.Add(EmuDir::Event, m_channel, "connection reset by the device"); break;
    case EmuActionKind::ListenerDown:
      m_log.Add(EmuDir::Event, m_channel, "listener down for " + std::to_string(o.paramMs) + " ms");
      break;
    case EmuActionKind::Unplug: m_log.Add(EmuDir::Event, m_channel, "device leaves the bus"); break;
    case EmuActionKind::ReadError: m_log.Add(EmuDir::Event, m_channel, "read error"); break;
  }
}

}  // namespace emu
