// The serial transport over a pseudo-terminal pair (never a real port): 57600 8N1, a frame written
// and the reply the other end writes assembled and dispatched, the retries of a silent device, and
// the port list read from a fake tty tree.
#include "FrameCheck.h"
#include "LinkFixture.h"
#include "LinkHostFixture.h"
#include "link/SerialPort.h"
#include "model/FramePacket.h"
#include "platform/core/Timing.h"
#include "tools/emulator/EmuFrame.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Records the error boxes the port asks for.
class CErrorBoxRecorder : public ILinkUi {
public:
  void ShowConnectionState(BOOL) override {}
  void ShowUsbFailure() override {}
  void ResetLinkControls() override {}
  void EnableWifiReset(BOOL) override {}
  void StepTransferBar() override {}
  void ShowApplicationError(const CString& text) override { boxes.emplace_back(text.GetString()); }
  std::vector<std::string> boxes;
};

// The test plays the device: the port's reply waits get room, so a test thread that answers late on
// a loaded machine is not taken for a silent device. Tests of a silent device take the protocol's
// waits back.
class SerialPortTest : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    SetTimingScale(0.05);
    GiveRepliesRoom();
    char name[128] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    slaveName = name;
    port.SetCommand(&engine);
  }
  void TearDown() override {
    port.ClosePort();
    if (master >= 0) ::close(master);
    ::close(slave);
    ResetTimingOverrides();
    SetTimingScale(1.0);
    LinkTest::TearDown();
  }

  BOOL Open() { return port.OpenPort(view.GetTargetHandle(), slaveName.c_str(), 57600, 'N', 8, 1, 9, 512); }
  void QueueStatusRequest() {
    CSingleLock lock(&g_csSend, TRUE);
    engine.Enqueue(BuildSystemRequest(ITEM_STATUS, 0));
  }

  int master = -1;
  int slave = -1;
  std::string slaveName;
  CSerialPort port;
};

}  // namespace

TEST_F(SerialPortTest, PortIsSetTo57600Baud8DataBitsNoParityOneStopBit) {
  ASSERT_TRUE(Open());
  termios t{};
  ASSERT_EQ(::tcgetattr(slave, &t), 0);
  EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B57600));
  EXPECT_EQ(::cfgetispeed(&t), static_cast<speed_t>(B57600));
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
}

// The port name is kept as a copy: the caller's buffer may change after the open.
TEST_F(SerialPortTest, PortNameIsCopiedAtOpen) {
  std::string name = slaveName;
  ASSERT_TRUE(port.OpenPort(view.GetTargetHandle(), name.data(), 57600, 'N', 8, 1, 9, 512));
  name.assign(name.size(), 'x');
  EXPECT_EQ(std::string(port.GetPortName().GetString()), slaveName);
}

TEST_F(SerialPortTest, MissingPortIsNotOpenedAndStartsNoThread) {
  CErrorBoxRecorder ui;
  port.SetLinkUi(&ui);
  EXPECT_FALSE(port.OpenPort(view.GetTargetHandle(), "/dev/tavro-no-such-port", 57600, 'N', 8, 1, 9, 512));
  EXPECT_FALSE(port.StartThread());
  EXPECT_TRUE(port.GetLastReport().IsEmpty());
  EXPECT_TRUE(ui.boxes.empty());
}

// A setting the line refuses does not stop the open; the failing call is shown in the error box with
// the port's name.
TEST_F(SerialPortTest, ARefusedSettingIsShownInTheErrorBoxAndTheOpenGoesOn) {
  CErrorBoxRecorder ui;
  port.SetLinkUi(&ui);
  ASSERT_TRUE(port.OpenPort(view.GetTargetHandle(), slaveName.c_str(), 12345, 'N', 8, 1, 9, 512));
  ASSERT_EQ(ui.boxes.size(), 1u);
  const std::string& box = ui.boxes[0];
  EXPECT_EQ(box.rfind("WARNING:  tcsetattr() Failed with the following error: \n", 0), 0u) << box;
  EXPECT_NE(box.find("\nPort: " + slaveName + "\n"), std::string::npos) << box;
  EXPECT_EQ(std::string(port.GetLastReport().GetString()), box);
  EXPECT_TRUE(port.IsOpen());
}

