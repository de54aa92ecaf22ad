// The response math of the equaliser bands and crossover filters: second-order section
// coefficients for each filter kind and their summed magnitude in dB on a frequency grid, for a
// processor running at 96 kHz. Pure functions; any thread.
#pragma once

inline constexpr int RESPONSE_POINTS = 241;
// Design angle of a filter frequency F is F * FILTER_DESIGN_SCALE; evaluation angle of a grid
// frequency f is f * FILTER_EVAL_SCALE. The two literals differ in the seventh digit on purpose:
// the processor's curves are drawn with exactly these.
inline constexpr double FILTER_DESIGN_SCALE = 6.544985e-05;
inline constexpr double FILTER_EVAL_SCALE = 6.2831852 / 96000;
// Levels are kept within +-200 dB so that a filter at 0 Hz or with wild coefficients still draws.
inline constexpr double RESPONSE_LIMIT_DB = 200.0;

enum FilterType { FILTER_PEAK = 0, FILTER_LOW_SHELF = 1, FILTER_HIGH_SHELF = 2, FILTER_HIGH_PASS = 3, FILTER_LOW_PASS = 4 };
enum XoverCharacteristic { XOVER_LINKWITZ_RILEY = 0, XOVER_BUTTERWORTH = 1, XOVER_BESSEL = 2 };
inline constexpr int SLOPE_CODE_OFF = 7;
inline constexpr int SLOPE_CODE_6DB = 10;
inline constexpr int MAX_FILTER_SECTIONS = 4;

// One second-order section, already divided by its a0.
struct FILTER_SECTION {
  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

// Up to four sections whose levels add up; no section is a flat (0 dB) filter.
struct FILTER_SECTIONS {
  FILTER_SECTION sec[MAX_FILTER_SECTIONS];
  int count = 0;
};

// Cosine and sine of the evaluation angle of every grid frequency.
struct RESPONSE_GRID {
  double cosw[RESPONSE_POINTS];
  double sinw[RESPONSE_POINTS];
};

void BuildResponseGrid(const double* gridFreqs, RESPONSE_GRID& grid);

// Divides by a0; an a0 of exactly 0 stands for 1e-10 where the caller asks for it.
FILTER_SECTION MakeSection(double b0, double b1, double b2, double a0, double a1, double a2);

// Peaking band at a frequency already moved onto the grid.
FILTER_SECTIONS PeakingSections(double gridFreq, double gainDb, double bandwidthOct);
// Low or high shelf (type 1 or 2) with shelf slope 0 or 1; other slopes give no section.
FILTER_SECTIONS ShelfSections(int type, int slope, double freq, double gainDb);
// Crossover filters by characteristic, slope code and slope set (0 full list, 1 only 12/24 dB/Oct).
// Slope codes and characteristics without a design (8, 9, above 10; above 2) give no section.
FILTER_SECTIONS HighPassSections(int characteristic, int slope, int slopeSet, double freq);
FILTER_SECTIONS LowPassSections(int characteristic, int slope, int slopeSet, double freq);

// The summed level of the sections at every grid point, each point within +-RESPONSE_LIMIT_DB;
// a point whose level is not a number reads 0 dB.
void EvaluateSections(const FILTER_SECTIONS& sections, const RESPONSE_GRID& grid, double* out);

// Keeps a level within +-RESPONSE_LIMIT_DB; not-a-number becomes 0.
double ClampLevel(double db);

// Saturating double-to-int conversions (toward zero, and to nearest); not-a-number gives 0.
int TruncToInt(double v);
int RoundToInt(double v);
