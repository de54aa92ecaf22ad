// Journeys through the title area's commands: the preset files of the FILE popup, the SYSTEM popup's
// language and factory reset, the input-mix button, and the close button. File dialogs are answered
// through the window layer's file-dialog seam (the rig types into no real file dialog).
#include "tests/journeys/JourneyRig.h"

#include "model/DataDefine.h"
#include "platform/gui/Shell.h"
#include "res/ResourceApp.h"
#include "res/ResourceDialogs.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePages.h"
#include "res/ResourceStrips.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <array>

namespace journey {
namespace {

constexpr int kStoredPresets = 6;

// Images compared without their 16-byte name (the program names the live set after the file).
std::vector<BYTE> WithoutName(std::vector<BYTE> image) {
  image.erase(image.begin(), image.begin() + PRESET_NAME_SIZE);
  return image;
}

class CommandsJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  // The program names its inputs "Music 1" to "Music 4" in every set it writes; a processor it has
  // tuned before holds those names, in its live set and its stored presets.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    for (int preset = 0; preset <= kStoredPresets; ++preset) {
      std::vector<BYTE> image = emulator.Device().Image(preset);
      for (int ch = 0; ch < INPUT_CHANNELS; ++ch) {
        const std::string name = "Music " + std::to_string(ch + 1);
        std::copy(name.begin(), name.end(),
                  image.begin() + static_cast<long>(IMG_INPUT + ch * sizeof(INPUT_CHANNEL_RECORD) + IN_NAME));
      }
      emulator.Device().SetImage(preset, image);
    }
    // Stored presets apart from the live set and from each other, with names the program reads at start.
    for (int n = 1; n <= kStoredPresets; ++n) {
      std::vector<BYTE> image = emulator.Device().Image(0);
      Put16(image, OutputAt(n - 1, OUT_DELAY), 24 * n);
      emulator.Device().SetImage(n, image);
      emulator.Device().SetPresetName(n, "Stored " + std::to_string(n));
    }
  }

  void TearDown() override {
    AfxSetFileDialogHook({});
    JourneyTest::TearDown();
  }

  std::string File(const char* name) const { return m_dir.path().toStdString() + "/" + name; }
  static bool Exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

  // The next file dialogs are answered with the path; the kinds asked are kept.
  void AnswerFileDialogs(const std::string& path) {
    AfxSetFileDialogHook([this, path](const FileDialogRequest& request, CString& chosen) {
      m_fileDialogs.push_back(request.open ? "open" : "save");
      chosen = path.c_str();
      return true;
    });
  }

  void ChooseFromPopup(int button, const std::string& item) {
    ChooseNextMenuItem(item);
    Click(button);
  }

  std::vector<std::string> m_fileDialogs;
};

