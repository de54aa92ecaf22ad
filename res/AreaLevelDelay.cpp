// The level and delay page: its template and its pictures (the car interior with every label drawn
// in, the sliders, the source, on/off, polarity, role and unit faces, and the group-link chains).
#include "res/ResourceAreas.h"

#include "platform/gui/AfxConst.h"
#include "res/Resource.h"
#include "res/ResourceLevelDelay.h"
#include "res/StringTable.h"

namespace {

using SkinLook::Language;
using SkinLook::State;

constexpr DWORD kOwnerDraw = BS_OWNERDRAW;
constexpr DWORD kEdit = ES_CENTER | ES_AUTOHSCROLL;
// SS_NOTIFY makes the static send click notifications to its owner; SS_BITMAP makes it show a
// bitmap instead of text.
constexpr DWORD kSlider = SS_NOTIFY | SS_BITMAP;
constexpr DWORD kSpin = kPageSpinStyle;

// Source columns step 79 units, the same step the source spins compute from 352.
constexpr int kSourceX[6] = {352, 431, 510, 589, 668, 747};
constexpr int kSourceSliderX[6] = {354, 433, 512, 591, 670, 750};
constexpr int kSourceButtonX[6] = {335, 415, 495, 575, 655, 735};
// Output columns about 62.5 units apart; a column's edit, on/off, polarity, placeholder, role and
// meter all use this x, the slider its own.
constexpr int kColumnX[8] = {322, 384, 447, 510, 572, 635, 697, 760};
constexpr int kColumnSliderX[8] = {321, 383, 446, 509, 571, 634, 696, 759};

struct Place {
  int id, x, y;
};
// Each field becomes an edit under its id and a spin at id + 20 on its right; ids 6000 to 6014
// give spins 6020 to 6034.
constexpr Place kDelayFields[15] = {{6000, 22, 193},  {6001, 22, 215},  {6002, 22, 236},  {6003, 230, 193},
                                    {6004, 230, 215}, {6005, 230, 236}, {6006, 127, 150}, {6007, 127, 211},
                                    {6008, 22, 267},  {6009, 22, 289},  {6010, 230, 267}, {6011, 230, 289},
                                    {6012, 98, 347},  {6013, 158, 347}, {6014, 127, 347}};
// Owner-drawn 8 by 9 buttons, ids 6040 to 6063; several share a spot, such as 6041 and 6043 to
// 6045 at 69,211.
constexpr Place kPictures[24] = {{6040, 69, 190},  {6041, 69, 211},  {6042, 69, 234},  {6043, 69, 211},
                                 {6044, 69, 211},  {6045, 69, 211},  {6046, 212, 190}, {6047, 212, 211},
                                 {6048, 212, 234}, {6049, 212, 211}, {6050, 212, 211}, {6051, 212, 211},
                                 {6052, 140, 174}, {6053, 137, 192}, {6054, 137, 194}, {6055, 69, 264},
                                 {6056, 69, 287},  {6057, 69, 287},  {6058, 212, 264}, {6059, 212, 287},
                                 {6060, 212, 287}, {6061, 105, 327}, {6062, 166, 327}, {6063, 136, 327}};
// Owner-drawn 16 by 20 buttons, ids 6800 to 6811; several share a spot.
constexpr Place kGroupLinks[12] = {{6800, 85, 199},  {6801, 85, 199},  {6802, 85, 199},  {6803, 85, 221},
                                   {6804, 199, 199}, {6805, 199, 199}, {6806, 199, 199}, {6807, 199, 221},
                                   {6808, 85, 273},  {6809, 199, 273}, {6810, 159, 181}, {6811, 123, 317}};

// Master controls first, then six source columns, then eight output columns; each per-column
// kind's ids are its base plus the column index.
void AddLevelControls(std::vector<DialogControl>& c) {
  c.push_back({IDC_LD_MASTER_EDIT, "Edit", "", kEdit, 231, 91, 42, 10});
  c.push_back({IDC_LD_MASTER_SPIN, "msctls_updown32", "", kSpin, 273, 91, 6, 10, true});
  c.push_back({IDC_LD_MASTER_SLIDER, "Static", "", kSlider, 234, 12, 15, 12});
  c.push_back({IDC_LD_MASTER_ONOFF, "Button", "", kOwnerDraw, 216, 105, 19, 10});
  c.push_back({IDC_LD_LR_LINK, "Static", "", SS_BITMAP, 355, 134, 20, 7});
  for (int k = 0; k < 6; ++k) {
    c.push_back({IDC_LD_SRC_EDIT + k, "Edit", "", kEdit, kSourceX[k], 91, 42, 10});
    c.push_back({IDC_LD_SRC_SLIDER + k, "Static", "", kSlider, kSourceSliderX[k], 12, 20, 20});
    // The sixth source button is 63 wide, the others 42.
    c.push_back({IDC_LD_SRC_BUTTON + k, "Button", "", kOwnerDraw, kSourceButtonX[k], 105, k == 5 ? 63 : 42, 10});
  }
  // Seven spins for six columns: k % 6 puts the seventh on the first column's x, 352.
  for (int k = 0; k < 7; ++k) c.push_back({IDC_LD_SRC_SPIN + k, "msctls_updown32", "", kSpin, 352 + 79 * (k % 6), 101, 6, 10, true});
  for (int k = 0; k < 8; ++k) {
    const int x = kColumnX[k];
    c.push_back({IDC_LD_OUT_EDIT + k, "Edit", "", kEdit, x, 264, 40, 10});
    c.push_back({IDC_LD_OUT_SPIN + k, "msctls_updown32", "", kSpin, x + 40, 264, 6, 10, true});
    c.push_back({IDC_LD_OUT_SLIDER + k, "Static", "", kSlider, kColumnSliderX[k], 147, 40, 84});
    c.push_back({IDC_LD_OUT_ONOFF + k, "Button", "", kOwnerDraw, x, 279, 40, 14});
    c.push_back({IDC_LD_OUT_POLARITY + k, "Button", "", kOwnerDraw, x, 297, 40, 14});
    // The placeholder and role buttons are disabled, so they show a face but take no clicks.
    c.push_back({IDC_LD_OUT_PLACEHOLDER + k, "Button", "", kOwnerDraw | WS_DISABLED, x, 315, 40, 14});
    c.push_back({IDC_LD_OUT_ROLE + k, "Button", "", kOwnerDraw | WS_DISABLED, x, 325, 40, 14});
    c.push_back({IDC_LD_OUT_METER + k, "Static", "", 0, x, 349, 40, 8});
  }
}

// Three unit buttons at y 323, 335 and 347, then the delay fields with their spins, the small
// picture buttons and the link buttons.
void AddDelayControls(std::vector<DialogControl>& c) {
  for (int k = 0; k < 3; ++k) c.push_back({IDC_LD_UNIT_MS + k, "Button", "", kOwnerDraw, 231, 323 + 12 * k, 50, 9});
  for (const Place& f : kDelayFields) {
    c.push_back({f.id, "Edit", "", kEdit, f.x, f.y, 44, 10});
    // Spin id is field id + 20, at the field's right edge: field 6012 at 98,347 gives spin 6032 at
    // 142,347.
    c.push_back({f.id + 20, "msctls_updown32", "", kSpin, f.x + 44, f.y, 6, 10, true});
  }
  for (const Place& p : kPictures) c.push_back({p.id, "Button", "", kOwnerDraw, p.x, p.y, 8, 9});
  for (const Place& p : kGroupLinks) c.push_back({p.id, "Button", "", kOwnerDraw, p.x, p.y, 16, 20});
}

DialogTemplate LevelDelayTemplate() {
  DialogTemplate t{IDD_LEVEL_DELAY, "", "Arial", 8, WS_CHILD, 0, 0, 855, 382, {}};
  AddLevelControls(t.controls);
  AddDelayControls(t.controls);
  return t;
}

Language LanguageOf(const PictureSheetEntry& e) { return PictureLanguage(e); }
bool Zh(const PictureSheetEntry& e) { return LanguageOf(e) == Language::Chinese; }
// Returns the Chinese or English UTF-8 text by the entry's language.
QString Tr(const PictureSheetEntry& e, const char* zh, const char* en) { return QString::fromUtf8(Zh(e) ? zh : en); }

// Pixels of a template point (Arial 8: 1.5 across, 1.75 down per unit).
QPoint Px(int x, int y) { return QPoint(x * 3 / 2, y * 7 / 4); }

// Draws text centred in r with the label font of the entry's language, size 12 and the normal text
// colour unless given.
void DrawLabel(QPainter& p, const PictureSheetEntry& e, const QRect& r, const QString& text, int size = 12,
               const QColor& colour = SkinLook::Text()) {
  p.setFont(SkinLook::LabelFont(LanguageOf(e), size));
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, text);
}

