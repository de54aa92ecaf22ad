/*
 * Runs the emulated loader through controller and signal-processor updates, over the whole
 * emulator by HID or TCP and over a bare SessionRig. An update needs a burst before the HEXApply
 * on item 54. Signal-processor data then needs the erase request on item 58 followed by item-59
 * chunks at consecutive offsets. Controller data needs item 55, item-56 chunks and a checksum on
 * item 57, which ends the update. The helpers build these frame sequences, and the tests check
 * stored images, log lines and violation counts, including steps the loader must reject.
 */
#include "platform/core/Timing.h"
#include "tests/tools/EmuRig.h"
#include "tools/emulator/Emulator.h"

#include <gtest/gtest.h>

using namespace emutest;
using emu::CEmuHidBackend;

namespace {

// Byte i is first + 7 × i, wrapping at 256, so neighbouring chunks hold different bytes.
Bytes Image(size_t size, BYTE first) {
  Bytes b(size);
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<BYTE>(first + i * 7);
  return b;
}

// XOR of every byte after the 4-byte header, starting from 0x12. Item 57 must carry this value for
// the controller update to end.
BYTE McuChecksum(const Bytes& mcu) {
  BYTE sum = 0x12;
  for (size_t i = 4; i < mcu.size(); ++i) sum ^= mcu[i];
  return sum;
}

// The controller frames after "HEXApply": "HEXStart", the "HEXData" chunks (0xFF-filled), "HEXEnd".
std::vector<Bytes> McuFrames(const Bytes& mcu) {
  // The first frame carries the 4-byte header. A 60-byte image leaves 56 bytes, giving chunks at 4
  // and 52; the second holds 8 image bytes and 40 bytes of 0xFF.
  std::vector<Bytes> frames{WriteItem(55, Bytes(mcu.begin(), mcu.begin() + 4))};
  for (size_t at = 4; at < mcu.size(); at += 48) {
    Bytes chunk(48, 0xFF);
    std::copy(mcu.begin() + static_cast<std::ptrdiff_t>(at),
              mcu.begin() + static_cast<std::ptrdiff_t>(std::min(mcu.size(), at + 48)), chunk.begin());
    frames.push_back(WriteItem(56, chunk));
  }
  frames.push_back(WriteItem(57, {McuChecksum(mcu)}));
  return frames;
}

// "IAP_DSP_REQUEST_INFO" and the signal-processor chunks with their running offsets.
std::vector<Bytes> DspFrames(const Bytes& dsp) {
  std::vector<Bytes> frames{WriteItem(58, Bytes(16, 0))};
  for (size_t at = 0; at < dsp.size(); at += 44) {
    Bytes chunk(48, 0);
    // Each chunk starts with its offset in 4 little-endian bytes, followed by up to 44 image bytes
    // with zero padding. A 100-byte image gives offsets 0, 44 and 88.
    for (int i = 0; i < 4; ++i) chunk[i] = static_cast<BYTE>(at >> (8 * i));
    std::copy(dsp.begin() + static_cast<std::ptrdiff_t>(at),
              dsp.begin() + static_cast<std::ptrdiff_t>(std::min(dsp.size(), at + 44)), chunk.begin() + 4);
    frames.push_back(WriteItem(59, chunk));
  }
  return frames;
}

// Clamps n to the buffer length, so comparing against a short image never reads past it.
Bytes Prefix(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(std::min(n, b.size()))); }

class EmuFirmware : public ::testing::Test {
protected:
  void SetUp() override {
    // The old scale is saved for TearDown. 0.01 shortens the emulator's waits, such as the erase
    // delay, so the tests stay quick.
    m_scale = GetTimingScale();
    SetTimingScale(0.01);
  }
  void TearDown() override { SetTimingScale(m_scale); }
  double m_scale = 1;
};

