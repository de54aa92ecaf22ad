/*
 * Emulates the processor behind a mutex. The state is seven parameter images (0 is the live set, 1
 * to 6 the stored presets), the stored system items, a status array, the item-97 write bracket, a
 * firmware loader and a mute timeline. Answer takes one decoded frame and routes it to a read or
 * write handler. Reads return data frames; writes return an ack or a reject, carrying notes,
 * protocol problems, a delay and any follow-up for the transport. Public methods take m_mutex.
 * ResetLocked and the handlers below Answer assume it is already held.
 */
#include "tools/emulator/EmuDevice.h"

#include "tools/emulator/EmuChecker.h"
#include "tools/emulator/EmuDefaults.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace emu {

namespace {

constexpr size_t kStatusSize = 15;
constexpr size_t kStatusSourceByte = 14;
constexpr size_t kMuteByte = 6;
constexpr size_t kVersionMinLength = 12;

// Copies src into dst from offset at, at most limit bytes and never past dst's end.
template <typename Source>
void CopyClipped(const Source& src, std::vector<BYTE>& dst, size_t at = 0, size_t limit = SIZE_MAX) {
  // Writes never grow dst. For example, with a 16-byte dst, at 10 and a 10-byte source, only 6
  // bytes are copied. An at past the end copies nothing.
  if (at >= dst.size()) return;
  const size_t n = std::min({src.size(), dst.size() - at, limit});
  std::copy(src.begin(), src.begin() + static_cast<std::ptrdiff_t>(n), dst.begin() + static_cast<std::ptrdiff_t>(at));
}

bool AllZero(const std::vector<BYTE>& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](BYTE b) { return b == 0; });
}

}  // namespace

CEmuDevice::CEmuDevice(EmuConfig config) : m_config(std::move(config)), m_start(std::chrono::steady_clock::now()) {
  // Runs without the lock, because no other thread can reach the object during construction.
  ResetLocked();
}

void CEmuDevice::ResetLocked() {
  m_images[0] = FactoryImage("");
  for (int p = 1; p <= 6; ++p) m_images[p] = FactoryImage("");
  m_items = FactoryItems();
  m_status.assign(kStatusSize, 0);
  // The status source byte starts as a copy of item 2's byte 0. StoreItem and SetItem keep the two
  // equal afterwards.
  m_status[kStatusSourceByte] = m_items[2][0];
  m_bracketOpen = false;
  m_bracketPreset = 0;
  m_loader.Reset();
}

void CEmuDevice::FactoryReset() {
  std::lock_guard lock(m_mutex);
  ResetLocked();
}

EmuAnswer CEmuDevice::Data(const EmuFrame& f, std::vector<BYTE> payload) const {
  EmuAnswer a;
  a.hasReply = true;
  a.reply = MakeData(f, std::move(payload));
  a.delayMs = m_config.replyDelayMs;
  return a;
}

EmuAnswer CEmuDevice::Ack(const EmuFrame& f, BYTE command) const {
  EmuAnswer a;
  a.hasReply = true;
  a.reply = MakeAnswer(f, command);
  a.delayMs = m_config.replyDelayMs;
  return a;
}

EmuAnswer CEmuDevice::Answer(const EmuFrame& request, bool overUsb) {
  std::lock_guard lock(m_mutex);
  if (request.command == kCmdRead) return AnswerRead(request);
  if (request.command == kCmdWrite) return AnswerWrite(request, overUsb);
  // Any command other than read or write gets a reject frame, not silence.
  EmuAnswer a = Ack(request, kCmdReject);
  a.note = "unknown command rejected";
  return a;
}

EmuAnswer CEmuDevice::AnswerRead(const EmuFrame& f) {
  if (f.block == kBlockSystem) return ReadItem(f);
  return ReadBlock(f);
}

