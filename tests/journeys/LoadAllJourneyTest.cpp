// FILE, "Load All Presets" with a whole-machine file holding a value out of range, so the data
// question comes after the file dialog: with the link kept, the processor's live set and stored
// presets get the file's values brought into range; with the processor gone while the question is
// open, nothing of the file is taken in, the user is told, and the next link finds the processor's own
// sets. A single-preset file works without a link too: one whose processor went while its question
// was open is the program's set, which the next link offers to send; one answered on a link that was
// not open at its start (another one, or one opened where none was) takes nothing in and says so.
// Judged by what the emulator holds and received, and by the boxes shown.
#include "tests/journeys/JourneyRig.h"
#include "tests/journeys/PresetFileJson.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "res/ResourceApp.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePresets.h"
#include "tests/link/LinkHostFixture.h"

#include <cjson/cJSON.h>

namespace journey {
namespace {

constexpr const char* kDataQuestion = "Data exception, do you want to restore the default data?";
constexpr const char* kLinkEnded = "The connection this question was asked on has ended: nothing was done. Please try again.";

class LoadAllRig : public JourneyTest {
protected:
  static constexpr const char* kLinkFailure = "Connection failure!";
  static constexpr const char* kNotConnected = "Not connected to device!";
  static constexpr int kBand = 4;                               // band 5 of output 1, shown at start
  static constexpr int kOwnGain = kBandGainZero + 100;          // +10.0 dB on the processor
  static constexpr int kFileGain = kBandGainZero + 30;          // +3.0 dB in every set of the file
  static constexpr int kOddSet = 3;                             // the stored preset with the odd value
  static constexpr int kOddOutput = 2;
  static constexpr int kMixOverMax = 255, kMixMax = 100;
  static constexpr int kFileMaster = 40;                        // the file's master level

  // A processor the program has tuned before, its stored presets named and each delaying one output.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    NameInputsAsTheProgramDoes(live);
    Put16(live, OutputBandAt(0, kBand, BAND_GAIN), kOwnGain);
    SetLiveAndStoredApartInDelay(emulator, live);
    for (int n = 1; n < PRESET_COUNT; ++n) emulator.Device().SetPresetName(n, OwnName(n));
  }

  std::string File(const char* name) const { return m_dir.path().toStdString() + "/" + name; }

  static std::string OwnName(int n) { return "Stored " + std::to_string(n); }
  static std::string FileName(int n) { return "File " + std::to_string(n); }

  // FILE, Save All Presets, then the saved file changed: every set's band at +3 dB, the stored presets
  // named "File n", and a mix level of 255 in stored preset 3. Returns its path.
  std::string MakeOddMachineFile() {
    const std::string saved = File("machine.vpax"), odd = File("odd.vpax");
    ThroughFileMenu("Save All Presets", saved);
    EXPECT_TRUE(WaitUntil([&] { return ReadPresetJson(saved) != nullptr; }, "the whole-machine file"));
    JsonPtr root = ReadPresetJson(saved);
    if (!root) return odd;
    for (int set = 0; set < PRESET_COUNT; ++set) {
      const size_t gain = BandOffset(kBand) + BAND_GAIN;
      Set16(MachineOutputByte(root.get(), set, 0, gain), MachineOutputByte(root.get(), set, 0, gain + 1), kFileGain);
      if (set > 0) SetMachineSetName(root.get(), set, FileName(set));
    }
    cJSON_SetNumberValue(MachineOutputByte(root.get(), kOddSet, kOddOutput, OUT_MIX_A), kMixOverMax);
    cJSON_SetNumberValue(SystemDataByte(root.get(), SYS_MASTER_VOLUME), kFileMaster);
    EXPECT_TRUE(WritePresetJson(odd, root.get()));
    return odd;
  }

  // A menu item's text in the program's language.
  static std::string InLanguage(const char* en, const char* zh) { return g_nLanguage ? zh : en; }
  static std::string SaveSingleItem() { return InLanguage("Save As PC Presets File(S)", "另存为 电脑上场景文件(S)"); }
  static std::string LoadSingleItem() { return InLanguage("Load PC Presets File(O)", "加载 电脑上场景文件(O)"); }

