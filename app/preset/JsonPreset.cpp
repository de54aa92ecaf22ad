/*
 * Turns the live images and system arrays into preset files and back. A save copies the images
 * under g_csSend into a CPresetFileData. It builds a cJSON tree of the head blocks, the data_info
 * block, the groups and the system object, prints it formatted, scrambles it and writes it
 * atomically. A load reads the file up to a size cap, unscrambles it and parses it as one whole
 * JSON value. It then parses over a copy of the images and checks the client brand, machine type
 * and file type. Only when every step passes does it commit the copy and replace m_head. The
 * DATA_INFO and SYSTEM_MEMBERS tables drive both the builders and the readers, so the two sides
 * share one key list.
 */
#include "app/preset/JsonPreset.h"

#include "app/preset/PresetFileData.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/CodePage.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The whole text is one JSON value: after it only white space may follow, or the file is malformed
// (a file holds no terminator, and bytes behind the value would be lost on the next save).
JsonPtr ParseWholeText(const std::string& text) {
  const char* end = nullptr;
  // The last argument 0 lets the text end without a NUL terminator. end receives the position
  // where parsing stopped, and the check below uses it.
  JsonPtr root(cJSON_ParseWithLengthOpts(text.data(), text.size(), &end, 0), cJSON_Delete);
  if (!root || !end) return JsonPtr(nullptr, cJSON_Delete);
  const size_t rest = static_cast<size_t>(end - text.data());
  // A value followed only by white space passes: "{}\n" is accepted, while "{} x" is refused.
  if (text.find_first_not_of(" \t\r\n", rest) != std::string::npos) return JsonPtr(nullptr, cJSON_Delete);
  return root;
}

// A file's bytes unscrambled and parsed whole.
JsonPtr ParseFileBytes(std::string bytes, int nBlockSize) {
  // XOR with the same values twice restores the bytes, so the save's scramble is undone by this
  // same call.
  CJsonPreset::Scramble(bytes, nBlockSize);
  return ParseWholeText(bytes);
}

constexpr const char* FILE_TYPE_SINGLE = "single";
constexpr const char* FILE_TYPE_COMPLETE = "complete";
// This value is written into the client block and must match exactly on reading, in ParseHead.
constexpr const char* CLIENT_BRAND = "32";
constexpr const char* MACHINE_TYPE = "Tavro";

// Bytes of each record as the files carry them: the first 112 of an input, a whole output.
constexpr int FILE_INPUT_BYTES = 112;
// An output record travels whole, while an input record travels only in part.
constexpr int FILE_OUTPUT_BYTES = static_cast<int>(OUTPUT_CHANNEL_RECORD::SIZE);

// The COMPANY_ indices below select entries both in this array and in strVrt and strClient.
constexpr const char* COMPANY_KEYS[PRESET_COMPANY_KEYS] = {
    "company_brand", "company_briefing_en", "company_briefing_zh", "company_contacts", "company_name",
    "company_qq",    "company_tel",         "company_web",         "company_weixin"};
constexpr int COMPANY_BRAND = 0;
constexpr int COMPANY_QQ = 5;
constexpr int COMPANY_WEIXIN = 8;

enum class InfoKind { Text, Bool, Number };

// Exactly one of text and number is set: text for InfoKind::Text, number for Bool and Number.
struct InfoMember {
  const char* key;
  InfoKind kind;
  CString PRESET_FILE_HEAD::*text;
  int PRESET_FILE_HEAD::*number;
};

constexpr InfoMember Text(const char* key, CString PRESET_FILE_HEAD::*text) {
  return {key, InfoKind::Text, text, nullptr};
}
constexpr InfoMember Number(const char* key, InfoKind kind, int PRESET_FILE_HEAD::*number) {
  return {key, kind, nullptr, number};
}

