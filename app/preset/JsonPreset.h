// The single-preset ("vpsx") and whole-machine ("vpax") preset files: formatted JSON, scrambled
// byte by byte. Builds and writes them from the images and system arrays, and reads, checks and
// copies them back; a refused file changes nothing. Shows no message. User-interface thread only.
#pragma once

#include "app/preset/PresetFileData.h"
#include "platform/core/AfxString.h"
#include "platform/core/WinTypes.h"

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CKTV_Data;
struct cJSON;

inline constexpr int PRESET_COMPANY_KEYS = 9;
inline constexpr int PRESET_SYSTEM_TABLES = 3;
inline constexpr int PRESET_SYSTEM_TABLE_SIZE = 16;
inline constexpr int PRESET_SCRAMBLE_BLOCK = 32768;
// The largest file of each kind a reader takes: more than eight times the largest file the program
// writes, with room for long head texts. Anything larger is refused before it is read.
inline constexpr size_t PRESET_FILE_MAX_SINGLE = 1u << 20;
inline constexpr size_t PRESET_FILE_MAX_ALL = 4u << 20;

// The head of every preset file: the maker block "vrt", the client block "client", the
// "data_info" block and the file type. Texts are the bytes of the file (GB2312).
struct PRESET_FILE_HEAD {
  CString strVrt[PRESET_COMPANY_KEYS];
  CString strClient[PRESET_COMPANY_KEYS];
  CString strAndroidVersion;
  CString strCarBrand;
  CString strCarType;
  CString strEffBriefing;
  int nEncryptionBool = 0;
  int nEncryptionByte = 0;
  CString strGroupName;
  int nGroupNum = 0;
  int nHeadData = 0;
  CString strIosVersion;
  CString strJsonVersion;
  CString strMachineType;
  CString strMcuVersion;
  CString strPcVersion;
  CString strUploadTime;
  CString strUserInfo;
  CString strUserMailbox;
  CString strUserName;
  CString strUserTel;
  CString strFileType;

  bool operator==(const PRESET_FILE_HEAD&) const = default;
};

// A file read and checked with nothing taken in yet: its kind, its bytes, and the copy of the images
// they make (the images' own bytes where the file carries none; groups past Groups() unused).
struct CPresetFileRead {
  bool all = false;
  std::string bytes;
  std::unique_ptr<CPresetFileData> copy = std::make_unique<CPresetFileData>();

  int Groups() const { return all ? PRESET_COUNT : 1; }
};

class CJsonPreset {
public:
  CJsonPreset();

  // Write the live set (single) or the live set, stored presets 1 to 6 and system arrays (all).
  // FALSE when the tree could not be built or the file not written; the old file then stays whole.
  // A model given is packed over a copy of the live image, in the hold of the frame lock that copies
  // the images out: the file holds the live set as the pages show it then, edits not yet sent
  // included, and the live image itself stays as the link worker left it (a reply to a read still
  // queued, such as a recall picked during Save All's read, is not overwritten by the window's values).
  // A naming given is the file's live set's (its name and current preset), in place of the live
  // image's: the naming of the set the window shows while a recall's reads are not yet taken in.
  BOOL SaveSingle(const CString& path, CKTV_Data* model = nullptr, const std::optional<LiveSetNaming>& naming = {});
  BOOL SaveAll(const CString& path, CKTV_Data* model = nullptr, const std::optional<LiveSetNaming>& naming = {});
  // Read a file into the images and system arrays. FALSE when it cannot be read or parsed or is
  // refused; then no image, array or head text has changed. A file read starts the live set afresh,
  // with a link or without one: no edit sent before it is left marked (g_bDataChanged), so nothing
  // renames the file's set "Custom".
  BOOL LoadSingle(const CString& path);
  BOOL LoadAll(const CString& path);
  // The same loads on file bytes already read.
  BOOL LoadSingleBytes(std::string fileBytes);
  BOOL LoadAllBytes(std::string fileBytes);
  // A load in two steps, so the user can be asked about the file between them: Read reads and checks
  // the file onto a copy and changes nothing (FALSE as the loads); Take then takes it in as the load
  // does, read again onto the images as they are by then, with adjust applied to that copy inside the
  // hold that commits it.
  BOOL Read(const CString& path, bool bAll, CPresetFileRead& read) const;
  BOOL Take(const CPresetFileRead& read, const std::function<void(CPresetFileData&)>& adjust);

  // Nothing calls these two. The first appends the live set's group (its name, inputs and outputs) to
  // a "data" array, as the group object a whole-machine file holds, so a printed tree reads back.
  // The second copies group n of such an array into the live set and the "system" object inside
  // that group into the system arrays, then takes the data lock from the live set's markers; FALSE,
  // with nothing changed, when a member is missing.
  BOOL BuildCurrentGroup(cJSON* array) const;
  BOOL ParseCurrentGroup(const cJSON* array, int n);

  const PRESET_FILE_HEAD& Head() const { return m_head; }
  // Test seam: the local time a save writes into "data_upload_time".
  void SetClockForTest(std::function<std::tm()> fnLocalTime) { m_fnLocalTime = std::move(fnLocalTime); }

  // XORs byte j of every block of nBlockSize bytes with the low 8 bits of j; undoes itself.
  static void Scramble(std::string& bytes, int nBlockSize = PRESET_SCRAMBLE_BLOCK);

private:
  BOOL Save(const CString& path, bool bAll, CKTV_Data* model, const std::optional<LiveSetNaming>& naming);
  BOOL Load(std::string fileBytes, bool bAll, const std::function<void(CPresetFileData&)>& adjust = {});

  BOOL BuildSingle(cJSON* root, const CPresetFileData& data) const;
  BOOL BuildAll(cJSON* root, const CPresetFileData& data) const;
  BOOL BuildGroup(cJSON* array, const PRESET_FILE_GROUP& group) const;
  BOOL BuildHead(cJSON* root) const;
  BOOL BuildSystem(cJSON* parent, const PRESET_FILE_SYSTEM& system) const;

  // Copies the images onto data and parses the file over it; the caller holds g_csSend.
  static BOOL ParseOntoImages(const cJSON* root, bool bAll, PRESET_FILE_HEAD& head, CPresetFileData& data);
  static BOOL ParseSingle(const cJSON* root, PRESET_FILE_HEAD& head, CPresetFileData& data);
  static BOOL ParseAll(const cJSON* root, PRESET_FILE_HEAD& head, CPresetFileData& data);
  static BOOL ParseGroup(const cJSON* array, int n, PRESET_FILE_GROUP& group);
  static BOOL ParseHead(const cJSON* root, const char* pszFileType, PRESET_FILE_HEAD& head);

  PRESET_FILE_HEAD m_head;
  // Effect-group names, output LEDs, system-group names: zero, written to every file as they are.
  int m_nSystemTables[PRESET_SYSTEM_TABLES][PRESET_SYSTEM_TABLE_SIZE] = {};
  int m_nBlockSize = PRESET_SCRAMBLE_BLOCK;
  std::function<std::tm()> m_fnLocalTime;
};