  // FILE, Save As PC Presets File, then the saved file changed: the band at +3 dB and, when odd, a mix
  // level of 255. Returns its path once the link is idle.
  std::string MakeSingleFile(bool odd = true) {
    const std::string base = File("base.vpsx"), changed = File(odd ? "odd.vpsx" : "changed.vpsx");
    ThroughFileMenu(SaveSingleItem(), base);
    JsonPtr root = ReadPresetJson(base);
    EXPECT_TRUE(root);
    if (!root) return changed;
    const size_t gain = BandOffset(kBand) + BAND_GAIN;
    Set16(OutputByte(root.get(), 0, gain), OutputByte(root.get(), 0, gain + 1), kFileGain);
    if (odd) cJSON_SetNumberValue(OutputByte(root.get(), kOddOutput, OUT_MIX_A), kMixOverMax);
    EXPECT_TRUE(WritePresetJson(changed, root.get()));
    EXPECT_TRUE(WaitForIdleLink());
    return changed;
  }

  std::vector<std::vector<BYTE>> ProcessorSets() const {
    std::vector<std::vector<BYTE>> sets;
    for (int set = 0; set < PRESET_COUNT; ++set) sets.push_back(Stored(set));
    return sets;
  }
  void RestoreProcessorSets(const std::vector<std::vector<BYTE>>& sets) {
    for (int set = 0; set < PRESET_COUNT; ++set) Emu().Device().SetImage(set, sets[static_cast<size_t>(set)]);
  }
  bool EverySetHasTheFilesBand() const {
    for (int set = 0; set < PRESET_COUNT; ++set)
      if (Get16(Stored(set), OutputBandAt(0, kBand, BAND_GAIN)) != kFileGain) return false;
    return true;
  }
  std::string ShownGain() const { return TextOf(Control(IDC_OUT_BAND_GAIN_EDIT + kBand)); }
  // The names the RECALL picker shows for the stored presets.
  std::vector<std::string> PickerNames() {
    std::vector<std::string> names;
    OnNextDialog([&](CDialog& picker) {
      EXPECT_EQ(picker.GetTemplateId(), IDD_LOAD_SAVE);
      for (int n = 1; n < PRESET_COUNT; ++n) names.push_back(TextOf(Control(PRESET_BUTTON_BASE + n)));
      ClickBoxButton(picker, IDOK);
    });
    Click(IDC_RECALL);
    return names;
  }
  static std::vector<std::string> Names(std::string (*name)(int)) {
    std::vector<std::string> names;
    for (int n = 1; n < PRESET_COUNT; ++n) names.push_back(name(n));
    return names;
  }

};

class LoadAllJourney : public LoadAllRig, public ::testing::WithParamInterface<Transport> {};

// Whatever the answer, every set the processor holds afterwards is the file's, the odd value brought
// to the end of its range.
TEST_P(LoadAllJourney, TheFilesSetsReachTheProcessorBroughtIntoRange) {
  StartProgram(GetParam());
  const std::vector<std::vector<BYTE>> own = ProcessorSets();
  const std::string odd = MakeOddMachineFile();
  for (const int answer : {IDCANCEL, IDOK}) {
    RestoreProcessorSets(own);
    AnswerNextBox(kDataQuestion, answer);
    ThroughFileMenu("Load All Presets", odd);
    ASSERT_TRUE(WaitUntil([&] { return EverySetHasTheFilesBand() && !Emu().Device().BracketOpen(); },
                          "the file's sets on the processor"))
        << answer;
    ASSERT_TRUE(WaitForIdleLink()) << answer;
    EXPECT_EQ(Stored(kOddSet)[OutputAt(kOddOutput, OUT_MIX_A)], kMixMax) << answer;
    EXPECT_EQ(Get16(Item(ITEM_SYSTEM_DATA), SYS_MASTER_VOLUME), kFileMaster) << answer;
    EXPECT_EQ(ShownGain(), BandGainText(kFileGain)) << answer;
    for (int n = 1; n < PRESET_COUNT; ++n) EXPECT_EQ(Emu().Device().PresetName(n), FileName(n)) << answer;
    EXPECT_EQ(PickerNames(), Names(FileName)) << answer;
  }
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kDataQuestion, kDataQuestion}));
  ExpectNoViolation();
}

