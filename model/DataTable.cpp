/*
 * Builds the shared lookup tables once, at static start-up, and fills the live image and system
 * items with start-up values. The tables are a frequency table and a Q table for the band indexes,
 * plus twelve factory output records. The other functions convert between dB, Hz and pixel
 * positions, between GB2312 fields and UTF-8 text, and between delay steps and printed distances.
 * InitDefaultData must fill the image records, then the system items, then the speaker roles,
 * because the role step rewrites the output mixes that the first step leaves alone. The lock-mark
 * and tweeter functions change g_CurImage only while holding g_csSend.
 */
#include "model/DataTable.h"

#include "model/GlobalData.h"
#include "model/LinkGroups.h"
#include "model/MessageSink.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRole.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Rounds to the nearest 1/scale, with ties going up. For example, 1.0905 at scale 10 gives
// floor(11.405) / 10 = 1.1.
double RoundHalfUp(double value, double scale) { return std::floor(value * scale + 0.5) / scale; }

// Truncation toward zero that stays defined for values outside int and for NaN.
int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

struct FreqOverride {
  int index;
  double hz;
};
const FreqOverride kFreqOverrides[] = {
    {72, 158},   {76, 179},   {99, 344},   {105, 409},  {137, 1030},  {138, 1060},   {139, 1090},
    {140, 1123}, {142, 1190}, {182, 3776}, {192, 5000}, {217, 10374}, {222, 11987}, {240, 20000},
};

// One factory output: role, crossover, mix sources at 100 and at 50 (lists end with 0).
struct DefaultOutputShape {
  // The role and crossover codes are stored as they are. full holds up to eight sources and half
  // holds up to four, so the zero-initialised last element always ends each list.
  BYTE role;
  int hpHz, hpChar, hpSlope, lpHz, lpChar, lpSlope;
  int full[9];
  int half[5];
};
// Row 0 is role 1, a 20 Hz Butterworth high-pass with slope code 6, and a 500 Hz low-pass. Sources
// 1, 9, 13 and 15 are at level 100.
const DefaultOutputShape kDefaultOutputs[DEFAULT_OUTPUT_COUNT] = {
    {1, 20, 1, 6, 500, 1, 6, {1, 9, 13, 15}, {}},
    {5, 20, 1, 6, 500, 1, 6, {2, 10, 14, 16}, {}},
    {7, 600, 1, 6, 1500, 1, 6, {1, 9, 13, 15}, {}},
    {11, 600, 1, 6, 1500, 1, 6, {2, 10, 14, 16}, {}},
    {21, 2200, 0, 1, 20000, 0, 1, {1, 9, 13, 15}, {}},
    {18, 2200, 0, 1, 20000, 0, 1, {2, 10, 14, 16}, {}},
    {21, 20, 1, 6, 20000, 1, 6, {3, 11, 13, 15}, {}},
    {24, 20, 1, 6, 20000, 1, 6, {4, 12, 14, 16}, {}},
    {1, 20, 1, 6, 500, 1, 6, {3, 11, 13, 15}, {}},
    {5, 20, 1, 6, 500, 1, 6, {4, 12, 14, 16}, {}},
    {7, 20, 1, 6, 20000, 1, 6, {13, 14, 15, 16}, {1, 2, 9, 10}},
    {11, 20, 0, 2, 150, 0, 2, {1, 2, 9, 10, 13, 14, 15, 16}, {}},
};

// Slope 0 and type 0 make the band a peaking band.
void SetBand(BYTE* band, int hz, int gainCode, int bw) {
  PutLE16(band + BAND_FREQ, hz);
  PutLE16(band + BAND_GAIN, gainCode);
  PutLE16(band + BAND_BW, bw);
  band[BAND_SLOPE] = 0;
  band[BAND_TYPE] = 0;
}

