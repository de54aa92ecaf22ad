// Journeys through SYSTEM -> firmware update: a combined update file sent over the network and over
// USB until the processor holds both images, a processor that never comes back after the apply, and
// updates that do not go through (no file, a module that takes no connection, an empty reply half-way),
// after which the program connects as after any other close and Update works again; a processor still
// busy that rejects the erase request is asked again, up to the request's last attempt, and one that
// never answers it only once more.
#include "tests/journeys/JourneyRig.h"

#include "app/NarvelView.h"
#include "controls/GradientProgressCtrl.h"
#include "model/FramePacket.h"
#include "res/ResourceApp.h"
#include "res/ResourceLink.h"
#include "tests/link/LinkHostFixture.h"

#include <QFile>

#include <algorithm>
#include <chrono>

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

// "WMCU" and a controller image.
Bytes ControllerFile(const Bytes& mcu) {
  Bytes file{'W', 'M', 'C', 'U'};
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

  // Opens the update dialog from the SYSTEM popup and runs the script in it.
  void InTheUpdateDialog(DialogScript script) {
    OnNextDialog([script](CDialog& dialog) {
      EXPECT_EQ(dialog.GetTemplateId(), IDD_UPGRADE);
      script(dialog);
    });
    ChooseNextMenuItem("Firmware Update");
    Click(IDC_MENU_SYSTEM);
  }

  // Presses Update and awaits the text on the dialog's status line, keeping the bar's furthest position.
  bool PressUpdateUntil(const std::string& endText) {
    Click(IDC_UPG_UPDATE);
    auto* bar = dynamic_cast<CGradientProgressCtrl*>(Control(IDC_UPG_PROGRESS));
    if (!bar) ADD_FAILURE() << "no progress bar";
    return bar && WaitUntil(
                      [&] {
                        m_barMax = std::max(m_barMax, bar->GetPos());
                        return TextOf(Control(IDC_UPG_STATUS)) == endText;
                      },
                      "\"" + endText + "\" on the status line", 60000);
  }

  // Names the file, presses Update, awaits the text on the status line; then Quit.
  void UpdateThroughTheDialog(const std::string& path, const std::string& endText) {
    InTheUpdateDialog([&](CDialog&) {
      TypeInto(IDC_UPG_FILE, path, false);
      PressUpdateUntil(endText);
      Click(IDC_UPG_QUIT);
    });
  }

  // The program's link is alive: its status poll reached the emulator since the mark.
  bool PolledSince(LogMark mark) {
    return WaitUntil([&] { return Requests(ItemRead(ITEM_STATUS), mark) > 0; }, "a status poll");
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

// The update given up behind the apply leaves nothing behind: the processor plugged back in connects,
// an unplug closes that link with its box, and a replug connects again with a handshake.
TEST_F(FirmwareNeverBackJourney, AfterItTheProcessorPluggedBackConnectsAndAReplugConnectsAgain) {
  m_replugMs = 100000000;
  StartProgram(Transport::Hid);
  UpdateThroughTheDialog(WriteUpdateFile(ControllerFile(Pattern(300, 2))), "The firmware update failed");
  LogMark mark = MarkLog();
  Emu().Hid().Plug();
  ASSERT_TRUE(WaitForReadBack(mark));
  Emu().Hid().Unplug();
  ASSERT_TRUE(WaitUntil([&] { return BoxTexts().size() == 3; }, "the box of the unplug"));
  EXPECT_EQ(BoxTexts().back(), "Connection failure!");
  mark = MarkLog();
  Emu().Hid().Plug();
  EXPECT_TRUE(WaitForReadBack(mark));
  EXPECT_EQ(Requests(ItemRead(ITEM_HANDSHAKE), mark), 1u);
}

class FirmwareNotStartedJourney : public FirmwareJourney {};

// Update without a file keeps the open link; Update over a module that answers the ping but takes no
// connection closes it and fails after the wait; then the connect button connects and reads back.
TEST_F(FirmwareNotStartedJourney, NoFileKeepsTheLinkAndAModuleThatDoesNotOpenLetsTheButtonConnectAgain) {
  StartProgram(Transport::Tcp);
  const std::string path = WriteUpdateFile(ControllerFile(Pattern(200, 3)));
  InTheUpdateDialog([&](CDialog&) {
    const LogMark before = MarkLog();
    Click(IDC_UPG_UPDATE);
    EXPECT_TRUE(PolledSince(MarkLog())) << "the link stays open";
    EXPECT_EQ(Requests(ItemRead(ITEM_HANDSHAKE), before), 0u) << "and was never closed";
    TypeInto(IDC_UPG_FILE, path, false);
    Emu().Tcp().RefuseNewClients(true);
    ASSERT_TRUE(WaitUntil([&] { return !Emu().Tcp().Listening(); }, "the module refusing connections"));
    PressUpdateUntil("The firmware update failed");
    Emu().Tcp().RefuseNewClients(false);
    ASSERT_TRUE(WaitUntil([&] { return Emu().Tcp().Listening(); }, "the module taking connections"));
    Click(IDC_UPG_QUIT);
  });
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Update file error!", "Connection failure!",
                                                  "The firmware update failed"}));
  EXPECT_EQ(Emu().Tcp().ClientCount(), 1u) << "the module never took the update link";
  const LogMark back = MarkLog();
  Click(IDC_CONNECT);
  EXPECT_TRUE(WaitForReadBack(back));
  EXPECT_EQ(Requests(ItemRead(ITEM_HANDSHAKE), back), 1u);
}