// The "data_info" block in key order.
const InfoMember DATA_INFO[] = {
    Text("data_android_version", &PRESET_FILE_HEAD::strAndroidVersion),
    Text("data_car_brand", &PRESET_FILE_HEAD::strCarBrand),
    Text("data_car_type", &PRESET_FILE_HEAD::strCarType),
    Text("data_eff_briefing", &PRESET_FILE_HEAD::strEffBriefing),
    Number("data_encryption_bool", InfoKind::Bool, &PRESET_FILE_HEAD::nEncryptionBool),
    Number("data_encryption_byte", InfoKind::Number, &PRESET_FILE_HEAD::nEncryptionByte),
    Text("data_group_name", &PRESET_FILE_HEAD::strGroupName),
    Number("data_group_num", InfoKind::Number, &PRESET_FILE_HEAD::nGroupNum),
    Number("data_head_data", InfoKind::Number, &PRESET_FILE_HEAD::nHeadData),
    Text("data_ios_version", &PRESET_FILE_HEAD::strIosVersion),
    Text("data_json_version", &PRESET_FILE_HEAD::strJsonVersion),
    Text("data_machine_type", &PRESET_FILE_HEAD::strMachineType),
    Text("data_mcu_version", &PRESET_FILE_HEAD::strMcuVersion),
    Text("data_pc_version", &PRESET_FILE_HEAD::strPcVersion),
    Text("data_upload_time", &PRESET_FILE_HEAD::strUploadTime),
    Text("data_user_info", &PRESET_FILE_HEAD::strUserInfo),
    Text("data_user_mailbox", &PRESET_FILE_HEAD::strUserMailbox),
    Text("data_user_name", &PRESET_FILE_HEAD::strUserName),
    Text("data_user_tel", &PRESET_FILE_HEAD::strUserTel),
};

// The system object in key order: a system array (bytes written, where it lies in the copy), or
// one of the object's zero tables (nTable).
struct SystemMember {
  const char* key;
  // nFileBytes is both how many bytes are written and the fewest numbers a file must carry. size
  // is the room in the field, and at most that many bytes are copied in.
  int nFileBytes;
  size_t offset;
  size_t size;
  int nTable;
};

constexpr SystemMember Bytes(const char* key, int nFileBytes, size_t offset, size_t size) {
  return {key, nFileBytes, offset, size, -1};
}
constexpr SystemMember Table(const char* key, int nTable) {
  // Tables have no offset or size because they are never read back into PRESET_FILE_SYSTEM.
  return {key, PRESET_SYSTEM_TABLE_SIZE, 0, 0, nTable};
}

// Only the first 50 bytes of the sound-field table travel: four positions and two bytes more.
constexpr int FILE_SOUND_FIELD_BYTES = 50;

// The loops keep this order, so the system object's keys appear in the file in this order.
const SystemMember SYSTEM_MEMBERS[] = {
    Bytes("cur_password_data", CUR_PRESET_SIZE, offsetof(PRESET_FILE_SYSTEM, byCurPreset), CUR_PRESET_SIZE),
    Table("eff_group_name", 0),
    Table("out_led", 1),
    Bytes("pc_source_set", PC_SOURCE_SET_SIZE, offsetof(PRESET_FILE_SYSTEM, byPcSourceSet), PC_SOURCE_SET_SIZE),
    Bytes("sound_delay_field", FILE_SOUND_FIELD_BYTES, offsetof(PRESET_FILE_SYSTEM, bySoundDelayField),
          SOUND_DELAY_FIELD_SIZE),
    Bytes("system_data", SYSTEM_DATA_SIZE, offsetof(PRESET_FILE_SYSTEM, bySystemData), SYSTEM_DATA_SIZE),
    Table("system_group_name", 2),
    Bytes("system_spk_type", SYSTEM_SPK_TYPE_SIZE, offsetof(PRESET_FILE_SYSTEM, bySystemSpkType),
          SYSTEM_SPK_TYPE_SIZE),
};

// --- building ---

// Adds an item under a key; false (the item freed) when it could not be made or added.
bool Add(cJSON* object, const char* key, cJSON* item) {
  // A failed add frees only this item. Items already in the tree stay and are freed with the root.
  if (!item) return false;
  if (cJSON_AddItemToObject(object, key, item)) return true;
  cJSON_Delete(item);
  return false;
}

bool Append(cJSON* array, cJSON* item) {
  if (!item) return false;
  if (cJSON_AddItemToArray(array, item)) return true;
  cJSON_Delete(item);
  return false;
}

cJSON* ByteArray(const BYTE* bytes, int count) {
  // cJSON_CreateIntArray takes ints, so the bytes are widened first. count bytes must be readable
  // from bytes.
  std::vector<int> numbers(bytes, bytes + count);
  return cJSON_CreateIntArray(numbers.data(), count);
}