// Source n (1 to 16) is byte OUT_MIX_A + n - 1, so sources 9 to 16 land in OUT_MIX_B; source 9
// goes to byte 272. The list must end with 0.
void SetMixLevels(OUTPUT_CHANNEL_RECORD& rec, const int* sources, BYTE level) {
  for (; *sources != 0; ++sources) rec.by[OUT_MIX_A + *sources - 1] = level;
}

// The 31 bands sit at the ISO frequencies, bypassed, with bandwidth index 52. A gain of 600 is 0
// dB (600 * 0.1 - 60). In the name piece the lock mark is 0 and the password bytes are blanks.
OUTPUT_CHANNEL_RECORD BuildDefaultOutput(const DefaultOutputShape& def) {
  OUTPUT_CHANNEL_RECORD rec{};
  for (int b = 0; b < EQ_BANDS; ++b) SetBand(rec.by + BandOffset(b), g_nIsoFreq31[b], BAND_GAIN_BYPASS, 52);
  rec.Put8<OUT_ON>(1);
  rec.Put16<OUT_GAIN>(600);
  rec.Put8<OUT_ROLE>(def.role);
  rec.Put16<OUT_XOVER + XO_HP_FREQ>(def.hpHz);
  rec.Put8<OUT_XOVER + XO_HP_CHAR>(static_cast<BYTE>(def.hpChar));
  rec.Put8<OUT_XOVER + XO_HP_SLOPE>(static_cast<BYTE>(def.hpSlope));
  rec.Put16<OUT_XOVER + XO_LP_FREQ>(def.lpHz);
  rec.Put8<OUT_XOVER + XO_LP_CHAR>(static_cast<BYTE>(def.lpChar));
  rec.Put8<OUT_XOVER + XO_LP_SLOPE>(static_cast<BYTE>(def.lpSlope));
  SetMixLevels(rec, def.full, 100);
  SetMixLevels(rec, def.half, 50);
  rec.Put16<OUT_LIM_THRESHOLD>(420);
  rec.Put16<OUT_LIM_ATTACK>(20);
  rec.Put16<OUT_LIM_RELEASE>(20);
  const BYTE name[8] = {' ', 0, ' ', ' ', ' ', ' ', ' ', 0};
  std::memcpy(rec.by + OUT_NAME, name, sizeof(name));
  return rec;
}

// The constructor reads g_nIsoFreq31, which is defined further down. This still works because that
// array's initializer is constant, so it is set before any dynamic initialisation runs.
struct SharedTables {
  double freq[FREQ_TABLE_SIZE];
  double q[Q_TABLE_SIZE];
  OUTPUT_CHANNEL_RECORD defaultOutput[DEFAULT_OUTPUT_COUNT];

  SharedTables() {
    for (int k = 0; k < FREQ_TABLE_SIZE; ++k) {
      // Entries are 24 steps per octave around FREQ_INDEX_1K, so FREQ_INDEX_1K + 24 gives 2000 Hz.
      // Entries up to index 56 keep 0.1 Hz and the rest are whole Hz. The override list is applied
      // afterwards and replaces its listed indexes.
      double hz = 1000.0 * std::pow(2.0, (k - FREQ_INDEX_1K) / 24.0);
      freq[k] = k <= 56 ? RoundHalfUp(hz, 10.0) : RoundHalfUp(hz, 1.0);
    }
    for (const FreqOverride& o : kFreqOverrides) freq[o.index] = o.hz;
    for (int i = 0; i < Q_TABLE_SIZE; ++i) {
      // Index i is a bandwidth of 0.05 + 0.01 * i octaves, and Q = sqrt(2^N) / (2^N - 1). Index 0
      // gives about 28.85, and index 95 (N = 1) gives 1.414. Q therefore falls as the index rises.
      double p = std::pow(2.0, 0.05 + 0.01 * i);
      q[i] = RoundHalfUp(std::sqrt(p) / (p - 1.0), 1000.0);
    }
    for (int i = 0; i < DEFAULT_OUTPUT_COUNT; ++i) defaultOutput[i] = BuildDefaultOutput(kDefaultOutputs[i]);
  }
};
const SharedTables s_tables;