TEST_F(SerialPortTest, FrameGoesOutAndTheReplyTheOtherEndWritesIsDispatched) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(port.StartThread());
  QueueStatusRequest();
  ASSERT_TRUE(port.StartTransaction());
  const Bytes request = ReadFrameFrom(master);
  const CheckedFrame sent = CheckFrame(request.data(), static_cast<int>(request.size()));
  ASSERT_EQ(sent.error, "");
  EXPECT_EQ(sent.command, 0xA2);
  EXPECT_EQ(sent.item, ITEM_STATUS);

  const Bytes reply = emu::EncodeFrame(emu::MakeData(emu::DecodeFrame(request), Pattern(8, 3)));
  ASSERT_EQ(::write(master, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
  ASSERT_EQ(WaitForSingleObject(port.GetReplyDoneEvent(), pump::kHangGuardMs), WAIT_OBJECT_0);
  EXPECT_EQ(engine.GetQueueCount(), 0);
  EXPECT_FALSE(port.StartTransaction());
  EXPECT_EQ(view.Count(WM_LINK_LOST), 0u);
}

// A device that never answers: read for on try 1, written again on try 2, read for on try 3, and
// the fourth time-out closes the link with the serial code.
TEST_F(SerialPortTest, SilentDeviceGetsTheFrameTwiceThenTheLinkIsLost) {
  ResetTimingOverrides();
  ASSERT_TRUE(Open());
  ASSERT_TRUE(port.StartThread());
  QueueStatusRequest();
  ASSERT_TRUE(port.StartTransaction());
  EXPECT_EQ(CheckFrame(ReadFrameFrom(master).data(), 24).error, "");
  EXPECT_EQ(CheckFrame(ReadFrameFrom(master).data(), 24).error, "");
  ASSERT_TRUE(PumpUntil([&] { return view.Count(WM_LINK_LOST) > 0; }));
  EXPECT_TRUE(port.IsClosedOnError());
  EXPECT_EQ(view.Messages().back().lParam, LINK_LOST_SERIAL);
  EXPECT_TRUE(ReadFrameFrom(master, static_cast<int>(TimingMs(TimingId::SerialReplyWait) * 2)).empty());
  EXPECT_EQ(view.Count(WM_LINK_LOST), 1u);
}

// On an update link the reply wait outlasts fifty reads that find nothing: a silent device gets the
// frame again after every fifty, each such write counts as a try, and the fourth try loses the link.
TEST_F(SerialPortTest, FiftyEmptyReadsWriteTheFrameAgainUntilTheTryLimit) {
  g_nFlag[FLAG_UPDATE_MODE] = 1;
  OverrideTimingBase(TimingId::SerialReplyWaitUpdate, 100000000);  // never reached in a test
  ASSERT_TRUE(Open());
  ASSERT_TRUE(port.StartThread());
  QueueStatusRequest();
  ASSERT_TRUE(port.StartTransaction());
  for (int write = 1; write <= 4; ++write) {
    const Bytes request = ReadFrameFrom(master);
    ASSERT_EQ(CheckFrame(request.data(), static_cast<int>(request.size())).item, ITEM_STATUS) << "write " << write;
  }
  ASSERT_TRUE(PumpUntil([&] { return view.Count(WM_LINK_LOST) > 0; }));
  EXPECT_TRUE(port.IsClosedOnError());
  EXPECT_EQ(view.Messages().back().lParam, LINK_LOST_SERIAL);
  EXPECT_TRUE(ReadFrameFrom(master, static_cast<int>(TimingMs(TimingId::UsbReadSlice) * 60)).empty());
  EXPECT_EQ(view.Count(WM_LINK_LOST), 1u);
}

// Each reject of the frame in flight has it written again; a reply after fewer rejects than the limit
// is dispatched with the link kept.
TEST_F(SerialPortTest, ARejectedFrameIsWrittenAgainAndTheLaterReplyDispatched) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(port.StartThread());
  QueueStatusRequest();
  ASSERT_TRUE(port.StartTransaction());
  Bytes request;
  for (int reject = 0; reject < REJECT_LIMIT - 1; ++reject) {
    request = ReadFrameFrom(master);
    ASSERT_EQ(CheckFrame(request.data(), static_cast<int>(request.size())).error, "") << "write " << reject + 1;
    const Bytes no = emu::EncodeFrame(emu::MakeAnswer(emu::DecodeFrame(request), CMD_REJECT));
    ASSERT_EQ(::write(master, no.data(), no.size()), static_cast<ssize_t>(no.size()));
  }
  request = ReadFrameFrom(master);
  ASSERT_EQ(CheckFrame(request.data(), static_cast<int>(request.size())).item, ITEM_STATUS) << "written once more";
  const Bytes reply = emu::EncodeFrame(emu::MakeData(emu::DecodeFrame(request), Pattern(8, 3)));
  ASSERT_EQ(::write(master, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
  ASSERT_EQ(WaitForSingleObject(port.GetReplyDoneEvent(), pump::kHangGuardMs), WAIT_OBJECT_0);
  EXPECT_EQ(engine.GetQueueCount(), 0);
  EXPECT_FALSE(port.IsClosedOnError());
  EXPECT_EQ(view.Count(WM_LINK_LOST), 0u);
}

// The frame rejected as often as the limit allows gives the link up once, with the serial code, and
// nothing more is written.
TEST_F(SerialPortTest, TheRejectLimitLosesTheLinkOnce) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(port.StartThread());
  QueueStatusRequest();
  ASSERT_TRUE(port.StartTransaction());
  for (int reject = 0; reject < REJECT_LIMIT; ++reject) {
    const Bytes request = ReadFrameFrom(master);
    ASSERT_EQ(CheckFrame(request.data(), static_cast<int>(request.size())).error, "") << "write " << reject + 1;
    const Bytes no = emu::EncodeFrame(emu::MakeAnswer(emu::DecodeFrame(request), CMD_REJECT));
    ASSERT_EQ(::write(master, no.data(), no.size()), static_cast<ssize_t>(no.size()));
  }
  ASSERT_TRUE(PumpUntil([&] { return view.Count(WM_LINK_LOST) > 0; }));
  EXPECT_TRUE(port.IsClosedOnError());
  EXPECT_EQ(view.Messages().back().lParam, LINK_LOST_SERIAL);
  ResetTimingOverrides();  // the port is closed: the look for a further write takes the protocol's wait
  EXPECT_TRUE(ReadFrameFrom(master, static_cast<int>(TimingMs(TimingId::SerialReplyWait) * 2)).empty());
  EXPECT_EQ(view.Count(WM_LINK_LOST), 1u);
}

// The line hung up while a reply is awaited (the read fails): the link is given up once.
TEST_F(SerialPortTest, AHungUpLineLosesTheLinkOnce) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(port.StartThread());
  QueueStatusRequest();
  ASSERT_TRUE(port.StartTransaction());
  ASSERT_FALSE(ReadFrameFrom(master).empty());
  ::close(master);
  master = -1;
  ASSERT_TRUE(PumpUntil([&] { return view.Count(WM_LINK_LOST) > 0; }));
  EXPECT_TRUE(port.IsClosedOnError());
  EXPECT_EQ(view.Messages().back().lParam, LINK_LOST_SERIAL);
  EXPECT_EQ(view.Count(WM_LINK_LOST), 1u);
}

