// The channel pages: templates of the gain strip, the delay-unit panel, the curve overlay strip, the
// input-mix page and its column panel, and the pictures they show.
#include "res/ResourceAreas.h"

#include "platform/gui/AfxConst.h"
#include "res/ResourcePages.h"
#include "res/SkinLook.h"

#include <algorithm>

namespace {

using SkinLook::Language;
using SkinLook::State;

// Buttons with this style are painted by their owner from the pictures registered below, not drawn
// by the system.
constexpr DWORD kOwnerDraw = BS_OWNERDRAW;
// Level fields centre their number and scroll sideways when the text is wider than the field.
constexpr DWORD kEdit = ES_CENTER | ES_AUTOHSCROLL;
// Sliders and bars are static bitmap controls; SS_NOTIFY makes them report clicks to the page.
constexpr DWORD kSlider = SS_NOTIFY | SS_BITMAP;

// The strip is 380 x 28 pixels: title, level field, slider and mute button from left to right.
DialogTemplate GainStripTemplate() {
  // The controls that end in true are the hidden ones, as in the threshold dialog below: here the
  // spin, the unit list and the minus and plus buttons, which leaves the field, slider and mute
  // button that the comment above names.
  return {IDD_GAIN_STRIP, "", "MS Sans Serif", 8, WS_CHILD, 0, 0, 253, 17,
          {
              {IDC_GAIN_LEVEL_EDIT, "Edit", "", kEdit, 41, 3, 31, 11},
              {IDC_GAIN_LEVEL_SPIN, "msctls_updown32", "", kPageSpinStyle, 72, 3, 6, 11, true},
              {IDC_GAIN_LEVEL_SLIDER, "Static", "", kSlider, 74, 2, 153, 13},
              {IDC_GAIN_UNIT_LIST, "Button", "", kOwnerDraw | WS_DISABLED, 180, 3, 40, 11, true},
              {IDC_GAIN_MUTE, "Button", "", kOwnerDraw, 227, 2, 26, 13},
              {IDC_GAIN_MINUS, "Button", "", kOwnerDraw, 62, 2, 12, 11, true},
              {IDC_GAIN_PLUS, "Button", "", kOwnerDraw, 225, 2, 12, 11, true},
          }};
}

// The panel is 130 x 211 pixels under its heading: the unit toggles, then Reset, Lock Output and Link.
DialogTemplate DelayUnitsTemplate() {
  // The three unit toggles step down 19 units at a time (y 18, 37, 56). Reset and Lock share the
  // row at y 80, and Lock also starts disabled and hidden. Link sits alone below at y 102.
  return {IDD_DELAY_UNITS, "", "MS Sans Serif", 8, WS_CHILD, 0, 0, 87, 130,
          {
              {IDC_DELAY_MS, "Button", "", kOwnerDraw, 10, 18, 67, 15},
              {IDC_DELAY_CM, "Button", "", kOwnerDraw, 10, 37, 67, 15},
              {IDC_DELAY_INCH, "Button", "", kOwnerDraw, 10, 56, 67, 15},
              {IDC_DELAY_RESET, "Button", "", kOwnerDraw, 10, 80, 29, 15},
              {IDC_DELAY_LOCK, "Button", "", kOwnerDraw | WS_DISABLED, 48, 80, 29, 15, true},
              {IDC_DELAY_LINK, "Button", "", kOwnerDraw, 10, 102, 29, 15},
          }};
}

// Twelve buttons of 38 x 16 pixels in a column; the page sizes the strip to 46 x 222 pixels.
DialogTemplate CurveLineTemplate() {
  DialogTemplate t{IDD_CURVE_LINE, "", "Arial", 10, WS_CHILD, 0, 0, 34, 123, {}};
  // Button k sits at y = 1 + 9k with height 9, so the buttons touch edge to edge; k = 11 lands at
  // y 100 and ends at 109, inside the 123-high strip. Every button is a tab stop, but only the
  // first carries BS_DEFPUSHBUTTON, so Enter goes to channel 1.
  for (int k = 0; k < CURVE_LINE_CHANNELS; ++k)
    t.controls.push_back({kCurveButtons[k].id, "Button", "", kOwnerDraw | WS_TABSTOP | (k == 0 ? BS_DEFPUSHBUTTON : 0), 0, 1 + 9 * k, 16, 9});
  return t;
}

// Places one source row's eight controls around two anchors taken from MixRowIds, the field
// position and the slider position. For example, editX 100 puts the spin at 132, just right of the
// 32-wide field, and the on/off toggle at 80. The label sits 14 below the field, the minus 16 left
// of the slider, the plus 270 right of it and the bar 18 below it. The spin, minus, plus and
// on/off are hidden.
void AddMixRow(std::vector<DialogControl>& c, const MixRowIds& r) {
  c.push_back({r.edit, "Edit", "", kEdit, r.editX, r.editY, 32, 12});
  c.push_back({r.slider, "Static", "", kSlider, r.sliderX, r.sliderY, 18, 14});
  c.push_back({r.spin, "msctls_updown32", "", kPageSpinStyle, r.editX + 32, r.editY, 8, 12, true});
  c.push_back({r.minus, "Button", "", kOwnerDraw, r.sliderX - 16, r.sliderY + 2, 14, 12, true});
  c.push_back({r.plus, "Button", "", kOwnerDraw, r.sliderX + 270, r.sliderY + 2, 14, 12, true});
  c.push_back({r.label, "Static", "", SS_CENTER, r.editX, r.editY + 14, 32, 10});
  c.push_back({r.bar, "Static", "", kSlider, r.sliderX, r.sliderY + 18, 18, 14});
  c.push_back({r.onOff, "Button", "", kOwnerDraw, r.editX - 20, r.editY, 16, 9, true});
}

// The rows of sources 1 to 6, 11 and 12 lie in four bands on the page; the other eight lie below it.
DialogTemplate MixPageTemplate() {
  // Each kMixRows entry adds its eight controls in table order. OK and Cancel follow at the bottom
  // right, both disabled and hidden.
  DialogTemplate t{IDD_MIX_PAGE, "", "Arial", 7, WS_CHILD, 0, 0, 995, 560, {}};
  for (const MixRowIds& r : kMixRows) AddMixRow(t.controls, r);
  t.controls.push_back({IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_DISABLED, 900, 530, 40, 14, true});
  t.controls.push_back({IDCANCEL, "Button", "Cancel", WS_DISABLED, 945, 530, 40, 14, true});
  return t;
}

// The route-mix page is an empty child area 114 x 300 with no controls of its own.
DialogTemplate RouteMixTemplate() { return {IDD_ROUTE_MIX, "", "Arial", 7, WS_CHILD, 0, 0, 114, 300, {}}; }

// Only the threshold field is shown; the source fields, their spins, the fallback list, OK and
// Cancel stay hidden. The field is wide enough for its longest value, "-119dBu", in its 16-pixel font.
DialogTemplate InputNoiseTemplate() {
  // Unlike the other pages this is a popup with caption, system menu and modal frame, not a child
  // window.
  return {IDD_INPUT_NOISE, "Dialog", "Arial", 7, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 192, 103,
          {
              {IDC_NOISE_EDIT, "Edit", "", kEdit, 111, 47, 48, 12},
              {IDC_NOISE_SPIN, "msctls_updown32", "", kPageSpinStyle, 18, 66, 10, 14, true},
              {IDC_SRC5_EDIT, "Edit", "", kEdit | WS_DISABLED, 95, 7, 88, 12, true},
              {IDC_SRC5_SPIN, "msctls_updown32", "", kPageSpinStyle, 18, 8, 14, 14, true},
              {IDC_SRC6_EDIT, "Edit", "", kEdit | WS_DISABLED, 101, 8, 88, 12, true},
              {IDC_SRC6_SPIN, "msctls_updown32", "", kPageSpinStyle, 18, 30, 14, 14, true},
              {IDC_SRC7_EDIT, "Edit", "", kEdit | WS_DISABLED, 100, 7, 88, 12, true},
              {IDC_SRC7_SPIN, "msctls_updown32", "", kPageSpinStyle, 18, 50, 14, 14, true},
              {IDC_NOISE_ALT_SOURCE, "Button", "", kOwnerDraw, 29, 15, 40, 11, true},
              {IDOK, "Button", "OK", BS_DEFPUSHBUTTON, 16, 38, 50, 14, true},
              {IDCANCEL, "Button", "Cancel", 0, 6, 61, 50, 14, true},
          }};
}

// The painters get their language and blank starting image through these two wrappers, so both are
// looked up in one place.
Language LanguageOf(const PictureSheetEntry& e) { return PictureLanguage(e); }

QImage Canvas(const PictureSheetEntry& e) { return PictureCanvas(e); }

// A face with a label: which label and state follows from the id.
struct Face {
  UINT id;
  // Label drawn when the picture's language is Chinese; en is drawn otherwise. The delay-unit
  // faces leave the other language's label empty.
  const char* zh;
  const char* en;
  // The look DrawButton gives the face, which is independent of the picture's id order.
  State state;
};

const std::vector<Face>& Faces() {
  // The table is built once, on the first call, by the lambda that initialises the function-local
  // static. Later calls return the same vector, so PaintFace does not rebuild it for each picture.
  static const std::vector<Face> faces = [] {
    // The mix plus and minus faces use three consecutive ids each: normal, hover and pressed.
    std::vector<Face> f = {
        {IDB_GAIN_PLUS, "+", "+", State::Normal},          {IDB_GAIN_PLUS_HOVER, "+", "+", State::Hover},
        {IDB_GAIN_MINUS, "-", "-", State::Normal},         {IDB_GAIN_MINUS_HOVER, "-", "-", State::Hover},
        {IDB_MIX_PLUS, "+", "+", State::Normal},           {IDB_MIX_PLUS + 1, "+", "+", State::Hover},
        {IDB_MIX_PLUS + 2, "+", "+", State::Pressed},      {IDB_MIX_MINUS, "-", "-", State::Normal},
        {IDB_MIX_MINUS + 1, "-", "-", State::Hover},       {IDB_MIX_MINUS + 2, "-", "-", State::Pressed},
        {1156, "锁定", "HOLD", State::Pressed},             {1159, "锁定", "HOLD", State::Pressed},
        {1140, "联动", "LINK", State::Pressed},             {1141, "联动", "LINK", State::OnHover},
        {1144, "联动", "LINK", State::Pressed},             {1145, "联动", "LINK", State::OnHover},
    };
    const struct {
      UINT first;
      const char* zh;
      const char* en;
    } units[] = {{IDB_DELAY_MS_ZH, "毫秒", ""},  {IDB_DELAY_CM_ZH, "厘米", ""},  {IDB_DELAY_INCH_ZH, "英寸", ""},
                 {IDB_DELAY_MS_EN, "", "Ms"},    {IDB_DELAY_CM_EN, "", "Cm"},    {IDB_DELAY_INCH_EN, "", "Inch"}};
    // Each unit expands into three faces on consecutive ids: first is Normal, first + 1 is Hover
    // and first + 2 is On. For example, IDB_DELAY_CM_ZH + 2 becomes the lit 厘米 face with no
    // English label.
    for (const auto& u : units) {
      f.push_back({u.first, u.zh, u.en, State::Normal});
      f.push_back({u.first + 1, u.zh, u.en, State::Hover});
      f.push_back({u.first + 2, u.zh, u.en, State::On});
    }
    return f;
  }();
  return faces;
}

// Finds the face by a linear search on the picture id, picks the label by the picture's language
// and draws a button in the face's state. The id must be in Faces(); each picture that
// AddFacePictures registers with this painter has an entry there. For example, IDB_DELAY_CM_ZH + 1
// in Chinese draws 厘米 in the hover look.
QImage PaintFace(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  const auto& faces = Faces();
  const auto it = std::find_if(faces.begin(), faces.end(), [&](const Face& f) { return f.id == e.id; });
  const Language lang = LanguageOf(e);
  const char* label = lang == Language::Chinese ? it->zh : it->en;
  SkinLook::DrawButton(p, image.rect(), it->state, QString::fromUtf8(label), lang);
  return image;
}

// The unit list of the gain strip: a face with a down arrow.
QImage PaintListButton(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  // The face is drawn with no label, so only the arrow marks it.
  SkinLook::DrawButton(p, image.rect(), State::Normal, QString(), Language::English);
  // Antialiasing smooths the arrow's slanted edges, and NoPen fills it without an outline.
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(SkinLook::TextDim());
  // The arrow is centred 8.5 pixels in from the right edge at mid-height. For the 60 x 18 picture
  // that is (51.5, 9), giving the corners (47.5, 7), (55.5, 7) and (51.5, 12), a triangle pointing
  // down.
  const double cx = image.width() - 8.5, cy = image.height() / 2.0;
  const QPointF arrow[3] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 3}};
  p.drawPolygon(arrow, 3);
  return image;
}