void ReportCharLenError() {
  if (g_nLanguage) ReportModelMessage("字符长度错误!", -2);
  else ReportModelMessage("Char len error!", -3);
}

// Up to count bytes of a field, ending early at a 0, as trimmed UTF-8 text.
CString FieldText(const BYTE* field, int count) {
  // Returns empty for a null field or a count below 1.
  if (!field || count <= 0) return CString();
  const BYTE* end = static_cast<const BYTE*>(std::memchr(field, 0, static_cast<size_t>(count)));
  size_t n = end ? static_cast<size_t>(end - field) : static_cast<size_t>(count);
  CString text(Gb2312ToUtf8(std::string_view(reinterpret_cast<const char*>(field), n)));
  text.Trim();
  return text;
}

// Distance of a delay step in metres, at 346 m/s.
double StepMetres(int step) {
  // The last step is taken as exactly 20 ms instead of step * g_dDelayStepMs. The distance is at
  // 346 m/s.
  double ms = step == DELAY_MAX_STEP ? 20.0 : step * g_dDelayStepMs;
  return 346.0 / 1000.0 * ms;
}
double StepCentimetres(int step) { return StepMetres(step) * 100.0; }
double StepInches(int step) { return StepMetres(step) * 3.2808 * 12.0; }

// Whole units as printed with no decimals (ties to even, as printf does) and read back.
int WholeUnits(double value) { return static_cast<int>(std::nearbyint(value)); }

// Walks from step in the direction until the whole-unit distance changes by one; distance
// receives the whole-unit distance where the walk stopped.
int WalkDelaySteps(int step, int direction, double (*units)(int), int& distance) {
  int d0 = WholeUnits(units(step));
  int s = step + direction;
  for (;;) {
    distance = WholeUnits(units(s));
    if (direction > 0 ? distance - d0 >= 1 : distance - d0 <= -1) return s;
    s += direction;
    if (s >= DELAY_MAX_STEP) return DELAY_MAX_STEP;
    if (s < 0) return 0;
  }
}

// Whether the walk has somewhere to go; normalises step and direction.
bool PrepareDelayWalk(int& step, int& direction) {
  // Returns false when the direction is 0 or the clamped step already sits at the end it would
  // walk toward. Callers then return that clamped step unchanged.
  step = std::clamp(step, 0, DELAY_MAX_STEP);
  if (direction == 0) return false;
  direction = direction > 0 ? 1 : -1;
  return !(direction > 0 ? step == DELAY_MAX_STEP : step == 0);
}

// These bands reset to 1000 Hz with bandwidth index 0, unlike the factory outputs, which use the
// ISO frequencies and index 52.
void ResetBands(BYTE* record, int bands) {
  for (int b = 0; b < bands; ++b) SetBand(record + BandOffset(b), 1000, BAND_GAIN_BYPASS, 0);
}

// The range is inclusive at both ends: 265 to 271 is seven bytes.
void ZeroBytes(BYTE* record, size_t first, size_t last) { std::memset(record + first, 0, last - first + 1); }

