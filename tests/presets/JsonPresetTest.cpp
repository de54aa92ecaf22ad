/*
 * Tests CJsonPreset, which saves the live preset image, the stored presets and the system arrays
 * as formatted JSON scrambled with a position XOR. A single file holds the live set, and a
 * whole-machine file holds seven groups. The fixture fills the globals with a known pattern, fixes
 * the clock and writes into a temporary folder. Helpers walk and edit cJSON trees by key paths, so
 * a test can build broken or unusual files from real saves. The tests check that a load copies
 * only what the file carries, that every refused file leaves the images, flags and head unchanged,
 * and that a load in two steps (Read, then Take) works on the images as they are at Take time.
 */
#include "PresetTestSupport.h"

#include "app/preset/JsonPreset.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "platform/core/AtomicFile.h"

#include <cjson/cJSON.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;
using Mutation = std::function<void(cJSON*)>;

// The default effect briefing in the head must equal these bytes. They are written as escapes so
// the encoding of the source file cannot change them.
constexpr const char* GB2312_WOODEN_GUITAR = "\xC4\xBE\xBC\xAA\xCB\xFB";

// tm_year counts from 1900 and tm_mon from 0. Only the seconds vary between calls, so two saves
// differ only in the seconds digits of the upload time.
std::tm FixedTime(int second) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 12;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = second;
  return t;
}

// Member by a path of keys and array indexes written as "#n".
using Path = std::vector<const char*>;

// "#n" picks array element n by atoi. Any other step is looked up as an object key.
cJSON* Step(cJSON* node, const char* step) {
  return step[0] == '#' ? cJSON_GetArrayItem(node, std::atoi(step + 1)) : cJSON_GetObjectItem(node, step);
}

// Steps are taken in order from node, and an empty path returns node itself.
cJSON* At(cJSON* node, const Path& path) {
  for (const char* step : path) node = Step(node, step);
  return node;
}

// The parent of the last step of a path.
cJSON* ParentOf(cJSON* root, const Path& path) { return At(root, Path(path.begin(), path.end() - 1)); }

// Keys are listed in the order they are stored, so tests can check the order of the printed file.
// A null object gives an empty list.
std::vector<std::string> Keys(const cJSON* object) {
  std::vector<std::string> keys;
  for (const cJSON* item = object ? object->child : nullptr; item; item = item->next) keys.emplace_back(item->string);
  return keys;
}

// The object takes ownership of value whether it replaces an existing member or is added as a new
// one.
void Set(cJSON* root, const Path& parent, const char* key, cJSON* value) {
  cJSON* object = At(root, parent);
  if (cJSON_GetObjectItem(object, key)) {
    cJSON_ReplaceItemInObject(object, key, value);
  } else {
    cJSON_AddItemToObject(object, key, value);
  }
}

void Remove(cJSON* root, const Path& parent, const char* key) {
  cJSON_DeleteItemFromObject(At(root, parent), key);
}

// Cuts or grows an array to n elements; new elements are copies of the last one.
void Resize(cJSON* array, int n) {
  while (cJSON_GetArraySize(array) > n) cJSON_DeleteItemFromArray(array, cJSON_GetArraySize(array) - 1);
  // A new element is a deep copy (recurse 1) of the current last element. Growing an input record
  // therefore repeats its last byte.
  while (cJSON_GetArraySize(array) < n) {
    cJSON_AddItemToArray(array, cJSON_Duplicate(cJSON_GetArrayItem(array, cJSON_GetArraySize(array) - 1), 1));
  }
}

std::string Print(const cJSON* root) {
  // cJSON_Print gives formatted text with tabs, in memory freed by cJSON_free. The string is
  // copied out before the pointer frees it.
  std::unique_ptr<char, decltype(&cJSON_free)> text(cJSON_Print(root), cJSON_free);
  return text.get();
}

// The text is parsed, changed, then printed again formatted. With an empty mutation the text is
// only printed again.
std::string Mutated(const std::string& text, const Mutation& mutate) {
  JsonPtr root(cJSON_Parse(text.c_str()), cJSON_Delete);
  if (mutate) mutate(root.get());
  return Print(root.get());
}

// Only the first occurrence is replaced, and text without from comes back unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class JsonPresetFiles : public ::testing::Test {
protected:
  // Every test starts from fill pattern 1 with the clock set to second 7, so saved heads can be
  // compared byte for byte.
  void SetUp() override {
    FillPresetGlobals(1);
    m_preset.SetClockForTest([] { return FixedTime(7); });
  }
  // Turns off the injected write failure so that a failing test cannot leave it set for the next
  // one.
  void TearDown() override { SetAtomicWriteFailAfterForTest(-1); }

  // The unscrambled text of a file written from the current images.
  std::string SavedText(bool bAll) {
    // Saves under the extension of the chosen kind, then reads the file back unscrambled.
    const std::string path = m_dir.Path(bAll ? "all.vpax" : "one.vpsx");
    EXPECT_TRUE(bAll ? m_preset.SaveAll(path.c_str()) : m_preset.SaveSingle(path.c_str()));
    return ReadPresetText(path);
  }
  BOOL LoadText(const std::string& text, bool bAll) {
    // The text is scrambled here so that the byte loaders see what a file would hold, without
    // going through the file system.
    return bAll ? m_preset.LoadAllBytes(ScrambledText(text)) : m_preset.LoadSingleBytes(ScrambledText(text));
  }

  CTempFolder m_dir;
  CJsonPreset m_preset;
};

// One parameter set after a load: the name, the first 112 bytes of each input and every output
// from the file; the rest of the inputs, the reserved bytes, effect and microphone as before.
void ExpectSetLoaded(const PRESET_IMAGE& got, const PRESET_IMAGE& want, const PRESET_IMAGE& old, int n) {
  // The file carries 112 numbers per input, so only that prefix of each 288-byte input comes from
  // the file. Outputs are carried whole.
  EXPECT_EQ(0, std::memcmp(got.byName, want.byName, PRESET_NAME_SIZE)) << n;
  EXPECT_EQ(0, std::memcmp(got.Output, want.Output, sizeof got.Output)) << n;
  for (int i = 0; i < INPUT_CHANNELS; ++i) {
    EXPECT_EQ(0, std::memcmp(got.Input[i].by, want.Input[i].by, 112)) << n << " input " << i;
    EXPECT_EQ(0, std::memcmp(got.Input[i].by + 112, old.Input[i].by + 112, 288 - 112)) << n << " input " << i;
  }
  EXPECT_EQ(0, std::memcmp(got.byReserved, old.byReserved, sizeof got.byReserved)) << n;
  EXPECT_EQ(0, std::memcmp(&got.Effect, &old.Effect, sizeof got.Effect)) << n;
  EXPECT_EQ(0, std::memcmp(&got.Mic, &old.Mic, sizeof got.Mic)) << n;
}

