/*
 * Writes and reads a fixed-size binary file holding the speaker roles and each output channel's
 * crossover. Its layout is a length byte, the magic text, SYSTEM_SPK_TYPE_SIZE role bytes, then
 * one crossover entry per output channel. Building and parsing both hold g_csSend while they touch
 * the shared roles and g_OutXover. Parsing checks the length and magic before changing anything.
 */
#include "app/preset/OutputMapFile.h"

#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "platform/core/AtomicFile.h"

#include <cstring>

namespace {

// sizeof of a string literal counts its terminating NUL, so one is taken off. A four-character
// magic gives 4 here, and the roles then start at byte 5.
constexpr int MAGIC_LENGTH = sizeof OUTPUT_MAP_MAGIC - 1;
constexpr size_t MAP_ROLES = 1 + MAGIC_LENGTH;
constexpr size_t MAP_XOVER = MAP_ROLES + SYSTEM_SPK_TYPE_SIZE;
// The static_assert checks at compile time that the three parts fill exactly OUTPUT_MAP_FILE_SIZE
// bytes.
static_assert(MAP_XOVER + OUTPUT_CHANNELS * sizeof(XOVER_RECORD) == OUTPUT_MAP_FILE_SIZE);

// Where each byte of a crossover entry lies in the file: slope before characteristic, the reverse
// of XOVER_RECORD. The pairing maps both ways.
constexpr size_t XOVER_FILE_ORDER[sizeof(XOVER_RECORD)] = {
    XO_HP_FREQ, XO_HP_FREQ + 1, XO_HP_SLOPE, XO_HP_CHAR, XO_LP_FREQ, XO_LP_FREQ + 1, XO_LP_SLOPE, XO_LP_CHAR};

}  // namespace

std::string BuildOutputMapBytes() {
  std::string bytes(OUTPUT_MAP_FILE_SIZE, '\0');
  bytes[0] = static_cast<char>(MAGIC_LENGTH);
  std::memcpy(&bytes[1], OUTPUT_MAP_MAGIC, MAGIC_LENGTH);
  CSingleLock lock(&g_csSend, TRUE);
  const SpeakerRoleBytes roles = SpeakerRolesNow();
  std::memcpy(&bytes[MAP_ROLES], roles.data(), roles.size());
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    char* entry = &bytes[MAP_XOVER + i * sizeof(XOVER_RECORD)];
    // File byte k comes from record byte XOVER_FILE_ORDER[k]. For example, file byte 2 holds
    // XO_HP_SLOPE, and file byte 3 holds XO_HP_CHAR.
    for (size_t k = 0; k < sizeof(XOVER_RECORD); ++k) entry[k] = static_cast<char>(g_OutXover[i].by[XOVER_FILE_ORDER[k]]);
  }
  return bytes;
}

BOOL ParseOutputMapBytes(std::string_view bytes) {
  // A longer input passes and its extra bytes are ignored. A shorter one, or a wrong length byte
  // or magic, is refused before the lock is taken.
  if (bytes.size() < OUTPUT_MAP_FILE_SIZE || static_cast<BYTE>(bytes[0]) != MAGIC_LENGTH ||
      bytes.substr(1, MAGIC_LENGTH) != OUTPUT_MAP_MAGIC) {
    return FALSE;
  }
  const BYTE* map = reinterpret_cast<const BYTE*>(bytes.data());
  CSingleLock lock(&g_csSend, TRUE);
  StoreSpeakerRoles(map + MAP_ROLES, SYSTEM_SPK_TYPE_SIZE);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    const BYTE* entry = map + MAP_XOVER + i * sizeof(XOVER_RECORD);
    // The same table is used in the other direction, so a parsed file restores exactly the record
    // layout that BuildOutputMapBytes wrote.
    for (size_t k = 0; k < sizeof(XOVER_RECORD); ++k) g_OutXover[i].by[XOVER_FILE_ORDER[k]] = entry[k];
  }
  return TRUE;
}

BOOL WriteOutputMapFile(const CString& path) { return AtomicWriteFile(path.str(), BuildOutputMapBytes()) ? TRUE : FALSE; }

BOOL ReadOutputMapFile(const CString& path) {
  std::string bytes;
  // A file larger than OUTPUT_MAP_FILE_MAX is refused by ReadWholeFile, and then no parse is
  // attempted.
  return ReadWholeFile(path.str(), bytes, OUTPUT_MAP_FILE_MAX) && ParseOutputMapBytes(bytes) ? TRUE : FALSE;
}