QImage PaintDelayBack(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  const Language lang = LanguageOf(e);
  SkinLook::DrawPanel(p, image.rect());
  p.setFont(SkinLook::LabelFont(lang, 12));
  p.setPen(SkinLook::Text());
  // The heading box keeps 8 pixels free on each side and is 20 high. For the 131-wide picture it
  // is 115 wide.
  p.drawText(QRect(8, 4, image.width() - 16, 20), Qt::AlignVCenter | Qt::AlignLeft,
             lang == Language::Chinese ? QStringLiteral("单位") : QStringLiteral("Unit duration"));
  return image;
}

QImage PaintCurveLineBack(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  // Only the panel is drawn here; the overlay buttons paint their own pictures over it.
  SkinLook::DrawPanel(p, image.rect());
  return image;
}

// Overlay button of channel k: its number in the channel's accent; lit in its pressed and on look.
QImage PaintCurveButton(const PictureSheetEntry& e) {
  int channel = 0;
  State state = State::Normal;
  // Scans every channel's three ids. The pressed id maps to On, which gives the lit look. An id
  // not found leaves channel 0 in the Normal look.
  for (int k = 0; k < CURVE_LINE_CHANNELS; ++k) {
    const CurveButtonIds& b = kCurveButtons[k];
    if (e.id == b.normal || e.id == b.hover || e.id == b.pressed) {
      channel = k;
      state = e.id == b.pressed ? State::On : e.id == b.hover ? State::Hover : State::Normal;
    }
  }
  QImage image = Canvas(e);
  QPainter p(&image);
  // Buttons are numbered from 1, and the accent repeats every eight channels. Channel index 9
  // (button 10) takes the same accent as index 1 (button 2).
  SkinLook::DrawButton(p, image.rect(), state, QString::number(channel + 1), Language::English,
                       SkinLook::ChannelAccent(channel % 8));
  return image;
}