// A load in two steps with the images changed between them (replies stored while the user was asked):
// the read changes nothing, and the take reads the file onto the images as they are by then, the
// adjustment made to what it commits.
TEST_F(JsonPresetFiles, AReadChangesNothingAndTheTakeReadsOntoTheImagesAsTheyAreThen) {
  // Marker written into output 0 by the Take callback. The expected images get the same change.
  constexpr BYTE kAdjusted = 0x5A;
  for (bool bAll : {false, true}) {
    FillPresetGlobals(1);
    const std::string path = m_dir.Path(bAll ? "machine.vpax" : "live.vpsx");
    ASSERT_TRUE(bAll ? m_preset.SaveAll(path.c_str()) : m_preset.SaveSingle(path.c_str()));
    // The expected result is what was saved, plus the change the callback will make before
    // committing.
    PresetGlobals saved = PresetGlobals::Capture();
    saved.Cur.Output[0].by[0] = kAdjusted;

    FillPresetGlobals(2);
    const PresetGlobals before = PresetGlobals::Capture();
    CPresetFileRead read;
    ASSERT_TRUE(m_preset.Read(path.c_str(), bAll, read)) << bAll;
    // Read only parses and checks, and no global may change.
    EXPECT_TRUE(PresetGlobals::Capture() == before) << bAll;

    // The images change between Read and Take. Parts the file does not carry must match these
    // later images, not the ones seen at Read time.
    FillPresetGlobals(3);
    const PresetGlobals later = PresetGlobals::Capture();
    ASSERT_TRUE(m_preset.Take(read, [](CPresetFileData& data) { data.Group[0].Output[0].by[0] = kAdjusted; })) << bAll;
    const PresetGlobals after = PresetGlobals::Capture();
    ExpectSetLoaded(after.Cur, saved.Cur, later.Cur, 0);
    for (int n = 1; n < PRESET_COUNT; ++n) {
      // A single file carries only the live set, so each stored preset must equal its state before
      // the Take.
      if (bAll) ExpectSetLoaded(after.Preset[n], saved.Preset[n], later.Preset[n], n);
      else EXPECT_EQ(0, std::memcmp(&after.Preset[n], &later.Preset[n], sizeof(PRESET_IMAGE))) << n;
    }
  }
}

TEST_F(JsonPresetFiles, RoundTripRestoresWhatTheFileCarriesAndLeavesTheRest) {
  for (bool bAll : {false, true}) {
    FillPresetGlobals(1);
    // Password bytes inside output 0. After the load they must be back exactly.
    std::memcpy(g_CurImage.Output[0].by + OUT_PASSWORD, "abc123", OUT_PASSWORD_LEN);
    const std::string path = m_dir.Path(bAll ? "machine.vpax" : "live.vpsx");
    ASSERT_TRUE(bAll ? m_preset.SaveAll(path.c_str()) : m_preset.SaveSingle(path.c_str()));
    const PresetGlobals saved = PresetGlobals::Capture();

    FillPresetGlobals(2);
    const PresetGlobals before = PresetGlobals::Capture();
    ASSERT_TRUE(bAll ? m_preset.LoadAll(path.c_str()) : m_preset.LoadSingle(path.c_str()));
    const PresetGlobals after = PresetGlobals::Capture();

    ExpectSetLoaded(after.Cur, saved.Cur, before.Cur, 0);
    EXPECT_EQ(0, std::memcmp(after.Cur.Output[0].by + OUT_PASSWORD, "abc123", OUT_PASSWORD_LEN));
    for (int n = 1; n < PRESET_COUNT; ++n) {
      if (bAll) {
        ExpectSetLoaded(after.Preset[n], saved.Preset[n], before.Preset[n], n);
      } else {
        EXPECT_EQ(0, std::memcmp(&after.Preset[n], &before.Preset[n], sizeof(PRESET_IMAGE))) << n;
      }
    }
    // Stored entry 0 is never written, because group 0 of a file is the live image.
    EXPECT_EQ(0, std::memcmp(&after.Preset[0], &before.Preset[0], sizeof(PRESET_IMAGE)));  // entry 0 unused
    EXPECT_EQ(0, std::memcmp(after.byCurPreset, saved.byCurPreset, sizeof after.byCurPreset));
    EXPECT_EQ(0, std::memcmp(after.byPcSourceSet, saved.byPcSourceSet, sizeof after.byPcSourceSet));
    EXPECT_EQ(0, std::memcmp(after.bySystemData, saved.bySystemData, sizeof after.bySystemData));
    EXPECT_EQ(0, std::memcmp(after.bySystemSpkType, saved.bySystemSpkType, sizeof after.bySystemSpkType));
    // The file carries 50 sound-delay bytes. Bytes 50 to 65 keep their value from before the load.
    EXPECT_EQ(0, std::memcmp(after.bySoundDelayField, saved.bySoundDelayField, 50));
    EXPECT_EQ(0, std::memcmp(after.bySoundDelayField + 50, before.bySoundDelayField + 50, 16));
  }
}