// {"key": {"key": [[record bytes], ...]}}
template <class Record, size_t N>
bool AddRecords(cJSON* group, const char* key, const Record (&records)[N], int nFileBytes) {
  cJSON* outer = cJSON_CreateObject();
  // Each container is added to its parent before it is filled. A failure partway then leaves it in
  // the tree, and deleting the root frees it.
  if (!Add(group, key, outer)) return false;
  cJSON* array = cJSON_CreateArray();
  if (!Add(outer, key, array)) return false;
  for (const Record& record : records) {
    // Only the first nFileBytes of each record are written. For inputs that is 112 bytes, and the
    // rest of the record is not carried.
    if (!Append(array, ByteArray(record.by, nFileBytes))) return false;
  }
  return true;
}

bool AddGroupMembers(cJSON* object, const PRESET_FILE_GROUP& group) {
  return Add(object, "group_name", ByteArray(group.byName, PRESET_NAME_SIZE)) &&
         AddRecords(object, "music", group.Input, FILE_INPUT_BYTES) &&
         AddRecords(object, "output", group.Output, FILE_OUTPUT_BYTES);
}

bool AddCompanyBlock(cJSON* root, const char* key, const CString (&texts)[PRESET_COMPANY_KEYS]) {
  cJSON* block = cJSON_CreateObject();
  if (!Add(root, key, block)) return false;
  for (int k = 0; k < PRESET_COMPANY_KEYS; ++k) {
    if (!Add(block, COMPANY_KEYS[k], cJSON_CreateString(texts[k]))) return false;
  }
  return true;
}

cJSON* InfoItem(const InfoMember& member, const PRESET_FILE_HEAD& head) {
  switch (member.kind) {
  case InfoKind::Text:
    return cJSON_CreateString(head.*member.text);
  case InfoKind::Bool:
    // A Bool member is written as false whatever nEncryptionBool holds, though reading does take
    // the file's true or false.
    return cJSON_CreateFalse();
  case InfoKind::Number:
    break;
  }
  // Number members fall out of the switch to here and are written from the int member.
  return cJSON_CreateNumber(head.*member.number);
}

