// Journeys through SYSTEM -> firmware update: a combined update file sent over the network and over
// USB until the processor holds both images, and a processor that never comes back after the apply.
#include "tests/journeys/JourneyRig.h"

#include "controls/GradientProgressCtrl.h"
#include "res/ResourceApp.h"
#include "res/ResourceLink.h"

#include <QFile>

#include <algorithm>

namespace journey {
namespace {

using Bytes = std::vector<BYTE>;

// The signal-processor image fills the file up to the controller's tag at 0x40004.
constexpr size_t kDspImage = 0x3FFFF;

Bytes Pattern(size_t count, int offset) {
  Bytes bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<BYTE>((i * 7 + static_cast<size_t>(offset)) & 0xFF);
  return bytes;
}

// "WDSP", the signal-processor image, one byte never read, then "WMCU" and the controller image.
Bytes CombinedFile(const Bytes& dsp, const Bytes& mcu) {
  Bytes file{'W', 'D', 'S', 'P'};
  file.insert(file.end(), dsp.begin(), dsp.end());
  file.push_back(0xA5);
  for (char c : {'W', 'M', 'C', 'U'}) file.push_back(static_cast<BYTE>(c));
  file.insert(file.end(), mcu.begin(), mcu.end());
  return file;
}

bool StartsWith(const Bytes& whole, const Bytes& head) {
  return whole.size() >= head.size() && std::equal(head.begin(), head.end(), whole.begin());
}

class FirmwareJourney : public JourneyTest, public ::testing::WithParamInterface<Transport> {
protected:
  void ConfigureEmulator(emu::EmuConfig& config) override {
    config.eraseDelayMs = 50;
    config.replugDelayMs = m_replugMs;
  }

  std::string WriteUpdateFile(const Bytes& bytes) const {
    const std::string path = m_dir.path().toStdString() + "/update.bin";
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
  }

  // Opens the update dialog from the SYSTEM popup, names the file and presses Update; the dialog's
  // status line is awaited for the text, the bar's furthest position kept; then Quit.
  void UpdateThroughTheDialog(const std::string& path, const std::string& endText) {
    OnNextDialog([&](CDialog& dialog) {
      EXPECT_EQ(dialog.GetTemplateId(), IDD_UPGRADE);
      TypeInto(IDC_UPG_FILE, path, false);
      Click(IDC_UPG_UPDATE);
      auto* bar = dynamic_cast<CGradientProgressCtrl*>(Control(IDC_UPG_PROGRESS));
      ASSERT_NE(bar, nullptr);
      WaitUntil(
          [&] {
            m_barMax = std::max(m_barMax, bar->GetPos());
            return TextOf(Control(IDC_UPG_STATUS)) == endText;
          },
          "\"" + endText + "\" on the status line", 60000);
      Click(IDC_UPG_QUIT);
    });
    ChooseNextMenuItem("Firmware Update");
    Click(IDC_MENU_SYSTEM);
  }

  DWORD m_replugMs = 100;
  int m_barMax = 0;
};

TEST_P(FirmwareJourney, ACombinedFileUpdatesBothImagesWhileTheBarRuns) {
  StartProgram(GetParam());
  const Bytes dsp = Pattern(kDspImage, 3);
  const Bytes mcu = Pattern(1000, 8);
  UpdateThroughTheDialog(WriteUpdateFile(CombinedFile(dsp, mcu)), "Update successfully");
  const emu::EmuFirmwareImages images = Emu().Device().Firmware();
  EXPECT_TRUE(images.finished);
  EXPECT_TRUE(StartsWith(images.dsp, dsp));
  EXPECT_TRUE(StartsWith(images.mcu, mcu));
  EXPECT_GT(m_barMax, 0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Update successfully"});
  ExpectNoViolation();
}

INSTANTIATE_TEST_SUITE_P(Transports, FirmwareJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

class FirmwareNeverBackJourney : public FirmwareJourney {};

// Over USB the processor leaves the bus to apply; one that never returns ends in the failure text.
TEST_F(FirmwareNeverBackJourney, AProcessorThatNeverReturnsAfterTheApplyEndsInTheFailureText) {
  m_replugMs = 100000000;
  StartProgram(Transport::Hid);
  UpdateThroughTheDialog(WriteUpdateFile(CombinedFile(Pattern(kDspImage, 1), Pattern(300, 2))),
                         "The firmware update failed");
  EXPECT_FALSE(Emu().Device().Firmware().finished);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"The firmware update failed", "Connection failure!"}));
}

}  // namespace
}  // namespace journey