// The head as the formatted print lays it out, with the defaults and a fixed time.
const char* const DEFAULT_HEAD_TEXT =
    "{\n"
    "\t\"vrt\":\t{\n"
    "\t\t\"company_brand\":\t\"VRT\",\n"
    "\t\t\"company_briefing_en\":\t\"\",\n"
    "\t\t\"company_briefing_zh\":\t\"\",\n"
    "\t\t\"company_contacts\":\t\"\",\n"
    "\t\t\"company_name\":\t\"\",\n"
    "\t\t\"company_qq\":\t\"\",\n"
    "\t\t\"company_tel\":\t\"\",\n"
    "\t\t\"company_web\":\t\"\",\n"
    "\t\t\"company_weixin\":\t\"\"\n"
    "\t},\n"
    "\t\"client\":\t{\n"
    "\t\t\"company_brand\":\t\"32\",\n"
    "\t\t\"company_briefing_en\":\t\"\",\n"
    "\t\t\"company_briefing_zh\":\t\"\",\n"
    "\t\t\"company_contacts\":\t\"\",\n"
    "\t\t\"company_name\":\t\"\",\n"
    "\t\t\"company_qq\":\t\"QQ\",\n"
    "\t\t\"company_tel\":\t\"\",\n"
    "\t\t\"company_web\":\t\"\",\n"
    "\t\t\"company_weixin\":\t\"WEIXIN\"\n"
    "\t},\n"
    "\t\"data_info\":\t{\n"
    "\t\t\"data_android_version\":\t\"ANJW-AV1.01\",\n"
    "\t\t\"data_car_brand\":\t\"2016-02-30\",\n"
    "\t\t\"data_car_type\":\t\"\",\n"
    "\t\t\"data_eff_briefing\":\t\"\xC4\xBE\xBC\xAA\xCB\xFB\",\n"
    "\t\t\"data_encryption_bool\":\tfalse,\n"
    "\t\t\"data_encryption_byte\":\t0,\n"
    "\t\t\"data_group_name\":\t\"Share\",\n"
    "\t\t\"data_group_num\":\t0,\n"
    "\t\t\"data_head_data\":\t32,\n"
    "\t\t\"data_ios_version\":\t\"IOS-JW-V1.00\",\n"
    "\t\t\"data_json_version\":\t\"VRT-JSON_V1.00\",\n"
    "\t\t\"data_machine_type\":\t\"Tavro\",\n"
    "\t\t\"data_mcu_version\":\t\"MPTQ-AV1.00\",\n"
    "\t\t\"data_pc_version\":\t\"PPTQ-AV1.00\",\n"
    "\t\t\"data_upload_time\":\t\"2026-12-12 09:05:07\",\n"
    "\t\t\"data_user_info\":\t\"\",\n"
    "\t\t\"data_user_mailbox\":\t\"\",\n"
    "\t\t\"data_user_name\":\t\"\",\n"
    "\t\t\"data_user_tel\":\t\"\"\n"
    "\t},\n";

// Sets values that the expected tail text spells out. g_byCurPreset {3, 0, …} prints under
// cur_password_data. The speaker types are 1 to 12 followed by four zeros. The 16 sound-delay
// bytes past the first 50 are set to 9 so that any leak would show in the text. The name "Rock"
// prints as 82, 111, 99, 107 followed by zero padding.
void SetKnownSystemArrays() {
  const BYTE curPreset[8] = {3};
  const BYTE source[8] = {1, 0, 3, 0, 6, 0, 0, 2};
  const BYTE system[8] = {60, 0, 0, 55, 0, 0, 1, 0};
  std::memcpy(g_byCurPreset, curPreset, 8);
  std::memcpy(g_byPcSourceSet, source, 8);
  std::memcpy(g_bySystemData, system, 8);
  for (int i = 0; i < 16; ++i) g_bySystemSpkType[i] = static_cast<BYTE>(i < 12 ? i + 1 : 0);
  for (int i = 0; i < 66; ++i) g_bySoundDelayField[i] = static_cast<BYTE>(i < 50 ? 0 : 9);
  std::memset(g_CurImage.byName, 0, PRESET_NAME_SIZE);
  std::memcpy(g_CurImage.byName, "Rock", 4);
}

TEST_F(JsonPresetFiles, SingleFileIsTheFormattedJsonWithKeysInOrder) {
  SetKnownSystemArrays();
  const std::string text = SavedText(false);
  // Prefix compare against the whole default head. The first 2000 characters are shown if it
  // fails.
  ASSERT_EQ(text.compare(0, std::strlen(DEFAULT_HEAD_TEXT), DEFAULT_HEAD_TEXT), 0) << text.substr(0, 2000);
  EXPECT_NE(text.find("\t\"data\":\t{\n\t\t\"group_name\":\t[82, 111, 99, 107, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],\n"
                      "\t\t\"music\":\t{\n\t\t\t\"music\":\t[["),
            std::string::npos);
  // zeros50 proves that only the first 50 sound-delay bytes are written, since the last 16 hold 9.
  const std::string zeros16 = "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
  std::string zeros50 = "[0";
  for (int i = 1; i < 50; ++i) zeros50 += ", 0";
  zeros50 += "]";
  const std::string tail = "\t\t\"system\":\t{\n"
                           "\t\t\t\"cur_password_data\":\t[3, 0, 0, 0, 0, 0, 0, 0],\n"
                           "\t\t\t\"eff_group_name\":\t" + zeros16 + ",\n"
                           "\t\t\t\"out_led\":\t" + zeros16 + ",\n"
                           "\t\t\t\"pc_source_set\":\t[1, 0, 3, 0, 6, 0, 0, 2],\n"
                           "\t\t\t\"sound_delay_field\":\t" + zeros50 + ",\n"
                           "\t\t\t\"system_data\":\t[60, 0, 0, 55, 0, 0, 1, 0],\n"
                           "\t\t\t\"system_group_name\":\t" + zeros16 + ",\n"
                           "\t\t\t\"system_spk_type\":\t[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0]\n"
                           "\t\t}\n"
                           "\t},\n"
                           "\t\"fileType\":\t\"single\"\n"
                           "}";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  JsonPtr root(cJSON_Parse(text.c_str()), cJSON_Delete);
  ASSERT_TRUE(root);
  EXPECT_EQ(Keys(root.get()), (std::vector<std::string>{"vrt", "client", "data_info", "data", "fileType"}));
  EXPECT_EQ(Keys(At(root.get(), {"data"})), (std::vector<std::string>{"group_name", "music", "output", "system"}));
  cJSON* inputs = At(root.get(), {"data", "music", "music"});
  cJSON* outputs = At(root.get(), {"data", "output", "output"});
  ASSERT_EQ(cJSON_GetArraySize(inputs), 4);
  ASSERT_EQ(cJSON_GetArraySize(outputs), 8);
  // The input records are 112 numbers long and the output records 296.
  EXPECT_EQ(cJSON_GetArraySize(cJSON_GetArrayItem(inputs, 3)), 112);
  EXPECT_EQ(cJSON_GetArraySize(cJSON_GetArrayItem(outputs, 7)), 296);
  // Every number is printed as a plain decimal integer.
  const std::string data = text.substr(text.find("\t\"data\":"));
  // Matches a digit next to '.', 'e' or 'E', or a minus before a digit. Any match would mean a
  // fraction, an exponent or a negative number in the data part.
  EXPECT_FALSE(std::regex_search(data, std::regex("[0-9][.eE]|[.eE][0-9]|-[0-9]")));
}