CString FormatUploadTime(const std::tm& t) {
  // tm_year counts from 1900 and tm_mon from 0, so a tm_mon of 0 prints as "01".
  return CString(FormatC("%4d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                         t.tm_hour, t.tm_min, t.tm_sec));
}

std::tm LocalTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  // localtime_r fills the caller's struct, not a shared static one.
  localtime_r(&now, &t);
  return t;
}

// --- parsing ---

const cJSON* ObjectMember(const cJSON* object, const char* key) {
  const cJSON* item = cJSON_GetObjectItem(object, key);
  // cJSON_GetObjectItem returns null for a null object, and a wrong type gives null here too. This
  // lets calls such as ArrayMember(ObjectMember(...)) chain without their own null checks.
  return cJSON_IsObject(item) ? item : nullptr;
}

const cJSON* ArrayMember(const cJSON* object, const char* key) {
  const cJSON* item = cJSON_GetObjectItem(object, key);
  return cJSON_IsArray(item) ? item : nullptr;
}

bool StringMemberIs(const cJSON* object, const char* key, const char* expected) {
  const cJSON* item = cJSON_GetObjectItem(object, key);
  // The comparison is exact and case-sensitive. A missing member or one that is not a string
  // fails.
  return cJSON_IsString(item) && item->valuestring && std::strcmp(item->valuestring, expected) == 0;
}

void TakeText(const cJSON* object, const char* key, CString& text) {
  const cJSON* item = cJSON_GetObjectItem(object, key);
  // A missing or non-string member leaves text as it was, so the head keeps the value copied from
  // m_head.
  if (cJSON_IsString(item) && item->valuestring) text = item->valuestring;
}

// The low 8 bits of the number's integer part (300 gives 44, -1 gives 255, 7.9 gives 7).
BYTE ByteOf(const cJSON* number) {
  double d = number->valuedouble;
  // Finite values within long long range are truncated toward zero before the low byte is taken.
  // NaN, infinity and huge values fall back to cJSON's int form.
  if (std::isfinite(d) && std::fabs(d) < 9.0e18) return static_cast<BYTE>(static_cast<long long>(d));
  return static_cast<BYTE>(number->valueint);
}

// Copies a JSON array of numbers into a field: it must hold at least nMinCount numbers; at most
// nFieldSize are copied.
bool ReadBytes(const cJSON* array, int nMinCount, BYTE* field, size_t nFieldSize) {
  if (!cJSON_IsArray(array)) return false;
  // The loop walks up to the larger of the two counts. Example with a minimum of 3 and room for 5:
  // four numbers fill four bytes and pass, leaving byte five as it was, while two numbers fail.
  // With a minimum of 5 and room for 3: three bytes are copied, and two more items are only
  // counted.
  const size_t need = std::max(static_cast<size_t>(nMinCount), nFieldSize);
  size_t count = 0;
  for (const cJSON* item = array->child; item && count < need; item = item->next, ++count) {
    // Items past the field are counted toward the minimum without checking their type.
    if (count >= nFieldSize) continue;
    // A failure here can leave the field part-written. Parsing therefore always targets a copy of
    // the images.
    if (!cJSON_IsNumber(item)) return false;
    field[count] = ByteOf(item);
  }
  return count >= static_cast<size_t>(nMinCount);
}

// {"key": {"key": [[numbers], ...]}} into the records: one array per record, later ones ignored.
template <class Record, size_t N>
bool ReadRecords(const cJSON* group, const char* key, Record (&records)[N], int nFileBytes) {
  const cJSON* array = ArrayMember(ObjectMember(group, key), key);
  if (!array) return false;
  const cJSON* item = array->child;
  for (Record& record : records) {
    // Each record needs its own array. Too few arrays fails, and arrays past the last record are
    // ignored.
    if (!item || !ReadBytes(item, nFileBytes, record.by, Record::SIZE)) return false;
    item = item->next;
  }
  return true;
}

bool ReadGroupMembers(const cJSON* group, PRESET_FILE_GROUP& target) {
  return ReadBytes(ArrayMember(group, "group_name"), PRESET_NAME_SIZE, target.byName, sizeof target.byName) &&
         ReadRecords(group, "music", target.Input, FILE_INPUT_BYTES) &&
         ReadRecords(group, "output", target.Output, FILE_OUTPUT_BYTES);
}

bool ReadSystem(const cJSON* system, PRESET_FILE_SYSTEM& target) {
  if (!system) return false;
  BYTE* base = reinterpret_cast<BYTE*>(&target);
  for (const SystemMember& member : SYSTEM_MEMBERS) {
    // Tables are not read back. Those written are always the zeros held in m_nSystemTables.
    if (member.nTable >= 0) continue;
    if (!ReadBytes(ArrayMember(system, member.key), member.nFileBytes, base + member.offset, member.size)) {
      return false;
    }
  }
  return true;
}

bool ReadCompanyBlock(const cJSON* block, CString (&texts)[PRESET_COMPANY_KEYS]) {
  if (!block) return false;
  // Once the block exists this always succeeds. Missing keys keep the texts from m_head.
  for (int k = 0; k < PRESET_COMPANY_KEYS; ++k) TakeText(block, COMPANY_KEYS[k], texts[k]);
  return true;
}

void ReadInfoMember(const cJSON* info, const InfoMember& member, PRESET_FILE_HEAD& head) {
  const cJSON* item = cJSON_GetObjectItem(info, member.key);
  switch (member.kind) {
  case InfoKind::Text:
    TakeText(info, member.key, head.*member.text);
    break;
  case InfoKind::Bool:
    // Only a JSON true or false is taken, and any other value leaves the member as it was.
    if (cJSON_IsBool(item)) head.*member.number = cJSON_IsTrue(item) ? 1 : 0;
    break;
  case InfoKind::Number:
    // valueint is cJSON's int form of the number.
    if (cJSON_IsNumber(item)) head.*member.number = item->valueint;
    break;
  }
}

}  // namespace

// These defaults are what each save writes until a successful load replaces m_head.
CJsonPreset::CJsonPreset() : m_fnLocalTime(LocalTimeNow) {
  m_head.strVrt[COMPANY_BRAND] = "VRT";
  m_head.strClient[COMPANY_BRAND] = CLIENT_BRAND;
  m_head.strClient[COMPANY_QQ] = "QQ";
  m_head.strClient[COMPANY_WEIXIN] = "WEIXIN";
  m_head.strAndroidVersion = "ANJW-AV1.01";
  m_head.strCarBrand = "2016-02-30";
  // Head texts are kept as GB2312 bytes, so this text is converted from UTF-8 first.
  m_head.strEffBriefing = CString(Utf8ToGb2312("木吉他"));
  m_head.strGroupName = "Share";
  m_head.nHeadData = 32;
  m_head.strIosVersion = "IOS-JW-V1.00";
  m_head.strJsonVersion = "VRT-JSON_V1.00";
  m_head.strMachineType = MACHINE_TYPE;
  m_head.strMcuVersion = "MPTQ-AV1.00";
  m_head.strPcVersion = "PPTQ-AV1.00";
  m_head.strFileType = FILE_TYPE_SINGLE;
}