EmuAnswer CEmuDevice::ReadItem(const EmuFrame& f) {
  const int item = f.item;
  // Items configured as unknown answer with empty data instead of a reject, whatever the item is.
  if (m_config.unknownItems.count(item)) {
    EmuAnswer a = Data(f, {});
    a.note = "item unknown to this firmware";
    return a;
  }
  switch (item) {
    case 0xCC: return Data(f, {0});
    case 0: {
      // The preset is capped at 6, and the first kNameSize bytes of that image form the name
      // field.
      const std::vector<BYTE>& image = m_images[std::min<int>(f.preset, 6)];
      return Data(f, std::vector<BYTE>(image.begin(), image.begin() + kNameSize));
    }
    case 3: return Data(f, m_status);
    case 4: {
      std::vector<BYTE> text(m_config.version.begin(), m_config.version.end());
      // The version text plus a terminator, padded to at least 12 bytes. So "1.0" gives 12 bytes,
      // and a 20-character version gives 21.
      text.resize(std::max(kVersionMinLength, text.size() + 1), 0);
      return Data(f, text);
    }
    case 52: return Data(f, {m_items[52][0]});
    default:
      // Other stored items return their whole array. Items without one fall through to the empty
      // reply below.
      if (ItemArraySize(item)) return Data(f, m_items[item]);
  }
  EmuAnswer a = Data(f, {});
  a.note = "no such item: empty data";
  return a;
}

EmuAnswer CEmuDevice::ReadBlock(const EmuFrame& f) {
  EmuBlockLayout layout;
  // The same acceptance rule the checker applies: a whole-record read, or piece 0 on a stored
  // preset. Piece 0 on preset 0 is rejected.
  if (!GetBlockLayout(f.block, &layout) || f.item >= layout.channels || f.preset > 6 ||
      (f.piece != kPieceWhole && !(f.piece == 0 && f.preset >= 1)))
    return Ack(f, kCmdReject);
  EmuAnswer a;
  int source = f.preset;
  // A recall copies the whole stored image into the live image 0 and makes it the current preset.
  // The reply then comes from image 0, which now holds the same bytes.
  if (f.piece == 0) {
    m_images[0] = m_images[f.preset];
    m_items[52][0] = f.preset;
    source = 0;
    a.note = "recall of stored preset " + std::to_string(f.preset);
  }
  const std::vector<BYTE>& image = m_images[source];
  const size_t at = RecordOffset(layout, f.item);
  // The reply carries transferSize bytes starting at the channel's record.
  EmuAnswer d = Data(f, std::vector<BYTE>(image.begin() + static_cast<std::ptrdiff_t>(at),
                                          image.begin() + static_cast<std::ptrdiff_t>(at + layout.transferSize)));
  d.note = a.note;
  return d;
}

EmuAnswer CEmuDevice::AnswerWrite(const EmuFrame& f, bool overUsb) {
  if (f.block != kBlockSystem) return WriteBlock(f);
  if (IsFirmwareItem(f.item)) return WriteFirmware(f, overUsb);
  return WriteItem(f);
}

EmuAnswer CEmuDevice::WriteBlock(const EmuFrame& f) {
  EmuBlockLayout layout;
  if (!GetBlockLayout(f.block, &layout) || f.item >= layout.channels || f.preset > 6) return Ack(f, kCmdReject);
  const size_t rec = RecordOffset(layout, f.item);
  EmuAnswer a = Ack(f, kCmdAck);
  // A piece write lands at rec + 8 × piece (piece 3 is record bytes 24 to 31) on whatever preset
  // the frame names. It needs no bracket.
  if (f.payload.size() == 8 && f.piece * 8u + 8 <= layout.recordSize) {
    CopyClipped(f.payload, m_images[f.preset], rec + f.piece * 8u);
    return a;
  }
  // Any other payload must be exactly one whole block with piece 0, or the write is rejected.
  if (f.payload.size() != layout.transferSize || f.piece != 0) return Ack(f, kCmdReject);
  // A whole-block write to a stored preset outside its own open bracket is still stored, but it
  // comes back flagged.
  if (f.preset >= 1 && !(m_bracketOpen && m_bracketPreset == f.preset))
    a.problems.push_back("whole block written to stored preset " + std::to_string(f.preset) +
                         " outside an item-97 bracket for it");
  CopyClipped(f.payload, m_images[f.preset], rec);
  return a;
}