TEST_F(EmuFirmware, ControllerUpdateOverUsbLeavesAfterApplyAndComesBackWithTheSameIdentity) {
  emu::CEmulator emu;
  const Bytes mcu = Image(60, 3);
  std::unique_ptr<IHidDevice> d = emu.Hid().Open(CEmuHidBackend::kDefaultPath);
  // Three burst reports arm the loader before the apply.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(d->Write(BurstReport().data()));
  EXPECT_EQ(HidAsk(*d, WriteItem(54, Bytes(16, 0))).cmd, 0x51);
  // The apply makes the device leave and come back, each logged. Both are awaited before the old
  // handle is tried.
  ASSERT_TRUE(emu.Log().WaitFor("removal notice", pump::kHangGuardMs));
  ASSERT_TRUE(emu.Log().WaitFor("arrival notice", pump::kHangGuardMs));
  Bytes r(65, 0);
  EXPECT_EQ(d->Read(r.data(), 1), -1) << "the old handle died with the departure";
  d.reset();
  const std::vector<HidDeviceInfo> back = emu.Hid().Enumerate();
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].path, CEmuHidBackend::kDefaultPath);
  EXPECT_EQ(back[0].productId, 0x5750);
  d = emu.Hid().Open(back[0].path);
  ASSERT_TRUE(d);
  for (const Bytes& f : McuFrames(mcu)) EXPECT_EQ(HidAsk(*d, f).cmd, 0x51);
  const emu::EmuFirmwareImages images = emu.Device().Firmware();
  EXPECT_TRUE(images.finished);
  EXPECT_EQ(Prefix(images.mcu, mcu.size()), mcu);
  // The 60-byte image is stored as the header plus two padded 48-byte chunks: 4 + 96 = 100 bytes.
  EXPECT_EQ(images.mcu.size(), 4u + 2 * 48);
  EXPECT_EQ(emu.ViolationCount(), 0u);
}

TEST_F(EmuFirmware, CombinedUpdateOverTcpInReportFormKeepsBothImages) {
  emu::CEmulator emu;
  // Port 0 is passed, and the client connects to whatever port TcpPort() then reports.
  ASSERT_TRUE(emu.StartTcp(0));
  TcpClient c;
  ASSERT_TRUE(c.Connect(emu.TcpPort()));
  const Bytes dsp = Image(100, 9);
  const Bytes mcu = Image(52, 1);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(c.Send(BurstReport()));
  std::vector<Bytes> steps{WriteItem(54, Bytes(16, 0))};
  for (const Bytes& f : DspFrames(dsp)) steps.push_back(f);
  for (const Bytes& f : McuFrames(mcu)) steps.push_back(f);
  for (const Bytes& f : steps) {
    // Each frame goes out split into reports, and one acknowledge frame must arrive before the
    // next step.
    for (const Bytes& report : Reports(f)) ASSERT_TRUE(c.Send(report));
    const std::optional<Bytes> ack = c.ReadFrame();
    ASSERT_TRUE(ack);
    EXPECT_EQ(Parse(*ack).cmd, 0x51) << "item " << int(f[8]);
  }
  const emu::EmuFirmwareImages images = emu.Device().Firmware();
  EXPECT_TRUE(images.finished);
  // 100 bytes sent in three 44-byte chunks are stored as 132.
  EXPECT_EQ(images.dsp.size(), 3u * 44);
  EXPECT_EQ(Prefix(images.dsp, dsp.size()), dsp);
  EXPECT_EQ(Prefix(images.mcu, mcu.size()), mcu);
  // Four 64-byte reports make the 256-byte burst.
  EXPECT_EQ(images.burstBytes, 4u * 64);
  EXPECT_EQ(emu.Log().CountContaining("firmware burst begins"), 1u) << "a burst is logged once, not per report";
  EXPECT_EQ(emu.Log().CountContaining("firmware burst of 256 bytes ended"), 1u);
  EXPECT_EQ(emu.ViolationCount(), 0u);
  EXPECT_GE(emu.Log().CountContaining("erase done"), 1u);
}

TEST_F(EmuFirmware, SignalProcessorOnlyUpdateEndsAfterItsChunks) {
  SessionRig rig;
  rig.device.OnBurst(64);
  EXPECT_EQ(rig.Ask(WriteItem(54, Bytes(16, 0))).cmd, 0x51);
  // An 88-byte image goes as two chunks at offsets 0 and 44.
  for (const Bytes& f : DspFrames(Image(88, 2))) EXPECT_EQ(rig.Ask(f).cmd, 0x51);
  // With no controller chunks sent, the end frame is taken even carrying 0x99.
  EXPECT_EQ(rig.Ask(WriteItem(57, {0x99})).cmd, 0x51);
  EXPECT_TRUE(rig.device.Firmware().finished);
  EXPECT_EQ(rig.log.ViolationCount(), 0u);
}