void CJsonPreset::Scramble(std::string& bytes, int nBlockSize) {
  const size_t block = static_cast<size_t>(nBlockSize);
  // k % block restarts the key at each block. With a block of 32768, byte 257 is XORed with 1, and
  // byte 32768 with 0 again.
  for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>(bytes[k] ^ ((k % block) & 0xFF));
}

BOOL CJsonPreset::SaveSingle(const CString& path, CKTV_Data* model, const std::optional<LiveSetNaming>& naming) {
  return Save(path, false, model, naming);
}
BOOL CJsonPreset::SaveAll(const CString& path, CKTV_Data* model, const std::optional<LiveSetNaming>& naming) {
  return Save(path, true, model, naming);
}

BOOL CJsonPreset::LoadSingle(const CString& path) {
  std::string bytes;
  // If the read fails or the file exceeds the cap, no parse is attempted.
  return ReadWholeFile(path.str(), bytes, PRESET_FILE_MAX_SINGLE) && LoadSingleBytes(std::move(bytes)) ? TRUE : FALSE;
}

BOOL CJsonPreset::LoadAll(const CString& path) {
  std::string bytes;
  return ReadWholeFile(path.str(), bytes, PRESET_FILE_MAX_ALL) && LoadAllBytes(std::move(bytes)) ? TRUE : FALSE;
}

BOOL CJsonPreset::LoadSingleBytes(std::string fileBytes) { return Load(std::move(fileBytes), false); }
BOOL CJsonPreset::LoadAllBytes(std::string fileBytes) { return Load(std::move(fileBytes), true); }

BOOL CJsonPreset::Save(const CString& path, bool bAll, CKTV_Data* model, const std::optional<LiveSetNaming>& naming) {
  // A whole-machine save writes PRESET_COUNT groups, and a single save writes only the live set.
  const int nGroups = bAll ? PRESET_COUNT : 1;
  auto data = std::make_unique<CPresetFileData>();
  {
    // The lock ends with this block, so building the tree and writing the file run without holding
    // g_csSend.
    CSingleLock lock(&g_csSend, TRUE);
    data->Take(nGroups, model ? model->PackedImage() : g_CurImage);
  }
  if (naming) {
    // The copy takes the full size of byName, so naming->name must hold at least that many bytes.
    // Only group 0 and byCurPreset[0] are changed.
    std::memcpy(data->Group[0].byName, naming->name.data(), sizeof data->Group[0].byName);
    data->System.byCurPreset[0] = static_cast<BYTE>(naming->preset);
  }
  // The upload time is stored in m_head even when building or writing fails afterwards.
  m_head.strUploadTime = FormatUploadTime(m_fnLocalTime());

  JsonPtr root(cJSON_CreateObject(), cJSON_Delete);
  if (!root || !(bAll ? BuildAll(root.get(), *data) : BuildSingle(root.get(), *data))) return FALSE;
  // cJSON_Print writes indented text with object members in the order they were added, so the
  // builders decide the file's key order.
  std::unique_ptr<char, decltype(&cJSON_free)> text(cJSON_Print(root.get()), cJSON_free);
  if (!text) return FALSE;
  std::string bytes(text.get());
  // The text holds no NUL byte, so constructing the string from the C string kept it whole.
  // Scrambling may create NUL bytes, which std::string keeps.
  Scramble(bytes, m_nBlockSize);
  return AtomicWriteFile(path.str(), bytes) ? TRUE : FALSE;
}

BOOL CJsonPreset::Read(const CString& path, bool bAll, CPresetFileRead& read) const {
  read.all = bAll;
  if (!ReadWholeFile(path.str(), read.bytes, bAll ? PRESET_FILE_MAX_ALL : PRESET_FILE_MAX_SINGLE)) return FALSE;
  // ParseFileBytes takes its own copy, so read.bytes stays scrambled for Take to parse again.
  const JsonPtr root = ParseFileBytes(read.bytes, m_nBlockSize);
  if (!root) return FALSE;
  // The head is parsed into a local copy that is thrown away, so Read leaves m_head unchanged.
  PRESET_FILE_HEAD head = m_head;
  CSingleLock lock(&g_csSend, TRUE);
  return ParseOntoImages(root.get(), bAll, head, *read.copy);
}

