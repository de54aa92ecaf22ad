// The output page: its dialog template and the pictures of its panels, buttons and sliders.
#include "res/ResourceAreas.h"

#include "platform/gui/AfxConst.h"
#include "res/ResourceOutputPage.h"
#include "res/SkinLook.h"

#include <QPainterPath>
#include <algorithm>
#include <array>

namespace {

using SkinLook::Language;
using SkinLook::State;

// Owner-drawn buttons: the system leaves painting their faces to the owner window.
constexpr DWORD kOwnerDraw = BS_OWNERDRAW;
constexpr DWORD kEdit = ES_AUTOHSCROLL;

// X of band column i (band 1 at 214, band 31 at 992 dialog units).
int BandX(int band) { return 214 + (778 * band + 15) / 30; }

// The band fields in pixels of the page's font (1.25 per dialog unit across, rounded as the window
// layer rounds): each wide enough for "20000" or "2.515" in the band font with the field's margins,
// and two pixels of the page at least between neighbours so they never read as one box. Each starts
// near its column (the label and slider are 20 units wide); its own spin stays hidden beside it.
constexpr int kBandFieldPixels = 29;
constexpr int kBandFieldGapPixels = 2;

// Converts dialog units to pixels at 1.25 pixels per unit, rounding halves up: 22 units gives
// (220+4)/8 = 28, and 23 units gives 234/8 = 29.
int AcrossPixels(int units) { return (units * 10 + 4) / 8; }

// The left edge and width, in dialog units, of one band's edit fields.
struct FieldSpan {
  int x, width;
};

// Walks the bands from left to right so that each field can be checked against the pixel right
// edge of the one before it.
std::array<FieldSpan, OUT_BANDS> BandFieldSpans() {
  std::array<FieldSpan, OUT_BANDS> spans{};
  int previousRight = 0;
  for (int i = 0; i < OUT_BANDS; ++i) {
    // Each field starts 2 units left of its column.
    int x = BandX(i) - 2;
    // When the pixel gap to the previous field is under 2, the field moves one unit right.
    if (i > 0 && AcrossPixels(x) - previousRight < kBandFieldGapPixels) ++x;
    // Widens from 23 units until rounding gives at least 29 pixels. Band index 1: the column is
    // 240, so x is 238 and its pixel is 298. At 23 units the right pixel is 326, only 28 wide, so
    // the width grows to 24 (pixel 328, 30 wide).
    int width = 23;
    while (AcrossPixels(x + width) - AcrossPixels(x) < kBandFieldPixels) ++width;
    spans[static_cast<size_t>(i)] = {x, width};
    // Kept in pixels, so the next field's gap test compares rounded edges as they appear on
    // screen.
    previousRight = AcrossPixels(x + width);
  }
  return spans;
}

// Adds nine controls per band. Each id is its family's base plus the band index, so every family
// needs OUT_BANDS consecutive ids. The label, slider and bypass button sit on the column x; the
// three edits use the computed span.
void AddBandRows(std::vector<DialogControl>& c) {
  const std::array<FieldSpan, OUT_BANDS> fields = BandFieldSpans();
  for (int i = 0; i < OUT_BANDS; ++i) {
    const int x = BandX(i);
    const FieldSpan& f = fields[static_cast<size_t>(i)];
    // Holds exactly 31 labels. A larger OUT_BANDS leaves null labels, and a smaller one fails to
    // compile.
    static const std::array<const char*, OUT_BANDS> kNumbers = {
        "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16",
        "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31"};
    c.push_back({IDC_OUT_BAND_LABEL + i, "Static", kNumbers[i], SS_CENTER, x, 225, 20, 8});
    c.push_back({IDC_OUT_BAND_FREQ_EDIT + i, "Edit", "", kEdit, f.x, 243, f.width, 9});
    // Each spin sits 21 units right of its column, just past the 20-unit label, and carries the
    // trailing true that keeps it hidden.
    c.push_back({IDC_OUT_BAND_FREQ_SPIN + i, "msctls_updown32", "", kPageSpinStyle, x + 21, 243, 6, 9, true});
    c.push_back({IDC_OUT_BAND_Q_EDIT + i, "Edit", "", kEdit, f.x, 259, f.width, 9});
    c.push_back({IDC_OUT_BAND_Q_SPIN + i, "msctls_updown32", "", kPageSpinStyle, x + 21, 259, 6, 9, true});
    c.push_back({IDC_OUT_BAND_GAIN_EDIT + i, "Edit", "", kEdit, f.x, 273, f.width, 9});
    c.push_back({IDC_OUT_BAND_GAIN_SPIN + i, "msctls_updown32", "", kPageSpinStyle, x + 21, 273, 6, 9, true});
    // The gain slider is a notifying static, 98 units tall, under the three value rows.
    c.push_back({IDC_OUT_BAND_SLIDER + i, "Static", "", SS_NOTIFY, x, 288, 20, 98});
    c.push_back({IDC_OUT_BAND_BYPASS + i, "Button", "BY", kOwnerDraw, x + 2, 388, 16, 12});
  }
}

// The speaker-position buttons as the speakers sit in a car seen from above: the front at the top,
// the left side on the left, each side's tweeter, midrange and woofer in one column beside its
// two-way and full-range column, the centre speakers down the middle, the rear pairs lower and the
// subwoofers across the back. Columns and rows in dialog units, inside the speaker panel.
struct SpeakerPlace {
  // A speaker button's control id and its top-left corner, in dialog units.
  int id, x, y;
};

// The columns mirror around kCentre (76): the outer columns sit 42 units to either side and the
// inner ones 30.
constexpr int kOuterLeft = 34, kInnerLeft = 46, kCentre = 76, kInnerRight = 106, kOuterRight = 118;
// Front rows fall at 70, 83 and 96; rear rows at 136, 149 and 162; the subwoofer row at 180.
constexpr int kFront = 70, kRowPitch = 13, kRear = 136, kBack = 180;

// Rows are in layout order, not id order. AddSpeakerButtons looks each id up, so every id from
// IDC_OUT_SPEAKER_FIRST across OUT_SPEAKER_BUTTONS must appear here.
constexpr SpeakerPlace kSpeakerPlaces[OUT_SPEAKER_BUTTONS] = {
    {4605, kOuterLeft, kFront},  {4604, kOuterLeft, kFront + kRowPitch},  {4603, kOuterLeft, kFront + 2 * kRowPitch},
    {4606, kInnerLeft, kFront},  {4607, kInnerLeft, kFront + kRowPitch},  {4608, kInnerLeft, kFront + 2 * kRowPitch},
    {4601, kCentre, kFront},     {4600, kCentre, kFront + kRowPitch},     {4602, kCentre, kFront + 2 * kRowPitch},
    {4612, kInnerRight, kFront}, {4613, kInnerRight, kFront + kRowPitch}, {4614, kInnerRight, kFront + 2 * kRowPitch},
    {4611, kOuterRight, kFront}, {4610, kOuterRight, kFront + kRowPitch}, {4609, kOuterRight, kFront + 2 * kRowPitch},
    {4616, kOuterLeft, kRear},   {4615, kOuterLeft, kRear + kRowPitch},   {4619, kOuterLeft, kRear + 2 * kRowPitch},
    {4618, kOuterRight, kRear},  {4617, kOuterRight, kRear + kRowPitch},  {4620, kOuterRight, kRear + 2 * kRowPitch},
    {4621, kCentre - 12, kBack}, {4623, kCentre, kBack},                  {4622, kCentre + 12, kBack},
};

void AddSpeakerButtons(std::vector<DialogControl>& c) {
  // Buttons are added in id order, so their template order, and with it their z and tab order,
  // follows the ids rather than screen position.
  for (int id = IDC_OUT_SPEAKER_FIRST; id < IDC_OUT_SPEAKER_FIRST + OUT_SPEAKER_BUTTONS; ++id) {
    const auto place = std::find_if(std::begin(kSpeakerPlaces), std::end(kSpeakerPlaces),
                                    [id](const SpeakerPlace& s) { return s.id == id; });
    // Every speaker button is 8 by 11 units, owner-drawn, at the place found for its id.
    c.push_back({id, "Button", "", kOwnerDraw, place->x, place->y, 8, 11});
  }
}

// Fixed controls come first, then the band rows and speaker buttons are appended, so those come
// last in the template.
std::vector<DialogControl> PageControls() {
  std::vector<DialogControl> c = {
      // Wide enough for the widest level, "-59.9dB", beside the mute button.
      {IDC_OUT_LEVEL_EDIT, "Edit", "", kEdit, 10, 19, 46, 10},
      {IDC_OUT_LEVEL_SPIN, "msctls_updown32", "", kPageSpinStyle, 56, 19, 6, 10, true},
      {IDC_OUT_MUTE, "Button", "", kOwnerDraw, 71, 17, 25, 10},
      {IDC_OUT_POLARITY, "Button", "", kOwnerDraw, 131, 17, 24, 11},
      {IDC_OUT_LEVEL_SLIDER, "Static", "", SS_NOTIFY, 7, 34, 165, 27},
      {IDC_OUT_GRAPH, "Static", "", SS_NOTIFY | SS_CENTER, 184, 6, 829, 203},
      {IDC_OUT_DELAY_EDIT, "Edit", "", kEdit, 38, 230, 36, 9},
      {IDC_OUT_DELAY_SPIN, "msctls_updown32", "", kPageSpinStyle, 74, 230, 6, 9, true},
      {IDC_OUT_DELAY_UNIT_LIST, "Button", "", kOwnerDraw, 124, 228, 32, 11},
      {IDC_OUT_HPF_SLOPE, "Button", "", kOwnerDraw, 11, 288, 69, 13},
      {IDC_OUT_LPF_SLOPE, "Button", "", kOwnerDraw, 101, 288, 71, 13},
      {IDC_OUT_HPF_FREQ_EDIT, "Edit", "", kEdit, 13, 320, 62, 11},
      {IDC_OUT_HPF_FREQ_SPIN, "msctls_updown32", "", kPageSpinStyle, 75, 320, 6, 11, true},
      {IDC_OUT_LPF_FREQ_EDIT, "Edit", "", kEdit, 103, 320, 62, 11},
      {IDC_OUT_LPF_FREQ_SPIN, "msctls_updown32", "", kPageSpinStyle, 165, 320, 6, 11, true},
      {IDC_OUT_HPF_TYPE, "Button", "", kOwnerDraw, 11, 351, 68, 13},
      {IDC_OUT_LPF_TYPE, "Button", "", kOwnerDraw, 101, 351, 71, 13},
      {IDC_OUT_EQ_RESET, "Button", "", kOwnerDraw, 9, 380, 21, 14},
      {IDC_OUT_ALL_BYPASS, "Button", "ALLBYPASS", kOwnerDraw, 62, 380, 21, 14},
      {IDC_OUT_EQ_MODE, "Button", "", kOwnerDraw, 115, 380, 21, 14},
      // Hidden controls.
      {IDC_OUT_TITLE, "Static", "", SS_CENTER, 10, 4, 60, 10, true},
      {IDC_OUT_DELAY_MARKER, "Static", "", 0, 10, 400, 10, 8, true},
      {IDC_OUT_PANEL_PICTURE_A, "Static", "", SS_BITMAP, 10, 410, 40, 14, true},
      {IDC_OUT_PANEL_PICTURE_B, "Static", "", SS_BITMAP, 60, 410, 40, 14, true},
      {IDC_OUT_UNBOUND_FIRST, "Static", "", 0, 1020, 10, 40, 8, true},
      {IDC_OUT_UNBOUND_FIRST + 1, "Static", "", 0, 1020, 20, 40, 8, true},
      {IDC_OUT_UNBOUND_FIRST + 2, "Static", "", 0, 1020, 30, 40, 8, true},
      {IDC_OUT_LANGUAGE_PICTURE, "Button", "", kOwnerDraw | WS_DISABLED, 1020, 40, 32, 11, true},
      {IDC_OUT_FREQ_LIST_A, "Button", "", kOwnerDraw | WS_DISABLED, 1020, 55, 69, 13, true},
      {IDC_OUT_FREQ_LIST_B, "Button", "", kOwnerDraw | WS_DISABLED, 1020, 70, 69, 13, true},
      {IDC_OUT_PAGE2, "Button", "", kOwnerDraw, 1020, 85, 32, 11, true},
      {IDC_OUT_SOURCE_PICTURE, "Button", "", kOwnerDraw | WS_DISABLED, 1020, 100, 64, 13, true},
      {IDC_OUT_DELAY_MS_EDIT, "Edit", "", kEdit, 1020, 115, 88, 13, true},
      {IDC_OUT_DELAY_CM_EDIT, "Edit", "", kEdit, 1020, 130, 88, 13, true},
      {IDC_OUT_DELAY_INCH_EDIT, "Edit", "", kEdit, 1020, 145, 88, 13, true},
      {IDC_OUT_DELAY_MS_SPIN, "msctls_updown32", "", kPageSpinStyle, 1108, 115, 6, 13, true},
      {IDC_OUT_DELAY_CM_SPIN, "msctls_updown32", "", kPageSpinStyle, 1108, 130, 6, 13, true},
      {IDC_OUT_DELAY_INCH_SPIN, "msctls_updown32", "", kPageSpinStyle, 1108, 145, 6, 13, true},
      {IDC_OUT_LEVEL2_EDIT, "Edit", "", kEdit | WS_DISABLED, 1020, 160, 34, 10, true},
      {IDC_OUT_LEVEL2_SPIN, "msctls_updown32", "", kPageSpinStyle, 1054, 160, 6, 10, true},
      {IDC_OUT_LEVEL2_SLIDER, "Static", "", SS_NOTIFY, 1020, 172, 110, 27, true},
      {IDC_OUT_POLARITY_PICTURE, "Static", "", SS_NOTIFY, 1020, 200, 80, 43, true},
      {IDC_OUT_ANGLE_EDIT, "Edit", "", kEdit, 1020, 245, 40, 10, true},
      {IDC_OUT_ANGLE_SPIN, "msctls_updown32", "", kPageSpinStyle, 1060, 245, 6, 10, true},
      {IDC_OUT_FREQUENCY_EDIT, "Edit", "", kEdit, 1020, 258, 40, 10, true},
      {IDC_OUT_FREQUENCY_SPIN, "msctls_updown32", "", kPageSpinStyle, 1060, 258, 6, 10, true},
  };
  // Band rows must be added before the speaker buttons to keep that template order.
  AddBandRows(c);
  AddSpeakerButtons(c);
  return c;
}

DialogTemplate OutputPageTemplate() {
  // A child page of 1135 by 460 units in Arial 7. The font sets the size of a dialog unit that
  // AcrossPixels assumes.
  return {IDD_OUTPUT_PAGE, "", "Arial", 7, WS_CHILD, 0, 0, 1135, 460, PageControls()};
}

// A button face: its label in each language and the state it shows.
struct Face {
  UINT id;
  const char* en;
  // An empty zh label makes PaintFace fall back to en, even on a Chinese picture.
  const char* zh;
  State state;
  // The colour DrawButton gets for this face: amber for most faces, alert red for the on/off
  // faces.
  QColor accent;
};

QColor Amber() { return SkinLook::Accent(); }
QColor Red() { return SkinLook::Alert(); }

const std::vector<Face>& Faces() {
  // Built once on the first call, as a function-local static. PaintFace searches it linearly by
  // id.
  static const std::vector<Face> faces = {
      {IDB_OUT_POL_SETUP_PRESSED, "POL", "极性", State::Pressed, Amber()},
      {IDB_OUT_POL_ZH, "", "正相", State::Normal, Amber()},
      {IDB_OUT_POL_ZH_HOVER, "", "正相", State::Hover, Amber()},
      {IDB_OUT_POL_ZH_PRESSED, "", "反相", State::Pressed, Amber()},
      {IDB_OUT_POL_ZH_ON_HOVER, "", "反相", State::OnHover, Amber()},
      {IDB_OUT_POL_EN, "POL +", "", State::Normal, Amber()},
      {IDB_OUT_POL_EN_HOVER, "POL +", "", State::Hover, Amber()},
      {IDB_OUT_POL_EN_PRESSED, "POL -", "", State::Pressed, Amber()},
      {IDB_OUT_POL_EN_ON_HOVER, "POL -", "", State::OnHover, Amber()},
      {IDB_OUT_RESET_ZH, "", "重置", State::Normal, Amber()},
      {IDB_OUT_RESET_ZH_HOVER, "", "重置", State::Hover, Amber()},
      {IDB_OUT_RESET_EN, "RESET", "", State::Normal, Amber()},
      {IDB_OUT_RESET_EN_HOVER, "RESET", "", State::Hover, Amber()},
      {IDB_OUT_ALLBYP_ZH, "", "全部直通", State::On, Amber()},
      {IDB_OUT_ALLBYP_ZH_HOVER, "", "全部直通", State::OnHover, Amber()},
      {IDB_OUT_ALLBYP_ZH_OFF, "", "全部直通", State::Normal, Amber()},
      {IDB_OUT_ALLBYP_ZH_OFF_HOVER, "", "全部直通", State::Hover, Amber()},
      {IDB_OUT_ALLBYP_EN, "BYPASS", "", State::On, Amber()},
      {IDB_OUT_ALLBYP_EN_HOVER, "BYPASS", "", State::OnHover, Amber()},
      {IDB_OUT_ALLBYP_EN_OFF, "BYPASS", "", State::Normal, Amber()},
      {IDB_OUT_ALLBYP_EN_OFF_HOVER, "BYPASS", "", State::Hover, Amber()},
      {IDB_OUT_MUTE, "ON", "", State::Normal, Red()},
      {IDB_OUT_MUTE_HOVER, "ON", "", State::Hover, Red()},
      {IDB_OUT_MUTE_PRESSED, "OFF", "", State::Pressed, Red()},
      {IDB_OUT_MUTE_ON, "OFF", "", State::On, Red()},
      {IDB_OUT_MUTE_ZH, "", "开启", State::Normal, Red()},
      {IDB_OUT_MUTE_ZH_HOVER, "", "开启", State::Hover, Red()},
      {IDB_OUT_MUTE_ZH_PRESSED, "", "关闭", State::Pressed, Red()},
      {IDB_OUT_MUTE_ZH_ON, "", "关闭", State::On, Red()},
      {IDB_OUT_BYPASS_ON, "BY", "", State::On, Amber()},
      {IDB_OUT_BYPASS_ON_HOVER, "BY", "", State::OnHover, Amber()},
      {IDB_OUT_BYPASS_OFF, "BY", "", State::Normal, Amber()},
      {IDB_OUT_BYPASS_OFF_HOVER, "BY", "", State::Hover, Amber()},
      {IDB_OUT_BYPASS_ZH_ON, "", "直通", State::On, Amber()},
      {IDB_OUT_BYPASS_ZH_ON_HOVER, "", "直通", State::OnHover, Amber()},
      {IDB_OUT_BYPASS_ZH_OFF, "", "直通", State::Normal, Amber()},
      {IDB_OUT_BYPASS_ZH_OFF_HOVER, "", "直通", State::Hover, Amber()},
      {IDB_OUT_LANGUAGE_EN, "EN", "EN", State::Disabled, Amber()},
      {IDB_OUT_LANGUAGE_ZH, "中文", "中文", State::Disabled, Amber()},
      {IDB_OUT_PANEL_A, "PANEL", "PANEL", State::Normal, Amber()},
      {IDB_OUT_PANEL_B, "PANEL", "PANEL", State::Pressed, Amber()},
  };
  return faces;
}

// Reads the language from the entry's tag through PictureLanguage.
Language LanguageOf(const PictureSheetEntry& e) { return PictureLanguage(e); }

// The canvas comes from PictureCanvas, sized from the entry.
QImage Canvas(const PictureSheetEntry& e) { return PictureCanvas(e); }

QImage PaintFace(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  const auto& faces = Faces();
  // Every id handed to this painter must have a row in Faces.
  const auto it = std::find_if(faces.begin(), faces.end(), [&](const Face& f) { return f.id == e.id; });
  const Language lang = LanguageOf(e);
  // A Chinese picture uses zh only when it is non-empty. IDB_OUT_MUTE_ZH therefore draws its zh
  // label, while the language pictures carry the same text in both fields.
  const char* label = lang == Language::Chinese && it->zh[0] ? it->zh : it->en;
  SkinLook::DrawButton(p, image.rect(), it->state, QString::fromUtf8(label), lang, it->accent);
  return image;
}

// The input source shown on the page: source 0..6 of either language set.
QImage PaintSource(const PictureSheetEntry& e) {
  static const char* const kEn[7] = {"DIGITAL", "HI-LEVEL", "BT", "AUX1", "AUX2", "AUX3", "OFF"};
  static const char* const kZh[7] = {"数字", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3", "关闭"};
  const Language lang = LanguageOf(e);
  // The source index is the id minus its language's base, so each set needs seven consecutive ids.
  // IDB_OUT_SOURCE_EN + 2 gives index 2, "BT".
  const int source = static_cast<int>(e.id - (lang == Language::Chinese ? IDB_OUT_SOURCE_ZH : IDB_OUT_SOURCE_EN));
  QImage image = Canvas(e);
  QPainter p(&image);
  SkinLook::DrawButton(p, image.rect(), State::Disabled,
                       QString::fromUtf8(lang == Language::Chinese ? kZh[source] : kEn[source]), lang);
  return image;
}

// A drop-list button: a face with a down arrow at the right.
QImage PaintListButton(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  // Hover is decided by id, because one painter serves both list buttons and both of their states.
  const bool hover = e.id == IDB_OUT_LIST_HOVER || e.id == IDB_OUT_UNIT_LIST_HOVER;
  SkinLook::DrawButton(p, image.rect(), hover ? State::Hover : State::Normal, QString(), Language::English);
  // The arrow takes a strip kDropArrowWidth wide at the right edge, over the full height.
  SkinLook::DrawDropArrow(p, QRect(e.width - SkinLook::kDropArrowWidth, 0, SkinLook::kDropArrowWidth, e.height), hover);
  return image;
}

QImage PaintHorizontalChannel(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  SkinLook::DrawSliderTrack(p, image.rect());
  // The active channel lies between the start and the thumb: a lit groove.
  if (e.id == IDB_OUT_LEVEL_CHANNEL_ACTIVE)
    p.fillRect(QRect(5, image.height() / 2 - 2, image.width() - 10, 4), SkinLook::Accent().darker(140));
  return image;
}

QImage PaintThumb(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  // Only the plain band thumb passes false as DrawSliderThumb's flag; the level thumb and the
  // outside and inside band thumbs pass true.
  SkinLook::DrawSliderThumb(p, image.rect(), e.id != IDB_OUT_BAND_THUMB);
  if (e.id == IDB_OUT_BAND_THUMB_OUTSIDE) {  // outside the crossover band: dimmed with the alert edge
    p.setPen(SkinLook::Alert());
    // Shrinking by one pixel keeps the right and bottom edges of the 1 px border inside the image.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
  }
  return image;
}

// A vertical band-gain groove with a centre (0 dB) mark.
QImage PaintBandChannel(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  const QRect r = image.rect();
  SkinLook::DrawPanel(p, r);
  const int cx = r.center().x();
  // The slider shows the active channel between the top and the thumb: a lit groove.
  const bool lit = e.id == IDB_OUT_BAND_CHANNEL_ACTIVE;
  // The groove is 4 px wide on the centre line, 6 px in from the top and bottom, and near black
  // unless the picture is the active one.
  p.fillRect(QRect(cx - 2, r.top() + 6, 4, r.height() - 12), lit ? SkinLook::Accent().darker(140) : QColor(10, 12, 14));
  p.setPen(SkinLook::PanelBorder());
  for (int k = 0; k <= 8; ++k) {
    // Nine ticks over height minus 13. At a height of 148 they run from y 6 to 141, about 17 px
    // apart.
    const int y = r.top() + 6 + (r.height() - 13) * k / 8;
    // The middle tick (k = 4) is twice as long: the 0 dB mark.
    const int len = k == 4 ? 6 : 3;
    p.drawLine(r.left() + 2, y, r.left() + 2 + len, y);
  }
  return image;
}

// The polarity indicator: a sine over its panel; the inverted thumb flips it.
QImage PaintPolarity(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  const QRect r = image.rect();
  SkinLook::DrawPanel(p, r);
  // The indicator channel is a plain panel; only the two thumbs get a wave.
  if (e.id == IDB_OUT_POL_INDICATOR) return image;
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath wave;
  // The inverted thumb negates the amplitude, which flips the wave vertically.
  const double sign = e.id == IDB_OUT_POL_INVERTED ? -1 : 1;
  for (int x = 2; x < r.width() - 2; ++x) {
    // One full period (2π taken as 6.2832) across width minus 4 pixels, with an amplitude of half
    // the height less 3. On a 30 by 14 thumb the centre is at 7 and the amplitude is 4, spread
    // over x 2 to 27.
    const double y = r.height() / 2.0 - sign * (r.height() / 2.0 - 3) * std::sin((x - 2) * 6.2832 / (r.width() - 4));
    if (x == 2) wave.moveTo(x, y);
    else wave.lineTo(x, y);
  }
  p.setPen(QPen(SkinLook::Accent(), 1.5));
  p.drawPath(wave);
  return image;
}

// A panel with its title in a strip along its top (or its bottom), clear of the controls on it.
void DrawTitledPanel(QPainter& p, const QRect& r, const QString& title, Language lang, bool bottom = false) {
  SkinLook::DrawPanel(p, r);
  p.setFont(SkinLook::LabelFont(lang, SkinLook::kSmallLabel));
  p.setPen(SkinLook::TextDim());
  // A strip 14 px tall, inset 8 px on each side, placed 1 px below the top edge or ending just
  // inside the bottom edge.
  const QRect strip(r.left() + 8, bottom ? r.bottom() - 15 : r.top() + 1, r.width() - 16, 14);
  p.drawText(strip, Qt::AlignVCenter | Qt::AlignLeft, title);
}

// A car seen from above behind the speaker-position buttons, its front at the top: the body, the
// windscreen between the front and the rear speakers and the rear window before the boot.
void DrawCarOutline(QPainter& p) {
  // Saving and restoring keeps the antialiasing, pen and brush from leaking into the panels
  // PaintBackground draws after it.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(SkinLook::PanelBorder(), 1.5));
  p.setBrush(Qt::NoBrush);
  // Fixed picture pixels inside the SPEAKERS panel (4, 96, 222, 226). The half-pixel offsets keep
  // the 1.5 px stroke on pixel centres.
  p.drawRoundedRect(QRectF(34.5, 98.5, 134, 196), 26, 30);
  QPainterPath windscreen;
  windscreen.moveTo(48, 178);
  // 101.5 is the body's centre (34.5 + 134/2), so the windscreen and the rear window are both
  // symmetric.
  windscreen.quadTo(101.5, 160, 155, 178);
  p.drawPath(windscreen);
  QPainterPath rearWindow;
  rearWindow.moveTo(60, 261);
  rearWindow.quadTo(101.5, 267, 143, 261);
  p.drawPath(rearWindow);
  p.restore();
}

// The page background: the left column, the band table and their titles; the graph draws itself.
QImage PaintBackground(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  const Language lang = LanguageOf(e);
  const bool zh = lang == Language::Chinese;
  // Panels are drawn in order over one fill. Coordinates are picture pixels for the 1280 by 612
  // background.
  p.fillRect(image.rect(), SkinLook::PanelBottom());
  DrawTitledPanel(p, QRect(4, 4, 222, 88), zh ? QStringLiteral("电平") : QStringLiteral("LEVEL"), lang);
  DrawTitledPanel(p, QRect(4, 96, 222, 226), zh ? QStringLiteral("喇叭位置") : QStringLiteral("SPEAKERS"), lang, true);
  DrawCarOutline(p);
  DrawTitledPanel(p, QRect(4, 326, 222, 46), zh ? QStringLiteral("延时") : QStringLiteral("DELAY"), lang);
  DrawTitledPanel(p, QRect(4, 376, 222, 184), zh ? QStringLiteral("高通") : QStringLiteral("HPF"), lang);
  // The LPF title shares the HPF panel's strip and relies on the font and pen left by the
  // DrawTitledPanel call just before it.
  p.drawText(QRect(126, 377, 90, 14), Qt::AlignVCenter | Qt::AlignLeft, zh ? QStringLiteral("低通") : QStringLiteral("LPF"));
  SkinLook::DrawPanel(p, QRect(4, 564, 222, 44));
  // The band table panel runs from x 262 to 1276, within the 1280 px width.
  SkinLook::DrawPanel(p, QRect(262, 330, 1014, 278));
  p.setPen(SkinLook::TextDim());
  const char* const rows[4][2] = {{"BAND", "频段"}, {"FREQ", "频率"}, {"Q", "Q值"}, {"GAIN", "增益"}};
  // The rows are centred about 1 px below these y values, because each text box starts at y-6 and
  // is 14 tall.
  const int y[4] = {337, 364, 388, 409};
  for (int k = 0; k < 4; ++k)
    p.drawText(QRect(228, y[k] - 6, 36, 14), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(rows[k][zh ? 1 : 0]));
  return image;
}

PictureSheetEntry Entry(UINT id, int w, int h, const char* lang, const char* role, const char* states,
                        QImage (*paint)(const PictureSheetEntry&), PictureType type = PictureType::Bitmap) {
  // Fields follow PictureSheetEntry's aggregate order; the picture type defaults to Bitmap.
  return {id, type, w, h, lang, role, states, paint};
}

void AddFacePictures(std::vector<PictureSheetEntry>& s) {
  // Id ranges painted by PaintFace with the states text "face". The loop adds every id from first
  // to last inclusive, so each range must be consecutive ids.
  const struct {
    UINT first, last;
    int w, h;
    const char* lang;
    const char* role;
  } groups[] = {
      {IDB_OUT_POL_ZH, IDB_OUT_POL_ZH_HOVER, 36, 18, "zh", "output polarity button"},
      {IDB_OUT_POL_ZH_PRESSED, IDB_OUT_POL_ZH_PRESSED, 36, 18, "zh", "output polarity button"},
      {IDB_OUT_POL_EN, IDB_OUT_POL_EN_HOVER, 36, 18, "en", "output polarity button"},
      {IDB_OUT_POL_EN_PRESSED, IDB_OUT_POL_EN_PRESSED, 36, 18, "en", "output polarity button"},
      {IDB_OUT_RESET_ZH_HOVER, IDB_OUT_RESET_ZH, 72, 24, "zh", "equaliser reset button"},
      {IDB_OUT_RESET_EN, IDB_OUT_RESET_EN_HOVER, 72, 24, "en", "equaliser reset button"},
      {IDB_OUT_ALLBYP_ZH_OFF, IDB_OUT_ALLBYP_ZH, 72, 24, "zh", "all-bypass button"},
      {IDB_OUT_ALLBYP_EN_OFF, IDB_OUT_ALLBYP_EN_HOVER, 72, 24, "en", "all-bypass button"},
      {IDB_OUT_BYPASS_OFF, IDB_OUT_BYPASS_ON_HOVER, 20, 18, "en", "band bypass button"},
      {IDB_OUT_BYPASS_ZH_ON, IDB_OUT_BYPASS_ZH_OFF_HOVER, 20, 18, "zh", "band bypass button"},
  };
  for (const auto& g : groups)
    for (UINT id = g.first; id <= g.last; ++id) s.push_back(Entry(id, g.w, g.h, g.lang, g.role, "face", &PaintFace));
  // Single faces that fall outside the ranges, each with its own states text.
  s.push_back(Entry(IDB_OUT_ALLBYP_ZH_OFF_HOVER, 72, 24, "zh", "all-bypass button", "unchecked hover", &PaintFace));
  s.push_back(Entry(IDB_OUT_POL_SETUP_PRESSED, 36, 18, "-", "output polarity button before the language", "pressed", &PaintFace));
  s.push_back(Entry(IDB_OUT_POL_ZH_ON_HOVER, 36, 18, "zh", "output polarity button", "on hover", &PaintFace));
  s.push_back(Entry(IDB_OUT_POL_EN_ON_HOVER, 36, 18, "en", "output polarity button", "on hover", &PaintFace));
  // Four on/off pictures per language, keyed from the first id of each set. The zh flag picks the
  // matching hover, pressed and on ids.
  for (const auto& [first, lang] : {std::pair{IDB_OUT_MUTE, "en"}, std::pair{IDB_OUT_MUTE_ZH, "zh"}}) {
    const bool zh = first == IDB_OUT_MUTE_ZH;
    s.push_back(Entry(first, 36, 18, lang, "output on/off button", "off normal, on hover", &PaintFace));
    s.push_back(Entry(zh ? IDB_OUT_MUTE_ZH_HOVER : IDB_OUT_MUTE_HOVER, 36, 18, lang, "output on/off button", "off hover", &PaintFace));
    s.push_back(Entry(zh ? IDB_OUT_MUTE_ZH_PRESSED : IDB_OUT_MUTE_PRESSED, 36, 18, lang, "output on/off button", "pressed", &PaintFace));
    s.push_back(Entry(zh ? IDB_OUT_MUTE_ZH_ON : IDB_OUT_MUTE_ON, 36, 18, lang, "output on/off button, output off", "on normal", &PaintFace));
  }
  // The language pictures are disabled faces, 40 by 16, one per language.
  s.push_back(Entry(IDB_OUT_LANGUAGE_EN, 40, 16, "en", "language picture", "disabled off", &PaintFace));
  s.push_back(Entry(IDB_OUT_LANGUAGE_ZH, 40, 16, "zh", "language picture", "disabled on", &PaintFace));
  s.push_back(Entry(IDB_OUT_PANEL_A, 60, 20, "-", "hidden panel picture", "normal", &PaintFace));
  s.push_back(Entry(IDB_OUT_PANEL_B, 60, 20, "-", "hidden panel picture", "normal", &PaintFace));
}

// The first picture of each speaker-position triple (normal, hover, pressed) and the size of the
// cone it shows: tweeters small, midranges and two-ways middling, woofers and full-range large,
// subwoofers large in a box.
enum class Cone { Tweeter, Midrange, Woofer, Subwoofer };
// Each triple covers three ids: first, first+1 and first+2.
struct SpeakerTriple {
  UINT first;
  Cone cone;
};
constexpr SpeakerTriple kSpeakerTriples[] = {
    {7100, Cone::Tweeter}, {7103, Cone::Midrange}, {7106, Cone::Woofer},    {7110, Cone::Tweeter},
    {7113, Cone::Midrange}, {7116, Cone::Woofer},  {7120, Cone::Tweeter},   {7123, Cone::Woofer},
    {582, Cone::Subwoofer}, {585, Cone::Subwoofer}, {588, Cone::Subwoofer}};

// The radius scales with the picture's width. At width 12: tweeter 2, midrange 3, woofer and
// subwoofer 4.
double ConeRadius(Cone cone, int width) {
  switch (cone) {
    case Cone::Tweeter: return width / 6.0;
    case Cone::Midrange: return width / 4.0;
    default: return width / 3.0;
  }
}

// A speaker-position button (PNG): a cone in a face, dim while off, bright under the pointer, in the
// accent while its output is selected (the third picture of each triple is the pressed and on look).
QImage PaintSpeakerPosition(const PictureSheetEntry& e) {
  // A transparent ARGB32 canvas, unlike the opaque faces, to match the Png type given to these
  // entries.
  QImage image(e.width, e.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  int phase = 0;
  Cone cone = Cone::Woofer;
  // The phase and cone come from the triple whose range holds the id. An id in no triple keeps
  // phase 0 and a woofer cone.
  for (const SpeakerTriple& t : kSpeakerTriples)
    if (e.id >= t.first && e.id < t.first + 3) {
      phase = static_cast<int>(e.id - t.first);
      cone = t.cone;
    }
  // Phase 0 is normal, 1 is hover, and 2 is drawn as on.
  const State state = phase == 0 ? State::Normal : phase == 1 ? State::Hover : State::On;
  SkinLook::DrawButton(p, image.rect(), state, QString(), Language::English);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The ink brightens from dim through text to the accent as the phase rises.
  const QColor ink = phase == 2 ? SkinLook::Accent() : phase == 1 ? SkinLook::Text() : SkinLook::TextDim();
  const QPointF c = QRectF(image.rect()).center();
  const double r = ConeRadius(cone, image.width());
  if (cone == Cone::Subwoofer) {
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    // The subwoofer box is 2r+3 wide around the cone. At width 12, r is 4, so the square is 11 px,
    // from x 0.5 to 11.5 around a centre of 6.
    p.drawRect(QRectF(c.x() - r - 1.5, c.y() - r - 1.5, 2 * r + 3, 2 * r + 3));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawEllipse(c, r, r);
  return image;
}

// Order: faces, the two backgrounds, the sources, the list buttons, sliders, polarity pictures,
// band sliders, and last the 33 speaker PNGs from the 11 triples.
std::vector<PictureSheetEntry> Pictures() {
  std::vector<PictureSheetEntry> s;
  AddFacePictures(s);
  s.push_back(Entry(IDB_OUT_BACK_EN, 1280, 612, "en", "output page background", "normal", &PaintBackground));
  s.push_back(Entry(IDB_OUT_BACK_ZH, 1280, 612, "zh", "output page background", "normal", &PaintBackground));
  // Seven sources per language, matching the seven labels in each of PaintSource's arrays.
  for (UINT k = 0; k < 7; ++k) {
    s.push_back(Entry(IDB_OUT_SOURCE_EN + k, 80, 20, "en", "input source picture", "disabled", &PaintSource));
    s.push_back(Entry(IDB_OUT_SOURCE_ZH + k, 80, 20, "zh", "input source picture", "disabled", &PaintSource));
  }
  s.push_back(Entry(IDB_OUT_LIST, 88, 20, "-", "crossover and frequency list button", "normal", &PaintListButton));
  s.push_back(Entry(IDB_OUT_LIST_HOVER, 88, 20, "-", "crossover and frequency list button", "hover", &PaintListButton));
  // Wide enough for "INCH" or "毫秒" beside the arrow.
  s.push_back(Entry(IDB_OUT_UNIT_LIST, 60, 18, "-", "delay unit list button", "normal", &PaintListButton));
  s.push_back(Entry(IDB_OUT_UNIT_LIST_HOVER, 60, 18, "-", "delay unit list button", "hover", &PaintListButton));
  s.push_back(Entry(IDB_OUT_LEVEL_CHANNEL, 206, 28, "-", "output level slider channel", "normal", &PaintHorizontalChannel));
  s.push_back(Entry(IDB_OUT_LEVEL_CHANNEL_ACTIVE, 206, 28, "-", "output level slider channel", "active", &PaintHorizontalChannel));
  s.push_back(Entry(IDB_OUT_LEVEL_THUMB_ACTIVE, 11, 14, "-", "output level slider thumb", "active", &PaintThumb));
  s.push_back(Entry(IDB_OUT_POL_INDICATOR, 100, 64, "-", "polarity indicator channel", "normal", &PaintPolarity));
  s.push_back(Entry(IDB_OUT_POL_NORMAL, 30, 14, "-", "polarity indicator thumb, normal", "normal", &PaintPolarity));
  s.push_back(Entry(IDB_OUT_POL_INVERTED, 30, 14, "-", "polarity indicator thumb, inverted", "normal", &PaintPolarity));
  s.push_back(Entry(IDB_OUT_BAND_CHANNEL, 24, 148, "-", "band gain slider channel", "normal", &PaintBandChannel));
  s.push_back(Entry(IDB_OUT_BAND_CHANNEL_ACTIVE, 24, 148, "-", "band gain slider channel", "active", &PaintBandChannel));
  s.push_back(Entry(IDB_OUT_BAND_THUMB, 20, 10, "-", "band gain slider thumb", "normal", &PaintThumb));
  s.push_back(Entry(IDB_OUT_BAND_THUMB_OUTSIDE, 20, 10, "-", "band gain thumb outside the crossover band", "active", &PaintThumb));
  s.push_back(Entry(IDB_OUT_BAND_THUMB_INSIDE, 20, 10, "-", "band gain thumb inside the crossover band", "active", &PaintThumb));
  for (const SpeakerTriple& t : kSpeakerTriples)
    for (UINT k = 0; k < 3; ++k)
      s.push_back(Entry(t.first + k, 12, 16, "-", "speaker-position button", k == 0 ? "off normal" : k == 1 ? "off hover" : "pressed, on",
                        &PaintSpeakerPosition, PictureType::Png));
  return s;
}

}  // namespace

// The output page area has one template and its pictures, and no menus.
AreaResources OutputPageAreaResources() {
  AreaResources area;
  area.templates.push_back(OutputPageTemplate());
  area.pictures = Pictures();
  return area;
}