// The processor goes away while the question is open, and Yes: the load takes nothing in and says so;
// the window keeps its set, and the next link finds the processor's own live set and stored presets,
// with nothing of the file sent and nothing to ask.
TEST_P(LoadAllJourney, ALoadWhoseLinkClosedWhileItsQuestionWasOpenTakesNothingIn) {
  StartProgram(GetParam());
  const std::string odd = MakeOddMachineFile();
  ASSERT_TRUE(WaitForIdleLink());
  const std::vector<std::vector<BYTE>> own = ProcessorSets();
  const std::string ownName = Emu().Device().PresetName(0);
  const std::vector<BYTE> ownSystem = Item(ITEM_SYSTEM_DATA);
  OnNextDialog([&](CDialog& question) {
    EXPECT_EQ(BoxText(question), kDataQuestion);
    LoseTheProcessor();
    ClickBoxButton(question, IDOK);
  });
  ThroughFileMenu("Load All Presets", odd);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kDataQuestion, kLinkFailure, kNotConnected}));
  EXPECT_EQ(ShownGain(), BandGainText(kOwnGain)) << "the window keeps its set";
  const int ownMaster = Get16(ownSystem, SYS_MASTER_VOLUME);
  ASSERT_NE(ownMaster, kFileMaster);
  const std::string after = File("after.vpsx");
  ThroughFileMenu("Save As PC Presets File(S)", after);
  JsonPtr saved = ReadPresetJson(after);
  ASSERT_TRUE(saved);
  cJSON* savedMaster = SystemDataByte(cJSON_GetObjectItemCaseSensitive(saved.get(), "data"), SYS_MASTER_VOLUME);
  EXPECT_EQ(static_cast<int>(cJSON_GetNumberValue(savedMaster)), ownMaster)
      << "a file saved now holds the program's own master level";

  const LogMark back = MarkLog();
  ConnectAgain();
  ASSERT_TRUE(WaitForIdleLink());
  for (int set = 0; set < PRESET_COUNT; ++set)
    EXPECT_TRUE(Stored(set) == own[static_cast<size_t>(set)])
        << "set " << set << ": " << ImageDiff(Stored(set), own[static_cast<size_t>(set)]);
  EXPECT_EQ(Requests("A1 write", back), Requests(ItemWrite(ITEM_PRESET_NAME), back))
      << "nothing written over the next link but the live set's name";
  for (const std::string& name : LiveNamesWritten(back)) EXPECT_EQ(name, ownName);
  EXPECT_TRUE(Item(ITEM_SYSTEM_DATA) == ownSystem) << "the processor's own master level";
  EXPECT_EQ(ShownGain(), BandGainText(kOwnGain));
  EXPECT_EQ(BoxTexts().size(), 3u) << "the next link asks nothing";
  ExpectNoViolation();
}

// FILE, "Load PC Presets File" with the same odd values, the processor gone while the question is
// open, and Yes: the file is the program's set, as a load without a link is; only the link's failure is
// told, and the next link asks to send the set; its Yes writes the file's values brought into range.
TEST_P(LoadAllJourney, ASinglePresetLoadWhoseLinkClosedWhileItsQuestionWasOpenIsOfferedToTheNextLink) {
  StartProgram(GetParam());
  const std::string odd = MakeSingleFile();
  OnNextDialog([&](CDialog& question) {
    EXPECT_EQ(BoxText(question), kDataQuestion);
    LoseTheProcessor();
    ClickBoxButton(question, IDOK);
  });
  ThroughFileMenu("Load PC Presets File(O)", odd);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kDataQuestion, kLinkFailure}));
  EXPECT_EQ(ShownGain(), BandGainText(kFileGain));

  EXPECT_TRUE(ConnectAgainAnswering(IDOK).asked) << "the next link asks to send the program's set";
  ASSERT_TRUE(WaitUntil(
      [&] { return Get16(Live(), OutputBandAt(0, kBand, BAND_GAIN)) == kFileGain && !Emu().Device().BracketOpen(); },
      "the file's set on the processor"));
  ASSERT_TRUE(WaitForIdleLink());
  EXPECT_EQ(Live()[OutputAt(kOddOutput, OUT_MIX_A)], kMixMax);
  EXPECT_FALSE(Holds(BoxTexts(), kNotConnected));
  ExpectNoViolation();
}

INSTANTIATE_TEST_SUITE_P(Transports, LoadAllJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

// The same single-preset load, the processor unplugged while the question is open and plugged in again
// before Yes: the new link has read the processor's set back, and the answer belongs to no link. Nothing
// of the file is taken in; the user is told, and the window and the processor keep the processor's set
// and name.
TEST_F(LoadAllJourney, ASinglePresetLoadAnsweredAfterItsLinkWasReplacedTakesNothingIn) {
  m_transport = Transport::Hid;
  StartProgram(Transport::Hid);
  const std::string odd = MakeSingleFile();
  const std::vector<BYTE> own = Live();
  const std::string ownName = Emu().Device().PresetName(0);
  OnNextDialog([&](CDialog& question) {
    EXPECT_EQ(BoxText(question), kDataQuestion);
    LoseTheProcessor();
    const LogMark mark = MarkLog();
    Emu().Hid().Plug();
    ASSERT_TRUE(WaitForReadBack(mark));
    ClickBoxButton(question, IDOK);
  });
  ThroughFileMenu("Load PC Presets File(O)", odd);
  ASSERT_TRUE(WaitForIdleLink());
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kDataQuestion, kLinkFailure, kLinkEnded}))
      << "the question, the link's failure and the answer's refusal";
  EXPECT_EQ(ShownGain(), BandGainText(kOwnGain)) << "the window shows the processor's set";
  EXPECT_TRUE(Live() == own) << ImageDiff(Live(), own);
  EXPECT_EQ(Emu().Device().PresetName(0), ownName);
  ExpectNoViolation();
}