BOOL CJsonPreset::Take(const CPresetFileRead& read, const std::function<void(CPresetFileData&)>& adjust) {
  // The stored bytes are parsed again onto the images as they stand now, not onto read.copy.
  return Load(read.bytes, read.all, adjust);
}

BOOL CJsonPreset::Load(std::string fileBytes, bool bAll, const std::function<void(CPresetFileData&)>& adjust) {
  const JsonPtr root = ParseFileBytes(std::move(fileBytes), m_nBlockSize);
  if (!root) return FALSE;

  // The head and images are parsed into copies. A refused file returns before the commit, so
  // nothing shared changes.
  PRESET_FILE_HEAD head = m_head;
  auto data = std::make_unique<CPresetFileData>();
  CSingleLock lock(&g_csSend, TRUE);
  if (!ParseOntoImages(root.get(), bAll, head, *data)) return FALSE;
  // adjust runs on the fully parsed copy, still under g_csSend, just before the commit.
  if (adjust) adjust(*data);
  data->Commit(bAll ? PRESET_COUNT : 1);
  // The lock flag is worked out from the data just committed.
  g_nFlag[FLAG_DATA_LOCKED] = IsDataLocked();
  // Within the same hold as the images: the scheduler must never find the file's name beside the mark
  // of edits sent before it, which would make it "Custom".
  g_bDataChanged = 0;
  lock.Unlock();
  // Only the head is assigned after the lock is released, and only on success.
  m_head = std::move(head);
  return TRUE;
}

BOOL CJsonPreset::BuildHead(cJSON* root) const {
  // The vrt, client and data_info blocks are added first, so they open every file.
  if (!AddCompanyBlock(root, "vrt", m_head.strVrt) || !AddCompanyBlock(root, "client", m_head.strClient)) {
    return FALSE;
  }
  cJSON* info = cJSON_CreateObject();
  if (!Add(root, "data_info", info)) return FALSE;
  for (const InfoMember& member : DATA_INFO) {
    if (!Add(info, member.key, InfoItem(member, m_head))) return FALSE;
  }
  return TRUE;
}

BOOL CJsonPreset::BuildSystem(cJSON* parent, const PRESET_FILE_SYSTEM& system) const {
  cJSON* object = cJSON_CreateObject();
  if (!Add(parent, "system", object)) return FALSE;
  const BYTE* base = reinterpret_cast<const BYTE*>(&system);
  for (const SystemMember& member : SYSTEM_MEMBERS) {
    // Table members are written as PRESET_SYSTEM_TABLE_SIZE ints from m_nSystemTables. Array
    // members are written as their nFileBytes from the copy.
    cJSON* item = member.nTable >= 0
                      ? cJSON_CreateIntArray(m_nSystemTables[member.nTable], PRESET_SYSTEM_TABLE_SIZE)
                      : ByteArray(base + member.offset, member.nFileBytes);
    if (!Add(object, member.key, item)) return FALSE;
  }
  return TRUE;
}

BOOL CJsonPreset::BuildGroup(cJSON* array, const PRESET_FILE_GROUP& group) const {
  cJSON* object = cJSON_CreateObject();
  return Append(array, object) && AddGroupMembers(object, group);
}

BOOL CJsonPreset::BuildSingle(cJSON* root, const CPresetFileData& data) const {
  if (!BuildHead(root)) return FALSE;
  cJSON* object = cJSON_CreateObject();
  if (!Add(root, "data", object)) return FALSE;
  // In a single file the system object lies inside "data", and fileType comes after it. The
  // readers look for it in the same place.
  return AddGroupMembers(object, data.Group[0]) && BuildSystem(object, data.System) &&
         Add(root, "fileType", cJSON_CreateString(FILE_TYPE_SINGLE));
}

BOOL CJsonPreset::BuildAll(cJSON* root, const CPresetFileData& data) const {
  // In a whole-machine file fileType comes before the system object, which lies at the root beside
  // the "data" array.
  if (!BuildHead(root) || !Add(root, "fileType", cJSON_CreateString(FILE_TYPE_COMPLETE)) ||
      !BuildSystem(root, data.System)) {
    return FALSE;
  }
  cJSON* array = cJSON_CreateArray();
  if (!Add(root, "data", array)) return FALSE;
  for (const PRESET_FILE_GROUP& group : data.Group) {
    if (!BuildGroup(array, group)) return FALSE;
  }
  return TRUE;
}

