/*
 * Tests the emulator's frame checker, frame decoder and frame codec on frames built by the emutest
 * helpers. CheckFrame returns a list of problem texts: every frame the program sends must give
 * none, and each malformed frame must give a text naming its fault. IsTransmissionFault picks out
 * checksum and end-byte faults from that list. CEmuFrameDecoder::Feed takes bytes in any chunking,
 * keeps partial input between calls, and returns tokens of the kinds Frame, Burst, Garbage and
 * Oversize. EncodeFrame is checked against the helpers' separate Parse.
 */
#include "tests/tools/EmuTestClient.h"
#include "tools/emulator/EmuChecker.h"
#include "tools/emulator/EmuFrameDecoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace emutest;
using emu::CheckFrame;
using emu::EmuToken;

namespace {

// An empty result means no problems, and the texts are joined so a test can search them for a
// fragment.
std::string Joined(const std::vector<std::string>& problems) {
  std::string s;
  for (const std::string& p : problems) s += p + "; ";
  return s;
}

// The checksum is the XOR of every byte from index 4 up to the last three; it is stored second
// from last. The four leading bytes and the final end byte are outside it.
Bytes WithChecksum(Bytes f) {
  BYTE x = 0;
  for (size_t i = 4; i + 2 < f.size(); ++i) x ^= f[i];
  f[f.size() - 2] = x;
  return f;
}

struct GoodCase {
  const char* name;
  Bytes frame;
};

TEST(EmuChecker, EveryFrameTheProgramSendsPasses) {
  // The last byte is the zero terminator; without it the checker reports "terminating 0", as a bad
  // case below shows.
  Bytes name(16, 'A');
  name[15] = 0;
  // From these and the bad cases: block 4 is output, 3 input, 1 mic, 2 effect and 9 system items.
  // Whole blocks are 296, 288 and 96 bytes. Presets run from 0 to 6.
  const GoodCase cases[] = {
      {"handshake", ReadItem(0xCC)},
      {"version", ReadItem(4)},
      {"name of stored preset 6", ReadItem(0, 6)},
      {"status poll with stale payload", Frame(0xA2, 0, 9, 3, 0, Bytes(8, 0x5C))},
      {"whole input read", ReadBlock(3, 3)},
      {"recall read", ReadBlock(4, 7, 2, 0)},
      {"linked output piece", WritePiece(4, 2, 5, 1)},
      {"output level piece", WritePiece(4, 2, 31)},
      {"mic piece", WritePiece(1, 0, 13)},
      {"effect piece", WritePiece(2, 0, 18)},
      {"whole output block", Frame(0xA1, 0, 4, 7, 0, Bytes(296, 1), 1)},
      {"whole input block to preset 3", Frame(0xA1, 3, 3, 0, 0, Bytes(288, 1))},
      {"whole effect block", Frame(0xA1, 0, 2, 0, 0, Bytes(96, 1))},
      {"preset name", WriteItem(0, name, 4)},
      {"current preset", WriteItem(52, {6})},
      {"sound field", WriteItem(64, Bytes(66, 0))},
      {"bracket", WriteItem(97, {1, 6, 0, 0, 0, 0, 0, 0})},
      {"HEXData", WriteItem(56, Bytes(48, 0xFF))},
      {"HEXEnd", WriteItem(57, {0x11})},
  };
  for (const GoodCase& c : cases) EXPECT_EQ(Joined(CheckFrame(c.frame)), "") << c.name;
}

struct BadCase {
  const char* name;
  Bytes frame;
  const char* problem;
};

// The checksum is computed again after the change, so the field under test is the only fault.
// badEnd and badSum skip this step to stay transmission faults.
Bytes Mutated(Bytes f, size_t at, BYTE value) {
  f[at] = value;
  return WithChecksum(f);
}

TEST(EmuChecker, MalformedFrameOfEachKindIsCaught) {
  Bytes badEnd = ReadItem(4);
  badEnd.back() = 0xAB;
  Bytes badSum = ReadItem(4);
  badSum[badSum.size() - 2] ^= 1;
  const BadCase cases[] = {
      {"end byte", badEnd, "end byte 0xAB"},
      {"checksum", badSum, "checksum"},
      {"command", Mutated(ReadItem(4), 4, 0x51), "command 0x51"},
      {"address", Mutated(ReadItem(4), 5, 2), "device address 2"},
      {"byte 11", Mutated(ReadItem(4), 11, 1), "byte 11"},
      {"preset", ReadBlock(4, 0, 7), "preset 7 above 6"},
      {"block type", Frame(0xA2, 0, 5, 0, 0x77), "block type 5"},
      {"output channel", ReadBlock(4, 8), "channel 8 out of range"},
      {"input channel", WritePiece(3, 4, 0), "channel 4 out of range"},
      {"mic channel", WritePiece(1, 1, 0), "channel 1 out of range"},
      {"output piece", WritePiece(4, 0, 37), "piece 37 out of range"},
      {"input piece", WritePiece(3, 0, 36), "piece 36 out of range"},
      {"piece to a stored preset", Frame(0xA1, 2, 4, 0, 3), "single-piece write addressed to stored preset 2"},
      {"whole block with a piece", Frame(0xA1, 0, 3, 0, 4, Bytes(288, 0)), "whole-block write with piece 4"},
      {"block length", Frame(0xA1, 0, 4, 0, 0, Bytes(290, 0)), "payload length 290 fits neither"},
      {"effect whole record", Frame(0xA1, 0, 2, 0, 0, Bytes(152, 0)), "payload length 152"},
      {"block read piece", ReadBlock(3, 0, 0, 5), "block read with piece 5"},
      {"recall of the live set", ReadBlock(3, 0, 0, 0), "block read with piece 0"},
      {"read payload", Frame(0xA2, 0, 4, 0, 0x77, Bytes(8, 1)), "payload is not zero"},
      {"read length", Frame(0xA2, 0, 9, 4, 0, Bytes(4, 0)), "payload length 4 instead of 8"},
      {"link flag on input", WritePiece(3, 0, 2, 1), "link flag set on block type 3"},
      {"link flag on level piece", WritePiece(4, 0, 31, 1), "link flag set on block type 4 piece 31"},
      {"link flag on system item", Frame(0xA1, 0, 9, 5, 0, Bytes(8, 0), 1), "link flag set on system item 5"},
      {"link flag value", WritePiece(4, 0, 2, 2), "link flag 2"},
      {"item outside the table", ReadItem(0x50), "item 80 is not in the item table"},
      {"write of a read-only item", WriteItem(4, Bytes(8, 0)), "item 4 is never written"},
      {"read of a write-only item", ReadItem(65), "item 65 is never read"},
      {"item length", WriteItem(5, Bytes(7, 0)), "payload length 7 instead of 8"},
      {"item 52 length", WriteItem(52, Bytes(8, 0)), "payload length 8 instead of 1"},
      {"item 64 length", WriteItem(64, Bytes(64, 0)), "payload length 64 instead of 66"},
      {"name terminator", WriteItem(0, Bytes(16, 'A')), "terminating 0"},
      {"current preset range", WriteItem(52, {7}), "current preset 7"},
      {"bracket byte", WriteItem(97, {2, 0, 0, 0, 0, 0, 0, 0}), "bracket byte 0 is 2"},
      {"bracket preset", WriteItem(97, {1, 7, 0, 0, 0, 0, 0, 0}), "bracket for preset 7"},
      {"first firmware frame", WriteItem(255, Bytes(48, 0x43)), "raw burst"},
      {"system item piece", Frame(0xA2, 0, 9, 4, 1), "piece 1 instead of 0"},
  };
  // Matching a fragment lets a case report more than one problem, as long as its own problem is
  // among them.
  for (const BadCase& c : cases) {
    const std::string problems = Joined(CheckFrame(c.frame));
    EXPECT_NE(problems.find(c.problem), std::string::npos) << c.name << ": " << problems;
  }
}

TEST(EmuChecker, OnlyBrokenChecksumOrEndByteCountsAsTransmissionFault) {
  Bytes badSum = ReadItem(4);
  badSum[badSum.size() - 2] ^= 1;
  EXPECT_TRUE(emu::IsTransmissionFault(CheckFrame(badSum)));
  // Item 0x50 (80) is outside the item table, a content fault, so it does not count as a
  // transmission fault.
  EXPECT_FALSE(emu::IsTransmissionFault(CheckFrame(ReadItem(0x50))));
}

// All chunks go to the same decoder in order, so a frame split across calls must come out whole.
std::vector<EmuToken> FeedAll(emu::CEmuFrameDecoder& d, const std::vector<Bytes>& chunks) {
  std::vector<EmuToken> all;
  for (const Bytes& c : chunks)
    for (EmuToken& t : d.Feed(c.data(), c.size())) all.push_back(std::move(t));
  return all;
}

TEST(EmuDecoder, FrameSplitAcrossChunksIsAssembledOnce) {
  emu::CEmuFrameDecoder d;
  const Bytes f = ReadBlock(4, 1);
  std::vector<Bytes> chunks;
  // One-byte chunks are the hardest split: the frame has to be rebuilt across every call.
  for (BYTE b : f) chunks.push_back({b});
  const std::vector<EmuToken> tokens = FeedAll(d, chunks);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].kind, EmuToken::Frame);
  EXPECT_EQ(tokens[0].bytes, f);
}