// The input-mix page: two columns of four row bands, each with its source name and a dark box
// behind the level field.
QImage PaintMixBack(const PictureSheetEntry& e) {
  static const char* const kNamesZh[8] = {"高电平1", "高电平2", "高电平3", "高电平4",
                                          "高电平 5/ 低电平左", "高电平 6/ 低电平右", "蓝牙左", "蓝牙右"};
  static const char* const kNamesEn[8] = {"Hi_Level1", "Hi_Level2", "Hi_Level3", "Hi_Level4",
                                          "HiLevel5/AUX-L", "HiLevel6/AUX-R", "Bluetooth-L", "Bluetooth-R"};
  // kShown[b] is the source number shown in band b, and kMixRows is indexed by source number minus
  // 1. So b = 6 shows source 11 from kMixRows[10] with the name at index 6, Bluetooth-L.
  static const int kShown[8] = {1, 2, 3, 4, 5, 6, 11, 12};
  const Language lang = LanguageOf(e);
  const bool zh = lang == Language::Chinese;
  QImage image = Canvas(e);
  QPainter p(&image);
  p.fillRect(image.rect(), SkinLook::PanelBottom());
  p.setFont(SkinLook::LabelFont(lang, 16));
  p.setPen(SkinLook::Text());
  p.drawText(QRect(16, 8, 500, 26), Qt::AlignVCenter | Qt::AlignLeft,
             zh ? QStringLiteral("混音&混频设置") : QStringLiteral("Mix & Mixing setting"));
  // Only the two page backgrounds count as drawn. The sixteen-band ids that also use this painter
  // get the same bands with their names in dim text.
  const bool drawn = e.id == IDB_MIX_BACK_ZH || e.id == IDB_MIX_BACK_EN;
  for (int b = 0; b < 8; ++b) {
    const MixRowIds& r = kMixRows[kShown[b] - 1];
    // Scales the template position to picture pixels: x by 5/4 and y by 3/2, both with integer
    // division. For editX 200 and editY 40 the field lands at (250, 60), the band at (120, 46)
    // sized 610 x 46, and the dark box at (247, 57) sized 46 x 24. The name then goes in the
    // band's left 118 pixels, starting at x 128.
    const int fieldX = r.editX * 5 / 4, fieldY = r.editY * 3 / 2;
    const QRect band(fieldX - 130, fieldY - 14, 610, 46);
    SkinLook::DrawPanel(p, band);
    p.fillRect(QRect(fieldX - 3, fieldY - 3, 46, 24), QColor(12, 14, 18));
    p.setFont(SkinLook::LabelFont(lang, SkinLook::kBodyLabel));
    p.setPen(drawn ? SkinLook::Text() : SkinLook::TextDim());
    p.drawText(QRect(band.left() + 8, band.top(), 118, band.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf8(zh ? kNamesZh[b] : kNamesEn[b]));
  }
  return image;
}

// The advanced dialog: the dark panel with the accent line along its top, the threshold label in the
// light text left of an accent frame around the place of the field (x 138..198, y 70..89).
QImage PaintNoiseBack(const PictureSheetEntry& e) {
  // Unlike the other painters this starts from a bare image of the entry's size, which the panel
  // then covers in full.
  QImage image(e.width, e.height, QImage::Format_RGB32);
  QPainter p(&image);
  SkinLook::DrawPanel(p, image.rect());
  p.fillRect(QRect(0, 0, e.width, 3), SkinLook::Accent());
  const Language lang = LanguageOf(e);
  p.setFont(SkinLook::LabelFont(lang, SkinLook::kBodyLabel, false));
  p.setPen(SkinLook::Text());
  // The label is right-aligned in x 8..132, so it ends just left of the accent frame at 136.
  p.drawText(QRect(8, 67, 124, 24), Qt::AlignVCenter | Qt::AlignRight,
             lang == Language::Chinese ? QStringLiteral("输入噪声门限：") : QStringLiteral("Noise Threshold:"));
  // The accent fill covers x 136..199 and y 68..90, 2 pixels beyond the field's place on each
  // side. The field drawn over it leaves a 2-pixel accent rim.
  p.fillRect(QRect(136, 68, 64, 23), SkinLook::Accent());
  return image;
}

QImage PaintThumb(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  // Only IDB_MIX_THUMB_FOCUS gets the focused look; the other two thumb ids share the plain one.
  SkinLook::DrawSliderThumb(p, image.rect(), e.id == IDB_MIX_THUMB_FOCUS);
  return image;
}

// Fills an entry as a bitmap. The language, role and state strings are stored as given, and paint
// is the function that later draws it.
PictureSheetEntry Entry(UINT id, int w, int h, const char* lang, const char* role, const char* states,
                        QImage (*paint)(const PictureSheetEntry&)) {
  return {id, PictureType::Bitmap, w, h, lang, role, states, paint};
}

void AddFacePictures(std::vector<PictureSheetEntry>& s) {
  s.push_back(Entry(IDB_GAIN_PLUS, 18, 18, "-", "gain strip plus button", "normal", &PaintFace));
  s.push_back(Entry(IDB_GAIN_PLUS_HOVER, 18, 18, "-", "gain strip plus button", "hover, pressed", &PaintFace));
  s.push_back(Entry(IDB_GAIN_MINUS, 18, 18, "-", "gain strip minus button", "normal", &PaintFace));
  s.push_back(Entry(IDB_GAIN_MINUS_HOVER, 18, 18, "-", "gain strip minus button", "hover, pressed", &PaintFace));
  static const char* const kPhases[3] = {"normal", "hover", "pressed"};
  // Mix plus and minus pictures take three consecutive ids each, in the same normal, hover and
  // pressed order as their Faces() entries.
  for (UINT k = 0; k < 3; ++k) {
    s.push_back(Entry(IDB_MIX_PLUS + k, 18, 18, "-", "mix row plus button", kPhases[k], &PaintFace));
    s.push_back(Entry(IDB_MIX_MINUS + k, 18, 18, "-", "mix row minus button", kPhases[k], &PaintFace));
  }
  s.push_back(Entry(1156, 44, 24, "zh", "delay panel lock button", "off pressed", &PaintFace));
  s.push_back(Entry(1159, 44, 24, "en", "delay panel lock button", "off pressed", &PaintFace));
  s.push_back(Entry(1140, 44, 24, "zh", "delay panel link button", "off pressed, on normal", &PaintFace));
  s.push_back(Entry(1141, 44, 24, "zh", "delay panel link button", "on hover", &PaintFace));
  s.push_back(Entry(1144, 44, 24, "en", "delay panel link button", "off pressed, on normal", &PaintFace));
  s.push_back(Entry(1145, 44, 24, "en", "delay panel link button", "on hover", &PaintFace));
  for (UINT first : {IDB_DELAY_MS_ZH, IDB_DELAY_CM_ZH, IDB_DELAY_INCH_ZH, IDB_DELAY_MS_EN, IDB_DELAY_CM_EN, IDB_DELAY_INCH_EN}) {
    const char* lang = first >= IDB_DELAY_MS_ZH ? "zh" : "en";
    // Each unit takes three consecutive ids. The states text records which button states reuse
    // each picture: first serves both off-normal and on-pressed.
    s.push_back(Entry(first, 100, 24, lang, "delay unit toggle", "off normal, on pressed", &PaintFace));
    s.push_back(Entry(first + 1, 100, 24, lang, "delay unit toggle", "off hover", &PaintFace));
    s.push_back(Entry(first + 2, 100, 24, lang, "delay unit toggle", "off pressed, on normal, on hover", &PaintFace));
  }
}

void AddCurveLinePictures(std::vector<PictureSheetEntry>& s) {
  // The strip background is 46 x 222, the pixel size that the curve template's comment gives the
  // strip.
  s.push_back(Entry(IDB_CURVE_LINE_BACK, 46, 222, "-", "curve overlay strip background", "normal", &PaintCurveLineBack));
  // Each channel registers three 38 x 16 pictures, whose ids PaintCurveButton maps back to the
  // channel and state.
  for (const CurveButtonIds& b : kCurveButtons) {
    s.push_back(Entry(b.normal, 38, 16, "-", "curve overlay button", "off normal", &PaintCurveButton));
    s.push_back(Entry(b.hover, 38, 16, "-", "curve overlay button", "off hover", &PaintCurveButton));
    s.push_back(Entry(b.pressed, 38, 16, "-", "curve overlay button", "off pressed, on", &PaintCurveButton));
  }
}

void AddMixPictures(std::vector<PictureSheetEntry>& s) {
  s.push_back(Entry(IDB_MIX_BACK_ZH, 1280, 612, "zh", "input-mix page background", "normal", &PaintMixBack));
  s.push_back(Entry(IDB_MIX_BACK_EN, 1280, 612, "en", "input-mix page background", "normal", &PaintMixBack));
  // These ids also go to PaintMixBack, but they are not either page id, so their source names come
  // out dim.
  for (UINT id : {1282u, 1279u, 1281u, 1280u})
    s.push_back(Entry(id, 1280, 613, "zh", "sixteen-band mix background (not drawn)", "normal", &PaintMixBack));
  for (UINT id : {1285u, 1283u, 1286u, 1284u})
    s.push_back(Entry(id, 1280, 613, "en", "sixteen-band mix background (not drawn)", "normal", &PaintMixBack));
  // All five track ids share one 334 x 24 track picture painter.
  for (UINT id : {IDB_MIX_TRACK_HILEVEL, IDB_MIX_TRACK_AUX, IDB_MIX_TRACK_SPDIF, IDB_MIX_TRACK_BT, IDB_MIX_BAR_TRACK})
    s.push_back(Entry(id, 334, 24, "-", "mix level slider track", "normal", &PaintSliderTrackPicture));
  s.push_back(Entry(IDB_MIX_THUMB, 11, 18, "-", "mix slider thumb", "normal", &PaintThumb));
  s.push_back(Entry(IDB_MIX_BAR_THUMB, 11, 18, "-", "mix level bar thumb", "normal", &PaintThumb));
  s.push_back(Entry(IDB_MIX_THUMB_FOCUS, 11, 18, "-", "mix slider thumb", "focused", &PaintThumb));
}

// Pictures are listed in the order of these calls.
std::vector<PictureSheetEntry> Pictures() {
  std::vector<PictureSheetEntry> s;
  AddFacePictures(s);
  s.push_back(Entry(IDB_GAIN_UNIT_LIST, 60, 18, "-", "gain strip unit list", "normal, hover", &PaintListButton));
  s.push_back(Entry(IDB_DELAY_BACK_ZH, 131, 212, "zh", "delay-unit panel background", "normal", &PaintDelayBack));
  s.push_back(Entry(IDB_DELAY_BACK_EN, 131, 212, "en", "delay-unit panel background", "normal", &PaintDelayBack));
  AddCurveLinePictures(s);
  AddMixPictures(s);
  s.push_back(Entry(IDB_NOISE_BACK_ZH, 240, 160, "zh", "advanced settings background", "normal", &PaintNoiseBack));
  s.push_back(Entry(IDB_NOISE_BACK_EN, 240, 160, "en", "advanced settings background", "normal", &PaintNoiseBack));
  return s;
}

}  // namespace

AreaResources PagesAreaResources() {
  AreaResources area;
  // Templates are returned in this order, with every page's pictures in one list.
  area.templates = {GainStripTemplate(), DelayUnitsTemplate(), CurveLineTemplate(), MixPageTemplate(), RouteMixTemplate(),
                    InputNoiseTemplate()};
  area.pictures = Pictures();
  return area;
}