// The car seen from above: body, seats, and a marker ring at each speaker position.
void DrawCar(QPainter& p, const PictureSheetEntry& e) {
  // Pixel coordinates, not template units: a 340 by 420 body on the left of the picture.
  const QRect body(QPoint(60, 240), QPoint(400, 660));
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(SkinLook::PanelBorder(), 2));
  p.setBrush(QColor(24, 27, 34));
  p.drawRoundedRect(body, 70, 90);
  p.setBrush(QColor(34, 38, 48));
  for (const QRect& seat : {QRect(140, 390, 70, 80), QRect(250, 390, 70, 80), QRect(140, 510, 180, 70)})
    p.drawRoundedRect(seat, 14, 14);
  p.setBrush(QColor(44, 50, 62));
  p.drawRoundedRect(QRect(120, 270, 220, 40), 10, 10);
  p.setRenderHint(QPainter::Antialiasing, false);
  // A 24-pixel title strip just above the body, across its full width.
  const QRect title(body.left(), 212, body.width(), 24);
  DrawLabel(p, e, title, Tr(e, "延时", "DELAY"), 15, SkinLook::Accent());
  struct Tag {
    int x, y;
    const char* zh;
    const char* en;
  };
  // Tag points are template units, each 10 units above its delay field (FRONT L at 22,183 over
  // field 6000 at 22,193); Px turns 22,183 into pixel 33,320.
  static const Tag kTags[] = {{22, 183, "前左", "FRONT L"},  {230, 183, "前右", "FRONT R"}, {127, 140, "中置", "CENTRE"},
                              {22, 257, "后左", "REAR L"},   {230, 257, "后右", "REAR R"},  {98, 337, "左超低", "SUB L"},
                              {158, 337, "右超低", "SUB R"}, {127, 337, "超低", "SUB"}};
  for (const Tag& t : kTags) DrawLabel(p, e, QRect(Px(t.x, t.y), QSize(66, 16)), Tr(e, t.zh, t.en), 11, SkinLook::TextDim());
  DrawLabel(p, e, QRect(Px(231, 311), QSize(75, 18)), Tr(e, "单位", "UNIT"), 12, SkinLook::TextDim());
}

