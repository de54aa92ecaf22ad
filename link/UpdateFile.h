// The firmware file and the update frames cut from it: the signal-processor and controller images,
// the "HEXEnd" checksum and the step state of both sequences. Load runs on the user-interface
// thread before the update link opens; AppendNextFrames on the link worker, under g_csSend held by
// the caller. Not locked itself.
#pragma once

#include "platform/core/WinTypes.h"

#include <cstddef>
#include <vector>

class CKTVCommand;

// File layout: "WMCU" and the controller image (a file below 0x40004 bytes), or "WDSP", the
// signal-processor image, one byte never read, then at 0x40004 "WMCU" and the controller image.
inline constexpr size_t UPDATE_TAG_SIZE = 4;
inline constexpr size_t UPDATE_COMBINED_MIN = 0x40004;
inline constexpr size_t UPDATE_DSP_IMAGE_SIZE = 0x3FFFF;
inline constexpr size_t UPDATE_MCU_TAG_AT = 0x40004;
// The largest firmware file read: the combined layout with a controller image of several times any
// controller's flash. A larger file (or anything but a regular file) is refused before it is read.
inline constexpr size_t UPDATE_FILE_MAX = 4u << 20;
inline constexpr int UPDATE_DSP_CHUNK = 44;     // signal-processor bytes per data frame
inline constexpr int UPDATE_MCU_CHUNK = 48;     // controller bytes per "HEXData"
inline constexpr int UPDATE_MCU_START = 4;      // controller bytes in "HEXStart"
inline constexpr BYTE UPDATE_CHECKSUM_SEED = 0x12;
inline constexpr int UPDATE_FRAME_EXTRA = 6;    // g_nUpdateFrameCount = estimate + 6

class CUpdateFile {
public:
  // Steps of the signal-processor sequence (g_nDspStep) and of the controller sequence (g_nMcuStep).
  enum { DSP_APPLY, DSP_DATA, DSP_END, DSP_MCU_FOLLOWS, DSP_DONE };
  enum { MCU_APPLY, MCU_START, MCU_DATA, MCU_END, MCU_DONE };

  // Resets every image and step, then takes the file's images. False, with nothing loaded, for a
  // file without a usable layout: too short for its tag, an unknown tag, or a controller image too
  // short for "HEXStart".
  bool Load(const std::vector<BYTE>& file);
  // Appends the next step's frames (NextUpdateFrame's order: the first frame, then the
  // signal-processor sequence, then the controller sequence). Returns the transfer popup's new
  // upper bound when "HEXEnd" was appended, else 0.
  int AppendNextFrames(CKTVCommand& command);

  static bool IsDspTag(const std::vector<BYTE>& file, size_t at);
  static bool IsMcuTag(const std::vector<BYTE>& file, size_t at);

  bool HasDspImage() const { return m_bHasDsp; }
  bool HasMcuImage() const { return m_bHasMcu; }
  BYTE GetMcuChecksum() const { return m_byMcuChecksum; }
  // The frame estimate N (the view's bar) and N + 6 (the upgrade dialog's bar).
  int GetFrameEstimate() const { return m_nFrameEstimate; }
  int GetUpdateFrameCount() const { return m_nFrameEstimate + UPDATE_FRAME_EXTRA; }
  int GetDspStep() const { return m_nDspStep; }
  int GetMcuStep() const { return m_nMcuStep; }
  // Image bytes not yet cut into frames.
  size_t DspBytesLeft() const { return m_arrDspImage.size() - m_nDspOffset; }
  size_t McuBytesLeft() const { return m_arrMcuImage.size() - m_nMcuOffset; }

private:
  void Reset();
  bool TakeImages(const std::vector<BYTE>& file);
  void BuildFirstUpdateFrame(CKTVCommand& command);
  int BuildDspUpdateFrames(CKTVCommand& command);
  int BuildMcuUpdateFrames(CKTVCommand& command);
  void AppendDspChunk(CKTVCommand& command);
  void AppendMcuChunk(CKTVCommand& command);
  // Appends a frame of the step with the next progress index (the last one again for "HEXEnd");
  // returns the index it carries.
  int AppendStep(CKTVCommand& command, int item, const BYTE* payload, int length);

  std::vector<BYTE> m_arrDspImage;
  std::vector<BYTE> m_arrMcuImage;
  size_t m_nDspOffset = 0;  // g_nDspOffset: the running offset the data frames carry
  size_t m_nMcuOffset = 0;
  BYTE m_byMcuChecksum = UPDATE_CHECKSUM_SEED;
  bool m_bHasDsp = false;
  bool m_bHasMcu = false;
  bool m_bFirstFramePending = false;
  int m_nDspStep = DSP_APPLY;
  int m_nMcuStep = MCU_APPLY;
  int m_nFrameEstimate = 0;
  int m_nLastIndex = 0;
};