BOOL CJsonPreset::BuildCurrentGroup(cJSON* array) const {
  // Builds from a copy of the live set taken under g_csSend. The copy is made before the array is
  // checked.
  auto data = std::make_unique<CPresetFileData>();
  {
    CSingleLock lock(&g_csSend, TRUE);
    data->Take(1);
  }
  return cJSON_IsArray(array) && BuildGroup(array, data->Group[0]);
}

BOOL CJsonPreset::ParseCurrentGroup(const cJSON* array, int n) {
  const cJSON* group = cJSON_GetArrayItem(array, n);
  if (!cJSON_IsObject(group)) return FALSE;
  auto data = std::make_unique<CPresetFileData>();
  CSingleLock lock(&g_csSend, TRUE);
  data->Take(1);
  // The system object is looked up inside this group object, not at the root as in a whole-machine
  // file.
  if (!ReadGroupMembers(group, data->Group[0]) || !ReadSystem(ObjectMember(group, "system"), data->System)) {
    return FALSE;
  }
  data->Commit(1);
  g_nFlag[FLAG_DATA_LOCKED] = IsDataLocked();
  return TRUE;
}

BOOL CJsonPreset::ParseHead(const cJSON* root, const char* pszFileType, PRESET_FILE_HEAD& head) {
  const cJSON* client = ObjectMember(root, "client");
  const cJSON* info = ObjectMember(root, "data_info");
  // vrt, client and data_info must each be present as objects. Any missing one refuses the file.
  if (!ReadCompanyBlock(ObjectMember(root, "vrt"), head.strVrt) || !ReadCompanyBlock(client, head.strClient) ||
      !info) {
    return FALSE;
  }
  // The file's values fill the head copy before the identity check. A refused file only changes
  // that copy, never m_head.
  for (const InfoMember& member : DATA_INFO) ReadInfoMember(info, member, head);
  TakeText(root, "fileType", head.strFileType);
  // The identity is compared on the file's own members: a missing one does not borrow an old value.
  return StringMemberIs(client, COMPANY_KEYS[COMPANY_BRAND], CLIENT_BRAND) &&
         StringMemberIs(info, "data_machine_type", MACHINE_TYPE) && StringMemberIs(root, "fileType", pszFileType);
}

BOOL CJsonPreset::ParseOntoImages(const cJSON* root, bool bAll, PRESET_FILE_HEAD& head, CPresetFileData& data) {
  // The images are copied first, so anything the file does not carry keeps the images' bytes. This
  // includes input bytes past the first 112.
  data.Take(bAll ? PRESET_COUNT : 1);
  return bAll ? ParseAll(root, head, data) : ParseSingle(root, head, data);
}

BOOL CJsonPreset::ParseSingle(const cJSON* root, PRESET_FILE_HEAD& head, CPresetFileData& data) {
  if (!ParseHead(root, FILE_TYPE_SINGLE, head)) return FALSE;
  const cJSON* object = ObjectMember(root, "data");
  // If "data" is missing, every lookup below gets null and fails without any further check.
  return ReadGroupMembers(object, data.Group[0]) && ReadSystem(ObjectMember(object, "system"), data.System);
}

BOOL CJsonPreset::ParseAll(const cJSON* root, PRESET_FILE_HEAD& head, CPresetFileData& data) {
  if (!ParseHead(root, FILE_TYPE_COMPLETE, head) || !ReadSystem(ObjectMember(root, "system"), data.System)) {
    return FALSE;
  }
  const cJSON* array = ArrayMember(root, "data");
  if (!array) return FALSE;
  // Groups 0 to PRESET_COUNT − 1 must all be present, and array entries past them are ignored.
  for (int n = 0; n < PRESET_COUNT; ++n) {
    if (!ParseGroup(array, n, data.Group[n])) return FALSE;
  }
  return TRUE;
}

BOOL CJsonPreset::ParseGroup(const cJSON* array, int n, PRESET_FILE_GROUP& group) {
  const cJSON* object = cJSON_GetArrayItem(array, n);
  // cJSON_GetArrayItem gives null past the end, and cJSON_IsObject then refuses it.
  return cJSON_IsObject(object) && ReadGroupMembers(object, group);
}
