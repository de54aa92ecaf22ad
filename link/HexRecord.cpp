/*
 * Turns Intel HEX text lines into one flat byte image, then checks that image before an update.
 * Each line is decoded and checksum-checked into its raw record bytes. Extended-address records
 * set the high address half in g_byHexAddr. Data records append to the caller's image and fill
 * g_byHexHeader and g_byHexVersion as side effects. ConfirmUpdateVersion reads only those globals,
 * so it is meaningful only after the image's lines were parsed in file order.
 */
#include "link/HexRecord.h"

#include "link/LinkState.h"
#include "model/GlobalData.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr int kRecordFields = 5;  // count, address high and low, type, checksum
constexpr BYTE kImageStart[4] = {0x08, 0x00, 0x50, 0x00};
constexpr BYTE kVersionAt[4] = {0x08, 0x00, 0x80, 0x00};
constexpr int kVersionCompared = 8;  // "MDZQ-FV1": the family and the major digit
constexpr int kVersionShown = 12;
constexpr int kCodePromptZh = -2;
constexpr int kCodePromptEn = -3;

// Reads two hex digits of either case, e.g. "3f" gives 63; any other character yields nullopt
// before later digits are read.
std::optional<BYTE> HexByte(const char* at) {
  BYTE value = 0;
  for (int i = 0; i < 2; ++i) {
    const char c = at[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return std::nullopt;
    value = static_cast<BYTE>(value * 16 + digit);
  }
  return value;
}

// The record's bytes from the count to the checksum; empty when the line is not a whole record.
std::vector<BYTE> RecordBytes(const char* line) {
  if (!line || line[0] != ':') return {};
  size_t digits = std::strlen(line + 1);
  while (digits > 0 && (line[digits] == '\r' || line[digits] == '\n')) --digits;
  if (digits % 2 != 0 || digits / 2 < kRecordFields) return {};
  std::vector<BYTE> bytes;
  for (size_t i = 0; i < digits; i += 2) {
    const std::optional<BYTE> b = HexByte(line + 1 + i);
    if (!b) return {};
    bytes.push_back(*b);
  }
  BYTE sum = 0;
  for (BYTE b : bytes) sum = static_cast<BYTE>(sum + b);
  // The count byte must match the length, and all bytes including the checksum must sum to 0 mod
  // 256: 00+00+00+01+FF wraps to 0.
  if (bytes.size() != static_cast<size_t>(bytes[0]) + kRecordFields || sum != 0) return {};
  return bytes;
}

void TakeDataRecord(const BYTE* address, const BYTE* data, int count, std::vector<BYTE>& image) {
  // The first data record of an empty image fixes the start address later compared in
  // ConfirmUpdateVersion.
  const BYTE full[4] = {g_byHexAddr[0], g_byHexAddr[1], address[0], address[1]};
  if (image.empty()) std::memcpy(g_byHexHeader, full, sizeof full);
  g_byHexAddr[2] = address[0];
  g_byHexAddr[3] = address[1];
  image.insert(image.end(), data, data + count);
  if (std::memcmp(full, kVersionAt, sizeof full) != 0) return;
  // Zeroed first, so bytes beyond a shorter version record stay zero.
  std::memset(g_byHexVersion, 0, sizeof g_byHexVersion);
  std::memcpy(g_byHexVersion, data, static_cast<size_t>(std::min(count, HEX_VERSION_CHARS)));
}

CString VersionText() {
  const char* text = reinterpret_cast<const char*>(g_byHexVersion);
  return CString(text, static_cast<int>(strnlen(text, kVersionShown)));
}

void ShowError(IUpdateUi* ui, const char* zh, const char* en) {
  if (ui) ui->ShowUpdateMessage(g_nLanguage ? zh : en, g_nLanguage ? kCodePromptZh : kCodePromptEn);
}

}  // namespace

bool ParseHexRecord(const char* line, std::vector<BYTE>& image) {
  const std::vector<BYTE> record = RecordBytes(line);
  if (record.empty()) return false;
  const int count = record[0];
  const int type = record[3];
  // Checked before any global changes, so a malformed address record leaves the state untouched.
  if (type == HEX_RECORD_EXTENDED_LINEAR && count != 2) return false;
  g_byHexHeader[4] = static_cast<BYTE>(count);
  g_byHexHeader[5] = static_cast<BYTE>(type);
  if (type == HEX_RECORD_EXTENDED_LINEAR) {
    g_byHexAddr[0] = record[4];
    g_byHexAddr[1] = record[5];
  } else if (type == HEX_RECORD_DATA) {
    TakeDataRecord(record.data() + 1, record.data() + 4, count, image);
  }
  return true;
}

BOOL ConfirmUpdateVersion(IUpdateUi* ui, const UpdateQuestion& ask) {
  if (std::memcmp(g_byHexHeader, kImageStart, sizeof kImageStart) != 0) {
    ShowError(ui, "更新文件错误!", "Update file is error!");
    return FALSE;
  }
  if (std::memcmp(g_byHexVersion, DEVICE_BUILT_IN_VERSION, kVersionCompared) != 0) {
    ShowError(ui, "更新版本错误!", "Update version error!");
    return FALSE;
  }
  const CString question = g_nLanguage ? "是否将当前固件更新到" + VersionText() + "版本?"
                                       : "Firmware Update to" + VersionText() + "?";
  // An empty question callback counts as "no".
  return ask && ask(question) ? TRUE : FALSE;
}