// Reads what arrives on the master side within the time (by default the hang guard).
std::string ReadText(int fd, size_t want, DWORD timeoutMs = pump::kHangGuardMs) {
  std::string got;
  char chunk[64];
  while (got.size() < want) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeoutMs)) <= 0) break;
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    got.append(chunk, static_cast<size_t>(n));
  }
  return got;
}

TEST_F(SerialPortTest, TextGoesOutOnTheMonitorsNextTurnAndOnlyWhenItFits) {
  EXPECT_FALSE(port.WriteText("early")) << "no port open";
  ASSERT_TRUE(Open());
  ASSERT_TRUE(port.StartThread());
  EXPECT_EQ(port.GetWriteBufferSize(), 512);
  EXPECT_EQ(port.GetEventMask(), 9u);
  EXPECT_EQ(port.GetDcb().baud, 57600u);
  EXPECT_EQ(port.GetDcb().parity, 'N');
  EXPECT_FALSE(port.WriteText(std::string(513, 'x').c_str())) << "longer than the write buffer";
  EXPECT_FALSE(port.WriteText(""));
  ASSERT_TRUE(port.WriteText("AT+VER?"));
  EXPECT_EQ(ReadText(master, 7), "AT+VER?");
  // The monitor is idle again: a frame still goes out and its reply is taken.
  QueueStatusRequest();
  ASSERT_TRUE(port.StartTransaction());
  EXPECT_EQ(CheckFrame(ReadFrameFrom(master).data(), 24).error, "");
}