EmuAnswer CEmuDevice::WriteItem(const EmuFrame& f) {
  const EmuItemEntry* entry = FindItemEntry(f.item);
  if (!entry || entry->writeLength < 0 || static_cast<int>(f.payload.size()) != entry->writeLength || f.preset > 6)
    return Ack(f, kCmdReject);
  EmuAnswer a = Ack(f, kCmdAck);
  switch (f.item) {
    case 0:
      CopyClipped(f.payload, m_images[f.preset]);
      // A name write of all zeros to a stored preset is reported as deleting that preset. The
      // image itself is only changed in its name bytes.
      if (f.preset >= 1 && AllZero(f.payload)) a.note = "stored preset " + std::to_string(f.preset) + " deleted";
      break;
    case 65: a.followUp = EmuFollowUp::WifiReset; a.note = "Wi-Fi module reset"; break;
    // Restores every image, item, status byte, the bracket and the loader. It runs while the lock
    // is held; the mute timeline is kept.
    case 96: ResetLocked(); a.note = "factory settings restored"; break;
    case 97: Bracket(f.payload, a); break;
    // WriteItem has already checked the payload length against the table, so payload[0] exists.
    case 98: a.note = "change notice " + std::to_string(f.payload[0]); break;
    default: StoreItem(f.item, f.payload, a);
  }
  return a;
}

void CEmuDevice::StoreItem(int item, const std::vector<BYTE>& payload, EmuAnswer& a) {
  // Only items with a factory array (2, 5, 6, 7, 52, 64) reach here. A payload shorter than the
  // array, such as item 52's single byte, overwrites just its prefix.
  CopyClipped(payload, m_items[item]);
  if (item == 2) m_status[kStatusSourceByte] = payload[0];
  if (item == 5) {
    // Each write of item 5 records the milliseconds since construction together with byte 6. A
    // non-zero byte counts as enabled, zero as muted.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
    m_mute.push_back({static_cast<DWORD>(ms.count()), payload[kMuteByte]});
    a.note = payload[kMuteByte] ? "master enabled" : "master muted";
  }
}

void CEmuDevice::Bracket(const std::vector<BYTE>& payload, EmuAnswer& a) {
  // Only 1 opens. Any other byte 0 closes.
  const bool open = payload[0] == 1;
  const int preset = payload[1];
  if (open && m_bracketOpen)
    a.problems.push_back("write bracket for preset " + std::to_string(preset) + " opened while the one for preset " +
                         std::to_string(m_bracketPreset) + " is open");
  if (!open && (!m_bracketOpen || m_bracketPreset != preset))
    a.problems.push_back("write bracket for preset " + std::to_string(preset) + " closed but not open");
  // The new state is taken even when a problem was reported, so a stray close still leaves the
  // bracket closed.
  m_bracketOpen = open;
  m_bracketPreset = preset;
  a.note = std::string(open ? "bracket opens" : "bracket closes") + " for preset " + std::to_string(preset);
}

EmuAnswer CEmuDevice::WriteFirmware(const EmuFrame& f, bool overUsb) {
  const EmuItemEntry* entry = FindItemEntry(f.item);
  // Items 60 and 255 are always rejected here, as is any payload whose length differs from the
  // table.
  if (f.item == 255 || f.item == 60 || !entry || static_cast<int>(f.payload.size()) != entry->writeLength)
    return Ack(f, kCmdReject);
  std::string problem;
  std::string note;
  // The loader checks the order and content of the firmware steps. A refused step is rejected, and
  // the loader's reason goes into problems.
  if (!m_loader.Step(f.item, f.payload, &problem, &note)) {
    EmuAnswer a = Ack(f, kCmdReject);
    a.problems.push_back(problem);
    return a;
  }
  EmuAnswer a = Ack(f, kCmdAck);
  a.note = std::string(entry->name) + (note.empty() ? "" : " " + note);
  // The answer to item 58 waits eraseDelayMs instead of the usual reply delay. Over USB, an
  // answered item 54 also tells the transport to drop off the bus.
  if (f.item == 58) a.delayMs = m_config.eraseDelayMs;
  if (f.item == 54 && overUsb) a.followUp = EmuFollowUp::LeaveBus;
  return a;
}