TEST_F(JsonPresetFiles, WholeMachineFileHasSevenGroupsAndScramblesPerBlock) {
  const std::string path = m_dir.Path("m.vpax");
  ASSERT_TRUE(m_preset.SaveAll(path.c_str()));
  std::string raw;
  ASSERT_TRUE(ReadWholeFile(path, raw, PRESET_FILE_MAX_ALL));
  const std::string text = ReadPresetText(path);
  // The file must be longer than two blocks, so that the positions tested past 32768 and 65536
  // fall in later blocks.
  ASSERT_GT(raw.size(), 2u * PRESET_SCRAMBLE_BLOCK);
  EXPECT_EQ(raw[0], '{');  // byte 0 is XORed with 0
  for (size_t k : {size_t{1}, size_t{255}, size_t{256}, size_t{257}, size_t{32767}, size_t{32768}, size_t{32769},
                   size_t{65536 + 300}}) {
    // The key for byte k is the low byte of k mod 32768. For example, k = 32769 gives 1, and k =
    // 65836 gives 300 mod 32768 = 300, whose low byte is 44.
    EXPECT_EQ(static_cast<BYTE>(raw[k] ^ text[k]), (k % 32768) & 0xFF) << k;
  }

  JsonPtr root(cJSON_Parse(text.c_str()), cJSON_Delete);
  ASSERT_TRUE(root);
  EXPECT_EQ(Keys(root.get()),
            (std::vector<std::string>{"vrt", "client", "data_info", "fileType", "system", "data"}));
  EXPECT_STREQ(cJSON_GetStringValue(At(root.get(), {"fileType"})), "complete");
  EXPECT_EQ(Keys(At(root.get(), {"system"})),
            (std::vector<std::string>{"cur_password_data", "eff_group_name", "out_led", "pc_source_set",
                                      "sound_delay_field", "system_data", "system_group_name", "system_spk_type"}));
  ASSERT_EQ(cJSON_GetArraySize(At(root.get(), {"data"})), 7);
  for (int n = 0; n < 7; ++n) {
    std::string index = "#" + std::to_string(n);
    EXPECT_EQ(Keys(At(root.get(), {"data", index.c_str()})),
              (std::vector<std::string>{"group_name", "music", "output"}));
    // Group 0 holds the live image, and groups 1 to 6 hold g_Preset[1] to g_Preset[6]. The first
    // name byte tells them apart.
    EXPECT_EQ(cJSON_GetArrayItem(At(root.get(), {"data", index.c_str(), "group_name"}), 0)->valueint,
              (n == 0 ? g_CurImage : g_Preset[n]).byName[0]);
  }
}

TEST(PresetScramble, RestartsEveryBlockAndUndoesItself) {
  std::string bytes(700, 'A');
  // The block is 300 bytes here. Each block restarts its key at 0, and a second call undoes the
  // first because XOR is its own inverse.
  CJsonPreset::Scramble(bytes, 300);
  EXPECT_EQ(bytes[0], 'A');
  EXPECT_EQ(static_cast<BYTE>(bytes[299]), 'A' ^ 43);  // 299 mod 256
  EXPECT_EQ(bytes[300], 'A');                           // a new block starts at 0 again
  EXPECT_EQ(static_cast<BYTE>(bytes[301]), 'A' ^ 1);
  CJsonPreset::Scramble(bytes, 300);
  EXPECT_EQ(bytes, std::string(700, 'A'));
}

TEST_F(JsonPresetFiles, TwoSavesOfTheSameDataDifferOnlyInTheUploadTime) {
  const std::string first = m_dir.Path("a.vpsx"), second = m_dir.Path("b.vpsx");
  ASSERT_TRUE(m_preset.SaveSingle(first.c_str()));
  m_preset.SetClockForTest([] { return FixedTime(59); });
  ASSERT_TRUE(m_preset.SaveSingle(second.c_str()));
  std::string a, b;
  ASSERT_TRUE(ReadWholeFile(first, a, PRESET_FILE_MAX_ALL));
  ASSERT_TRUE(ReadWholeFile(second, b, PRESET_FILE_MAX_ALL));
  ASSERT_EQ(a.size(), b.size());
  // The key depends only on position and both files have the same length, so only changed text
  // bytes can differ.
  const size_t at = ReadPresetText(first).find("2026-12-12 09:05:07");
  ASSERT_NE(at, std::string::npos);
  for (size_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k]) {
      // The two seconds digits sit at offsets 17 and 18 of the time text, and they are the only
      // bytes allowed to differ.
      EXPECT_TRUE(k == at + 17 || k == at + 18) << k;
    }
  }
  EXPECT_NE(ReadPresetText(second).find("\"data_upload_time\":\t\"2026-12-12 09:05:59\""), std::string::npos);
}

TEST_F(JsonPresetFiles, DefaultsAreWrittenAndTheChineseBriefingIsGb2312) {
  EXPECT_EQ(m_preset.Head().strEffBriefing, GB2312_WOODEN_GUITAR);
  EXPECT_EQ(m_preset.Head().strFileType, "single");
}

// bytes builds the file contents from the two saved texts. bAll picks the loader that must refuse
// them.
struct Refusal {
  const char* name;
  bool bAll;
  std::function<std::string(const std::string& single, const std::string& all)> bytes;
};

