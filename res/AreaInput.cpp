// The input page and its input-source picture panel: templates and the pictures they show.
#include "res/ResourceAreas.h"

#include "res/ResourceInput.h"
#include "res/SkinLook.h"

#include <QPainter>
#include <algorithm>

namespace {

using SkinLook::Language;
using SkinLook::State;

// Every button in both templates is owner-drawn, so the window system paints nothing for it; its
// look comes from the owner.
constexpr DWORD kOwnerDraw = BS_OWNERDRAW;

// Connectors drawn as push buttons over the panel's picture.
DialogTemplate InputModeTemplate() {
  // Template units, 601 by 112. The six single connectors come first; the five channel-group
  // connectors after them reuse or neighbour those spots (AUX1_CH4 and AUX1_CH6 both start at
  // 191,31, like AUX1) and carry the trailing flag AddBand sets on hidden bands.
  return {IDD_INPUT_MODE, "", "Arial", 8, WS_CHILD, 0, 0, 601, 112,
          {
              {static_cast<int>(IDC_MODE_HILEVEL), "Button", "", kOwnerDraw, 62, 25, 50, 14},
              {static_cast<int>(IDC_MODE_DIGITAL), "Button", "", kOwnerDraw, 424, 31, 30, 14},
              {static_cast<int>(IDC_MODE_AUX1), "Button", "", kOwnerDraw, 191, 31, 30, 14},
              {static_cast<int>(IDC_MODE_AUX2), "Button", "", kOwnerDraw, 267, 31, 30, 14},
              {static_cast<int>(IDC_MODE_AUX3), "Button", "", kOwnerDraw, 343, 31, 30, 14},
              {static_cast<int>(IDC_MODE_PHONE), "Button", "", kOwnerDraw, 501, 31, 30, 14},
              {static_cast<int>(IDC_MODE_AUX1_CH4), "Button", "", kOwnerDraw, 191, 31, 50, 14, true},
              {static_cast<int>(IDC_MODE_AUX2_CH56), "Button", "", kOwnerDraw, 343, 31, 50, 14, true},
              {static_cast<int>(IDC_MODE_AUX3_CH78), "Button", "", kOwnerDraw, 402, 92, 39, 14, true},
              {static_cast<int>(IDC_MODE_AUX1_CH6), "Button", "", kOwnerDraw, 191, 31, 66, 14, true},
              {static_cast<int>(IDC_MODE_AUX2_CH78), "Button", "", kOwnerDraw, 402, 92, 56, 14, true},
          }};
}

// One connector's pictures: three English ids from `en`, three Chinese from `zh` (0 none).
struct ConnectorFace {
  // First of three consecutive English picture ids, in the order normal, hover, pressed.
  UINT en;
  // First of three Chinese ids; FaceOf and AddPanelPictures both test it for zero before using it.
  UINT zh;
  int width, height;
  const char* label;
  const char* labelZh;
};
// The id runs must not overlap each other or the page-button runs in PageFaces (679 to 687, 4420
// to 4428), since FaceOf returns the first run that holds an id.
constexpr ConnectorFace kConnectorFaces[] = {
    {688, 4454, 114, 100, "Phone", "蓝牙"},       {676, 4451, 194, 120, "Hi.Level", "高电平"},
    {655, 4430, 114, 100, "AUX1", "AUX1"},        {658, 4433, 114, 100, "AUX2", "AUX2"},
    {661, 4436, 114, 100, "AUX3", "AUX3"},        {667, 4439, 229, 100, "AUX1 4CH", "AUX1 4CH"},
    {700, 4442, 114, 100, "AUX2 CH5/6", "AUX2 CH5/6"}, {703, 0, 114, 100, "AUX3 CH7/8", ""},
    {670, 4445, 343, 100, "AUX1 6CH", "AUX1 6CH"}, {710, 0, 114, 100, "AUX2 CH7/8", ""},
    {673, 4448, 120, 100, "S/PDIF", "数字"},
};

// Tests each English run before its Chinese run, in table order; a hit sets chinese and the phase
// (offset within the run), a miss leaves both untouched and returns nullptr. Example: 4434 lies in
// AUX2's Chinese run 4433 to 4435, giving chinese true, phase 1.
const ConnectorFace* FaceOf(UINT id, bool* chinese, int* phase) {
  for (const ConnectorFace& f : kConnectorFaces) {
    if (id >= f.en && id < f.en + 3) { *chinese = false; *phase = static_cast<int>(id - f.en); return &f; }
    if (f.zh && id >= f.zh && id < f.zh + 3) { *chinese = true; *phase = static_cast<int>(id - f.zh); return &f; }
  }
  return nullptr;
}

// Called only for ids AddPanelPictures takes from kConnectorFaces, so FaceOf finds a face.
// Example: 657 is AUX1's English run at offset 2, drawn as the pressed face labelled AUX1.
QImage PaintConnector(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  bool chinese = false;
  int phase = 0;
  const ConnectorFace* f = FaceOf(e.id, &chinese, &phase);
  QPainter p(&image);
  const State states[3] = {State::Normal, State::Hover, State::Pressed};
  const Language lang = chinese ? Language::Chinese : Language::English;
  // The 2-pixel inset on every side leaves a transparent margin around the button.
  SkinLook::DrawButton(p, image.rect().adjusted(2, 2, -2, -2), states[phase], QString::fromUtf8(chinese ? f->labelZh : f->label), lang);
  return image;
}

// The connector strip: a panel whose middle stays clear, so the owner's picture shows through.
QImage PaintModeBack(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(SkinLook::PanelBorder(), 3));
  p.setBrush(Qt::NoBrush);
  // Inset by 2 so the 3-pixel pen, centred on the outline, stays inside the image; corners have
  // radius 10.
  p.drawRoundedRect(QRectF(image.rect()).adjusted(2, 2, -2, -2), 10, 10);
  return image;
}