class FirmwareWaitJourney : public FirmwareJourney {};

// The file chosen with Browse; Update pressed while the module answers the ping but takes no
// connection: the dialog waits and retries, and once the module takes connections again the retry
// opens the update link and the whole file goes through.
TEST_F(FirmwareWaitJourney, ABrowsedFileUpdatesOnceTheModuleTakesTheRetry) {
  StartProgram(Transport::Tcp);
  const Bytes mcu = Pattern(1000, 5);
  const std::string path = WriteUpdateFile(ControllerFile(mcu));
  InTheUpdateDialog([&](CDialog&) {
    AnswerNextFileDialog(path);
    Click(IDC_UPG_BROWSE);
    EXPECT_EQ(TextOf(Control(IDC_UPG_FILE)), path);
    Emu().Tcp().RefuseNewClients(true);
    ASSERT_TRUE(WaitUntil([&] { return !Emu().Tcp().Listening(); }, "the module refusing connections"));
    Click(IDC_UPG_UPDATE);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(Control(IDC_UPG_STATUS)) == "Connected NetWork"; }, "the wait's retry"));
    Emu().Tcp().RefuseNewClients(false);
    // The dialog's tries run only while its thread takes messages: none is spent before the module's
    // own thread has opened the port again, however late that thread runs.
    ASSERT_TRUE(pump::Until([&] { return Emu().Tcp().Listening(); }, std::chrono::milliseconds(kWaitMs), [] {}))
        << "the module taking connections";
    EXPECT_TRUE(WaitUntil([&] { return TextOf(Control(IDC_UPG_STATUS)) == "Update successfully"; },
                          "the update through the retried link"));
    Click(IDC_UPG_QUIT);
  });
  const emu::EmuFirmwareImages images = Emu().Device().Firmware();
  EXPECT_TRUE(images.finished);
  EXPECT_TRUE(StartsWith(images.mcu, mcu));
  ASSERT_EQ(FileDialogs().size(), 1u);
  EXPECT_TRUE(FileDialogs()[0].open);
  ExpectNoViolation();
}

class FirmwareEmptyReplyJourney : public FirmwareJourney {};

// The processor answers the third data step with an empty payload: the update ends as failed at that
// step (nothing of it is sent again), and Update then takes the whole file through. The step's reply
// limit is longer than the wait for the failure, so only the answer can end the update.
TEST_P(FirmwareEmptyReplyJourney, EndsTheUpdateAsFailedAndUpdateWorksAgain) {
  OverrideTimingBase(TimingId::FwDataReadLimit, 10 * kRepliesRoomMs);
  OverrideTimingBase(TimingId::FwNetDataTimeout, 10 * kRepliesRoomMs);
  StartProgram(GetParam());
  const Bytes mcu = Pattern(1000, 6);
  const std::string path = WriteUpdateFile(ControllerFile(mcu));
  Emu().Faults().Add(Fault(emu::EmuFaultKind::EmptyData, CMD_WRITE, ITEM_HEX_DATA, 3));
  InTheUpdateDialog([&](CDialog&) {
    TypeInto(IDC_UPG_FILE, path, false);
    const LogMark start = MarkLog();
    ASSERT_TRUE(PressUpdateUntil("The firmware update failed"));
    EXPECT_EQ(Requests(ItemWrite(ITEM_HEX_DATA), start), 3u) << "the step answered empty is not sent again";
    EXPECT_FALSE(Emu().Device().Firmware().finished);
    Emu().Faults().Clear();
    ASSERT_TRUE(PressUpdateUntil("Update successfully"));
    Click(IDC_UPG_QUIT);
  });
  const emu::EmuFirmwareImages images = Emu().Device().Firmware();
  EXPECT_TRUE(images.finished);
  EXPECT_TRUE(StartsWith(images.mcu, mcu));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"The firmware update failed", "Connection failure!",
                                                  "Update successfully"}));
}