void CEmuDevice::OnBurst(size_t count) {
  std::lock_guard lock(m_mutex);
  // Raw bytes sent outside frames are counted by the loader only.
  m_loader.OnBurst(count);
}

EmuConfig CEmuDevice::Config() const {
  std::lock_guard lock(m_mutex);
  return m_config;
}

void CEmuDevice::SetVersion(const std::string& version) {
  std::lock_guard lock(m_mutex);
  m_config.version = version;
}

void CEmuDevice::SetUnknownItems(const std::set<int>& items) {
  std::lock_guard lock(m_mutex);
  m_config.unknownItems = items;
}

void CEmuDevice::SetDelays(DWORD replyMs, DWORD eraseMs) {
  std::lock_guard lock(m_mutex);
  m_config.replyDelayMs = replyMs;
  m_config.eraseDelayMs = eraseMs;
}

std::vector<BYTE> CEmuDevice::Image(int preset) const {
  std::lock_guard lock(m_mutex);
  // Out-of-range presets are clamped to 0 to 6 instead of failing. The same holds in the setters
  // below.
  return m_images[std::clamp(preset, 0, 6)];
}

void CEmuDevice::SetImage(int preset, const std::vector<BYTE>& image) {
  std::lock_guard lock(m_mutex);
  CopyClipped(image, m_images[std::clamp(preset, 0, 6)]);
}

std::string CEmuDevice::PresetName(int preset) const {
  std::lock_guard lock(m_mutex);
  const std::vector<BYTE>& image = m_images[std::clamp(preset, 0, 6)];
  // The name ends at the first zero byte, or after kNameSize bytes if there is none.
  return std::string(reinterpret_cast<const char*>(image.data()), strnlen(reinterpret_cast<const char*>(image.data()), kNameSize));
}

void CEmuDevice::SetPresetName(int preset, const std::string& name) {
  std::lock_guard lock(m_mutex);
  std::vector<BYTE>& image = m_images[std::clamp(preset, 0, 6)];
  // The whole name field is cleared first, and at most kNameSize-1 bytes are copied, so the last
  // byte stays 0.
  std::fill(image.begin(), image.begin() + kNameSize, 0);
  CopyClipped(name, image, 0, kNameSize - 1);
}

std::vector<BYTE> CEmuDevice::Item(int item) const {
  std::lock_guard lock(m_mutex);
  auto it = m_items.find(item);
  return it == m_items.end() ? std::vector<BYTE>{} : it->second;
}

void CEmuDevice::SetItem(int item, const std::vector<BYTE>& bytes) {
  std::lock_guard lock(m_mutex);
  // Items without a stored array, and empty input, are ignored. Shorter input replaces only the
  // leading bytes.
  if (!ItemArraySize(item) || bytes.empty()) return;
  CopyClipped(bytes, m_items[item]);
  if (item == 2) m_status[kStatusSourceByte] = m_items[item][0];
}

std::vector<BYTE> CEmuDevice::Status() const {
  std::lock_guard lock(m_mutex);
  return m_status;
}

void CEmuDevice::SetStatus(const std::vector<BYTE>& status) {
  std::lock_guard lock(m_mutex);
  CopyClipped(status, m_status);
}

int CEmuDevice::CurrentPreset() const {
  std::lock_guard lock(m_mutex);
  // at() cannot throw here, because ResetLocked always creates item 52.
  return m_items.at(52)[0];
}

bool CEmuDevice::BracketOpen(int* preset) const {
  std::lock_guard lock(m_mutex);
  // The last bracket preset is reported even after the bracket closed.
  if (preset) *preset = m_bracketPreset;
  return m_bracketOpen;
}

std::vector<EmuMuteEvent> CEmuDevice::MuteTimeline() const {
  std::lock_guard lock(m_mutex);
  return m_mute;
}

EmuFirmwareImages CEmuDevice::Firmware() const {
  std::lock_guard lock(m_mutex);
  return m_loader.Images();
}

}  // namespace emu