// The page's band rows: bands 0 to 14 shown, 15 to 30 hidden below them.
constexpr int kLabelX[15] = {30, 85, 138, 193, 246, 301, 354, 409, 462, 517, 570, 625, 678, 733, 786};
// All three tables are indexed by column k (0 to 14), not by band; AddBand maps hidden bands onto
// these same columns.
constexpr int kEditX[15] = {34, 89, 142, 198, 250, 305, 358, 413, 466, 522, 574, 630, 685, 738, 792};
constexpr int kSliderX[15] = {38, 80, 134, 189, 240, 296, 348, 404, 457, 514, 565, 622, 676, 729, 782};

// Adds nine controls for band i, each id being its kind's base plus i, so each kind's ids run
// contiguously over all bands. A hidden band reuses a shown band's column, moved 161 units down,
// with the trailing hidden flag set.
void AddBand(std::vector<DialogControl>& c, int i) {
  const bool hidden = i >= INPUT_SHOWN_BANDS;
  // Clamping keeps k inside the 15-entry tables when hidden bands outnumber shown ones; with 15
  // shown and 31 bands, band 30 gives min(15, 14) = 14 and shares band 29's column.
  const int k = hidden ? std::min(i - INPUT_SHOWN_BANDS, INPUT_SHOWN_BANDS - 1) : i;
  const int dy = hidden ? 161 : 0;
  // Only the label, slider and bypass take WS_DISABLED; the three edits stay enabled even when
  // hidden.
  const DWORD off = hidden ? WS_DISABLED : 0;
  const DWORD edit = ES_CENTER | ES_AUTOHSCROLL;
  c.push_back({static_cast<int>(IDC_IN_LABEL) + i, "Static", "", SS_CENTER | off, kLabelX[k], 187 + dy, 29, 8, hidden});
  c.push_back({static_cast<int>(IDC_IN_FREQ) + i, "Edit", "", edit, kEditX[k], 201 + dy, 21, 8, hidden});
  c.push_back({static_cast<int>(IDC_IN_Q) + i, "Edit", "", edit, kEditX[k], 215 + dy, 21, 8, hidden});
  c.push_back({static_cast<int>(IDC_IN_GAIN) + i, "Edit", "", edit, kEditX[k], 229 + dy, 21, 8, hidden});
  // The spins of every band, shown or not, sit at the same spot (986, 0, 8 by 8) with the trailing
  // flag set.
  c.push_back({static_cast<int>(IDC_IN_FREQ_SPIN) + i, "msctls_updown32", "", kPageSpinStyle, 986, 0, 8, 8, true});
  c.push_back({static_cast<int>(IDC_IN_Q_SPIN) + i, "msctls_updown32", "", kPageSpinStyle, 986, 0, 8, 8, true});
  c.push_back({static_cast<int>(IDC_IN_GAIN_SPIN) + i, "msctls_updown32", "", kPageSpinStyle, 986, 0, 8, 8, true});
  c.push_back({static_cast<int>(IDC_IN_SLIDER) + i, "Static", "", SS_NOTIFY | SS_BITMAP | off, kSliderX[k], 241 + dy, 18, 14, hidden});
  // The bypass moves 120 units for a hidden band (297 to 417), not the 161 the other controls
  // move.
  c.push_back({static_cast<int>(IDC_IN_BYPASS) + i, "Button", "BY", kOwnerDraw | off, kSliderX[k], hidden ? 417 : 297, 16, 12, hidden});
}