// A file text of one kind with a change applied to its tree.
std::function<std::string(const std::string&, const std::string&)> Tree(bool bAll, Mutation mutate) {
  // The text to change is picked by this bAll, not by the loader's. That lets one kind of file be
  // fed to the other kind's loader.
  return [bAll, mutate](const std::string& single, const std::string& all) {
    return ScrambledText(Mutated(bAll ? all : single, mutate));
  };
}

Mutation SetString(Path parent, const char* key, const char* value) {
  return [parent, key, value](cJSON* root) { Set(root, parent, key, cJSON_CreateString(value)); };
}

// A last step of "#n" deletes array element n. Any other last step deletes an object member.
Mutation Drop(Path path) {
  return [path](cJSON* root) {
    cJSON* parent = ParentOf(root, path);
    const char* last = path.back();
    if (last[0] == '#') {
      cJSON_DeleteItemFromArray(parent, std::atoi(last + 1));
    } else {
      cJSON_DeleteItemFromObject(parent, last);
    }
  };
}

Mutation ResizeAt(Path path, int n) {
  return [path, n](cJSON* root) { Resize(At(root, path), n); };
}

Mutation ReplaceAt(Path path, std::function<cJSON*()> make) {
  return [path, make](cJSON* root) {
    cJSON* parent = ParentOf(root, path);
    const char* last = path.back();
    if (last[0] == '#') {
      cJSON_ReplaceItemInArray(parent, std::atoi(last + 1), make());
    } else {
      cJSON_ReplaceItemInObject(parent, last, make());
    }
  };
}

// The result depends only on the saved single-file text.
std::function<std::string(const std::string&, const std::string&)> Raw(std::function<std::string(const std::string&)> f) {
  return [f](const std::string& single, const std::string&) { return f(single); };
}

// Each entry must make its loader return FALSE. The cases cover wrong head values, missing or
// mistyped members, arrays that are too short, the wrong group count, bad scrambling and trailing
// content.
const Refusal REFUSALS[] = {
    {"client brand 33", false, Tree(false, SetString({"client"}, "company_brand", "33"))},
    {"client brand with a blank", false, Tree(false, SetString({"client"}, "company_brand", " 32"))},
    {"client brand missing", false, Tree(false, Drop({"client", "company_brand"}))},
    {"client brand a number", false, Tree(false, ReplaceAt({"client", "company_brand"}, [] { return cJSON_CreateNumber(32); }))},
    {"machine type in lower case", false, Tree(false, SetString({"data_info"}, "data_machine_type", "tavro"))},
    {"machine type missing", true, Tree(true, Drop({"data_info", "data_machine_type"}))},
    {"file type Single", false, Tree(false, SetString({}, "fileType", "Single"))},
    {"file type missing", false, Tree(false, Drop({"fileType"}))},
    {"file type missing, whole machine", true, Tree(true, Drop({"fileType"}))},
    {"file type not a string", false, Tree(false, ReplaceAt({"fileType"}, [] { return cJSON_CreateNull(); }))},
    {"whole-machine file read as single", false, Tree(true, nullptr)},
    {"single file read as whole machine", true, Tree(false, nullptr)},
    {"vrt missing", false, Tree(false, Drop({"vrt"}))},
    {"client not an object", false, Tree(false, ReplaceAt({"client"}, [] { return cJSON_CreateString("32"); }))},
    {"data_info an array", true, Tree(true, ReplaceAt({"data_info"}, [] { return cJSON_CreateArray(); }))},
    {"data missing", false, Tree(false, Drop({"data"}))},
    {"group_name missing", false, Tree(false, Drop({"data", "group_name"}))},
    {"group_name of 15 numbers", false, Tree(false, ResizeAt({"data", "group_name"}, 15))},
    {"group_name a string", false, Tree(false, ReplaceAt({"data", "group_name"}, [] { return cJSON_CreateString("x"); }))},
    {"music not an object", false, Tree(false, ReplaceAt({"data", "music"}, [] { return cJSON_CreateArray(); }))},
    {"music array of 3 inputs", false, Tree(false, ResizeAt({"data", "music", "music"}, 3))},
    {"input record of 111 numbers", false, Tree(false, ResizeAt({"data", "music", "music", "#2"}, 111))},
    {"output array of 7 outputs", false, Tree(false, ResizeAt({"data", "output", "output"}, 7))},
    {"output record of 295 numbers", false, Tree(false, ResizeAt({"data", "output", "output", "#7"}, 295))},
    {"output byte a string", false,
     Tree(false, ReplaceAt({"data", "output", "output", "#0", "#5"}, [] { return cJSON_CreateString("5"); }))},
    {"output record an object", false,
     Tree(false, ReplaceAt({"data", "output", "output", "#4"}, [] { return cJSON_CreateObject(); }))},
    {"system missing", false, Tree(false, Drop({"data", "system"}))},
    {"system_spk_type missing", false, Tree(false, Drop({"data", "system", "system_spk_type"}))},
    {"sound_delay_field of 49 numbers", false, Tree(false, ResizeAt({"data", "system", "sound_delay_field"}, 49))},
    {"pc_source_set a string", false,
     Tree(false, ReplaceAt({"data", "system", "pc_source_set"}, [] { return cJSON_CreateString("1"); }))},
    {"six groups", true, Tree(true, ResizeAt({"data"}, 6))},
    {"one group", true, Tree(true, ResizeAt({"data"}, 1))},
    {"group 4 without output", true, Tree(true, Drop({"data", "#4", "output"}))},
    {"group 6 not an object", true, Tree(true, ReplaceAt({"data", "#6"}, [] { return cJSON_CreateArray(); }))},
    {"data an object", true, Tree(true, ReplaceAt({"data"}, [] { return cJSON_CreateObject(); }))},
    {"top-level system missing", true, Tree(true, Drop({"system"}))},
    {"text that is not JSON", false, Raw([](const std::string&) { return ScrambledText("not a preset"); })},
    {"empty file", false, Raw([](const std::string&) { return std::string(); })},
    {"empty file, whole machine", true, Raw([](const std::string&) { return std::string(); })},
    {"file that is not scrambled", false, Raw([](const std::string& single) { return single; })},
    {"file cut in half", false, Raw([](const std::string& single) { return ScrambledText(single.substr(0, single.size() / 2)); })},
    {"a word after the JSON", false, Raw([](const std::string& single) { return ScrambledText(single + "\nextra"); })},
    {"a second object after the JSON", true, [](const std::string&, const std::string& all) { return ScrambledText(all + all); }},
    {"a zero byte after the JSON", false, Raw([](const std::string& single) { return ScrambledText(single + std::string(1, '\0')); })},
};