void InitImageRecords() {
  // Clears the gate piece after byte 264 and the level piece after byte 275. The EQ, gain and name
  // fields keep their current values.
  for (INPUT_CHANNEL_RECORD& in : g_CurImage.Input) {
    in.by[IN_ZERO] = 0;
    in.by[IN_EQ_MODE] = 1;
    ZeroBytes(in.by, 265, 271);
    ZeroBytes(in.by, 276, 279);
    ResetBands(in.by, EQ_BANDS);
  }
  ZeroBytes(g_CurImage.Mic.by, 89, 95);
  ZeroBytes(g_CurImage.Mic.by, 100, 103);
  ResetBands(g_CurImage.Mic.by, MIC_EQ_BANDS);
  for (OUTPUT_CHANNEL_RECORD& out : g_CurImage.Output) {
    out.by[OUT_EQ_MODE] = 0;
    // Clears bytes 286 to 289: the limiter zero byte, the link group, the first name byte and the
    // lock mark.
    ZeroBytes(out.by, OUT_LIM_ZERO, OUT_LOCK_MARK);
    ResetBands(out.by, EQ_BANDS);
  }
  // On output 0 the lock mark becomes 0 and the six password bytes become blanks. Password reads
  // stop only at a zero byte and do not trim, so the stored password is six spaces.
  const BYTE name0[8] = {' ', 0, ' ', ' ', ' ', ' ', ' ', ' '};
  std::memcpy(g_CurImage.Output[0].by + OUT_NAME, name0, sizeof(name0));
  for (size_t off : {130, 132, 133, 135, 140, 141, 142}) g_CurImage.Effect.by[off] = 0;
  ResetBands(g_CurImage.Effect.by, EFFECT_BAND_SLOTS);
  // Presets 1 to 6 get 15 blanks and a closing zero; entry 0 is left as it is.
  for (int p = 1; p < PRESET_COUNT; ++p) {
    std::memset(g_Preset[p].byName, ' ', PRESET_NAME_SIZE - 1);
    g_Preset[p].byName[PRESET_NAME_SIZE - 1] = 0;
  }
}

void InitSystemItems() {
  std::memset(g_byItem97, 0, sizeof(g_byItem97));
  std::memset(g_bySoundDelayField, 0, sizeof(g_bySoundDelayField));
  // Byte 2 = 3 sets both the S/PDIF and the Bluetooth bits. Byte 4 = 6 means no fallback source.
  const BYTE source[PC_SOURCE_SET_SIZE] = {1, 0, 3, 0, 6, 0, 0, 2};
  std::memcpy(g_byPcSourceSet, source, sizeof(source));
  // The master level reads as 60 (bytes 0 and 1, little-endian), the noise threshold is 55, and
  // the master is enabled.
  const BYTE system[SYSTEM_DATA_SIZE] = {60, 0, 0, 55, 0, 0, 1, 0};
  std::memcpy(g_bySystemData, system, sizeof(system));
  g_nCurPage = 1;
  g_nCurOutput = 0;
  const BYTE sync[4] = {0x89, 0x89, 0x89, 0xEE};
  std::memcpy(g_byTxFrame, sync, sizeof(sync));
  // Writes the sync bytes that open every frame and the end byte at 315.
  g_byTxFrame[TX_FRAME_END_BYTE] = 0xAA;
  std::memset(g_nDevStatus, 0, sizeof(g_nDevStatus));
  const int readList[READ_ITEM_COUNT] = {0, 52, 2, 5, 6, 7, 4};
  std::memcpy(g_nReadItemList, readList, sizeof(readList));
}

// The start-up mix levels of an output by its role; every other level is 0.
void SetRoleMix(OUTPUT_CHANNEL_RECORD& rec, int role) {
  static const int kLeft[] = {1, 11, 0}, kRight[] = {2, 12, 0}, kRearLeft[] = {3, 11, 0},
                   kRearRight[] = {4, 12, 0}, kBoth[] = {1, 2, 11, 12, 0};
  std::memset(rec.by + OUT_MIX_A, 0, OUT_MIX_SOURCES);
  if (role >= SPK_FL_TWEETER && role <= SPK_FL_FULL) SetMixLevels(rec, kLeft, 100);
  else if (role >= SPK_FR_TWEETER && role <= SPK_FR_FULL) SetMixLevels(rec, kRight, 100);
  else if (role >= SPK_RL_TWEETER && role <= SPK_RL_FULL) SetMixLevels(rec, kRearLeft, 100);
  else if (role >= SPK_RR_TWEETER && role <= SPK_RR_FULL) SetMixLevels(rec, kRearRight, 100);
  else if (role >= SPK_C_TWEETER && role <= SPK_C_FULL) SetMixLevels(rec, kBoth, 50);
  else if (role == SPK_L_SUB) SetMixLevels(rec, kLeft, 100);
  else if (role == SPK_R_SUB) SetMixLevels(rec, kRight, 100);
  else if (role == SPK_SUB) SetMixLevels(rec, kBoth, 100);
}