// Each case runs on a fresh rig after a 64-byte burst; problem is a substring that must appear in
// the log exactly once.
struct LoaderErrorCase {
  const char* name;
  std::vector<Bytes> steps;  // after the burst; the last one must be rejected
  const char* problem;
};

TEST_F(EmuFirmware, LoaderRejectsStepsOutOfOrderWrongOffsetsAndBadChecksum) {
  const Bytes mcu = Image(60, 5);
  std::vector<Bytes> badSum = McuFrames(mcu);
  // Flipping the low bit spoils the checksum while every other controller frame stays valid.
  badSum.back() = WriteItem(57, {static_cast<BYTE>(McuChecksum(mcu) ^ 0x01)});
  badSum.insert(badSum.begin(), WriteItem(54, Bytes(16, 0)));
  std::vector<Bytes> skipped = DspFrames(Image(132, 1));
  // Offsets are 0, 44 and 88; dropping frame 2 removes the offset-44 chunk, so 88 arrives where 44
  // is expected. resize(4) keeps apply, erase and both remaining chunks.
  skipped.erase(skipped.begin() + 2);
  skipped.insert(skipped.begin(), WriteItem(54, Bytes(16, 0)));
  skipped.resize(4);
  const LoaderErrorCase cases[] = {
      {"data before apply", {WriteItem(56, Bytes(48, 0))}, "HEXData while the loader is armed"},
      {"chunk without erase", {WriteItem(54, Bytes(16, 0)), DspFrames(Bytes(44, 0))[1]}, "signal-processor data while"},
      {"skipped offset", skipped, "offset 88, expected 44"},
      {"checksum", badSum, "HEXEnd checksum"},
      {"apply twice", {WriteItem(54, Bytes(16, 0)), WriteItem(54, Bytes(16, 0))}, "HEXApply while the loader is applied"},
      {"erase after data", {WriteItem(54, Bytes(16, 0)), DspFrames(Bytes(44, 0))[0], DspFrames(Bytes(44, 0))[1],
                            WriteItem(58, Bytes(16, 0))}, "IAP_DSP_REQUEST_INFO while the loader is erased"},
  };
  for (const LoaderErrorCase& c : cases) {
    SessionRig rig;
    rig.device.OnBurst(64);
    Reply last;
    // Only the last reply is kept. With exactly one violation logged, every earlier step must have
    // been accepted.
    for (const Bytes& f : c.steps) last = rig.Ask(f);
    EXPECT_EQ(last.cmd, 0x52) << c.name;
    EXPECT_EQ(rig.log.CountContaining(c.problem), 1u) << c.name;
    EXPECT_EQ(rig.log.ViolationCount(), 1u) << c.name;
  }
}

// A program whose update failed half-way starts over with a new burst; the loader takes it whole.
TEST_F(EmuFirmware, ABurstAfterAnUpdateGivenUpHalfWayStartsItOver) {
  const Bytes mcu = Image(60, 5);
  const std::vector<Bytes> frames = McuFrames(mcu);
  SessionRig rig;
  rig.device.OnBurst(64);
  EXPECT_EQ(rig.Ask(WriteItem(54, Bytes(16, 0))).cmd, 0x51);
  // Stops after the header and the first chunk, leaving the update half done.
  EXPECT_EQ(rig.Ask(frames[0]).cmd, 0x51);
  EXPECT_EQ(rig.Ask(frames[1]).cmd, 0x51);
  // A new burst followed by an apply starts over, and the whole sequence is then taken.
  rig.device.OnBurst(64);
  EXPECT_EQ(rig.Ask(WriteItem(54, Bytes(16, 0))).cmd, 0x51);
  for (const Bytes& f : frames) EXPECT_EQ(rig.Ask(f).cmd, 0x51);
  EXPECT_TRUE(rig.device.Firmware().finished);
  EXPECT_EQ(Prefix(rig.device.Firmware().mcu, mcu.size()), mcu);
  EXPECT_EQ(rig.log.ViolationCount(), 0u);
}