TEST_F(JsonPresetFiles, RefusedFilesChangeNoImageArrayFlagOrHeadText) {
  const std::string single = SavedText(false);
  const std::string all = SavedText(true);
  for (const Refusal& refusal : REFUSALS) {
    FillPresetGlobals(2);
    // The lock flag is set before each load, so a refused load that cleared it would show up in
    // the capture.
    g_nFlag[FLAG_DATA_LOCKED] = 1;
    const PresetGlobals before = PresetGlobals::Capture();
    // A refused load must not change the head either.
    const PRESET_FILE_HEAD head = m_preset.Head();
    const std::string bytes = refusal.bytes(single, all);
    const BOOL result = refusal.bAll ? m_preset.LoadAllBytes(bytes) : m_preset.LoadSingleBytes(bytes);
    EXPECT_FALSE(result) << refusal.name;
    EXPECT_TRUE(PresetGlobals::Capture() == before) << refusal.name;
    EXPECT_TRUE(m_preset.Head() == head) << refusal.name;
  }
}

TEST_F(JsonPresetFiles, UnreadableFileIsRefusedAndChangesNothing) {
  const PresetGlobals before = PresetGlobals::Capture();
  EXPECT_FALSE(m_preset.LoadSingle(m_dir.Path("missing.vpsx").c_str()));
  EXPECT_FALSE(m_preset.LoadAll(m_dir.Path("").c_str()));  // a folder
  EXPECT_TRUE(PresetGlobals::Capture() == before);
}

// A preset name that is a link to a device, a pipe nobody writes to, or a file far larger than any preset
// file is refused at once: neither reader runs out of memory or waits.
TEST_F(JsonPresetFiles, DevicesPipesAndHugeFilesAreRefusedAtOnce) {
  // /dev/zero never ends, so a reader that read to end of file would run out of memory.
  ASSERT_EQ(::symlink("/dev/zero", m_dir.Path("zero.vpsx").c_str()), 0);
  // Opening a FIFO for reading blocks until a writer appears, and none ever does here.
  ASSERT_EQ(::mkfifo(m_dir.Path("fifo.vpsx").c_str(), 0600), 0);
  const int fd = ::open(m_dir.Path("huge.vpsx").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, off_t{1536} << 20), 0);  // 1.5 GB that take no room on the disk
  ::close(fd);
  const PresetGlobals before = PresetGlobals::Capture();
  const PRESET_FILE_HEAD head = m_preset.Head();
  for (const char* name : {"zero.vpsx", "fifo.vpsx", "huge.vpsx"}) {
    EXPECT_FALSE(m_preset.LoadSingle(m_dir.Path(name).c_str())) << name;
    EXPECT_FALSE(m_preset.LoadAll(m_dir.Path(name).c_str())) << name;
  }
  // None of the refused loads may change the globals or the head.
  EXPECT_TRUE(PresetGlobals::Capture() == before);
  EXPECT_TRUE(m_preset.Head() == head);
}

// The readers' limits leave room for every file the program writes, whatever the images hold.
TEST_F(JsonPresetFiles, TheLargestFilesTheProgramWritesAreWithinTheReadersLimits) {
  FillPresetGlobals(200);
  // Multiplying by 8 requires each saved text to stay below one eighth of its reader's limit.
  EXPECT_LT(SavedText(false).size() * 8, PRESET_FILE_MAX_SINGLE);
  EXPECT_LT(SavedText(true).size() * 8, PRESET_FILE_MAX_ALL);
}

TEST_F(JsonPresetFiles, FailedSaveReportsFalseAndKeepsThePreviousFile) {
  const std::string path = m_dir.Path("keep.vpsx");
  ASSERT_TRUE(m_preset.SaveSingle(path.c_str()));
  std::string old;
  ASSERT_TRUE(ReadWholeFile(path, old, PRESET_FILE_MAX_ALL));
  FillPresetGlobals(3);
  // Makes the atomic writer fail (reset in TearDown as well). Both saves must report FALSE and
  // leave the file written earlier in place.
  SetAtomicWriteFailAfterForTest(1000);
  EXPECT_FALSE(m_preset.SaveSingle(path.c_str()));
  EXPECT_FALSE(m_preset.SaveAll(path.c_str()));
  SetAtomicWriteFailAfterForTest(-1);
  std::string now;
  ASSERT_TRUE(ReadWholeFile(path, now, PRESET_FILE_MAX_ALL));
  EXPECT_EQ(now, old);
  // A save into a folder that does not exist also fails.
  EXPECT_FALSE(m_preset.SaveAll(m_dir.Path("no/such/folder.vpax").c_str()));
}

// Files the reader accepts although the program never writes them so.
struct Accepted {
  // edit changes the saved text, and check runs after the load with the globals captured before
  // it.
  const char* name;
  bool bAll;
  std::function<std::string(std::string)> edit;
  std::function<void(const PresetGlobals& before)> check;
};