// The right part: the master and source panel above, the eight output columns below.
void DrawLevels(QPainter& p, const PictureSheetEntry& e) {
  // The master and source panel spans Px(190,4) to Px(810,118), pixels 285,7 to 1215,206,
  // stretched 6 pixels further down.
  SkinLook::DrawPanel(p, QRect(Px(190, 4), Px(810, 118)).adjusted(0, 0, 0, 6));
  DrawLabel(p, e, QRect(Px(216, 60), QSize(100, 20)), Tr(e, "主音量", "MASTER"), 13, SkinLook::Accent());
  // Output panel, pixels 468,224 to 1215,633, inside the 1283 by 669 background.
  SkinLook::DrawPanel(p, QRect(Px(312, 128), Px(810, 362)));
  for (int k = 0; k < 8; ++k) {
    // Each channel title sits at its output column's x, coloured by channel index.
    const QPoint at = Px(kColumnX[k], 136);
    DrawLabel(p, e, QRect(at, QSize(60, 16)), Tr(e, "通道", "CH") + QString::number(k + 1), 12,
              SkinLook::ChannelAccent(k));
  }
}

QImage PaintBackground(const PictureSheetEntry& e) {
  QImage image = PictureCanvas(e);
  QPainter p(&image);
  // Panel colour under everything, then the car on the left and the level panels on the right.
  p.fillRect(image.rect(), SkinLook::PanelBottom());
  DrawCar(p, e);
  DrawLevels(p, e);
  return image;
}

QImage PaintChannel(const PictureSheetEntry& e) {
  QImage image = PictureCanvas(e);
  QPainter p(&image);
  // Groove centre is 48 for the source channel, 46 for any other id; a groove 4 pixels wide with
  // ticks every 12 pixels on its left. For the 62 by 132 source channel: groove x 46 to 49, ten
  // ticks from y 6 to 114.
  const int x = e.id == IDB_LD_SRC_CHANNEL ? 48 : 46;
  p.fillRect(QRect(x - 2, 4, 4, image.height() - 8), QColor(10, 12, 16));
  p.setPen(SkinLook::TextDim());
  for (int y = 6; y < image.height() - 6; y += 12) p.drawLine(x - 12, y, x - 7, y);
  return image;
}

