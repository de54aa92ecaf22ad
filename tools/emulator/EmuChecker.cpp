/*
 * Checks one raw frame against the framing rules and returns every problem found as readable text.
 * CheckFrame first rejects frames too short to hold the fixed overhead. It then checks the
 * envelope: end byte, checksum, command, address, reserved byte, preset and link flag. Last, it
 * dispatches on block type: system items are checked against kItems, and the parameter blocks
 * against their layout. IsTransmissionFault recognises problems by the leading word of their
 * message. The checksum and end-byte messages must therefore keep starting with kChecksumProblem
 * and kEndByteProblem.
 */
#include "tools/emulator/EmuChecker.h"

#include <algorithm>
#include <cstdio>

namespace emu {

namespace {

constexpr char kChecksumProblem[] = "checksum";
constexpr char kEndByteProblem[] = "end byte";

// Each row holds an item number, its write payload length (-1 means it is never written), whether
// it may be read, and its name. Items 60 and 255 have no normal write path: the device rejects 60
// because it is absent here, and the checker reports 255 on its own.
const EmuItemEntry kItems[] = {
    {0, 16, true, "preset name"},
    {2, 8, true, "input source settings"},
    {3, -1, true, "status"},
    {4, -1, true, "version"},
    {5, 8, true, "master settings"},
    {6, 8, true, "speaker roles 1"},
    {7, 8, true, "speaker roles 2"},
    {52, 1, true, "current preset"},
    {54, 16, false, "HEXApply"},
    {55, 4, false, "HEXStart"},
    {56, 48, false, "HEXData"},
    {57, 1, false, "HEXEnd"},
    {58, 16, false, "IAP_DSP_REQUEST_INFO"},
    {59, 48, false, "DSP data"},
    {64, 66, true, "sound-field delay table"},
    {65, 8, false, "Wi-Fi module reset"},
    {96, 8, false, "factory restore"},
    {97, 8, false, "write bracket"},
    {98, 8, false, "change notice"},
    {0xCC, -1, true, "handshake"},
    {255, 48, false, "first firmware frame"},
};

// Every message passes up to two ints. Formats that use one leave b unused. Output longer than 159
// characters is truncated by snprintf.
std::string Fmt(const char* format, int a, int b = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

bool AllZero(const std::vector<BYTE>& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](BYTE b) { return b == 0; });
}

void CheckEnvelope(const std::vector<BYTE>& raw, const EmuFrame& f, std::vector<std::string>& p) {
  const size_t n = raw.size();
  // The last byte must be the end byte and the one before it the checksum. CheckFrame guarantees n
  // ≥ kFrameOverhead, so both indices exist.
  if (raw[n - 1] != kEndByte) p.push_back(Fmt("end byte 0x%02X instead of 0xAA", raw[n - 1]));
  const BYTE sum = FrameChecksum(raw.data(), n);
  if (raw[n - 2] != sum) p.push_back(Fmt("checksum 0x%02X, expected 0x%02X", raw[n - 2], sum));
  if (f.command != kCmdWrite && f.command != kCmdRead)
    p.push_back(Fmt("command 0x%02X is neither write (A1) nor read request (A2)", f.command));
  if (f.address != 1) p.push_back(Fmt("device address %d instead of 1", f.address));
  if (f.reserved != 0) p.push_back(Fmt("byte 11 is 0x%02X instead of 0", f.reserved));
  // Presets run from 0 to 6. Going by the device's image slots, 0 is the live set and 1 to 6 are
  // the stored ones.
  if (f.preset > 6) p.push_back(Fmt("preset %d above 6", f.preset));
  if (f.link > 1) p.push_back(Fmt("link flag %d is neither 0 nor 1", f.link));
}

bool LinkFlagAllowed(const EmuFrame& f) {
  // The link flag is only legal on output-block writes. A payload that is not 8 bytes long is a
  // whole-block write and always allows it. A single piece allows it only for pieces 0 to 30, 32
  // and 33.
  if (f.block != kBlockOutput || f.command != kCmdWrite) return false;
  if (f.payload.size() != 8) return true;  // whole output block
  return f.piece <= 30 || f.piece == 32 || f.piece == 33;
}

void CheckBlockFrame(const EmuFrame& f, std::vector<std::string>& p) {
  EmuBlockLayout layout;
  GetBlockLayout(f.block, &layout);
  // item doubles as the channel index for block frames.
  if (f.item >= layout.channels)
    p.push_back(Fmt("channel %d out of range for block type %d", f.item, f.block));
  if (f.link && !LinkFlagAllowed(f)) p.push_back(Fmt("link flag set on block type %d piece %d", f.block, f.piece));
  const int length = static_cast<int>(f.payload.size());
  if (f.command == kCmdRead) {
    if (length != 8) p.push_back(Fmt("read request with payload length %d instead of 8", length));
    else if (!AllZero(f.payload)) p.push_back("read request payload is not zero");
    // A block read either asks for the whole record (kPieceWhole) or uses piece 0 on a stored
    // preset 1 to 6, which the device treats as recalling that preset.
    if (f.piece != kPieceWhole && !(f.piece == 0 && f.preset >= 1))
      p.push_back(Fmt("block read with piece %d (0x77, or 0 to recall a stored preset)", f.piece));
    return;
  }
  if (f.command != kCmdWrite) return;
  if (length == 8) {
    // An 8-byte write is one piece. Its index must be below recordSize / 8, and it may only target
    // the live preset 0.
    const int pieces = static_cast<int>(layout.recordSize / 8);
    if (f.piece >= pieces) p.push_back(Fmt("piece %d out of range (%d pieces)", f.piece, pieces));
    if (f.preset != 0) p.push_back(Fmt("single-piece write addressed to stored preset %d", f.preset));
  } else if (length == static_cast<int>(layout.transferSize)) {
    if (f.piece != 0) p.push_back(Fmt("whole-block write with piece %d instead of 0", f.piece));
  } else {
    p.push_back(Fmt("payload length %d fits neither a piece nor block type %d", length, f.block));
  }
}

void CheckItemPayload(const EmuFrame& f, std::vector<std::string>& p) {
  const std::vector<BYTE>& d = f.payload;
  // Called only after the write length matched the table, so the fixed indices here are in range.
  if (f.item == 0 && d.size() == 16 && d[15] != 0) p.push_back("preset name without its terminating 0");
  if (f.item == 52 && d.size() == 1 && d[0] > 6) p.push_back(Fmt("current preset %d above 6", d[0]));
  if (f.item == 97 && d.size() == 8) {
    if (d[0] > 1) p.push_back(Fmt("write bracket byte 0 is %d (1 opens, 0 closes)", d[0]));
    if (d[1] > 6) p.push_back(Fmt("write bracket for preset %d above 6", d[1]));
  }
  // Item 255 always yields this problem, whatever its payload.
  if (f.item == 255) p.push_back("first firmware frame sent as a frame instead of the raw burst");
}

void CheckItemFrame(const EmuFrame& f, std::vector<std::string>& p) {
  // System items always use piece 0 and never the link flag. Those two checks run even for items
  // missing from the table.
  if (f.piece != 0) p.push_back(Fmt("system item %d with piece %d instead of 0", f.item, f.piece));
  if (f.link != 0) p.push_back(Fmt("link flag set on system item %d", f.item));
  const EmuItemEntry* entry = FindItemEntry(f.item);
  const int length = static_cast<int>(f.payload.size());
  if (!entry) {
    p.push_back(Fmt("system item %d is not in the item table", f.item));
    return;
  }
  if (f.command == kCmdRead) {
    if (!entry->readable) p.push_back(Fmt("system item %d is never read", f.item));
    if (length != 8) p.push_back(Fmt("read request with payload length %d instead of 8", length));
    else if (f.item != 3 && !AllZero(f.payload)) p.push_back("read request payload is not zero");
    return;
  }
  if (f.command != kCmdWrite) return;
  // The write is refused in a report when the table says the item is never written, before any
  // length check.
  if (entry->writeLength < 0) {
    p.push_back(Fmt("system item %d is never written", f.item));
    return;
  }
  if (length != entry->writeLength)
    p.push_back(Fmt("system item write with payload length %d instead of %d", length, entry->writeLength));
  else
    CheckItemPayload(f, p);
}

}  // namespace