TEST_F(JsonPresetFiles, ReaderAcceptsOtherKeyCaseLongArraysAndWideNumbers) {
  SetKnownSystemArrays();
  const std::string single = SavedText(false);
  const std::string all = SavedText(true);
  const PresetGlobals saved = PresetGlobals::Capture();
  auto tree = [](Mutation m) { return [m](std::string text) { return Mutated(text, m); }; };
  auto nameIs = [](std::vector<BYTE> want) {
    return [want](const PresetGlobals&) { EXPECT_EQ(0, std::memcmp(g_CurImage.byName, want.data(), want.size())); };
  };

  // Every case must load. The outputs and speaker types must then match the save, since no edit
  // touches them.
  const Accepted cases[] = {
      {"white space after the JSON", false, [](std::string t) { return t + " \t\r\n\n"; }, [](const PresetGlobals&) {}},
      {"keys in capitals", false,
       [](std::string t) { return Replaced(Replaced(t, "\"fileType\"", "\"FILETYPE\""), "\"client\"", "\"CLIENT\""); },
       [](const PresetGlobals&) {}},
      {"numbers wider than a byte", false,
       tree([](cJSON* root) {
         cJSON* name = At(root, {"data", "group_name"});
         cJSON_ReplaceItemInArray(name, 0, cJSON_CreateNumber(300));
         cJSON_ReplaceItemInArray(name, 1, cJSON_CreateNumber(-1));
         cJSON_ReplaceItemInArray(name, 2, cJSON_CreateNumber(7.9));
       }),
       nameIs({44, 255, 7, 'k'})},
      {"a name of 20 numbers", false, tree([](cJSON* root) { Resize(At(root, {"data", "group_name"}), 20); }),
       [](const PresetGlobals& before) {
         EXPECT_EQ(0, std::memcmp(g_CurImage.byReserved, before.Cur.byReserved, sizeof g_CurImage.byReserved));
       }},
      {"five inputs, nine outputs, long records", false,
       tree([](cJSON* root) {
         // Extra inputs, outputs and trailing numbers are ignored. Input 0 was grown by copying
         // its byte 111, so a longer record fills bytes 112 to 287 with that value. The grown
         // sound-delay field repeats a 0, so bytes 50 to 65 read 0.
         Resize(At(root, {"data", "music", "music"}), 5);
         Resize(At(root, {"data", "music", "music", "#0"}), 300);
         Resize(At(root, {"data", "output", "output"}), 9);
         Resize(At(root, {"data", "output", "output", "#7"}), 300);
         Resize(At(root, {"data", "system", "sound_delay_field"}), 70);
       }),
       [&saved](const PresetGlobals&) {
         const BYTE last = saved.Cur.Input[0].by[111];
         for (int k = 112; k < 288; ++k) EXPECT_EQ(g_CurImage.Input[0].by[k], last) << k;
         EXPECT_EQ(0, std::memcmp(g_CurImage.Input[1].by, saved.Cur.Input[1].by, 112));
         for (int k = 50; k < 66; ++k) EXPECT_EQ(g_bySoundDelayField[k], 0) << k;
       }},
      {"system without the unused tables", false,
       tree([](cJSON* root) {
         // These three tables can be left out without the file being refused.
         for (const char* key : {"out_led", "eff_group_name", "system_group_name"})
           Remove(root, {"data", "system"}, key);
       }),
       [](const PresetGlobals&) {}},
      {"eight groups", true, tree([](cJSON* root) { Resize(At(root, {"data"}), 8); }), [](const PresetGlobals&) {}},
      {"a head text missing or of another type keeps its value", false,
       tree([](cJSON* root) {
         // company_web goes missing, and two data_info members get the wrong type. Each head value
         // must keep its old value.
         Remove(root, {"vrt"}, "company_web");
         Set(root, {"data_info"}, "data_car_type", cJSON_CreateNumber(5));
         Set(root, {"data_info"}, "data_group_num", cJSON_CreateString("7"));
       }),
       [](const PresetGlobals&) {}},
  };
  for (const Accepted& accepted : cases) {
    FillPresetGlobals(2);
    const PresetGlobals before = PresetGlobals::Capture();
    const std::string text = accepted.edit(accepted.bAll ? all : single);
    EXPECT_TRUE(LoadText(text, accepted.bAll)) << accepted.name;
    EXPECT_EQ(0, std::memcmp(g_CurImage.Output, saved.Cur.Output, sizeof g_CurImage.Output)) << accepted.name;
    EXPECT_EQ(0, std::memcmp(g_bySystemSpkType, saved.bySystemSpkType, sizeof g_bySystemSpkType)) << accepted.name;
    accepted.check(before);
  }
  // Index 7 of strVrt is company_web, the member the last case removed. The mistyped car type and
  // group number also keep their defaults.
  EXPECT_EQ(m_preset.Head().strVrt[7], "");
  EXPECT_EQ(m_preset.Head().strCarType, "");
  EXPECT_EQ(m_preset.Head().nGroupNum, 0);
}

struct LockCase {
  const char* name;
  bool bAll;
  int nGroup;
  int nOutput;
  BYTE mark;
  // The value g_nFlag[FLAG_DATA_LOCKED] must have after loading a file where output nOutput of
  // group nGroup carries mark.
  INT_PTR expected;
};

// Only markers in the live set decide the lock. A locked output in a stored preset, as in the last
// case, leaves the flag at 0.
TEST_F(JsonPresetFiles, DataLockFollowsTheLiveSetsMarkersAfterALoad) {
  const LockCase cases[] = {
      {"single, output 3 locked", false, 0, 3, LOCK_MARK_LOCKED, 1},
      {"single, output 0 unlocked", false, 0, 0, LOCK_MARK_UNLOCKED, 0},
      {"single, no marker", false, 0, 7, 0, 0},
      {"whole machine, live output 5 locked", true, 0, 5, LOCK_MARK_LOCKED, 1},
      {"whole machine, only stored preset 2 locked", true, 2, 1, LOCK_MARK_LOCKED, 0},
  };
  for (const LockCase& c : cases) {
    FillPresetGlobals(1);
    PRESET_IMAGE& set = c.nGroup == 0 ? g_CurImage : g_Preset[c.nGroup];
    set.Output[c.nOutput].by[OUT_LOCK_MARK] = c.mark;
    std::memcpy(g_CurImage.Output[0].by + OUT_PASSWORD, "918273", OUT_PASSWORD_LEN);
    const std::string text = SavedText(c.bAll);
    FillPresetGlobals(2);
    // The flag starts at the opposite of the expected value, so the load has to write it.
    g_nFlag[FLAG_DATA_LOCKED] = 1 - c.expected;
    ASSERT_TRUE(LoadText(text, c.bAll)) << c.name;
    EXPECT_EQ(g_nFlag[FLAG_DATA_LOCKED], c.expected) << c.name;
    EXPECT_EQ(set.Output[c.nOutput].by[OUT_LOCK_MARK], c.mark) << c.name;
    EXPECT_EQ(0, std::memcmp(g_CurImage.Output[0].by + OUT_PASSWORD, "918273", OUT_PASSWORD_LEN)) << c.name;
  }
}