DialogTemplate InputPageTemplate() {
  // Template units, 1024 by 431, font size 7; the controls of every band come first, then the
  // page's fixed buttons.
  DialogTemplate t{IDD_INPUT_PAGE, "", "Arial", 7, WS_CHILD, 0, 0, 1024, 431, {}};
  auto& c = t.controls;
  for (int i = 0; i < INPUT_BANDS; ++i) AddBand(c, i);
  // Labels carry their band number.
  static const char* const kNumbers[INPUT_BANDS] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
                                                    "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22",
                                                    "23", "24", "25", "26", "27", "28", "29", "30", "31"};
  // Finds the label controls by id range and gives each its band number, so IDC_IN_LABEL + 4 gets
  // the text 5.
  for (DialogControl& d : c)
    if (d.id >= static_cast<int>(IDC_IN_LABEL) && d.id < static_cast<int>(IDC_IN_LABEL) + INPUT_BANDS) d.text = kNumbers[d.id - IDC_IN_LABEL];
  c.push_back({static_cast<int>(IDC_IN_GAIN_LABEL), "Button", "", kOwnerDraw | WS_DISABLED, 8, 199, 24, 40});
  c.push_back({static_cast<int>(IDC_IN_EQ_MODE), "Button", "", kOwnerDraw, 891, 361, 50, 16});
  c.push_back({static_cast<int>(IDC_IN_EQ_BYPASS), "Button", "", kOwnerDraw, 891, 316, 50, 16});
  c.push_back({static_cast<int>(IDC_IN_RESET_EQ), "Button", "", kOwnerDraw, 891, 339, 50, 16});
  c.push_back({static_cast<int>(IDC_IN_GRAPH), "Static", "1", SS_NOTIFY, 5, 9, 814, 156});
  c.push_back({static_cast<int>(IDC_IN_SOURCE_LABEL), "Button", "", kOwnerDraw | WS_DISABLED, 887, 405, 80, 20});
  for (int k = 0; k < 3; ++k)
    c.push_back({static_cast<int>(IDC_IN_LAYOUT) + k, "Button", "", kOwnerDraw, 38, 342 + 26 * k, 40, 20});
  for (int k = 0; k < 6; ++k)
    c.push_back({static_cast<int>(IDC_IN_SOURCE) + k, "Button", "", kOwnerDraw, 911, 22 + 27 * k, 80, 22});
  c.push_back({static_cast<int>(IDC_IN_ALT_SOURCE), "Button", "", kOwnerDraw, 998, 201, 24, 40});
  c.push_back({static_cast<int>(IDC_IN_HILEVEL_1WAY), "Button", "", kOwnerDraw, 998, 256, 24, 22});
  c.push_back({static_cast<int>(IDC_IN_HILEVEL_2WAY), "Button", "", kOwnerDraw, 998, 283, 24, 22});
  return t;
}

// Pictures of the page's own buttons: a labelled face per id.
struct PageFace {
  UINT id;
  int width, height;
  const char* lang;
  const char* label;
  State state;
};