QImage PaintThumb(const PictureSheetEntry& e) {
  QImage image = PictureCanvas(e);
  QPainter p(&image);
  SkinLook::DrawSliderThumb(p, image.rect(), false);
  return image;
}

// A face with a text, its state from the id's place in its set.
QImage PaintTextFace(const PictureSheetEntry& e, State state, const QString& text, const QColor& accent = SkinLook::Accent()) {
  QImage image = PictureCanvas(e);
  QPainter p(&image);
  SkinLook::DrawButton(p, image.rect(), state, text, LanguageOf(e), accent);
  return image;
}

// The offset's tens pick the state: 0 to 9 normal, 10 to 19 hover, 20 to 29 on, 30 and above
// on-hover, matching the four sets AddFaces lays out ten ids apart.
State SourceState(UINT offset) { return offset < 10 ? State::Normal : offset < 20 ? State::Hover : offset < 30 ? State::On : State::OnHover; }

QImage PaintSource(const PictureSheetEntry& e) {
  static const char* const kEn[6] = {"S/PDIF", "Hi.Level", "Phone", "AUX1", "AUX2", "AUX3"};
  static const char* const kZh[6] = {"数字", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3"};
  // The offset is taken from the entry's language base, and its units digit picks the source.
  // Example: Chinese base + 32 is Phone (蓝牙) in the on-hover look with the alert colour.
  const UINT offset = e.id - (Zh(e) ? IDB_LD_SRC_ZH : IDB_LD_SRC_EN);
  const int k = static_cast<int>(offset % 10);
  // The lit look while the source is fixed by hand carries the alert colour.
  return PaintTextFace(e, SourceState(offset), Tr(e, kZh[k], kEn[k]), offset >= 30 ? SkinLook::Alert() : SkinLook::Accent());
}

// Normal, hover, pressed, then the lit trio; index 5 reuses Pressed.
constexpr State kSixStates[6] = {State::Normal, State::Hover, State::Pressed, State::On, State::OnHover, State::Pressed};

QImage PaintMaster(const PictureSheetEntry& e) {
  // k is the offset from the language base, 0 to 5, indexing kSixStates; the glyph is given k < 3,
  // true for the three unlit faces.
  const int k = static_cast<int>(e.id - (Zh(e) ? IDB_LD_MASTER_ZH : IDB_LD_MASTER_EN));
  QImage image = PaintTextFace(e, kSixStates[k], QString());
  QPainter p(&image);
  SkinLook::DrawSpeakerGlyph(p, image.rect().adjusted(6, 3, -6, -3), k < 3, SkinLook::Text());
  return image;
}

QImage PaintOnOff(const PictureSheetEntry& e) {
  // The two disabled ids are fixed; ids from IDB_LD_ONOFF_ON up to but not including
  // IDB_LD_ONOFF_OFF are on; of the rest only IDB_LD_ONOFF_OFF + 1 is hover, the others normal.
  const bool disabled = e.id == IDB_LD_ONOFF_DISABLED_OFF || e.id == IDB_LD_ONOFF_DISABLED_ON;
  const bool on = e.id == IDB_LD_ONOFF_DISABLED_ON || (e.id >= IDB_LD_ONOFF_ON && e.id < IDB_LD_ONOFF_OFF);
  const State state = disabled ? State::Disabled : on ? State::On : e.id == IDB_LD_ONOFF_OFF + 1 ? State::Hover : State::Normal;
  return PaintTextFace(e, state, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

QImage PaintPolarity(const PictureSheetEntry& e) {
  const UINT base = Zh(e) ? IDB_LD_POL_ZH : IDB_LD_POL_EN;
  // Offsets of 8 and up are treated as disabled, with 9 inverted; below that the six-state table
  // applies, with 3 to 5 inverted. Example: Chinese base + 2 is the pressed 同相 face.
  const UINT k = e.id - base;
  const bool disabled = k >= 8;
  const bool inverted = disabled ? k == 9 : k >= 3;
  const State state = disabled ? State::Disabled : kSixStates[k];
  return PaintTextFace(e, state, inverted ? Tr(e, "反相", "180°") : Tr(e, "同相", "0°"));
}

QImage PaintRole(const PictureSheetEntry& e) {
  // The role index picks both the string-table entry (language base + role) and the face; role 0
  // shows a dash instead of its string.
  const UINT role = e.id - (Zh(e) ? IDB_LD_ROLE_ZH : IDB_LD_ROLE_EN);
  const UINT ids = Zh(e) ? IDS_ROLE_ZH_BASE : IDS_ROLE_EN_BASE;
  QString name = QString::fromUtf8(LoadResString(ids + role).GetString());
  // A doubled && in the string stands for one literal ampersand, so it is collapsed before
  // drawing.
  name.replace(QStringLiteral("&&"), QStringLiteral("&"));
  return PaintTextFace(e, State::Disabled, role ? name : QStringLiteral("-"));
}

// A chain link between the members of a group: broken and dim while off, closed and lit while on.
QImage PaintLink(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // k is the id's offset from IDP_LD_LINK_FIRST, modulo 10; 3 and up count as on, 1 and 4 as
  // hover.
  const int k = static_cast<int>((e.id - IDP_LD_LINK_FIRST) % 10);
  const bool on = k >= 3;
  const bool hover = k == 1 || k == 4;
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(on ? SkinLook::Accent() : hover ? SkinLook::Text() : SkinLook::TextDim(), 2.5));
  // Orientation follows the picture's shape: the 64 by 18 subwoofer link is drawn across, the
  // others upright.
  const bool across = e.width > e.height;
  const QRectF r = QRectF(image.rect()).adjusted(3, 3, -3, -3);
  // Off leaves a 4-pixel gap on each side of the centre. Example: the 18 by 60 centre link off has
  // halves at y 3 to 26 and 34 to 57; on, they meet at y 30.
  const double gap = on ? 0 : 4;
  if (across) {
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() / 2 - gap, r.height()), 6, 6);
    p.drawRoundedRect(QRectF(r.center().x() + gap, r.top(), r.width() / 2 - gap, r.height()), 6, 6);
  } else {
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width(), r.height() / 2 - gap), 6, 6);
    p.drawRoundedRect(QRectF(r.left(), r.center().y() + gap, r.width(), r.height() / 2 - gap), 6, 6);
  }
  return image;
}