TEST_P(CommandsJourney, ASinglePresetFileSavedThenLoadedBringsTheSavedSetBack) {
  StartProgram(GetParam());
  const std::string path = File("journey.vpsx");
  AnswerFileDialogs(path);
  const std::vector<BYTE> saved = Live();
  ChooseFromPopup(IDC_MENU_PRESET, "Save As PC Presets File(S)");
  ASSERT_TRUE(Exists(path));

  TypeInto(IDC_OUT_BAND_GAIN_EDIT, "7");
  ASSERT_TRUE(WaitUntil([&] { return WithoutName(Live()) != WithoutName(saved); }, "the band change reached the processor"));

  ChooseFromPopup(IDC_MENU_PRESET, "Load PC Presets File(O)");
  WaitUntil([&] { return WithoutName(Live()) == WithoutName(saved) && !Emu().Device().BracketOpen(); },
            "the file's set on the processor");
  EXPECT_TRUE(WithoutName(Live()) == WithoutName(saved)) << ImageDiff(Live(), saved);
  EXPECT_EQ(m_fileDialogs, (std::vector<std::string>{"save", "open"}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  ExpectNoViolation();
}

// The whole-machine file holds the six stored presets read from the processor; loading it after they
// changed puts them back.
TEST_P(CommandsJourney, SaveAllPresetsThenLoadAllRestoresTheStoredPresets) {
  StartProgram(GetParam());
  std::array<std::vector<BYTE>, kStoredPresets + 1> original;
  for (int n = 1; n <= kStoredPresets; ++n) original[n] = WithoutName(Stored(n));
  const std::string path = File("machine.vpax");
  AnswerFileDialogs(path);
  ChooseFromPopup(IDC_MENU_PRESET, "Save All Presets");
  ASSERT_TRUE(WaitUntil([&] { return Exists(path); }, "the whole-machine file written after the read"));

  for (int n = 1; n <= kStoredPresets; ++n) {
    std::vector<BYTE> changed = Stored(n);
    Put16(changed, OutputAt(7, OUT_GAIN), 100 + n);
    Emu().Device().SetImage(n, changed);
    Emu().Device().SetPresetName(n, "Other");
  }
  ChooseFromPopup(IDC_MENU_PRESET, "Load All Presets");
  const auto restored = [&] {
    for (int n = 1; n <= kStoredPresets; ++n)
      if (WithoutName(Stored(n)) != original[n] || Emu().Device().PresetName(n) != "Stored " + std::to_string(n)) return false;
    return !Emu().Device().BracketOpen();
  };
  WaitUntil(restored, "the stored presets restored from the file");
  for (int n = 1; n <= kStoredPresets; ++n) {
    EXPECT_TRUE(WithoutName(Stored(n)) == original[n]) << n << ": " << ImageDiff(WithoutName(Stored(n)), original[n]);
    EXPECT_EQ(Emu().Device().PresetName(n), "Stored " + std::to_string(n));
  }
  EXPECT_EQ(m_fileDialogs, (std::vector<std::string>{"save", "open"}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  ExpectNoViolation();
}

// Each choice switches: the popups offer the other language's texts, and the strips' role texts and
// the gain strip's unit list follow.
TEST_P(CommandsJourney, TheLanguageItemSwitchesTheTextsAndBack) {
  StartProgram(GetParam());
  AfxSetFileDialogHook([this](const FileDialogRequest& request, CString&) {
    m_fileDialogs.push_back(request.open ? "open" : "save");
    return false;
  });
  const std::vector<CWnd*> strips = ChildDialogs(IDD_OUT_STRIP);
  ASSERT_FALSE(strips.empty());
  const auto texts = [&] {
    std::vector<std::string> all;
    for (CWnd* strip : strips)
      for (CWnd* child : strip->GetChildren()) all.push_back(TextOf(child));
    return all;
  };
  const std::vector<std::string> english = texts();
  ChooseFromPopup(IDC_MENU_SYSTEM, "Chinese");
  const std::vector<std::string> chinese = texts();
  EXPECT_NE(chinese, english);
  ChooseFromPopup(IDC_MENU_PRESET, "加载 电脑上场景文件(O)");
  ChooseFromPopup(IDC_MENU_SYSTEM, "English");
  EXPECT_EQ(texts(), english);
  ChooseFromPopup(IDC_MENU_PRESET, "Load PC Presets File(O)");
  EXPECT_EQ(m_fileDialogs, (std::vector<std::string>{"open", "open"}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

TEST_P(CommandsJourney, ConfirmedFactoryResetReachesTheProcessor) {
  StartProgram(GetParam());
  const LogMark mark = MarkLog();
  OnNextDialog([](CDialog& confirm) {
    EXPECT_EQ(confirm.GetTemplateId(), IDD_INIT);
    ClickBoxButton(confirm, IDOK);
  });
  ChooseFromPopup(IDC_MENU_SYSTEM, "Restore factory settings");
  WaitUntil([&] { return Requests("A1 write a=1 p=0 b=9 i=96 ", mark) == 1; }, "item 96 written");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  ExpectNoViolation();
}

TEST_P(CommandsJourney, TheInputMixButtonShowsTheMixPageWhoseLevelReachesTheProcessor) {
  StartProgram(GetParam());
  const std::vector<CWnd*> mixPages = ChildDialogs(IDD_MIX_PAGE);
  ASSERT_EQ(mixPages.size(), 1u);
  CWnd* mixPage = mixPages[0];
  EXPECT_FALSE(mixPage->IsWindowVisible());
  Click(IDC_MIX_BUTTON);
  ASSERT_TRUE(mixPage->IsWindowVisible());
  const BYTE before = Live()[OutputAt(0, OUT_MIX_A)];
  const std::string typed = before == 20 ? "30" : "20";
  TypeInto(ControlIn(mixPage, kMixRows[0].edit), typed);
  WaitUntil([&] { return Live()[OutputAt(0, OUT_MIX_A)] != before; }, "the mix level on the processor");
  Click(IDC_MIX_BUTTON);
  EXPECT_FALSE(mixPage->IsWindowVisible());
  ExpectNoViolation();
}

// The program's own close button ends it: the loop ends with 0, no claim stays (threads and lock
// files are checked by the rig).
TEST_P(CommandsJourney, TheCloseButtonEndsTheProgramWithStatusZero) {
  StartProgram(GetParam());
  // The click comes while the program's loop runs, as it does for a user.
  QTimer::singleShot(0, qApp, [this] { Click(IDC_CLOSE); });
  // The bound on the loop goes with the test: a timer left behind would end a later journey's dialogs.
  QTimer bound;
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  bound.start(kWaitMs);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_EQ(MainWindow(), nullptr);
  EXPECT_EQ(ClaimsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Transports, CommandsJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