void InitSpeakerRoles() {
  ResetSpeakerRoleStates();
  // The roles go into g_SpkRole before each output's mix is set from GetSlotRole and before
  // g_SpkRoleDefault takes its copy. Bytes of items 6 and 7 past the slots are zeroed.
  const BYTE roles[SPK_SLOT_COUNT] = {SPK_FL_FULL, SPK_FR_FULL, SPK_RL_FULL, SPK_RR_FULL, SPK_L_SUB, SPK_R_SUB};
  std::memcpy(g_SpkRole.byOutRole, roles, sizeof(roles));
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) SetRoleMix(g_CurImage.Output[i], GetSlotRole(i));
  g_SpkRoleDefault = g_SpkRole;
  std::memcpy(g_bySystemSpkType, g_SpkRole.byOutRole, SPK_SLOT_COUNT);
  std::memset(g_bySystemSpkType + SPK_SLOT_COUNT, 0, SYSTEM_SPK_TYPE_SIZE - SPK_SLOT_COUNT);
  g_SpkGroups.Analyse();
  ReapplySpeakerRoles();
  for (ROLE_PAIR& pair : g_RolePairOrdered) pair.bUsed = 0;
}

}  // namespace

const double (&g_dFreqTable)[FREQ_TABLE_SIZE] = s_tables.freq;
const double (&g_dQTable)[Q_TABLE_SIZE] = s_tables.q;
const OUTPUT_CHANNEL_RECORD (&g_DefaultOutput)[DEFAULT_OUTPUT_COUNT] = s_tables.defaultOutput;

