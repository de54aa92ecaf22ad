// The firmware file layouts and the update frames cut from them: what loads and what is refused,
// the order of the steps, the chunk offsets and padding, the checksum and the progress indexes.
#include "FrameCheck.h"
#include "link/KTVCommand.h"
#include "link/UpdateFile.h"
#include "model/FramePacket.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

namespace {

// Size of a combined file with no tail: the 4-byte tag, the 0x3FFFF-byte image and the one unread
// byte, 4 + 262143 + 1 = 262148.
constexpr size_t kCombined = 0x40004;
constexpr size_t kDspImage = 0x3FFFF;
// 5957 chunks of 44 cover 262108 bytes, which leaves 35 for the last one.
constexpr int kDspChunks = 5958;  // 0x3FFFF bytes in chunks of 44, the last one of 35

// Only the first four characters of tag are copied, with no terminator, so every tag passed must
// be at least four characters long.
Bytes Tagged(const char* tag, const Bytes& body) {
  Bytes file(tag, tag + 4);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// "WDSP", the signal-processor image, the byte that is never read (0xA5), then an optional tail.
Bytes Combined(const Bytes& tail) {
  Bytes file = Tagged("WDSP", Pattern(static_cast<int>(kDspImage), 7));
  file.push_back(0xA5);
  file.insert(file.end(), tail.begin(), tail.end());
  return file;
}

// One frame taken off the queue, with its step (the frame's command), its progress index and the
// 1-based Drain call that queued it.
struct Sent {
  CheckedFrame frame;
  int step = 0;
  int index = 0;
  int call = 0;
};

// Asks for frames until a call appends nothing, as the worker does whenever the queue is empty.
struct Drained {
  std::vector<Sent> frames;
  std::vector<int> uppers;  // non-zero popup ranges the calls returned
};

// The frames are taken off head first, so they come out in sending order, and the queue is empty
// before each further call. The loop ends on the first call that appends nothing, and that call's
// non-zero range is still recorded.
Drained Drain(CUpdateFile& file) {
  CKTVCommand command;
  Drained out;
  for (int call = 1;; ++call) {
    const int upper = file.AppendNextFrames(command);
    if (upper) out.uppers.push_back(upper);
    if (command.GetQueueCount() == 0) return out;
    while (CSendData* head = command.GetHead()) {
      out.frames.push_back({CheckFrame(head->GetData(), head->GetLength()), head->GetCommand(),
                            head->GetProgressIndex(), call});
      command.PopHead();
    }
  }
}

std::vector<int> Steps(const Drained& d) {
  std::vector<int> steps;
  for (const Sent& s : d.frames) steps.push_back(s.step);
  return steps;
}

// Expands runs into a flat list, e.g. {{255, 1}, {59, 3}} gives 255, 59, 59, 59.
std::vector<int> Expected(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<int> steps;
  for (const auto& [step, count] : runs) steps.insert(steps.end(), static_cast<size_t>(count), step);
  return steps;
}

// EXPECT rather than ASSERT, so a failed load is reported and the caller still gets the object.
CUpdateFile Loaded(const Bytes& file) {
  CUpdateFile f;
  EXPECT_TRUE(f.Load(file));
  return f;
}

// Seeded with 0x12 and XORed from the fifth byte on: {1, 2, 3, 4, 5, 6} gives 0x12 ^ 5 ^ 6 = 0x11,
// and an image of four bytes or fewer gives the seed itself.
BYTE McuChecksum(const Bytes& image) {
  BYTE x = 0x12;
  for (size_t i = 4; i < image.size(); ++i) x ^= image[i];
  return x;
}

// dspBytes and mcuBytes are the image bytes left to send after the load; estimate is the expected
// GetFrameEstimate.
struct LayoutCase {
  const char* name;
  Bytes file;
  bool loads;
  size_t dspBytes;
  size_t mcuBytes;
  int estimate;
};

// Lets gtest show the case name instead of the raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class UpdateFileLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UpdateFileLayout, LoadsTheImagesOrRefusesTheFileWithNothingLoaded) {
  const LayoutCase& c = GetParam();
  CUpdateFile f;
  // Loading a controller file first means a refused file must also clear the earlier images, not
  // just leave them in place.
  ASSERT_TRUE(f.Load(Tagged("WMCU", Pattern(100, 1)))) << "an earlier file is replaced either way";
  EXPECT_EQ(f.Load(c.file), c.loads);
  EXPECT_EQ(f.DspBytesLeft(), c.dspBytes);
  EXPECT_EQ(f.McuBytesLeft(), c.mcuBytes);
  EXPECT_EQ(f.HasDspImage(), c.dspBytes > 0);
  EXPECT_EQ(f.HasMcuImage(), c.mcuBytes > 0);
  EXPECT_EQ(f.GetFrameEstimate(), c.estimate);
  if (c.loads) {
    // A loaded file's frame count is always six more than its estimate.
    EXPECT_EQ(f.GetUpdateFrameCount(), c.estimate + 6);
  } else {
    EXPECT_TRUE(Drain(f).frames.empty()) << "a refused file queues nothing";
  }
}

// A controller-only 64-byte file estimates 64 / 48 = 1. A combined file estimates 5957 plus its
// tail length over 48, since kCombined + n - 5 - kDspImage reduces to n: a 104-byte tail adds 2
// and a 3-byte tail adds 0.
INSTANTIATE_TEST_SUITE_P(
    Files, UpdateFileLayout,
    ::testing::Values(
        LayoutCase{"controller only", Tagged("WMCU", Pattern(60, 3)), true, 0, 60, 64 / 48},
        LayoutCase{"controller image of just the HEXStart bytes", Tagged("WMCU", Pattern(4, 3)), true, 0, 4, 0},
        LayoutCase{"combined of exactly 0x40004 bytes", Combined({}), true, kDspImage, 0, 5957},
        LayoutCase{"combined with a tail too short for WMCU", Combined({'W', 'M', 'C'}), true, kDspImage, 0,
                   static_cast<int>((kCombined + 3 - 5 - kDspImage) / 48) + 5957},
        LayoutCase{"combined with a controller image", Combined(Tagged("WMCU", Pattern(100, 5))), true, kDspImage,
                   100, static_cast<int>((kCombined + 104 - 5 - kDspImage) / 48) + 5957},
        LayoutCase{"combined with a tail of another tag", Combined(Tagged("WXYZ", Pattern(100, 5))), true, kDspImage,
                   0, static_cast<int>((kCombined + 104 - 5 - kDspImage) / 48) + 5957},
        LayoutCase{"empty file", {}, false, 0, 0, 0},
        LayoutCase{"three bytes", {'W', 'M', 'C'}, false, 0, 0, 0},
        LayoutCase{"WMCU without an image", Tagged("WMCU", {}), false, 0, 0, 0},
        LayoutCase{"controller image shorter than HEXStart", Tagged("WMCU", Pattern(3, 1)), false, 0, 0, 0},
        LayoutCase{"short file tagged WDSP", Tagged("WDSP", Pattern(296, 1)), false, 0, 0, 0},
        LayoutCase{"short file of an unknown tag", Tagged("WXYZ", Pattern(60, 1)), false, 0, 0, 0},
        LayoutCase{"long file not tagged WDSP", Tagged("WMCU", Pattern(static_cast<int>(kCombined), 1)), false, 0, 0,
                   0},
        LayoutCase{"combined whose controller image is shorter than HEXStart", Combined(Tagged("WMCU", {1, 2, 3})),
                   false, 0, 0, 0}));

TEST(UpdateFrames, EveryStepHasTheSystemItemHeaderAndItsLength) {
  CUpdateFile f = Loaded(Combined(Tagged("WMCU", Pattern(60, 2))));
  // Payload length for each step: the 48 bytes of step 59 are a 4-byte offset and 44 image bytes,
  // and step 57 is the single checksum byte.
  const std::map<int, int> lengths = {{255, 48}, {54, 16}, {58, 16}, {59, 48}, {55, 4}, {56, 48}, {57, 1}};
  for (const Sent& s : Drain(f).frames) {
    ASSERT_EQ(s.frame.error, "") << "step " << s.step;
    EXPECT_EQ(s.frame.command, 0xA1);
    EXPECT_EQ(s.frame.address, 1);
    EXPECT_EQ(s.frame.preset, 0);
    EXPECT_EQ(s.frame.block, 9);
    EXPECT_EQ(s.frame.item, s.step);
    EXPECT_EQ(s.frame.piece, 0);
    EXPECT_EQ(s.frame.link, 0);
    EXPECT_EQ(s.frame.reserved, 0);
    EXPECT_EQ(static_cast<int>(s.frame.payload.size()), lengths.at(s.step)) << "step " << s.step;
  }
}

TEST(UpdateFrames, FirstFrameCarriesTheBurstPairAndNoProgress) {
  CUpdateFile f = Loaded(Tagged("WMCU", Pattern(60, 2)));
  const Sent first = Drain(f).frames.at(0);
  EXPECT_EQ(first.step, 255);
  EXPECT_EQ(first.index, 0);
  Bytes pairs;
  // 24 pairs of 0x43, 0x11 make the 48-byte payload.
  for (int i = 0; i < 24; ++i) pairs.insert(pairs.end(), {0x43, 0x11});
  EXPECT_EQ(first.frame.payload, pairs);
}

struct ControllerCase {
  const char* name;
  int imageBytes;
  std::vector<int> steps;
  int lastDataBytes;  // image bytes in the last "HEXData"; the rest is 0xFF
};

void PrintTo(const ControllerCase& c, std::ostream* os) { *os << c.name; }

class ControllerFrames : public ::testing::TestWithParam<ControllerCase> {};

TEST_P(ControllerFrames, StartCarriesFourBytesAndTheLastChunkIsFilledWithFF) {
  const ControllerCase& c = GetParam();
  const Bytes image = Pattern(c.imageBytes, 9);
  CUpdateFile f = Loaded(Tagged("WMCU", image));
  const Drained d = Drain(f);
  EXPECT_EQ(Steps(d), c.steps);
  const std::vector<Sent>& s = d.frames;
  // The third frame, after 255 and 54, carries the image's first four bytes.
  EXPECT_EQ(s[2].frame.payload, Head(image, 4));
  Bytes sent;
  for (const Sent& frame : s)
    if (frame.step == 56) sent.insert(sent.end(), frame.frame.payload.begin(), frame.frame.payload.end());
  // The data frames carry the image from its fifth byte on, filled with 0xFF up to what was sent.
  Bytes expected = Tail(image, 4);
  expected.resize(sent.size(), 0xFF);
  EXPECT_EQ(sent, expected);
  // Example for 60 bytes: 56 data bytes go as 48 + 8 in two frames, 96 bytes are sent, and 40 = 48
  // - 8 of them are fill.
  EXPECT_EQ(sent.size() - (image.size() - 4), static_cast<size_t>(48 - c.lastDataBytes));
  EXPECT_EQ(s.back().frame.payload, Bytes{McuChecksum(image)});
}

INSTANTIATE_TEST_SUITE_P(
    Images, ControllerFrames,
    ::testing::Values(ControllerCase{"60 bytes", 60, {255, 54, 55, 56, 56, 57}, 8},
                      ControllerCase{"52 bytes: one whole chunk, the last", 52, {255, 54, 55, 56, 57}, 48},
                      ControllerCase{"4 bytes: a chunk of fill only", 4, {255, 54, 55, 56, 57}, 0},
                      ControllerCase{"53 bytes", 53, {255, 54, 55, 56, 56, 57}, 1}));

// The signal-processor chunks carry their running offsets; the last one is zero-filled, so the byte
// before the controller tag never reaches the processor.
void ExpectDspChunks(const std::vector<Sent>& frames, const Bytes& file) {
  Bytes sent;
  size_t offset = 0;
  for (const Sent& s : frames) {
    if (s.step != 59) continue;
    const Bytes& p = s.frame.payload;
    // The first four payload bytes are the chunk's offset, little-endian, and it grows by 44 per
    // chunk.
    ASSERT_EQ(static_cast<size_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (p[3] << 24)), offset);
    sent.insert(sent.end(), p.begin() + 4, p.end());
    offset += 44;
  }
  EXPECT_EQ(sent.size(), static_cast<size_t>(kDspChunks) * 44);
  EXPECT_EQ(Head(sent, kDspImage), Bytes(file.begin() + 4, file.begin() + 4 + static_cast<long>(kDspImage)));
  // 5958 * 44 = 262152 bytes are sent, 9 more than the image, and those 9 are zeros.
  EXPECT_EQ(Tail(sent, kDspImage), Bytes(44 - 35, 0)) << "the byte at 0x40003 (0xA5) is not sent";
}

