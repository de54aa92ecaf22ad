// Single-preset files through the FILE menu and its file dialog (names typed without their extension),
// judged by the files written and by what the emulator received.
#include "tests/journeys/JourneyRig.h"
#include "tests/journeys/PresetFileJson.h"

#include "app/PresetFiles.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "platform/core/AtomicFile.h"
#include "res/ResourceApp.h"

#include <QDir>
#include <cjson/cJSON.h>
#include <sys/stat.h>

#include <cstdio>

namespace journey {
namespace {

std::string TextAt(const cJSON* root, const char* block, const char* key) {
  const char* text = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(root, block), key));
  return text ? text : "<missing>";
}

class PresetFileJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  std::string Folder() const { return m_dir.path().toStdString(); }
  // FILE, the item, and the name typed into the file dialog.
  void Save(const std::string& typed) { ThroughFileMenu("Save As PC Presets File(S)", Folder() + "/" + typed); }
  void Load(const std::string& typed) { ThroughFileMenu("Load PC Presets File(O)", Folder() + "/" + typed); }
};

// The installer's file carries the customer and the shop; loading it and saving it again keeps them.
TEST_P(PresetFileJourney, ALoadedFilesHeadIsSavedBackUnchanged) {
  StartProgram(GetParam());
  Save("customer");
  JsonPtr root = ReadPresetJson(Folder() + "/customer.vpsx");
  ASSERT_TRUE(root);
  const struct {
    const char* block;
    const char* key;
    const char* text;
  } head[] = {
      {"client", "company_name", "Kim's Car Audio"}, {"client", "company_tel", "555-0100"},
      {"vrt", "company_web", "shop.example"},        {"data_info", "data_user_name", "Lee"},
      {"data_info", "data_user_tel", "555-0199"},    {"data_info", "data_car_brand", "Volvo"},
      {"data_info", "data_car_type", "XC90"},        {"data_info", "data_user_info", "front stage"},
  };
  for (const auto& h : head)
    cJSON_ReplaceItemInObjectCaseSensitive(cJSON_GetObjectItemCaseSensitive(root.get(), h.block), h.key, cJSON_CreateString(h.text));
  ASSERT_TRUE(WritePresetJson(Folder() + "/customer.vpsx", root.get()));

  const size_t mutes = Emu().Device().MuteTimeline().size();
  Load("customer");
  WaitUntil([&] { return Emu().Device().MuteTimeline().size() >= mutes + 2 && !Emu().Device().BracketOpen(); },
            "the loaded set written inside its mute bracket");
  Save("customer again");
  JsonPtr again = ReadPresetJson(Folder() + "/customer again.vpsx");
  ASSERT_TRUE(again);
  for (const auto& h : head) EXPECT_EQ(TextAt(again.get(), h.block, h.key), h.text) << h.block << " " << h.key;
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// A file holding a mix level of 255 and a band gain past the field's end: the question comes before
// anything is sent, and whatever the answer the processor gets the values the pages show.
TEST_P(PresetFileJourney, OutOfRangeValuesOfAFileAreAskedAboutBeforeAnythingIsSent) {
  constexpr int kMixOverMax = 255, kGainCodeOverMax = 900, kGainCodeMax = 720;
  StartProgram(GetParam());
  Save("base");
  JsonPtr root = ReadPresetJson(Folder() + "/base.vpsx");
  ASSERT_TRUE(root);
  cJSON_SetNumberValue(OutputByte(root.get(), 2, OUT_MIX_A), kMixOverMax);
  cJSON_SetNumberValue(OutputByte(root.get(), 3, BandOffset(4) + BAND_GAIN), (kGainCodeOverMax & 0xFF));
  cJSON_SetNumberValue(OutputByte(root.get(), 3, BandOffset(4) + BAND_GAIN + 1), (kGainCodeOverMax >> 8));
  ASSERT_TRUE(WritePresetJson(Folder() + "/odd.vpsx", root.get()));
  const std::vector<BYTE> before = Live();

  for (const int answer : {IDCANCEL, IDOK}) {
    Emu().Device().SetImage(0, before);
    const size_t mutes = Emu().Device().MuteTimeline().size();
    AnswerNextBox("Data exception, do you want to restore the default data?", answer);
    Load("odd");
    WaitUntil([&] { return Emu().Device().MuteTimeline().size() >= mutes + 2 && !Emu().Device().BracketOpen(); },
              "the loaded set written inside its mute bracket");
    EXPECT_EQ(Live()[OutputAt(2, OUT_MIX_A)], 100) << answer;
    EXPECT_EQ(Get16(Live(), OutputBandAt(3, 4, BAND_GAIN)), kGainCodeMax) << answer;
  }
}

// A file the user made read-only and chose to save over ("Yes" to the overwrite question, which the
// dialog's answer stands for): the file keeps its bytes and mode, and the command's error box says it
// was not written. The whole-machine save writes after reading the stored presets back.
TEST_P(PresetFileJourney, AReadOnlyFileSavedOverStaysWholeAndTheErrorBoxSaysSo) {
  const struct {
    const char* item;
    const char* file;
    const char* box;
  } saves[] = {
      {"Save As PC Presets File(S)", "locked.vpsx", "Save presets file error!"},
      {"Save All Presets", "locked.vpax", "Save all presets file error!"},
  };
  StartProgram(GetParam());
  std::vector<std::string> boxes;
  for (const auto& save : saves) {
    const std::string path = Folder() + "/" + save.file;
    const std::string kept(26614, 'k');
    ASSERT_TRUE(AtomicWriteFile(path, kept));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ThroughFileMenu(save.item, path);
    boxes.push_back(save.box);
    WaitUntil([&] { return BoxTexts().size() >= boxes.size(); }, std::string("the box after ") + save.item);
    EXPECT_EQ(BoxTexts(), boxes);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes, PRESET_FILE_MAX_ALL)) << save.item;
    EXPECT_TRUE(bytes == kept) << save.item << ": " << bytes.size() << " bytes";
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u) << save.item;
  }
  for (const auto& entry : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
    EXPECT_FALSE(IsAtomicWriteTemporaryName(entry.toStdString())) << entry.toStdString();
}