INSTANTIATE_TEST_SUITE_P(Transports, FirmwareEmptyReplyJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

class FirmwareBusyEraseJourney : public FirmwareJourney {
protected:
  // The erase's reply limit outlasts the journey, so only the rejects can end the update.
  void SetUp() override {
    FirmwareJourney::SetUp();
    OverrideTimingBase(TimingId::FwEraseReadLimit, 10 * kRepliesRoomMs);
    OverrideTimingBase(TimingId::FwNetEraseTimeout, 10 * kRepliesRoomMs);
  }

  // The processor, still busy, rejects this many erase requests; a silent one answers none.
  void PrepareEmulator(emu::CEmulator& emulator) override {
    emu::EmuFaultRule busy = Fault(emu::EmuFaultKind::Reject, CMD_WRITE, ITEM_DSP_REQUEST_INFO);
    busy.times = m_rejects;
    emulator.Faults().Add(busy);
    if (m_silent) emulator.Faults().Add(Fault(emu::EmuFaultKind::Silence, CMD_WRITE, ITEM_DSP_REQUEST_INFO));
  }

  // An update through the dialog that ends as failed after this many erase requests, with nothing of
  // the images written; LINK then connects with a handshake and a read-back.
  void ExpectUpdateFailedAfterErasesThenLinkConnects(size_t eraseWrites) {
    const LogMark start = MarkLog();
    UpdateThroughTheDialog(WriteUpdateFile(CombinedFile(Pattern(kDspImage, 5), Pattern(600, 1))),
                           "The firmware update failed");
    EXPECT_EQ(Requests(ItemWrite(ITEM_DSP_REQUEST_INFO), start), eraseWrites);
    EXPECT_EQ(Requests(ItemWrite(ITEM_DSP_DATA), start), 0u);
    EXPECT_EQ(Requests(ItemWrite(ITEM_HEX_START), start), 0u);
    EXPECT_FALSE(Emu().Device().Firmware().finished);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"The firmware update failed", "Connection failure!"}));
    const LogMark back = MarkLog();
    Click(IDC_CONNECT);
    EXPECT_TRUE(WaitForReadBack(back));
    EXPECT_EQ(Requests(ItemRead(ITEM_HANDSHAKE), back), 1u);
    ExpectNoViolation();
  }

  int m_rejects = 0;
  bool m_silent = false;
};

// Two rejects: the erase request goes a third time, is taken, and the whole file goes through.
TEST_P(FirmwareBusyEraseJourney, AnEraseRejectedTwiceIsAskedAgainAndTheUpdateCompletes) {
  m_rejects = 2;
  StartProgram(GetParam());
  const Bytes dsp = Pattern(kDspImage, 4);
  const Bytes mcu = Pattern(600, 9);
  const LogMark start = MarkLog();
  UpdateThroughTheDialog(WriteUpdateFile(CombinedFile(dsp, mcu)), "Update successfully");
  EXPECT_EQ(Requests(ItemWrite(ITEM_DSP_REQUEST_INFO), start), 3u);
  const emu::EmuFirmwareImages images = Emu().Device().Firmware();
  EXPECT_TRUE(images.finished);
  EXPECT_TRUE(StartsWith(images.dsp, dsp));
  EXPECT_TRUE(StartsWith(images.mcu, mcu));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Update successfully"});
  ExpectNoViolation();
}

// Five rejects: the fourth erase request is the last, the update ends as failed with nothing of the
// images written, and LINK then connects with a handshake and a read-back.
TEST_P(FirmwareBusyEraseJourney, AnEraseRejectedFiveTimesEndsTheUpdateAsFailedAndLinkConnectsAgain) {
  m_rejects = 5;
  StartProgram(GetParam());
  ExpectUpdateFailedAfterErasesThenLinkConnects(4);
}

class FirmwareSilentEraseJourney : public FirmwareBusyEraseJourney {};

// A module that never answers the erase request: the erase's time-out reopens the connection and the
// request goes once more; the second silence ends the update as failed, and LINK then connects again.
// The time-out is short, as nothing answers it.
TEST_F(FirmwareSilentEraseJourney, AnUnansweredEraseGoesTwiceOverTheNetworkAndTheUpdateFails) {
  m_silent = true;
  OverrideTimingBase(TimingId::FwNetEraseTimeout, 20000);
  StartProgram(Transport::Tcp);
  ExpectUpdateFailedAfterErasesThenLinkConnects(2);
}

INSTANTIATE_TEST_SUITE_P(Transports, FirmwareBusyEraseJourney, ::testing::Values(Transport::Tcp, Transport::Hid),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace journey