// A single-preset load begun with the processor unplugged, plugged in while the file dialog or the
// data question stands open: the program links to it by the plug and reads its set back, and the
// answer, asked with no link, comes on the new one. Nothing of the file is taken in, the user is told,
// and the window shows what the processor holds, as a single-preset file saved afterwards does.
enum class OpenedDuring { FileDialog, DataQuestion };

struct LinkOpenedCase {
  const char* name;
  OpenedDuring during;
  int language;
  std::vector<std::string> boxes;  // every box shown, in order
};

void PrintTo(const LinkOpenedCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kLinkOpened = "A connection was opened while this question was open: nothing was done. Please try again.";

class LinkOpenedLoadJourney : public LoadAllRig, public ::testing::WithParamInterface<LinkOpenedCase> {
protected:
  // The processor plugged in; returns once the new link has read its set back and is idle.
  void PlugIn() {
    const LogMark plugged = MarkLog();
    Emu().Hid().Plug();
    ASSERT_TRUE(WaitForReadBack(plugged));
    ASSERT_TRUE(WaitForIdleLink());
  }
  // Output 0's band and the odd output's mix level in a single-preset file, and in the processor's
  // live set.
  static std::pair<int, int> FileValues(const std::string& path) {
    JsonPtr root = ReadPresetJson(path);
    if (!root) return {-1, -1};
    const size_t gain = BandOffset(kBand) + BAND_GAIN;
    return {Get16(OutputByte(root.get(), 0, gain), OutputByte(root.get(), 0, gain + 1)), static_cast<int>(cJSON_GetNumberValue(OutputByte(root.get(), kOddOutput, OUT_MIX_A)))};
  }
  std::pair<int, int> LiveValues() const {
    return {Get16(Live(), OutputBandAt(0, kBand, BAND_GAIN)), Live()[OutputAt(kOddOutput, OUT_MIX_A)]};
  }
};

TEST_P(LinkOpenedLoadJourney, ASinglePresetLoadAnsweredOnALinkOpenedMeanwhileTakesNothingIn) {
  const LinkOpenedCase& c = GetParam();
  const bool question = c.during == OpenedDuring::DataQuestion;
  m_transport = Transport::Hid;
  StartProgram(Transport::Hid, c.language);
  const std::string file = MakeSingleFile(question);
  const std::vector<BYTE> own = Live();
  const std::string ownName = Emu().Device().PresetName(0);
  LoseTheProcessor();
  LogMark answered;
  const auto plugIn = [&] {
    PlugIn();
    answered = MarkLog();
  };
  if (question) {
    OnNextDialog([&](CDialog& box) {
      EXPECT_EQ(BoxText(box), kDataQuestion);
      plugIn();
      ClickBoxButton(box, IDOK);
    });
  }
  AnswerNextFileDialog(file, question ? std::function<void()>() : plugIn);
  ChooseNextMenuItem(LoadSingleItem());
  Click(IDC_MENU_PRESET);
  ASSERT_TRUE(WaitForIdleLink());
  EXPECT_EQ(BoxTexts(), c.boxes);
  EXPECT_EQ(Requests("A1 write", answered), 0u) << "written after the answer";
  EXPECT_TRUE(Live() == own) << ImageDiff(Live(), own);
  EXPECT_EQ(Emu().Device().PresetName(0), ownName);
  EXPECT_EQ(ShownGain(), BandGainText(kOwnGain)) << "the window shows the processor's set";
  const std::string after = File("after.vpsx");
  ThroughFileMenu(SaveSingleItem(), after);
  EXPECT_EQ(FileValues(after), LiveValues()) << "a file saved now holds what the processor holds";
  ExpectNoViolation();
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LinkOpenedLoadJourney,
    ::testing::Values(LinkOpenedCase{"DuringTheFileDialog", OpenedDuring::FileDialog, 0, {"Connection failure!", kLinkOpened}},
                      LinkOpenedCase{"DuringTheDataQuestion", OpenedDuring::DataQuestion, 0,
                                     {"Connection failure!", kDataQuestion, kLinkOpened}},
                      LinkOpenedCase{"DuringTheFileDialogInChinese", OpenedDuring::FileDialog, 1,
                                     {g_strUsbLinkFailZh.GetString(), "提问期间已建立新的连接，未执行任何操作。请重新操作。"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journey