const EmuItemEntry* FindItemEntry(int item) {
  for (const EmuItemEntry& s : kItems)
    if (s.item == item) return &s;
  return nullptr;
}

// Items 54 to 60 and 255 take the firmware path in CEmuDevice::AnswerWrite instead of the ordinary
// item store.
bool IsFirmwareItem(int item) { return (item >= 54 && item <= 60) || item == 255; }

std::vector<std::string> CheckFrame(const std::vector<BYTE>& raw) {
  std::vector<std::string> p;
  // Only this one problem is reported for a short frame, because decoding needs at least the full
  // overhead.
  if (raw.size() < kFrameOverhead) {
    p.push_back("frame shorter than 16 bytes");
    return p;
  }
  const EmuFrame f = DecodeFrame(raw);
  CheckEnvelope(raw, f, p);
  if (f.block == kBlockSystem) {
    CheckItemFrame(f, p);
  } else if (f.block >= kBlockMic && f.block <= kBlockOutput) {
    CheckBlockFrame(f, p);
  } else {
    p.push_back(Fmt("block type %d is not 1 to 4 or 9", f.block));
  }
  return p;
}

bool IsTransmissionFault(const std::vector<std::string>& problems) {
  return std::any_of(problems.begin(), problems.end(), [](const std::string& s) {
    // rfind(prefix, 0) == 0 tests whether the message starts with the prefix.
    return s.rfind(kChecksumProblem, 0) == 0 || s.rfind(kEndByteProblem, 0) == 0;
  });
}

}  // namespace emu
