// FILE, "Save All Presets" with a band gain typed while the stored presets are read (the processor keeps
// back its answer to the last read until the edit has been typed): the whole-machine file holds the
// live set the window shows when the file is written. Judged by the file's content, read back with the program's
// own unscrambling, and by what the emulator holds.
#include "tests/journeys/JourneyRig.h"

#include "app/preset/JsonPreset.h"
#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "platform/core/AtomicFile.h"
#include "res/ResourceApp.h"
#include "res/ResourceOutputPage.h"

#include <QFileInfo>
#include <cjson/cJSON.h>

#include <memory>

namespace journey {
namespace {

using MachineJson = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

MachineJson ReadMachineFile(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, PRESET_FILE_MAX_ALL)) return MachineJson(nullptr, cJSON_Delete);
  CJsonPreset::Scramble(bytes);
  return MachineJson(cJSON_Parse(bytes.c_str()), cJSON_Delete);
}

// A 16-bit value of output record `output` in group `group` of a whole-machine file (0 the live set,
// n stored preset n); -99999 when the file holds no such bytes.
int MachineFileOutput16(const cJSON* root, int group, int output, size_t at) {
  const cJSON* object = cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(root, "data"), group);
  const cJSON* records = cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(object, "output"), "output");
  const cJSON* record = cJSON_GetArrayItem(records, output);
  const cJSON* low = cJSON_GetArrayItem(record, static_cast<int>(at));
  const cJSON* high = cJSON_GetArrayItem(record, static_cast<int>(at + 1));
  if (!cJSON_IsNumber(low) || !cJSON_IsNumber(high)) return -99999;
  return static_cast<int16_t>((low->valueint & 0xFF) | ((high->valueint & 0xFF) << 8));
}

class SaveAllEditJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  static constexpr int kOutput = 0;                          // output 1, the output the page shows at start
  static constexpr int kBand = 1;                            // band 2
  static constexpr int kHeldGain = kBandGainZero - 16;       // -1.6 dB on the processor
  static constexpr int kTypedGain = kBandGainZero + 50;      // +5.0 dB, typed as "5"
  static int StoredDelay(int n) { return 24 * n; }           // output n - 1's delay in stored preset n

  void PrepareEmulator(emu::CEmulator& emulator) override {
    std::vector<BYTE> live = emulator.Device().Image(0);
    NameInputsAsTheProgramDoes(live);
    Put16(live, OutputBandAt(kOutput, kBand, BAND_GAIN), kHeldGain);
    emulator.Device().SetImage(0, live);
    for (int n = 1; n < PRESET_COUNT; ++n) {
      std::vector<BYTE> image = live;
      Put16(image, OutputAt(n - 1, OUT_DELAY), StoredDelay(n));
      emulator.Device().SetImage(n, image);
    }
  }

  static std::string LastStoredPresetRead() { return BlockRead(BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, PRESET_COUNT - 1); }

  CWnd* GainField() { return Control(IDC_OUT_BAND_GAIN_EDIT + kBand); }
};

TEST_P(SaveAllEditJourney, AnEditTypedWhileTheStoredPresetsAreReadIsInTheFile) {
  StartProgram(GetParam());
  ASSERT_EQ(TextOf(GainField()), BandGainText(kHeldGain));
  HoldReplyTo(CMD_READ, BLOCK_OUTPUT, OUTPUT_CHANNELS - 1, PRESET_COUNT - 1);
  const std::string path = m_dir.path().toStdString() + "/machine.vpax";
  const LogMark mark = MarkLog();
  AnswerNextFileDialog(path);
  ChooseNextMenuItem("Save All Presets");
  Click(IDC_MENU_PRESET);
  ASSERT_TRUE(WaitUntil([&] { return Requests(LastStoredPresetRead(), mark) > 0; }, "the last stored-preset read"));

  TypeInto(GainField(), "5", false);
  PressKey(VK_TAB);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path))) << "the file was written before the read had ended";
  LetGoHeld();
  ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(QString::fromStdString(path)); }, "the file written after the read"));
  ASSERT_TRUE(WaitForIdleLink());

  EXPECT_EQ(TextOf(GainField()), BandGainText(kTypedGain));
  EXPECT_EQ(Get16(Live(), OutputBandAt(kOutput, kBand, BAND_GAIN)), kTypedGain) << "the processor holds the edit";
  const MachineJson file = ReadMachineFile(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(MachineFileOutput16(file.get(), 0, kOutput, BandOffset(kBand) + BAND_GAIN), kTypedGain)
      << "the file's live set holds the edit";
  for (int n = 1; n < PRESET_COUNT; ++n)
    EXPECT_EQ(MachineFileOutput16(file.get(), n, n - 1, OUT_DELAY), StoredDelay(n)) << "stored preset " << n;
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Transports, SaveAllEditJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