TEST(EmuDecoder, TwoFramesInOneChunkAndReportPaddingBetweenThem) {
  emu::CEmuFrameDecoder d;
  Bytes chunk = ReadItem(0xCC);
  // The zero padding up to 64 bytes must yield no token of its own, since only two tokens are
  // expected.
  chunk.resize(64, 0);
  const Bytes second = WriteItem(5, Bytes(8, 1));
  chunk.insert(chunk.end(), second.begin(), second.end());
  const std::vector<EmuToken> tokens = FeedAll(d, {chunk});
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].kind, EmuToken::Frame);
  EXPECT_EQ(tokens[1].bytes, second);
}

TEST(EmuDecoder, BurstStrayBytesAndOversizeLengthAreReportedAndTheNextFrameIsFound) {
  emu::CEmuFrameDecoder d;
  const Bytes burst = BurstReport();
  Bytes oversize = {0x89, 0x89, 0x89, 0xEE, 0xA1, 1, 0, 9, 5, 0, 0, 0, 0xFF, 0x7F};
  const Bytes good = ReadItem(4);
  // The burst arrives without its first byte. 0x12 0x34 become Garbage, and the lone 0x89 becomes
  // a token by itself because the oversize header brings three more sync bytes after it. After the
  // Oversize token the decoder must still find the good frame.
  const std::vector<EmuToken> tokens =
      FeedAll(d, {Bytes(burst.begin() + 1, burst.end()), {0x12, 0x34, 0x89}, oversize, good});
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(tokens[0].kind, EmuToken::Burst);
  EXPECT_EQ(tokens[0].bytes.size(), 64u);
  EXPECT_EQ(tokens[1].kind, EmuToken::Garbage);
  EXPECT_EQ(tokens[1].bytes, (Bytes{0x12, 0x34}));
  EXPECT_EQ(tokens[2].bytes, Bytes{0x89}) << "a sync byte is stray once a fourth one follows";
  EXPECT_EQ(tokens[3].kind, EmuToken::Oversize);
  EXPECT_EQ(tokens[4].bytes, good);
}