const int g_nIsoFreq31[31] = {20,   25,   32,   40,   50,   63,   80,   100,  125,   160,   200,
                              250,  315,  400,  500,  630,  800,  1000, 1250, 1600,  2000,  2500,
                              3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
const int g_nFreq15[15] = {20, 32, 53, 87, 143, 235, 386, 632, 1035, 1696, 2778, 4551, 7455, 12210, 20000};
const int g_nFreq3[3] = {100, 1000, 10000};

// +12 dB maps to row 0 and -12 dB maps to the height. With height 240, 0 dB gives trunc(120.5) =
// 120.
int GainToPos(double dB, int height) { return TruncToInt(height / 24.0 * (12.0 - dB) + 0.5); }

double GainToPosF(double dB, int height) { return height / 24.0 * (12.0 - dB); }

// Three decades from 20 Hz span the width, using the integer width / 3. With width 300, 1 kHz is
// log10(50) * 100, about 169.9.
double FreqToPosF(double hz, int width) { return std::log10(hz / 20.0) * (width / 3); }

int FreqToPos(double hz, int width) { return TruncToInt(FreqToPosF(hz, width)); }

// Inverse of GainToPosF, rounded to whole dB; a height of 0 gives 0 dB.
double PosToGain(int y, int height) {
  if (height == 0) return 0.0;
  return std::round(12.0 - y * 24.0 / height);
}

// Width 300 and x 100 give 200 Hz. The result is clamped to 20 through 20000 and truncated, and a
// width below 3 gives 20.
int PosToFreq(int x, int width) {
  int decade = width / 3;
  if (decade == 0) return 20;
  double hz = 20.0 * std::pow(10.0, static_cast<double>(x) / decade);
  return TruncToInt(std::clamp(hz, 20.0, 20000.0));
}

// Needs the table to rise. Returns the nearer of the first entry at or above hz and the entry
// before it; a tie goes to the higher index. Above the last entry it returns the last index.
int FreqToIndex(double hz) {
  for (int k = 0; k < FREQ_TABLE_SIZE; ++k) {
    if (g_dFreqTable[k] < hz) continue;
    if (k == 0) return 0;
    return hz - g_dFreqTable[k - 1] < g_dFreqTable[k] - hz ? k - 1 : k;
  }
  return FREQ_TABLE_SIZE - 1;
}

// Needs the table to fall: returns the first index whose Q is at or below q, so q 1.414 gives 95.
// A q below every entry gives the last index.
int QToIndex(double q) {
  for (int i = 0; i < Q_TABLE_SIZE; ++i)
    if (g_dQTable[i] <= q) return i;
  return Q_TABLE_SIZE - 1;
}

double IndexToQ(int index) { return g_dQTable[std::clamp(index, 0, Q_TABLE_SIZE - 1)]; }

// size counts the closing zero, so at most size - 1 bytes are read.
CString FieldToString(const BYTE* field, int size) { return FieldText(field, size - 1); }

CString FieldToStringN(const BYTE* field, int count) { return FieldText(field, count); }

CString FieldToStringN2(const BYTE* field, int count) { return FieldToStringN(field, count); }

// The converted text must leave room for at least one zero byte: size 8 takes at most 7 bytes. On
// failure the field is left untouched and the length error is reported.
BOOL StringToField(BYTE* field, int size, const CString& text) {
  std::string gb = Utf8ToGb2312(text.str());
  if (size <= 0 || gb.size() >= static_cast<size_t>(size)) {
    ReportCharLenError();
    return FALSE;
  }
  std::memcpy(field, gb.data(), gb.size());
  std::memset(field + gb.size(), 0, static_cast<size_t>(size) - gb.size());
  return TRUE;
}

BOOL StringToField2(BYTE* field, int size, const CString& text) { return StringToField(field, size, text); }

BOOL StringToFieldFull(BYTE* field, const CString& text, int size) { return StringToField(field, size, text); }

// Unlike StringToField, text may fill all size bytes with no closing zero. The rest is filled with
// blanks when pad is set and zeros otherwise.
BOOL StringToFieldPadded(BYTE* field, int size, const CString& text, int pad) {
  std::string gb = Utf8ToGb2312(text.str());
  if (size < 0 || gb.size() > static_cast<size_t>(size)) {
    ReportCharLenError();
    return FALSE;
  }
  std::memcpy(field, gb.data(), gb.size());
  std::memset(field + gb.size(), pad ? ' ' : 0, static_cast<size_t>(size) - gb.size());
  return TRUE;
}

BOOL IsBlankString(const CString& text) {
  CString copy = text;
  return copy.Trim().IsEmpty() ? TRUE : FALSE;
}

// Checks only in mode 1. index is zero-based, so preset index + 1 is the one skipped. Each
// StoredPresetName call takes g_csSend on its own.
BOOL IsPresetNameUsed(int index, const BYTE* name, int mode, int length) {
  if (mode != 1 || !name || length <= 0) return FALSE;
  size_t n = static_cast<size_t>(std::min(length, PRESET_NAME_SIZE));
  for (int p = 1; p < PRESET_COUNT; ++p) {
    if (p == index + 1) continue;
    if (std::memcmp(name, StoredPresetName(p).data(), n) == 0) return TRUE;
  }
  return FALSE;
}

CString DelayStepToText(int code) {
  // Codes up to 476 are 0.021 ms steps, and above that the value is code - 466 whole ms. For
  // example, 100 gives "2.100ms", 476 gives "9.996ms" and 477 gives "11.0ms".
  double ms = code > 476 ? code - 466 : code * 0.021;
  CString text;
  if (ms >= 10) text.Format("%0.1fms", ms);
  else text.Format("%0.3fms", ms);
  return text;
}

int DelayStepByCm(int step, int direction) {
  if (!PrepareDelayWalk(step, direction)) return step;
  int distance = 0;
  return std::clamp(WalkDelaySteps(step, direction, StepCentimetres, distance), 0, DELAY_MAX_STEP);
}

// An inner step is recomputed from the whole-inch count reached (39.3696 inches per metre), so it
// lands on that inch. 20 ms or more gives the last step.
int DelayStepByInch(int step, int direction) {
  if (!PrepareDelayWalk(step, direction)) return step;
  int distance = 0;
  int s = WalkDelaySteps(step, direction, StepInches, distance);
  if (s > 0 && s < DELAY_MAX_STEP) {
    double metres = distance / 39.3696;
    double ms = 1000.0 * metres / 346.0;
    s = ms >= 20.0 ? DELAY_MAX_STEP : static_cast<int>(ms / g_dDelayStepMs + 0.5);
  }
  return std::clamp(s, 0, DELAY_MAX_STEP);
}

void InitDefaultData() {
  InitImageRecords();
  InitSystemItems();
  InitSpeakerRoles();
  g_bLRLinked = 0;
  g_bStripsLocked = 0;
  g_bUpdateDone = 0;
  ClearLinkFlags();
  g_AltSrcTable.Init();
  g_ChSel.Reset();
  std::fill(std::begin(g_bShowCurve), std::end(g_bShowCurve), 0);
}

// A high-pass below 20 Hz is raised to 20 Hz, and then a low-pass below 20 Hz becomes 20000. A
// high-pass that is off gets slope code 0.
void RepairTweeterCrossover(XOVER_RECORD& xover) {
  if (xover.Get16<XO_HP_FREQ>() < 20) {
    xover.Put16<XO_HP_FREQ>(20);
    if (xover.Get16<XO_LP_FREQ>() < 20) xover.Put16<XO_LP_FREQ>(20000);
  }
  if (xover.Get8<XO_HP_SLOPE>() == XO_SLOPE_OFF) xover.Put8<XO_HP_SLOPE>(0);
}

void EnforceTweeterHighPass() {
  // Held across the loop, so the link worker never packs a crossover that is only half repaired.
  CSingleLock lock(&g_csSend, TRUE);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    if (!IsTweeterRole(GetSlotRole(i))) continue;
    BYTE* piece = g_CurImage.Output[i].by + OUT_XOVER;
    XOVER_RECORD xover;
    std::memcpy(xover.by, piece, sizeof xover.by);
    RepairTweeterCrossover(xover);
    std::memcpy(piece, xover.by, sizeof xover.by);
  }
}