// An edit that reached the processor, then FILE, save as: the processor's live set takes the file's
// title for its name and keeps it, also when the link goes round (until it is idle) between the save
// naming the set and the save's end, as a busy machine may let it.
TEST_P(PresetFileJourney, ASaveAfterAnEditNamesTheLiveSetAfterTheFile) {
  StartProgram(GetParam());
  TypeInto(IDC_OUT_BAND_GAIN_EDIT, "7");
  ASSERT_TRUE(WaitForIdleLink());
  SetAfterSaveNamedForTest([this] { WaitForIdleLink(); });
  const LogMark save = MarkLog();
  Save("Night drive");
  SetAfterSaveNamedForTest({});
  ASSERT_TRUE(WaitForIdleLink());
  EXPECT_EQ(Emu().Device().PresetName(0), "Night drive");
  EXPECT_EQ(LiveNamesWritten(save), std::vector<std::string>{"Night drive"});
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// The first band of the first output typed in dB, then FILE, save as, with the link worker held at its frame lock
// (held by the test) from before the first edit to after the save, so the save surely comes while the
// edit is unsent; the link sends it afterwards. An edit the save holds is the file's: the processor's
// live set keeps the file's title. An edit after the save (before the link took the first, or once it
// is idle) renames the set "Custom" as any change of a named set does. Either way the band holds the
// last edit.
struct EditAroundSave {
  const char* what;
  const char* before;      // typed before the save, the worker held
  const char* afterHeld;   // typed after the save, the worker still held ("" none)
  const char* afterIdle;   // typed after the save once the link is idle ("" none)
  const char* liveName;
  int gainCode;
};

const EditAroundSave kEditsAroundSave[] = {
    {"an edit the save holds", "7", "", "", "Night drive", kBandGainZero + 70},
    {"an edit after the save, the first still unsent", "7", "5", "", "Custom", kBandGainZero + 50},
    {"an edit after the save, the link idle", "7", "", "5", "Custom", kBandGainZero + 50},
};

TEST_P(PresetFileJourney, EditsUnsentAtASaveAreTheFilesAndOnlyALaterEditRenamesTheSet) {
  StartProgram(GetParam());
  for (const EditAroundSave& c : kEditsAroundSave) {
    const std::string file = "Night drive";
    std::remove((Folder() + "/" + file + ".vpsx").c_str());
    TypeInto(IDC_OUT_BAND_GAIN_EDIT, "0");
    ASSERT_TRUE(WaitForIdleLink()) << c.what;
    {
      CSingleLock heldWorker(&g_csSend, TRUE);
      TypeInto(IDC_OUT_BAND_GAIN_EDIT, c.before);
      Save(file);
      if (*c.afterHeld) TypeInto(IDC_OUT_BAND_GAIN_EDIT, c.afterHeld);
    }
    ASSERT_TRUE(WaitForIdleLink()) << c.what;
    if (*c.afterIdle) TypeInto(IDC_OUT_BAND_GAIN_EDIT, c.afterIdle);
    ASSERT_TRUE(WaitForIdleLink()) << c.what;
    EXPECT_EQ(Emu().Device().PresetName(0), c.liveName) << c.what;
    EXPECT_EQ(Get16(Live(), OutputBandAt(0, 0, BAND_GAIN)), c.gainCode) << c.what;
  }
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Transports, PresetFileJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