TEST(UpdateFrames, CombinedFileOfExactly0x40004BytesSendsItsChunksThenEnds) {
  const Bytes file = Combined({});
  CUpdateFile f = Loaded(file);
  const Drained d = Drain(f);
  // With no controller image, no 55 or 56 step is sent, only the closing 57.
  EXPECT_EQ(Steps(d), Expected({{255, 1}, {54, 1}, {58, 1}, {59, kDspChunks}, {57, 1}}));
  ExpectDspChunks(d.frames, file);
  EXPECT_EQ(d.frames.back().frame.payload, Bytes{0x12}) << "checksum of an empty controller image";
}

TEST(UpdateFrames, CombinedFileSendsTheControllerImageAfterTheChunksWithoutASecondApply) {
  const Bytes mcu = Pattern(100, 4);
  const Bytes file = Combined(Tagged("WMCU", mcu));
  CUpdateFile f = Loaded(file);
  const Drained d = Drain(f);
  EXPECT_EQ(Steps(d), Expected({{255, 1}, {54, 1}, {58, 1}, {59, kDspChunks}, {55, 1}, {56, 2}, {57, 1}}));
  ExpectDspChunks(d.frames, file);
  // Frame 3 + kDspChunks is the first one after the last chunk, the controller's step 55.
  EXPECT_EQ(d.frames[3 + kDspChunks].frame.payload, Head(mcu, 4));
  EXPECT_EQ(d.frames.back().frame.payload, Bytes{McuChecksum(mcu)});
}

