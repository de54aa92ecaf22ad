/*
 * Drives the emulated processor through a SessionRig. Each test builds requests with ReadItem,
 * ReadBlock, WriteItem or Frame and sends them with Ask or Feed. It then checks the parsed Reply
 * together with the device state (Image, Item, PresetName, CurrentPreset) and the rig's violation
 * log. Item requests address small system records. Block requests address input and output records
 * inside a per-preset image, located with the offsets below.
 */
#include "tests/tools/EmuRig.h"

#include <gtest/gtest.h>

#include <string>

using namespace emutest;

namespace {

// Output records start at 1448, which equals kInputBase plus four input strides (296 + 4 × 288).
// They follow each other every 296 bytes, the length a block-4 read returns.
constexpr size_t kOutputBase = 1448;
constexpr size_t kOutputStride = 296;
// Input records start at 296 and lie 288 bytes apart, the length a block-3 read returns.
constexpr size_t kInputBase = 296;
constexpr size_t kInputStride = 288;

// Pads the text with zeros to the 16 bytes a name item carries, so it compares equal to a name
// read back from the device.
Bytes Name(const std::string& text) {
  Bytes n(16, 0);
  std::copy(text.begin(), text.end(), n.begin());
  return n;
}

// Copies count bytes starting at offset at; the caller keeps at + count within the image.
Bytes Slice(const Bytes& image, size_t at, size_t count) {
  return Bytes(image.begin() + static_cast<std::ptrdiff_t>(at), image.begin() + static_cast<std::ptrdiff_t>(at + count));
}

// One read and the reply it must draw: the echoed preset, block, item and piece, and the payload
// length.
struct ReadCase {
  const char* name;
  Bytes request;
  BYTE preset, block, item, piece;
  size_t length;
};

TEST(EmuAnswers, ReadRequestsAreAnsweredWithDataOfTheirItemOrBlock) {
  SessionRig rig;
  // Item reads come back in block 9 with piece 0 and block reads with piece 0x77. The second
  // ReadItem argument and the third ReadBlock argument name the stored preset.
  const ReadCase cases[] = {
      {"handshake", ReadItem(0xCC), 0, 9, 0xCC, 0, 1},
      {"version", ReadItem(4), 0, 9, 4, 0, 12},
      {"name of stored preset 3", ReadItem(0, 3), 3, 9, 0, 0, 16},
      {"live name", ReadItem(0), 0, 9, 0, 0, 16},
      {"status", ReadItem(3), 0, 9, 3, 0, 15},
      {"input source settings", ReadItem(2), 0, 9, 2, 0, 8},
      {"master settings", ReadItem(5), 0, 9, 5, 0, 8},
      {"speaker roles 1", ReadItem(6), 0, 9, 6, 0, 8},
      {"speaker roles 2", ReadItem(7), 0, 9, 7, 0, 8},
      {"current preset", ReadItem(52), 0, 9, 52, 0, 1},
      {"sound field", ReadItem(64), 0, 9, 64, 0, 66},
      {"input 2 of the live set", ReadBlock(3, 2), 0, 3, 2, 0x77, 288},
      {"output 7 of stored preset 4", ReadBlock(4, 7, 4), 4, 4, 7, 0x77, 296},
      {"microphone", ReadBlock(1, 0), 0, 1, 0, 0x77, 112},
      {"effect", ReadBlock(2, 0), 0, 2, 0, 0x77, 96},
  };
  // All cases share one rig, so none of these reads may change what a later case expects.
  for (const ReadCase& c : cases) {
    const Reply r = rig.Ask(c.request);
    EXPECT_TRUE(r.intact) << c.name;
    EXPECT_EQ(r.cmd, 0x53) << c.name;
    EXPECT_EQ(r.address, 1) << c.name;
    EXPECT_EQ(r.preset, c.preset) << c.name;
    EXPECT_EQ(r.block, c.block) << c.name;
    EXPECT_EQ(r.item, c.item) << c.name;
    EXPECT_EQ(r.piece, c.piece) << c.name;
    EXPECT_EQ(r.payload.size(), c.length) << c.name;
  }
  // Checked once after the loop, so a case that logged a violation fails the test without being
  // named.
  EXPECT_EQ(rig.log.ViolationCount(), 0u);
}

TEST(EmuAnswers, HandshakeVersionAndBlocksCarryTheDeviceState) {
  SessionRig rig;
  rig.device.SetVersion("MDZQ-FV2.05");
  rig.device.SetPresetName(5, "Night");
  Bytes image = rig.device.Image(4);
  // Marks the last byte of output 7 in stored preset 4: 1448 + 7 × 296 + 295 = 3815. The block
  // read below must return that byte as its final one.
  image[kOutputBase + 7 * kOutputStride + 295] = 0x5D;
  rig.device.SetImage(4, image);
  // The handshake answers with a single zero byte.
  EXPECT_EQ(rig.Ask(ReadItem(0xCC)).payload, Bytes{0});
  const Bytes version = rig.Ask(ReadItem(4)).payload;
  // Only the first 11 of the 12 version bytes are compared, which covers the stored text.
  EXPECT_EQ(std::string(version.begin(), version.begin() + 11), "MDZQ-FV2.05");
  EXPECT_EQ(rig.Ask(ReadItem(0, 5)).payload, Name("Night"));
  EXPECT_EQ(rig.Ask(ReadBlock(4, 7, 4)).payload, Slice(image, kOutputBase + 7 * kOutputStride, 296));
}

TEST(EmuAnswers, DefaultVersionIsTheBuiltInOne) {
  SessionRig rig;
  const Bytes v = rig.Ask(ReadItem(4)).payload;
  EXPECT_EQ(std::string(v.begin(), v.begin() + 11), "MDZQ-FV1.00");
}

TEST(EmuAnswers, ItemOutsideTheTableOrUnknownToTheFirmwareGetsEmptyData) {
  emu::EmuConfig config;
  // Item 64 is in the table but listed as unknown to this firmware, so it gets empty data without
  // a violation.
  config.unknownItems = {64};
  SessionRig rig(config);
  const Reply known = rig.Ask(ReadItem(64));
  EXPECT_EQ(known.cmd, 0x53);
  EXPECT_TRUE(known.payload.empty());
  EXPECT_EQ(rig.log.ViolationCount(), 0u);
  // 0x50 lies outside the table; it also gets empty data, but this one counts as a violation.
  const Reply unknown = rig.Ask(ReadItem(0x50));
  EXPECT_EQ(unknown.cmd, 0x53);
  EXPECT_TRUE(unknown.payload.empty());
  EXPECT_EQ(rig.log.ViolationCount(), 1u);
}

TEST(EmuAnswers, AcknowledgeEchoesBytesFiveToTenWithoutPayload) {
  SessionRig rig;
  // The arguments are command, preset, block, item, piece, payload and link, as the echoed fields
  // below confirm.
  const Bytes request = Frame(0xA1, 0, 4, 2, 5, Bytes(8, 9), 1);
  const Reply r = rig.Ask(request);
  EXPECT_EQ(r.cmd, 0x51);
  EXPECT_EQ(r.address, 1);
  EXPECT_EQ(r.preset, 0);
  EXPECT_EQ(r.block, 4);
  EXPECT_EQ(r.item, 2);
  EXPECT_EQ(r.piece, 5);
  EXPECT_EQ(r.link, 1);
  EXPECT_TRUE(r.payload.empty());
  EXPECT_TRUE(r.intact);
}

TEST(EmuAnswers, PieceWriteLandsAtEightTimesPieceInTheLiveRecord) {
  SessionRig rig;
  const Bytes piece = {1, 2, 3, 4, 5, 6, 7, 8};
  // Piece 5 of output 2 lands at 1448 + 2 × 296 + 8 × 5 = 2080.
  rig.Ask(Frame(0xA1, 0, 4, 2, 5, piece, 1));
  // Piece 35 of input 1 lands at 296 + 288 + 280 = 864, the last 8 bytes of that 288-byte record.
  rig.Ask(Frame(0xA1, 0, 3, 1, 35, piece));
  const Bytes live = rig.device.Image(0);
  EXPECT_EQ(Slice(live, kOutputBase + 2 * kOutputStride + 40, 8), piece);
  EXPECT_EQ(Slice(live, kInputBase + kInputStride + 280, 8), piece);
  EXPECT_EQ(rig.log.ViolationCount(), 0u);
}

TEST(EmuAnswers, WholeBlockToStoredPresetNeedsTheBracketForThatPreset) {
  SessionRig rig;
  const Bytes block(296, 0x21);
  // Byte 0 of item 97 opens (1) or closes (0) the bracket, and byte 1 names the stored preset it
  // covers.
  rig.Ask(WriteItem(97, {1, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(rig.Ask(Frame(0xA1, 2, 4, 6, 0, block)).cmd, 0x51);
  rig.Ask(WriteItem(97, {0, 2, 0, 0, 0, 0, 0, 0}));
  // Checked after the bracket closes, so closing keeps what was written inside it.
  EXPECT_EQ(Slice(rig.device.Image(2), kOutputBase + 6 * kOutputStride, 296), block);
  EXPECT_EQ(rig.log.ViolationCount(), 0u);

  // Preset 3 with no bracket open, then preset 5 inside a bracket for preset 4, give two
  // violations.
  rig.Ask(Frame(0xA1, 3, 4, 0, 0, block));
  rig.Ask(WriteItem(97, {1, 4, 0, 0, 0, 0, 0, 0}));
  rig.Ask(Frame(0xA1, 5, 4, 0, 0, block));
  EXPECT_EQ(rig.log.ViolationCount(), 2u);
  EXPECT_EQ(rig.log.CountContaining("outside an item-97 bracket"), 2u);
}

TEST(EmuAnswers, BracketOpenedTwiceOrClosedUnopenedIsAViolation) {
  SessionRig rig;
  // Closing a bracket never opened counts once, and opening while one is open counts again. The
  // later open wins, leaving preset 2 bracketed.
  rig.Ask(WriteItem(97, {0, 1, 0, 0, 0, 0, 0, 0}));
  rig.Ask(WriteItem(97, {1, 1, 0, 0, 0, 0, 0, 0}));
  rig.Ask(WriteItem(97, {1, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(rig.log.ViolationCount(), 2u);
  int preset = 0;
  EXPECT_TRUE(rig.device.BracketOpen(&preset));
  EXPECT_EQ(preset, 2);
}

TEST(EmuAnswers, RecallCopiesStoredPresetIntoTheLiveSetAndAnswersWithTheLiveRecord) {
  SessionRig rig;
  rig.device.SetPresetName(3, "Club");
  Bytes stored = rig.device.Image(3);
  stored[kInputBase + 1 * kInputStride + 10] = 0x77;
  rig.device.SetImage(3, stored);
  // Piece 0 on a stored-preset block read acts as recall. The reply carries preset 3, piece 0 and
  // the requested input record.
  const Reply r = rig.Ask(ReadBlock(3, 1, 3, 0));
  EXPECT_EQ(r.cmd, 0x53);
  EXPECT_EQ(r.preset, 3);
  EXPECT_EQ(r.piece, 0);
  EXPECT_EQ(r.payload, Slice(stored, kInputBase + kInputStride, 288));
  // Recall also moves the name, the current preset and the whole image into the live set, and item
  // 52 then reports preset 3.
  EXPECT_EQ(rig.device.PresetName(0), "Club");
  EXPECT_EQ(rig.device.CurrentPreset(), 3);
  EXPECT_EQ(rig.device.Image(0), stored);
  EXPECT_EQ(rig.Ask(ReadItem(52)).payload, Bytes{3});
}

TEST(EmuAnswers, SystemItemWritesAreStoredAndReadBack) {
  SessionRig rig;
  const Bytes source = {2, 1, 3, 0, 6, 10, 20, 5};
  rig.Ask(WriteItem(2, source));
  rig.Ask(WriteItem(6, Bytes(8, 4)));
  rig.Ask(WriteItem(7, Bytes(8, 9)));
  rig.Ask(WriteItem(52, {5}));
  Bytes field(66, 0);
  field[64] = 2;
  // Byte 64 of the 66-byte field is set so that the read-back cannot pass as a zeroed item.
  rig.Ask(WriteItem(64, field));
  EXPECT_EQ(rig.Ask(ReadItem(2)).payload, source);
  // Status byte 14 must equal the first byte written to item 2.
  EXPECT_EQ(rig.Ask(ReadItem(3)).payload[14], 2) << "the status carries the input source";
  EXPECT_EQ(rig.Ask(ReadItem(6)).payload, Bytes(8, 4));
  EXPECT_EQ(rig.Ask(ReadItem(7)).payload, Bytes(8, 9));
  EXPECT_EQ(rig.device.CurrentPreset(), 5);
  EXPECT_EQ(rig.Ask(ReadItem(64)).payload, field);
}

TEST(EmuAnswers, AllZeroNameDeletesStoredPresetAndOtherNamesAreStored) {
  SessionRig rig;
  rig.Ask(WriteItem(0, Name("Road"), 2));
  EXPECT_EQ(rig.device.PresetName(2), "Road");
  // An all-zero name deletes the stored preset instead of storing an empty name, and the log
  // records the deletion once.
  rig.Ask(WriteItem(0, Bytes(16, 0), 2));
  EXPECT_EQ(rig.device.PresetName(2), "");
  EXPECT_EQ(rig.log.CountContaining("stored preset 2 deleted"), 1u);
}

TEST(EmuAnswers, MuteTimelineFollowsTheMasterEnableByte) {
  SessionRig rig;
  // Byte 6 of the 8-byte master item is the enable byte whose changes are timed.
  Bytes master = rig.device.Item(5);
  master[6] = 0;
  rig.Ask(WriteItem(5, master));
  master[6] = 1;
  rig.Ask(WriteItem(5, master));
  const std::vector<emu::EmuMuteEvent> t = rig.device.MuteTimeline();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].enable, 0);
  EXPECT_EQ(t[1].enable, 1);
  // Events keep their order, so their timestamps never decrease.
  EXPECT_LE(t[0].ms, t[1].ms);
}

TEST(EmuAnswers, FactoryRestoreResetsSetsAndItems) {
  SessionRig rig;
  // Captured before any write, so it holds the factory live image.
  const Bytes factory = rig.device.Image(0);
  rig.Ask(Frame(0xA1, 0, 4, 0, 3, Bytes(8, 0x33)));
  rig.Ask(WriteItem(2, Bytes(8, 2)));
  // Item 96 restores the factory state and still answers with an acknowledge.
  EXPECT_EQ(rig.Ask(WriteItem(96, Bytes(8, 0))).cmd, 0x51);
  EXPECT_EQ(rig.device.Image(0), factory);
  // Item 2 returns to its factory value, not merely to zeros.
  EXPECT_EQ(rig.device.Item(2), (Bytes{1, 0, 3, 0, 6, 0, 0, 2}));
}

TEST(EmuAnswers, RequestsTheDeviceCannotServeAreRejected) {
  SessionRig rig;
  // Piece 40 would start at byte 8 × 40 = 320, past a 296-byte output record.
  EXPECT_EQ(rig.Ask(WritePiece(4, 0, 40)).cmd, 0x52);
  // Item 5 carries 8 bytes, so a 3-byte write is rejected.
  EXPECT_EQ(rig.Ask(WriteItem(5, Bytes(3, 0))).cmd, 0x52);
  EXPECT_EQ(rig.Ask(ReadBlock(4, 9)).cmd, 0x52);
  // At least one violation per rejected request, since a rejection may log more than one.
  EXPECT_GE(rig.log.ViolationCount(), 3u);
}

TEST(EmuAnswers, BrokenChecksumIsDroppedWithoutAnswer) {
  SessionRig rig;
  Bytes f = ReadItem(4);
  // Flips the byte just before the end byte, which corrupts the checksum so the device drops the
  // frame.
  f[f.size() - 2] ^= 0xFF;
  EXPECT_TRUE(rig.Feed(f).outputs.empty());
  EXPECT_EQ(rig.log.CountContaining("(dropped)"), 1u);
  EXPECT_EQ(rig.log.ViolationCount(), 1u);
}

TEST(EmuAnswers, FactoryOutputsAreOnAtZeroDecibelsWithFlatBands) {
  SessionRig rig;
  const Bytes out = rig.Ask(ReadBlock(4, 0)).payload;
  ASSERT_EQ(out.size(), 296u);
  // Fields are 16-bit little-endian: 20 arrives as 0x14 in out[0] and 0x00 in out[1].
  EXPECT_EQ(out[0] | (out[1] << 8), 20);
  EXPECT_EQ(out[2] | (out[3] << 8), 600);
  EXPECT_EQ(out[240] | (out[241] << 8), 20000);
  EXPECT_EQ(out[248], 1);
  EXPECT_EQ(out[250] | (out[251] << 8), 600);
  EXPECT_EQ(out[255], 6);
}

}  // namespace
