/*
 * Checks the frames the link's builders produce byte for byte, using the tests' own frame parser
 * and expected headers and payloads drawn from the live image or stored presets. A table of
 * builder cases runs each builder after a common global set-up, then compares the 14 header bytes,
 * the decoded payload and the total length. Further tests cover other rules the builders keep:
 * status polls reusing the previous payload, the lock marker on output 0 of the live set, the
 * data-changed flag, refusal of out-of-range numbers, which frames count as live-set writes, and
 * the generic frame builder. Each test resets the link globals first, because the builders read
 * shared global state.
 */
#include "LinkFixture.h"

#include <functional>

namespace {

// Copies n bytes from offset within an image's raw bytes, so the expected payload comes straight
// from the image the builder should have read.
Bytes Slice(const PRESET_IMAGE& image, size_t offset, size_t n) {
  return Bytes(image.Bytes() + offset, image.Bytes() + offset + n);
}

// Takes the whole frame as built, meaning header, payload, checksum and end byte, which is
// GetLength bytes from GetData.
Bytes FrameBytes(const CSendData& f) { return Bytes(f.GetData(), f.GetData() + f.GetLength()); }

// Checks a built frame with the tests' own parser and returns it decoded.
CheckedFrame Checked(const std::unique_ptr<CSendData>& f) {
  // EXPECT rather than ASSERT because the helper returns a value; on a null frame it gives an
  // empty CheckedFrame, so the callers' payload checks fail instead of dereferencing null.
  EXPECT_TRUE(f);
  if (!f) return {};
  CheckedFrame c = CheckFrame(f->GetData(), f->GetLength());
  // An empty error means the sync, length, checksum and end byte all passed the tests' own parser.
  EXPECT_EQ(c.error, "");
  return c;
}

// One table row holds the builder call, its expected first 14 bytes, and a payload producer that
// runs only after the build, so it reads the state the builder saw.
struct BuilderCase {
  const char* name;
  std::function<std::unique_ptr<CSendData>()> build;
  Bytes header;  // frame bytes 0 to 13
  std::function<Bytes()> payload;
};

// Byte offsets as the table uses them: outputs start at 1448 in the image with 296 bytes each,
// inputs at 296 with 288 bytes each, the microphone block at 184 and effects at 32.
constexpr size_t kOut = 1448, kIn = 296, kMic = 184, kEff = 32;

Bytes Live(size_t offset, size_t n) { return Slice(g_CurImage, offset, n); }

// Builder set-up shared by the table: outputs 2 and 6 share a link group, a 16-character live name,
// distinct halves of the speaker-type item, item 52, 97 and 98 values.
void PrepareBuilderState() {
  // Starts from cleared globals so that one case's changes cannot carry into the next.
  ResetLinkGlobals();
  g_nLinkGroup[6] = 2;
  // Sixteen characters with no terminator, so the live-name case shows that the builder keeps 15
  // of them and puts a 0 in the last byte.
  std::memcpy(g_CurImage.byName, "ABCDEFGHIJKLMNOP", 16);
  // Values counting up from 1 make the two halves distinguishable: item 6 is expected to carry 1
  // to 8, and item 7 to carry 9 to 16.
  for (int i = 0; i < SYSTEM_SPK_TYPE_SIZE; ++i) g_bySystemSpkType[i] = static_cast<BYTE>(i + 1);
  g_byCurPreset[0] = 4;
  const BYTE bracket[8] = {1, 3, 0, 0, 0, 0, 0, 0};
  std::memcpy(g_byItem97, bracket, 8);
  // Only the low byte 0x34 is expected in the item 98 payload, so a value with a nonzero high byte
  // shows that the high byte is dropped.
  g_nFlag[FLAG_ITEM98_VALUE] = 0x1234;
}

// Fills the sync bytes 0x89 0x89 0x89 0xEE and then appends bytes 4 to 13 in CheckFrame's order:
// command, address, preset, block, item, piece, link, reserved, then the length low and high
// bytes. For example, {0xA1, 1, 0, 4, 2, 5, 1, 0, 8, 0} is command 0xA1 for output 2, piece 5,
// link flag 1, with 8 payload bytes.
Bytes Header(std::initializer_list<std::uint8_t> bytes4to13) {
  Bytes h(4 + bytes4to13.size());
  h[0] = h[1] = h[2] = 0x89;
  h[3] = 0xEE;
  std::copy(bytes4to13.begin(), bytes4to13.end(), h.begin() + 4);
  return h;
}

// Built once in a function-local static; the lambdas read the globals only when called, so each
// case sees the state that PrepareBuilderState set just before it.
const std::vector<BuilderCase>& BuilderCases() {
  // Item-packet payloads sit at the block start plus 8 bytes per piece: piece 5 of output 2 is at
  // 1448 + 2 * 296 + 5 * 8 = 2080, and piece 31 is at 248 within its block. Block packets carry
  // the whole block, whose length of 296 appears in the header as 0x28, 0x01.
  static const std::vector<BuilderCase> cases = {
      {"piece 5 of linked output 2", [] { return BuildItemPacket(4, 2, 5); },
       Header({0xA1, 1, 0, 4, 2, 5, 1, 0, 8, 0}), [] { return Live(kOut + 2 * 296 + 40, 8); }},
      {"level piece of a linked output has link flag 0", [] { return BuildItemPacket(4, 2, 31); },
       Header({0xA1, 1, 0, 4, 2, 31, 0, 0, 8, 0}), [] { return Live(kOut + 2 * 296 + 248, 8); }},
      {"crossover piece of linked output 6", [] { return BuildItemPacket(4, 6, 32); },
       Header({0xA1, 1, 0, 4, 6, 32, 1, 0, 8, 0}), [] { return Live(kOut + 6 * 296 + 256, 8); }},
      {"mix-B piece of a linked output has link flag 0", [] { return BuildItemPacket(4, 6, 34); },
       Header({0xA1, 1, 0, 4, 6, 34, 0, 0, 8, 0}), [] { return Live(kOut + 6 * 296 + 272, 8); }},
      {"name piece of an output", [] { return BuildItemPacket(4, 7, 36); },
       Header({0xA1, 1, 0, 4, 7, 36, 0, 0, 8, 0}), [] { return Live(kOut + 7 * 296 + 288, 8); }},
      {"band of unlinked output 3", [] { return BuildItemPacket(4, 3, 0); },
       Header({0xA1, 1, 0, 4, 3, 0, 0, 0, 8, 0}), [] { return Live(kOut + 3 * 296, 8); }},
      {"microphone name piece", [] { return BuildItemPacket(1, 0, 13); },
       Header({0xA1, 1, 0, 1, 0, 13, 0, 0, 8, 0}), [] { return Live(kMic + 104, 8); }},
      {"effect piece ignores the channel for the offset", [] { return BuildItemPacket(2, 3, 2); },
       Header({0xA1, 1, 0, 2, 3, 2, 0, 0, 8, 0}), [] { return Live(kEff + 16, 8); }},
      {"input 3 name piece", [] { return BuildItemPacket(3, 3, 35); },
       Header({0xA1, 1, 0, 3, 3, 35, 0, 0, 8, 0}), [] { return Live(kIn + 3 * 288 + 280, 8); }},
      {"whole output 2 from the live set", [] { return BuildBlockPacket(0, 4, 2, TRUE, TRUE); },
       Header({0xA1, 1, 0, 4, 2, 0, 1, 0, 0x28, 0x01}), [] { return Live(kOut + 2 * 296, 296); }},
      {"whole output 5 from the live set into preset 2", [] { return BuildBlockPacket(2, 4, 5, TRUE, TRUE); },
       Header({0xA1, 1, 2, 4, 5, 0, 0, 0, 0x28, 0x01}), [] { return Live(kOut + 5 * 296, 296); }},
      {"whole input 1 of stored preset 3", [] { return BuildBlockPacket(3, 3, 1, FALSE, TRUE); },
       Header({0xA1, 1, 3, 3, 1, 0, 0, 0, 0x20, 0x01}),
       [] { return Slice(g_Preset[3], kIn + 288, 288); }},
      {"whole output 6 of stored preset 6", [] { return BuildBlockPacket(6, 4, 6, FALSE, TRUE); },
       Header({0xA1, 1, 6, 4, 6, 0, 1, 0, 0x28, 0x01}),
       [] { return Slice(g_Preset[6], kOut + 6 * 296, 296); }},
      {"whole microphone block", [] { return BuildBlockPacket(0, 1, 0, TRUE, TRUE); },
       Header({0xA1, 1, 0, 1, 0, 0, 0, 0, 112, 0}), [] { return Live(kMic, 112); }},
      {"whole effect block carries 96 bytes", [] { return BuildBlockPacket(0, 2, 0, TRUE, TRUE); },
       Header({0xA1, 1, 0, 2, 0, 0, 0, 0, 96, 0}), [] { return Live(kEff, 96); }},
      {"read of input 1 of preset 3 with recall", [] { return BuildReadRequest(3, 3, 1, TRUE, TRUE); },
       Header({0xA2, 1, 3, 3, 1, 0, 0, 0, 8, 0}), [] { return Bytes(8, 0); }},
      {"read of input 1 of preset 3 without recall", [] { return BuildReadRequest(3, 3, 1, FALSE, TRUE); },
       Header({0xA2, 1, 3, 3, 1, 0x77, 0, 0, 8, 0}), [] { return Bytes(8, 0); }},
      {"read of the live set ignores recall", [] { return BuildReadRequest(0, 4, 7, TRUE, TRUE); },
       Header({0xA2, 1, 0, 4, 7, 0x77, 0, 0, 8, 0}), [] { return Bytes(8, 0); }},
      {"handshake request", [] { return BuildSystemRequest(0xCC, 0); },
       Header({0xA2, 1, 0, 9, 0xCC, 0, 0, 0, 8, 0}), [] { return Bytes(8, 0); }},
      {"name request of stored preset 4", [] { return BuildSystemRequest(0, 4); },
       Header({0xA2, 1, 4, 9, 0, 0, 0, 0, 8, 0}), [] { return Bytes(8, 0); }},
      {"live name keeps 15 characters and a 0", [] { return BuildSystemPacket(0, 0); },
       Header({0xA1, 1, 0, 9, 0, 0, 0, 0, 16, 0}),
       [] { Bytes b(g_CurImage.byName, g_CurImage.byName + 15); b.push_back(0); return b; }},
      {"name of stored preset 2", [] { return BuildSystemPacket(0, 2); },
       Header({0xA1, 1, 2, 9, 0, 0, 0, 0, 16, 0}),
       [] { Bytes b = Slice(g_Preset[2], 0, 15); b.push_back(0); return b; }},
      {"input-source item", [] { return BuildSystemPacket(2, 0); },
       Header({0xA1, 1, 0, 9, 2, 0, 0, 0, 8, 0}), [] { return Bytes(8, 0x11); }},
      {"master item", [] { return BuildSystemPacket(5, 0); },
       Header({0xA1, 1, 0, 9, 5, 0, 0, 0, 8, 0}), [] { return Bytes(8, 0x22); }},
      {"speaker types, first half", [] { return BuildSystemPacket(6, 0); },
       Header({0xA1, 1, 0, 9, 6, 0, 0, 0, 8, 0}), [] { return Bytes{1, 2, 3, 4, 5, 6, 7, 8}; }},
      {"speaker types, second half", [] { return BuildSystemPacket(7, 0); },
       Header({0xA1, 1, 0, 9, 7, 0, 0, 0, 8, 0}), [] { return Bytes{9, 10, 11, 12, 13, 14, 15, 16}; }},
      {"current preset is a 17-byte frame", [] { return BuildSystemPacket(52, 0); },
       Header({0xA1, 1, 0, 9, 52, 0, 0, 0, 1, 0}), [] { return Bytes{4}; }},
      {"sound field is an 82-byte frame", [] { return BuildSystemPacket(64, 0); },
       Header({0xA1, 1, 0, 9, 64, 0, 0, 0, 66, 0}), [] { return Bytes(66, 0x44); }},
      {"Wi-Fi module reset", [] { return BuildSystemPacket(65, 0); },
       Header({0xA1, 1, 0, 9, 65, 0, 0, 0, 8, 0}), [] { return Bytes(8, 0); }},
      {"factory reset", [] { return BuildSystemPacket(96, 0); },
       Header({0xA1, 1, 0, 9, 96, 0, 0, 0, 8, 0}), [] { return Bytes(8, 0); }},
      {"whole-set bracket", [] { return BuildSystemPacket(97, 0); },
       Header({0xA1, 1, 0, 9, 97, 0, 0, 0, 8, 0}), [] { return Bytes{1, 3, 0, 0, 0, 0, 0, 0}; }},
      {"change notice carries the low byte of its flag", [] { return BuildSystemPacket(98, 0); },
       Header({0xA1, 1, 0, 9, 98, 0, 0, 0, 8, 0}), [] { return Bytes{0x34, 0, 0, 0, 0, 0, 0, 0}; }},
  };
  return cases;
}

// For each case the test sets fresh state, builds, parses, and then compares the raw header, the
// decoded payload and the total length. The length is the payload plus 16, so the 66-byte sound
// field gives 82 and the 1-byte current preset gives 17.
TEST(FramePacket, EveryBuilderGivesTheExactFrameBytes) {
  for (const BuilderCase& c : BuilderCases()) {
    SCOPED_TRACE(c.name);
    PrepareBuilderState();
    const std::unique_ptr<CSendData> frame = c.build();
    const CheckedFrame checked = Checked(frame);
    // Checked has already recorded the failure for a null frame, and the byte checks below would
    // dereference it.
    if (!frame) continue;
    const Bytes bytes = FrameBytes(*frame);
    const Bytes payload = c.payload();
    // Compares raw bytes rather than decoded fields, so the sync bytes are checked against the
    // expected header too.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 14), c.header);
    EXPECT_EQ(checked.payload, payload);
    EXPECT_EQ(frame->GetLength(), static_cast<int>(payload.size()) + 16);
  }
}

// Building is expected to set only the frame bytes; the progress index, command, report flag,
// batch flag and send offset keep their constructor values.
TEST(FramePacket, BuiltFrameKeepsConstructorDefaultsOfEveryOtherAttribute) {
  PrepareBuilderState();
  const auto f = BuildItemPacket(4, 0, 0);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetProgressIndex(), 0);
  EXPECT_EQ(f->GetCommand(), 0);
  EXPECT_FALSE(f->GetReportResult());
  EXPECT_FALSE(f->IsLastOfWriteBatch());
  EXPECT_EQ(f->GetSendOffset(), 0);
}