TEST(UpdateFrames, ChecksumIsSeededXorOfTheControllerImageFromItsFifthByte) {
  CUpdateFile f = Loaded(Tagged("WMCU", {1, 2, 3, 4, 5, 6}));
  // 0x12 ^ 5 ^ 6 = 0x11; the first four image bytes take no part.
  EXPECT_EQ(f.GetMcuChecksum(), 0x11);
}

TEST(UpdateFrames, FileWithoutControllerImageEndsWithTheSeedNotAnEarlierFilesChecksum) {
  CUpdateFile f = Loaded(Tagged("WMCU", {1, 2, 3, 4, 5, 6}));
  // The combined file has no controller image, so its checksum must fall back to the seed.
  ASSERT_TRUE(f.Load(Combined({})));
  EXPECT_EQ(f.GetMcuChecksum(), 0x12);
  EXPECT_EQ(Drain(f).frames.back().frame.payload, Bytes{0x12});
}

// Indexes count 1, 2, 3 within one call; "HEXEnd" repeats the last and is the popup's range.
TEST(UpdateFrames, ProgressIndexesCountWithinEachCallAndHexEndRepeatsTheLast) {
  // 4 + 144 bytes give exactly three 48-byte data chunks with no fill.
  CUpdateFile f = Loaded(Tagged("WMCU", Pattern(4 + 48 * 3, 1)));
  const Drained d = Drain(f);
  std::vector<std::tuple<int, int, int>> got;  // call, step, index
  for (const Sent& s : d.frames) got.emplace_back(s.call, s.step, s.index);
  // Call 2 queues three frames at indexes 1 to 3; each later call starts again at 1, and 57 shares
  // its call's last index.
  const std::vector<std::tuple<int, int, int>> want = {{1, 255, 0}, {2, 54, 1}, {2, 55, 2}, {2, 56, 3},
                                                       {3, 56, 1},  {4, 56, 1}, {4, 57, 1}};
  EXPECT_EQ(got, want);
  // Of the four calls, only one returned a non-zero range.
  EXPECT_EQ(d.uppers, std::vector<int>{1});

  CUpdateFile c = Loaded(Combined({}));
  const Drained dc = Drain(c);
  // Frames 1 to 3 (54, 58 and the first chunk) share one call; the second chunk starts a new call
  // at index 1.
  EXPECT_EQ(dc.frames[1].index, 1);
  EXPECT_EQ(dc.frames[2].index, 2);
  EXPECT_EQ(dc.frames[3].index, 3);
  EXPECT_EQ(dc.frames[4].index, 1);
  EXPECT_EQ(dc.frames.back().index, dc.frames[dc.frames.size() - 2].index);
  EXPECT_EQ(dc.frames.back().call, dc.frames[dc.frames.size() - 2].call) << "the last chunk and HEXEnd come together";
}

TEST(UpdateFrames, StepsEndDoneAndANewLoadStartsOver) {
  CUpdateFile f = Loaded(Combined(Tagged("WMCU", Pattern(60, 1))));
  // After loading a combined file, the controller steps start past the apply step.
  EXPECT_EQ(f.GetMcuStep(), CUpdateFile::MCU_START) << "the signal-processor sequence sends HEXApply";
  Drain(f);
  EXPECT_EQ(f.GetMcuStep(), CUpdateFile::MCU_DONE);
  EXPECT_EQ(f.DspBytesLeft() + f.McuBytesLeft(), 0u);
  // A new load resets the steps, so the next drain begins with step 255 again.
  ASSERT_TRUE(f.Load(Tagged("WMCU", Pattern(60, 1))));
  EXPECT_EQ(f.GetMcuStep(), CUpdateFile::MCU_APPLY);
  EXPECT_EQ(Steps(Drain(f)).front(), 255);
}

}  // namespace