TEST(EmuDecoder, FourthSyncByteIsStrayAndTheFrameStillStarts) {
  emu::CEmuFrameDecoder d;
  Bytes f = ReadItem(4);
  // A fourth 0x89 before the three sync bytes becomes one Garbage token, and the frame after it
  // decodes normally.
  f.insert(f.begin(), 0x89);
  const std::vector<EmuToken> tokens = FeedAll(d, {f});
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].kind, EmuToken::Garbage);
  EXPECT_EQ(tokens[1].kind, EmuToken::Frame);
}

TEST(EmuFrameCodec, EncodedReplyMatchesTheIndependentReader) {
  emu::EmuFrame f;
  f.command = emu::kCmdData;
  f.preset = 3;
  f.block = 4;
  f.item = 7;
  f.piece = 0x77;
  f.payload = Bytes(296, 0x42);
  // Parse reads the bytes on its own, so a shared mistake in encoding and decoding can't hide
  // here.
  const Reply r = Parse(emu::EncodeFrame(f));
  EXPECT_TRUE(r.intact);
  EXPECT_EQ(r.cmd, 0x53);
  EXPECT_EQ(r.preset, 3);
  EXPECT_EQ(r.item, 7);
  EXPECT_EQ(r.payload, f.payload);
  // The seventh argument of Frame is the link flag, which DecodeFrame must give back as link.
  EXPECT_EQ(emu::DecodeFrame(Frame(0xA1, 2, 4, 5, 9, Bytes(8, 7), 1)).link, 1);
}

}  // namespace