TEST_F(EmuFirmware, ApplyWithoutTheBurstIsRejected) {
  SessionRig rig;
  // Without a burst the loader is idle, so the apply is refused.
  EXPECT_EQ(rig.Ask(WriteItem(54, Bytes(16, 0))).cmd, 0x52);
  EXPECT_EQ(rig.log.CountContaining("HEXApply while the loader is idle"), 1u);
}

// A processor busy with the erase rejects its request a given number of times and does not erase
// meanwhile; the request it then takes is the first one carried out, and the update goes through.
TEST_F(EmuFirmware, ARejectedEraseIsNotCarriedOutSoTheRequestGoesAgainWithoutAViolation) {
  SessionRig rig;
  emu::EmuFaultRule busy;
  busy.kind = emu::EmuFaultKind::Reject;
  // Rejects only the erase request on item 58, twice.
  busy.item = 58;
  busy.times = 2;
  rig.faults.Add(busy);
  rig.device.OnBurst(64);
  EXPECT_EQ(rig.Ask(WriteItem(54, Bytes(16, 0))).cmd, 0x51);
  const std::vector<Bytes> frames = DspFrames(Image(88, 4));
  for (int reject = 0; reject < 2; ++reject) {
    EXPECT_EQ(rig.Ask(frames[0]).cmd, 0x52);
    // The state stays "applied", the state the apply left, because the rejected request erased
    // nothing.
    EXPECT_EQ(rig.device.Firmware().state, "applied") << "the rejected request erased nothing";
  }
  // The third erase request, frames[0], is accepted and erases; the chunks follow it.
  for (const Bytes& f : frames) EXPECT_EQ(rig.Ask(f).cmd, 0x51);
  EXPECT_EQ(rig.Ask(WriteItem(57, {0})).cmd, 0x51);
  EXPECT_TRUE(rig.device.Firmware().finished);
  EXPECT_EQ(rig.log.CountContaining("not carried out"), 2u);
  // Only the accepted request erased, so "erase done" appears once.
  EXPECT_EQ(rig.log.CountContaining("erase done"), 1u);
  EXPECT_EQ(rig.log.ViolationCount(), 0u);
}

// A program whose erase answer was lost writes the request again; before any data it is taken again.
TEST_F(EmuFirmware, AnEraseRequestedAgainBeforeAnyDataErasesAgainWithoutAViolation) {
  SessionRig rig;
  rig.device.OnBurst(64);
  EXPECT_EQ(rig.Ask(WriteItem(54, Bytes(16, 0))).cmd, 0x51);
  const std::vector<Bytes> frames = DspFrames(Image(88, 6));
  // The erase goes alone first and then again as frames[0] before any chunk, so it erases twice.
  EXPECT_EQ(rig.Ask(frames[0]).cmd, 0x51);
  for (const Bytes& f : frames) EXPECT_EQ(rig.Ask(f).cmd, 0x51);
  EXPECT_EQ(rig.Ask(WriteItem(57, {0})).cmd, 0x51);
  EXPECT_TRUE(rig.device.Firmware().finished);
  EXPECT_EQ(Prefix(rig.device.Firmware().dsp, 88), Image(88, 6));
  EXPECT_EQ(rig.log.CountContaining("erase done"), 2u);
  EXPECT_EQ(rig.log.ViolationCount(), 0u);
}

TEST_F(EmuFirmware, EraseAnswerWaitsTheEraseDelay) {
  SessionRig rig;
  rig.device.OnBurst(64);
  rig.Ask(WriteItem(54, Bytes(16, 0)));
  // Every output of the erase answer carries the configured eraseDelayMs.
  for (const emu::EmuOutput& o : rig.Feed(WriteItem(58, Bytes(16, 0))).outputs)
    EXPECT_EQ(o.delayMs, rig.device.Config().eraseDelayMs);
}

}  // namespace