PictureSheetEntry Bmp(UINT id, int w, int h, const char* lang, const char* role, const char* states,
                      QImage (*paint)(const PictureSheetEntry&)) {
  return {id, PictureType::Bitmap, w, h, lang, role, states, paint};
}

void AddFaces(std::vector<PictureSheetEntry>& s) {
  // Indexed by set, the offset's tens digit, in the order SourceState reads it.
  static const char* const kSourceStates[4] = {"off normal", "off hover", "off pressed, on", "on while fixed by hand"};
  // Four sets for the first four sources, in English and Chinese each.
  for (UINT set = 0; set < 4; ++set)
    for (UINT k = 0; k < 4; ++k) {
      s.push_back(Bmp(IDB_LD_SRC_EN + 10 * set + k, 63, 18, "en", "source button", kSourceStates[set], &PaintSource));
      s.push_back(Bmp(IDB_LD_SRC_ZH + 10 * set + k, 63, 18, "zh", "source button", kSourceStates[set], &PaintSource));
    }
  // The AUX2 and AUX3 rows are never lit: their off faces only.
  for (UINT set = 0; set < 3; ++set)
    for (UINT k = 4; k < 6; ++k) {
      s.push_back(Bmp(IDB_LD_SRC_EN + 10 * set + k, 63, 18, "en", "source button", kSourceStates[set], &PaintSource));
      s.push_back(Bmp(IDB_LD_SRC_ZH + 10 * set + k, 63, 18, "zh", "source button", kSourceStates[set], &PaintSource));
    }
  for (UINT k = 0; k < 6; ++k) {
    s.push_back(Bmp(IDB_LD_MASTER_EN + k, 28, 18, "en", "master on/off", "face", &PaintMaster));
    s.push_back(Bmp(IDB_LD_MASTER_ZH + k, 28, 18, "zh", "master on/off", "face", &PaintMaster));
  }
  // Only these three on/off ids plus the two disabled ones get pictures.
  for (UINT id : {IDB_LD_ONOFF_ON + 1, IDB_LD_ONOFF_OFF, IDB_LD_ONOFF_OFF + 2})
    s.push_back(Bmp(id, 36, 18, "-", "output on/off", "face", &PaintOnOff));
  s.push_back(Bmp(IDB_LD_ONOFF_DISABLED_OFF, 36, 18, "-", "output on/off", "disabled off", &PaintOnOff));
  s.push_back(Bmp(IDB_LD_ONOFF_DISABLED_ON, 36, 18, "-", "output on/off", "disabled on", &PaintOnOff));
  for (UINT id : {IDB_LD_POL_EN + 5, IDB_LD_POL_EN_DISABLED, IDB_LD_POL_EN_DISABLED + 1})
    s.push_back(Bmp(id, 36, 18, "en", "polarity", "face", &PaintPolarity));
  for (UINT id : {IDB_LD_POL_ZH + 2, IDB_LD_POL_ZH + 5, IDB_LD_POL_ZH_DISABLED, IDB_LD_POL_ZH_DISABLED + 1})
    s.push_back(Bmp(id, 36, 18, "zh", "polarity", "face", &PaintPolarity));
  for (UINT role = 0; role < 25; ++role) {
    s.push_back(Bmp(IDB_LD_ROLE_EN + role, 60, 20, "en", "speaker-role label", "disabled", &PaintRole));
    s.push_back(Bmp(IDB_LD_ROLE_ZH + role, 60, 20, "zh", "speaker-role label", "disabled", &PaintRole));
  }
}