// A held monitor writes nothing until it is resumed, and still ends at once when the port closes.
TEST_F(SerialPortTest, SuspendedMonitorHoldsItsTurnUntilResumed) {
  ASSERT_TRUE(Open());
  EXPECT_FALSE(port.SuspendMonitor()) << "no monitor yet";
  ASSERT_TRUE(port.StartThread());
  EXPECT_FALSE(port.ResumeMonitor()) << "not suspended";
  ASSERT_TRUE(port.SuspendMonitor());
  ASSERT_TRUE(port.SignalEvent(CSerialPort::EV_GO)) << "the monitor passes its wait and stops at the hold";
  ASSERT_TRUE(PumpUntil([&] { return port.IsMonitorHeld(); }));
  ASSERT_TRUE(port.WriteText("held"));
  EXPECT_EQ(ReadText(master, 4, 0), "") << "the held monitor cannot have written it";
  ASSERT_TRUE(port.ResumeMonitor());
  EXPECT_EQ(ReadText(master, 4), "held");
  ASSERT_TRUE(port.SuspendMonitor());
  EXPECT_TRUE(port.ClosePort());
  EXPECT_FALSE(port.SignalEvent(CSerialPort::EV_COUNT));
  EXPECT_FALSE(port.SignalEvent(-1));
}

// A fake /sys/class/tty: device-backed ports are listed, placeholder 8250 ports and consoles are
// not, USB adapters are marked with their product text.
TEST(EnumComPortsTest, PortListComesFromTheTtyTree) {
  const fs::path root = fs::temp_directory_path() / ("tavro-tty-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path tty = root / "class/tty";
  const fs::path devices = root / "devices";
  auto file = [](const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text << "\n";
  };
  auto port = [&](const std::string& name, const fs::path& device, const std::string& driver, const char* type) {
    fs::create_directories(tty / name);
    fs::create_directories(device);
    fs::create_directories(devices / "drivers" / driver);
    fs::create_directory_symlink(device, tty / name / "device");
    fs::create_directory_symlink(devices / "drivers" / driver, device / "driver");
    if (type) file(tty / name / "type", type);
  };
  port("ttyS0", devices / "platform/serial8250/tty/ttyS0", "serial8250", "0");
  port("ttyS1", devices / "pnp0/00:05", "serial", "4");
  port("ttyUSB0", devices / "pci0000:00/usb1/1-2/1-2:1.0/ttyUSB0", "ftdi_sio", nullptr);
  file(devices / "pci0000:00/usb1/1-2/product", "FT232R USB UART");
  port("ttyACM0", devices / "pci0000:00/usb1/1-3/1-3:1.0", "cdc_acm", nullptr);
  file(devices / "pci0000:00/usb1/1-3/product", "Loader (ttyACM0)");
  fs::create_directories(tty / "tty1");
  fs::create_directories(tty / "console");

  std::vector<SERIAL_PORT_RECORD> list(3);
  ASSERT_EQ(EnumComPorts(list, FALSE, tty.string()), 3);
  struct Want {
    const char* name;
    BOOL usb;
    const char* description;
  } want[] = {{"ttyACM0", TRUE, "Loader"}, {"ttyS1", FALSE, "serial"}, {"ttyUSB0", TRUE, "FT232R USB UART"}};
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_STREQ(list[i].strComName.GetString(), want[i].name);
    EXPECT_STREQ(list[i].strLabel.GetString(), want[i].name);
    EXPECT_EQ(std::string(list[i].strDevicePath.GetString()), std::string("/dev/") + want[i].name);
    EXPECT_EQ(list[i].bUsb, want[i].usb) << want[i].name;
    EXPECT_STREQ(list[i].strDescription.GetString(), want[i].description);
  }
  EXPECT_EQ(EnumComPorts(list, FALSE, (root / "missing").string()), 0);
  EXPECT_TRUE(list.empty());
  fs::remove_all(root);
}

// With probing, a port whose device node cannot be opened is left out (the fake names have none).
TEST(EnumComPortsTest, ProbingLeavesOutPortsThatCannotBeOpened) {
  const fs::path root = fs::temp_directory_path() / ("tavro-tty-probe-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "ttyTAVRO9");
  fs::create_directories(root / "dev9");
  fs::create_directory_symlink(root / "dev9", root / "ttyTAVRO9" / "device");
  std::vector<SERIAL_PORT_RECORD> list;
  EXPECT_EQ(EnumComPorts(list, FALSE, root.string()), 1);
  EXPECT_EQ(EnumComPorts(list, TRUE, root.string()), 0);
  fs::remove_all(root);
}