BOOL IsDataLocked() {
  CSingleLock lock(&g_csSend, TRUE);
  for (const OUTPUT_CHANNEL_RECORD& rec : g_CurImage.Output)
    if (rec.Get8<OUT_LOCK_MARK>() == LOCK_MARK_LOCKED) return TRUE;
  return FALSE;
}

// Sets every output's mark to '!' or ' ', never back to the default 0.
void SetDataLockMarks(BOOL on) {
  CSingleLock lock(&g_csSend, TRUE);
  for (OUTPUT_CHANNEL_RECORD& rec : g_CurImage.Output) rec.Put8<OUT_LOCK_MARK>(on ? LOCK_MARK_LOCKED : LOCK_MARK_UNLOCKED);
}

BOOL IsOutputLinked(int output) { return HasGroupMate(output) ? TRUE : FALSE; }

void ClearNetLinkFlags() { g_bNetConnected = 0; }

void ClearLinkFlags() { ClearNetLinkFlags(); }

void ClearUpdateHeader() {
  std::memset(g_byHexAddr, 0, sizeof(g_byHexAddr));
  // Clears only bytes 4 and 5 of the header.
  g_byHexHeader[4] = 0;
  g_byHexHeader[5] = 0;
  std::memset(g_byHexVersion, 0, sizeof(g_byHexVersion));
}

// Values above 11 whose last digit is not 1 or 6 snap to the 6 of their ten: 23 and 28 give 26.
// The result is capped at 191, so 200 gives 191.
int SnapRatio(int value) {
  int last = value % 10;
  if (value > 11 && last != 1 && last != 6) value = value / 10 * 10 + 6;
  return std::min(value, 191);
}

int SnapRatioValue(int value) { return SnapRatio(value); }
