// Shared tables (frequency grid, Q table, band centres, factory output records), conversions
// between values and plot coordinates, image text fields, delay stepping, start-up defaults and
// small operations on the live image. The tables are read-only after load (any thread); the
// operations on images and globals run on the user-interface thread.
#pragma once

#include "model/DataDefine.h"
#include "platform/core/AfxString.h"

inline constexpr int FREQ_TABLE_SIZE = 241;
inline constexpr int FREQ_INDEX_1K = 136;
inline constexpr int Q_TABLE_SIZE = 296;
inline constexpr int DELAY_MAX_STEP = 960;  // 20 ms
inline constexpr int DEFAULT_OUTPUT_COUNT = 12;

// Filled when the program loads, before main().
extern const double (&g_dFreqTable)[FREQ_TABLE_SIZE];
extern const double (&g_dQTable)[Q_TABLE_SIZE];
extern const int g_nIsoFreq31[31];
extern const int g_nFreq15[15];
extern const int g_nFreq3[3];
inline constexpr double g_dDelayStepMs = 1.0 / 48.0;
inline constexpr int g_nDeviceAddr = 1;
extern const OUTPUT_CHANNEL_RECORD (&g_DefaultOutput)[DEFAULT_OUTPUT_COUNT];

// Gain axis: +12 dB at y = 0, -12 dB at y = height. Frequency axis: three decades from 20 Hz.
int GainToPos(double dB, int height);
double GainToPosF(double dB, int height);
int FreqToPos(double hz, int width);
double FreqToPosF(double hz, int width);
// 0 dB for a plot of no height.
double PosToGain(int y, int height);
// 20 Hz for a plot narrower than 3 pixels.
int PosToFreq(int x, int width);
// Nearest grid entry; a tie goes to the upper entry; above 20000 Hz gives 240.
int FreqToIndex(double hz);
// First index whose Q is not above q; 295 when none is.
int QToIndex(double q);
double IndexToQ(int index);

// Image text fields hold GB2312 bytes; texts here are UTF-8 and every limit counts GB2312 bytes.
// The first size - 1 bytes (ending early at a 0), trimmed.
CString FieldToString(const BYTE* field, int size);
// The first count bytes (ending early at a 0), trimmed.
CString FieldToStringN(const BYTE* field, int count);
// The same as FieldToStringN; kept as its own entry point.
CString FieldToStringN2(const BYTE* field, int count);
// Writes a text shorter than size and zero-fills the field; a longer one writes nothing and
// reports "Char len error!" to the message sink. Returns whether it wrote.
BOOL StringToField(BYTE* field, int size, const CString& text);
// The same as StringToField; kept as its own entry point.
BOOL StringToField2(BYTE* field, int size, const CString& text);
BOOL StringToFieldFull(BYTE* field, const CString& text, int size);
// A text of up to size bytes, the rest spaces (pad != 0) or zeros.
BOOL StringToFieldPadded(BYTE* field, int size, const CString& text, int pad);
BOOL IsBlankString(const CString& text);
// Mode 1: whether the first length bytes of name equal the name of a stored preset 1 to 6 other
// than preset index + 1.
BOOL IsPresetNameUsed(int index, const BYTE* name, int mode, int length);
// Older delay text of a delay code.
CString DelayStepToText(int code);

// The next delay step in that direction (+1 or -1) whose whole-centimetre or whole-inch distance
// differs from the current one; the inch result sits exactly on that inch distance.
int DelayStepByCm(int step, int direction);
int DelayStepByInch(int step, int direction);

void InitDefaultData();
// Tweeter outputs get a high-pass of at least 20 Hz and no "off" high-pass slope.
// A high-pass below 20 Hz becomes 20 Hz (a low-pass below it then 20000 Hz); an "off" slope 12 dB/oct.
void RepairTweeterCrossover(XOVER_RECORD& xover);
// The live image's tweeter crossovers repaired, its lock markers read or written: each takes g_csSend,
// as the link worker stores and packs those records under it.
void EnforceTweeterHighPass();
BOOL IsDataLocked();
void SetDataLockMarks(BOOL on);
// Whether another output shares this output's link group.
BOOL IsOutputLinked(int output);
void ClearNetLinkFlags();
// The network link's flags; the USB link's flags are held by its link host (CLinkHost::ClearUsbLinkFlags).
void ClearLinkFlags();
void ClearUpdateHeader();
// Snaps a compressor ratio value to a last digit of 1 or 6, at most 191.
int SnapRatio(int value);
// The same snap, for the compressor-ratio drag.
int SnapRatioValue(int value);