TEST_F(JsonPresetFiles, HeadOfAnAcceptedFileIsCarriedIntoTheNextSave) {
  const std::string text = Mutated(SavedText(false), [](cJSON* root) {
    // strClient index 4 is company_name, the fifth key of the client object.
    Set(root, {"client"}, "company_name", cJSON_CreateString("\xB2\xE2\xCA\xD4"));
    Set(root, {"data_info"}, "data_user_name", cJSON_CreateString("Kim"));
    Set(root, {"data_info"}, "data_encryption_bool", cJSON_CreateTrue());
    Set(root, {"data_info"}, "data_group_num", cJSON_CreateNumber(4));
  });
  ASSERT_TRUE(LoadText(text, false));
  EXPECT_EQ(m_preset.Head().strClient[4], "\xB2\xE2\xCA\xD4");
  EXPECT_EQ(m_preset.Head().nEncryptionBool, 1);

  m_preset.SetClockForTest([] { return FixedTime(30); });
  // The next save writes all seven groups, so fileType becomes "complete". The upload time comes
  // from the new clock. data_encryption_bool is written as false even though the loaded head held
  // 1.
  const std::string again = SavedText(true);
  JsonPtr root(cJSON_Parse(again.c_str()), cJSON_Delete);
  EXPECT_STREQ(cJSON_GetStringValue(At(root.get(), {"client", "company_name"})), "\xB2\xE2\xCA\xD4");
  EXPECT_STREQ(cJSON_GetStringValue(At(root.get(), {"data_info", "data_user_name"})), "Kim");
  EXPECT_TRUE(cJSON_IsFalse(At(root.get(), {"data_info", "data_encryption_bool"})));
  EXPECT_EQ(At(root.get(), {"data_info", "data_group_num"})->valueint, 4);
  EXPECT_STREQ(cJSON_GetStringValue(At(root.get(), {"data_info", "data_upload_time"})), "2026-12-12 09:05:30");
  EXPECT_STREQ(cJSON_GetStringValue(At(root.get(), {"fileType"})), "complete");
}

}  // namespace

namespace {

// A "system" object with every member the reader needs, each array filled with one value.
cJSON* SystemObject(int value) {
  // Only the members the reader needs, with their lengths: 8, 8, 50, 8 and 16.
  cJSON* system = cJSON_CreateObject();
  const std::pair<const char*, int> members[] = {{"cur_password_data", 8}, {"pc_source_set", 8},
                                                  {"sound_delay_field", 50}, {"system_data", 8},
                                                  {"system_spk_type", 16}};
  for (const auto& [key, count] : members) {
    std::vector<int> numbers(static_cast<size_t>(count), value);
    cJSON_AddItemToObject(system, key, cJSON_CreateIntArray(numbers.data(), count));
  }
  return system;
}

// The live group goes into a "data" array as a group object and reads back from the printed text;
// a group without its "system" object is refused and changes nothing.
TEST_F(JsonPresetFiles, CurrentGroupBuildsAsAGroupObjectAndReadsBackWithItsSystemObject) {
  FillPresetGlobals(3);
  g_CurImage.Output[4].by[OUT_LOCK_MARK] = LOCK_MARK_LOCKED;
  const PresetGlobals saved = PresetGlobals::Capture();
  JsonPtr array(cJSON_CreateArray(), cJSON_Delete);
  // Appends one group object to the array, without a system object. A whole-machine file keeps its
  // system object at the top level instead.
  ASSERT_TRUE(m_preset.BuildCurrentGroup(array.get()));
  ASSERT_EQ(cJSON_GetArraySize(array.get()), 1);
  cJSON* group = cJSON_GetArrayItem(array.get(), 0);
  ASSERT_TRUE(cJSON_IsObject(group));
  EXPECT_EQ(Keys(group), (std::vector<std::string>{"group_name", "music", "output"}));

  std::unique_ptr<char, decltype(&cJSON_free)> text(cJSON_Print(array.get()), cJSON_free);
  JsonPtr readBack(cJSON_Parse(text.get()), cJSON_Delete);
  ASSERT_NE(readBack, nullptr);
  FillPresetGlobals(5);
  const PresetGlobals other = PresetGlobals::Capture();
  // The group has no system object, and index 1 does not exist in the array. Both calls must be
  // refused before anything is written.
  EXPECT_FALSE(m_preset.ParseCurrentGroup(readBack.get(), 0)) << "no system object in the group";
  EXPECT_FALSE(m_preset.ParseCurrentGroup(readBack.get(), 1)) << "no group 1";
  EXPECT_TRUE(PresetGlobals::Capture() == other) << "a refused group changes nothing";

  // Adding a system object filled with 9 makes the group complete, so its arrays should then read
  // as 9.
  cJSON_AddItemToObject(cJSON_GetArrayItem(readBack.get(), 0), "system", SystemObject(9));
  g_nFlag[FLAG_DATA_LOCKED] = 0;
  ASSERT_TRUE(m_preset.ParseCurrentGroup(readBack.get(), 0));
  EXPECT_EQ(0, std::memcmp(&g_CurImage.Output, &saved.Cur.Output, sizeof g_CurImage.Output));
  EXPECT_EQ(0, std::memcmp(g_CurImage.byName, saved.Cur.byName, PRESET_NAME_SIZE));
  EXPECT_EQ(g_byPcSourceSet[3], 9);
  EXPECT_EQ(g_bySystemSpkType[15], 9);
  EXPECT_EQ(g_nFlag[FLAG_DATA_LOCKED], 1) << "the live set's marker decides the lock";
  // Parsing the current group writes only the live set and the system arrays.
  EXPECT_EQ(0, std::memcmp(&g_Preset[2], &other.Preset[2], sizeof(PRESET_IMAGE))) << "stored presets untouched";
}

TEST(JsonPresetCurrentGroup, ANodeThatIsNoArrayTakesNothing) {
  CJsonPreset preset;
  JsonPtr object(cJSON_CreateObject(), cJSON_Delete);
  // A node that is not an array is refused and left without children. A null node is refused too.
  EXPECT_FALSE(preset.BuildCurrentGroup(object.get()));
  EXPECT_EQ(object->child, nullptr);
  EXPECT_FALSE(preset.ParseCurrentGroup(nullptr, 0));
}

}  // namespace