// A status poll's own channel and piece do not shape its frame. Both polls are expected to be
// identical, and each repeats the 8-byte payload of the output piece built before them, so that
// piece must be built first.
TEST(FramePacket, StatusPollRepeatsThePayloadOfTheFrameBuiltBeforeIt) {
  PrepareBuilderState();
  const auto piece = BuildItemPacket(4, 1, 3);
  const auto poll1 = BuildItemPacket(BLOCK_STATUS_POLL, 5, 9);
  const auto poll2 = BuildItemPacket(BLOCK_STATUS_POLL, 0, 0);
  // All three frames are parsed before the assert, so every parse failure is recorded.
  const CheckedFrame p = Checked(piece), a = Checked(poll1), b = Checked(poll2);
  ASSERT_TRUE(poll1 && poll2);
  EXPECT_EQ(Bytes(poll1->GetData(), poll1->GetData() + 14), Header({0xA2, 1, 0, 9, 3, 0, 0, 0, 8, 0}));
  EXPECT_EQ(a.payload, p.payload);
  EXPECT_EQ(b.payload, p.payload);
  EXPECT_EQ(FrameBytes(*poll1), FrameBytes(*poll2));
}

// The lock marker goes into byte 288 of output 0's block built from the live set; the password
// into 290 to 295. Other outputs and stored presets travel unchanged.
TEST(FramePacket, DataLockChangesOnlyOutputZeroOfTheLiveSet) {
  // changes lists offsets within output 0's 296-byte payload and the byte expected at each one.
  struct Case {
    const char* name;
    int locked, unlocked;
    std::vector<std::pair<size_t, BYTE>> changes;
  };
  // When both flags are set, the locked changes win. Unlocked alone writes only a space at 288,
  // and byte 289 is left unchanged in every case.
  const std::vector<Case> cases = {
      {"locked", 1, 0, {{288, '!'}, {290, 'a'}, {291, 'b'}, {292, 'c'}, {293, '1'}, {294, '2'}, {295, '3'}}},
      {"locked wins over unlocked", 1, 1, {{288, '!'}, {290, 'a'}, {291, 'b'}, {292, 'c'}, {293, '1'}, {294, '2'}, {295, '3'}}},
      {"unlocked", 0, 1, {{288, ' '}}},
      {"neither", 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLinkGlobals();
    g_nFlag[FLAG_DATA_LOCKED] = c.locked;
    g_nFlag[FLAG_DATA_UNLOCKED] = c.unlocked;
    g_strLockPassword = "abc123";
    // The expected payload starts as the live block itself and is then patched at the listed
    // offsets.
    Bytes expected = Live(kOut, 296);
    for (auto [offset, value] : c.changes) expected[offset] = value;
    EXPECT_EQ(Checked(BuildBlockPacket(0, 4, 0, TRUE, TRUE)).payload, expected);
    // Output 1 of the live set and output 0 of stored preset 2 are expected unchanged whatever the
    // flags are.
    EXPECT_EQ(Checked(BuildBlockPacket(0, 4, 1, TRUE, TRUE)).payload, Live(kOut + 296, 296));
    EXPECT_EQ(Checked(BuildBlockPacket(2, 4, 0, FALSE, TRUE)).payload, Slice(g_Preset[2], kOut, 296));
    EXPECT_EQ(Slice(g_CurImage, kOut, 296), Live(kOut, 296));
  }
}

// With a two-character password, the six bytes from 290 to 295 are expected to be 'x', 'y' and
// four zeros.
TEST(FramePacket, ShortPasswordIsZeroFilledInTheLockedBlock) {
  ResetLinkGlobals();
  g_nFlag[FLAG_DATA_LOCKED] = 1;
  g_strLockPassword = "xy";
  const Bytes payload = Checked(BuildBlockPacket(0, 4, 0, TRUE, TRUE)).payload;
  EXPECT_EQ(Bytes(payload.begin() + 290, payload.end()), (Bytes{'x', 'y', 0, 0, 0, 0}));
}

// Block packets of live outputs and live inputs are expected to set g_bDataChanged; the live
// microphone block, a stored output and a single piece leave it at 0.
TEST(FramePacket, LiveInputAndOutputBlocksMarkTheDataChanged) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<CSendData>()> build;
    int changed;
  };
  const std::vector<Case> cases = {
      {"live output", [] { return BuildBlockPacket(0, 4, 3, TRUE, TRUE); }, 1},
      {"live input", [] { return BuildBlockPacket(0, 3, 3, TRUE, TRUE); }, 1},
      {"live microphone", [] { return BuildBlockPacket(0, 1, 0, TRUE, TRUE); }, 0},
      {"stored output", [] { return BuildBlockPacket(5, 4, 3, FALSE, TRUE); }, 0},
      {"piece", [] { return BuildItemPacket(4, 3, 3); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, otherwise a 1 left by an earlier case would hide a 0 expected here.
    ResetLinkGlobals();
    // The frame itself is discarded; only its effect on the flag is checked.
    Checked(c.build());
    EXPECT_EQ(g_bDataChanged.load(), c.changed);
  }
}

// Most rows sit just outside a range that the table above accepts: output 7 and output piece 36
// build there, but 8 and 37 give no frame; input piece 35 builds but 36 does not; the microphone
// accepts only channel 0 here; and stored presets go up to 6 but not 7.
TEST(FramePacket, BuildersRefuseNumbersOutsideTheImage) {
  ResetLinkGlobals();
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<CSendData>()>>> cases = {
      {"output 8", [] { return BuildItemPacket(4, 8, 0); }},
      {"output piece 37", [] { return BuildItemPacket(4, 0, 37); }},
      {"input piece 36", [] { return BuildItemPacket(3, 0, 36); }},
      {"microphone channel 1", [] { return BuildItemPacket(1, 1, 0); }},
      {"block type 5", [] { return BuildItemPacket(5, 0, 0); }},
      {"negative piece", [] { return BuildItemPacket(4, 0, -1); }},
      {"input block 4", [] { return BuildBlockPacket(0, 3, 4, TRUE, TRUE); }},
      {"stored preset 7", [] { return BuildBlockPacket(7, 4, 0, FALSE, TRUE); }},
      {"read of preset 7", [] { return BuildReadRequest(7, 4, 0, FALSE, TRUE); }},
      {"read of output 9", [] { return BuildReadRequest(0, 4, 9, FALSE, TRUE); }},
      {"system item 1", [] { return BuildSystemPacket(1, 0); }},
      {"system item 3 is never written", [] { return BuildSystemPacket(3, 0); }},
      {"name of preset 7", [] { return BuildSystemPacket(0, 7); }},
  };
  for (const auto& [name, build] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(build());
  }
}

// What a link lost with the frame in its queue leaves the processor perhaps lacking: the writes of the
// live set as the connect question compares it, and nothing else.
TEST(FramePacket, OnlyWritesOfTheComparedLiveSetCountAsLiveSetWrites) {
  // The globals are reset once; each row only builds a frame, and WritesLiveSet is given nothing
  // but that frame.
  ResetLinkGlobals();
  // The stored preset block passes TRUE for its live-set argument but targets preset 3, so it is
  // not a live-set write. The live name and the write bracket are system writes that still do not
  // count, and no read or poll in this table counts.
  const std::vector<std::tuple<const char*, std::function<std::unique_ptr<CSendData>()>, bool>> cases = {
      {"output piece", [] { return BuildItemPacket(BLOCK_OUTPUT, 3, 5); }, true},
      {"input piece", [] { return BuildItemPacket(BLOCK_INPUT, 1, 31); }, true},
      {"live output block", [] { return BuildBlockPacket(0, BLOCK_OUTPUT, 2, TRUE, TRUE); }, true},
      {"system data", [] { return BuildSystemPacket(ITEM_SYSTEM_DATA, 0); }, true},
      {"source set", [] { return BuildSystemPacket(ITEM_SOURCE_SET, 0); }, true},
      {"speaker types", [] { return BuildSystemPacket(ITEM_SPK_TYPE_LOW, 0); }, true},
      {"stored preset block", [] { return BuildBlockPacket(3, BLOCK_OUTPUT, 2, TRUE, TRUE); }, false},
      {"live name", [] { return BuildSystemPacket(ITEM_PRESET_NAME, 0); }, false},
      {"write bracket", [] { return BuildSystemPacket(ITEM_WRITE_BRACKET, 0); }, false},
      {"status poll", [] { return BuildItemPacket(BLOCK_STATUS_POLL, 0, 0); }, false},
      {"block read", [] { return BuildReadRequest(0, BLOCK_OUTPUT, 0, TRUE, TRUE); }, false},
      {"item read", [] { return BuildSystemRequest(ITEM_SYSTEM_DATA, 0); }, false},
  };
  for (const auto& [name, build, writes] : cases) {
    SCOPED_TRACE(name);
    const std::unique_ptr<CSendData> frame = build();
    // ASSERT ends the whole test at the first row that builds nothing, since WritesLiveSet needs a
    // frame.
    ASSERT_TRUE(frame);
    EXPECT_EQ(WritesLiveSet(*frame), writes);
  }
}

// FRAME_FIELDS plus a raw data pointer builds a frame for any block and item; here the HEX-data
// system item carries a 48-byte pattern, and command 0xA1 is expected.
TEST(FramePacket, GenericFrameTakesFirmwarePayloadAndRefusesOversize) {
  ResetLinkGlobals();
  FRAME_FIELDS f;
  f.blockType = BLOCK_SYSTEM;
  f.channel = ITEM_HEX_DATA;
  f.payloadLength = 48;
  // Pattern sets byte i to (i * 31 + 5) & 0xFF, giving 5, 36, 67 and so on, so a shifted or
  // truncated copy would not match.
  const Bytes data = Pattern(48, 5);
  const CheckedFrame c = Checked(BuildFrame(f, data.data()));
  EXPECT_EQ(c.command, 0xA1);
  EXPECT_EQ(c.item, ITEM_HEX_DATA);
  EXPECT_EQ(c.payload, data);
  // A length one byte past FRAME_MAX_PAYLOAD is expected to give no frame.
  f.payloadLength = FRAME_MAX_PAYLOAD + 1;
  EXPECT_FALSE(BuildFrame(f, nullptr));
}

}  // namespace