// Rebuilt on every call; PaintPageFace calls it once per picture. Layout and way ids step 3 per
// item plus the phase, source ids hold the phase in the tens and the source in the units, and
// layout faces carry the same text in both languages.
std::vector<PageFace> PageFaces() {
  std::vector<PageFace> f;
  const State phase[3] = {State::Normal, State::Hover, State::Pressed};
  static const char* const kLayouts[3] = {"2 CH", "4CH 2CH", "6 CH"};
  static const char* const kWays[2] = {"1-Way", "2-Way"};
  static const char* const kWaysZh[2] = {"全频模式", "二分频"};
  static const char* const kSources[4] = {"S/PDIF", "Hi.Level", "Phone", "AUX1"};
  static const char* const kSourcesZh[4] = {"数字", "高电平", "蓝牙", "AUX1"};
  static const char* const kAlt[7] = {"S/PDIF", "Hi.Level", "Phone", "AUX1", "AUX2", "AUX3", "OFF"};
  static const char* const kAltZh[7] = {"数字", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3", "关闭"};
  for (UINT k = 0; k < 3; ++k)
    for (UINT p = 0; p < 3; ++p) {
      // Example: English "4CH 2CH" hover is 679 + 3 * 1 + 1 = 683; Chinese ids use the same
      // offsets from 4420.
      f.push_back({679 + 3 * k + p, 80, 34, "en", kLayouts[k], phase[p]});
      f.push_back({4420 + 3 * k + p, 80, 34, "zh", kLayouts[k], phase[p]});
    }
  for (UINT k = 0; k < 2; ++k)
    for (UINT p = 0; p < 3; ++p) {
      f.push_back({3150 + 3 * k + p, 48, 36, "en", kWays[k], phase[p]});
      f.push_back({3140 + 3 * k + p, 48, 36, "zh", kWaysZh[k], phase[p]});
    }
  for (UINT j = 0; j < 4; ++j) {
    for (UINT p = 0; p < 3; ++p) {
      // Example: English Phone hover is 8100 + 10 * 1 + 2 = 8112; Chinese runs from 8130, so
      // Chinese Phone hover is 8142.
      f.push_back({8100 + 10 * p + j, 150, 36, "en", kSources[j], phase[p]});
      f.push_back({8130 + 10 * p + j, 150, 36, "zh", kSourcesZh[j], phase[p]});
    }
    f.push_back({8210 + j, 150, 36, "en", kSources[j], State::Pressed});
    f.push_back({8200 + j, 150, 36, "zh", kSourcesZh[j], State::Pressed});
  }
  for (UINT a = 0; a < 7; ++a) {
    // Alternate-source faces come only in normal and hover, 48 by 70, each language and state in
    // its own run of seven.
    f.push_back({3120 + a, 48, 70, "en", kAlt[a], State::Normal});
    f.push_back({3130 + a, 48, 70, "en", kAlt[a], State::Hover});
    f.push_back({3100 + a, 48, 70, "zh", kAltZh[a], State::Normal});
    f.push_back({3110 + a, 48, 70, "zh", kAltZh[a], State::Hover});
  }
  return f;
}

QImage PaintPageFace(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(SkinLook::PanelBottom());
  QPainter p(&image);
  // Draws each face whose id matches; the runs PageFaces builds do not overlap, so at most one
  // matches, and an id with none keeps only the fill.
  for (const PageFace& f : PageFaces())
    if (f.id == e.id) {
      const Language lang = f.lang[0] == 'z' ? Language::Chinese : Language::English;
      SkinLook::DrawButton(p, image.rect(), f.state, QString::fromUtf8(f.label), lang);
    }
  return image;
}

QImage PaintPageBack(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(SkinLook::PanelBottom());
  QPainter p(&image);
  const Language lang = e.language[0] == 'z' ? Language::Chinese : Language::English;
  SkinLook::DrawPanel(p, image.rect(), lang == Language::Chinese ? QStringLiteral("输入") : QStringLiteral("Input"), lang);
  return image;
}

// Two language backgrounds of 1248 by 652, then one bitmap entry per page face with that face's
// size and language; PaintPageFace finds the face again by id.
void AddPagePictures(std::vector<PictureSheetEntry>& s) {
  s.push_back({IDB_INPUT_BACK_EN, PictureType::Bitmap, 1248, 652, "en", "input page background", "normal", &PaintPageBack});
  s.push_back({IDB_INPUT_BACK_ZH, PictureType::Bitmap, 1248, 652, "zh", "input page background", "normal", &PaintPageBack});
  for (const PageFace& f : PageFaces())
    s.push_back({f.id, PictureType::Bitmap, f.width, f.height, f.lang, "input page button", "face", &PaintPageFace});
}

PictureSheetEntry Png(UINT id, int w, int h, const char* lang, const char* role, const char* states,
                      QImage (*paint)(const PictureSheetEntry&)) {
  return {id, PictureType::Png, w, h, lang, role, states, paint};
}

// One language-neutral panel background, then three phase pictures per connector in English and,
// where zh is nonzero, in Chinese: 11 × 3 + 9 × 3 = 60 connector entries.
void AddPanelPictures(std::vector<PictureSheetEntry>& s) {
  s.push_back(Png(IDP_INPUT_MODE_BACK, 860, 175, "-", "input-source panel background", "normal", &PaintModeBack));
  static const char* const kPhases[3] = {"off normal", "off hover", "off pressed, on"};
  for (const ConnectorFace& f : kConnectorFaces) {
    for (UINT k = 0; k < 3; ++k) {
      s.push_back(Png(f.en + k, f.width, f.height, "en", "input connector", kPhases[k], &PaintConnector));
      if (f.zh) s.push_back(Png(f.zh + k, f.width, f.height, "zh", "input connector", kPhases[k], &PaintConnector));
    }
  }
}

}  // namespace

AreaResources InputAreaResources() {
  AreaResources area;
  // Mode template first, then the page; panel pictures go into the list before the page pictures.
  area.templates = {InputModeTemplate(), InputPageTemplate()};
  AddPanelPictures(area.pictures);
  AddPagePictures(area.pictures);
  return area;
}