// Group-link chains: width and height per button image set.
struct LinkSize {
  // First of the six ids in this set; the first three are off, the last three on.
  UINT first;
  int w, h;
  const char* role;
};
// Bases 10 apart from 7330 to 7440; PaintLink draws the taller shapes upright and the one wider
// shape across.
constexpr LinkSize kLinks[12] = {
    {7330, 18, 60, "centre link"},       {7340, 18, 72, "front left link, three"}, {7350, 18, 72, "front right link, three"},
    {7360, 18, 44, "rear left link"},    {7370, 18, 44, "rear right link"},        {7380, 64, 18, "subwoofer pair link"},
    {7390, 18, 72, "front left link, tweeter and woofer"}, {7400, 18, 40, "front left link, with tweeter"},
    {7410, 18, 36, "front left link, no tweeter"},          {7420, 18, 72, "front right link, tweeter and woofer"},
    {7430, 18, 40, "front right link, with tweeter"},       {7440, 18, 36, "front right link, no tweeter"}};

// Backgrounds, slider channels and thumbs, then faces, delay spin faces and six link pictures per
// set, appended in this order.
std::vector<PictureSheetEntry> Pictures() {
  std::vector<PictureSheetEntry> s;
  s.push_back(Bmp(IDB_LD_BACK_EN, 1283, 669, "en", "level and delay page background", "normal", &PaintBackground));
  s.push_back(Bmp(IDB_LD_BACK_ZH, 1283, 669, "zh", "level and delay page background", "normal", &PaintBackground));
  s.push_back(Bmp(IDB_LD_SRC_CHANNEL, 62, 132, "-", "source level slider channel", "normal", &PaintChannel));
  s.push_back(Bmp(IDB_LD_SRC_THUMB, 20, 14, "-", "source level slider thumb", "normal", &PaintThumb));
  s.push_back(Bmp(IDB_LD_OUT_CHANNEL, 60, 147, "-", "output level slider channel", "normal", &PaintChannel));
  s.push_back(Bmp(IDB_LD_OUT_THUMB, 22, 14, "-", "output level slider thumb", "normal", &PaintThumb));
  AddFaces(s);
  for (UINT k = 0; k < 4; ++k)
    s.push_back(Bmp(IDB_LD_DELAY_FACE + k, 66, 18, "-", "spin face of a linked delay field", "face", &PaintSpinFacePicture));
  for (const LinkSize& l : kLinks)
    for (UINT k = 0; k < 6; ++k)
      s.push_back({l.first + k, PictureType::Png, l.w, l.h, "-", l.role, k < 3 ? "off" : "on", &PaintLink});
  return s;
}

}  // namespace

AreaResources LevelDelayAreaResources() {
  AreaResources area;
  area.templates.push_back(LevelDelayTemplate());
  area.pictures = Pictures();
  return area;
}
