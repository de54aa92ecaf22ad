/*
 * Paints the program's numbered pictures at run time instead of loading stored ones. BuildSheet
 * lists each picture's id, type, size, language, description and painter, appends the pictures of
 * every area, and sorts them by id then type; PictureSheet builds that list once. LoadSkinPicture
 * returns a cached image for an (id, type) pair, or else finds the matching entry, paints it,
 * counts the paint and caches the result only when KeptInCache allows. ClearSkinPictureCache
 * empties the cache so the next loads repaint with the current colours.
 */
#include "res/SkinPictures.h"

#include "res/Resource.h"
#include "res/ResourceAreas.h"
#include "res/SkinLook.h"

#include <algorithm>
#include <map>

namespace {

using SkinLook::Language;
using SkinLook::State;

// Counts every paint, cached or not; clearing the cache does not reset it.
int g_paintCount = 0;

QImage Canvas(const PictureSheetEntry& e) { return PictureCanvas(e); }

Language LanguageOf(const PictureSheetEntry& e) { return PictureLanguage(e); }

QImage PaintGainPanel(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  const Language lang = LanguageOf(e);
  SkinLook::DrawPanel(p, image.rect(), lang == Language::Chinese ? QStringLiteral("主音量") : QStringLiteral("MASTER"), lang);
  return image;
}

QImage PaintThumb(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  // Only IDB_SLIDER_THUMB_ACTIVE draws the thumb with the accent.
  SkinLook::DrawSliderThumb(p, image.rect(), e.id == IDB_SLIDER_THUMB_ACTIVE);
  return image;
}

QImage PaintMute(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  // The muted picture uses the On state with the alert colour as its accent; the off hover picture
  // uses Hover, any other id Normal.
  const State state = e.id == IDB_MUTE_ON ? State::On : e.id == IDB_MUTE_OFF_HOVER ? State::Hover : State::Normal;
  SkinLook::DrawButton(p, image.rect(), state, QString(), Language::English, SkinLook::Alert());
  // The glyph is inset 4 pixels at the sides, 3 at the top and 5 at the bottom, which keeps it
  // clear of the 2-pixel accent bar the On state draws near the bottom.
  SkinLook::DrawSpeakerGlyph(p, image.rect().adjusted(4, 3, -4, -5), e.id == IDB_MUTE_ON, SkinLook::Text());
  return image;
}

// EQ mode: P.EQ unchecked, G.EQ checked; the hover pictures also serve as pressed.
QImage PaintEqMode(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  const Language lang = LanguageOf(e);
  const UINT base = lang == Language::Chinese ? IDB_EQMODE_PEQ_ZH : IDB_EQMODE_PEQ_EN;
  // The four pictures of a language must be consecutive ids from its base in this order; an id
  // outside 0..3 is neither graphic nor hover and paints as P.EQ normal.
  const UINT k = e.id - base;  // 0 P normal, 1 G hover, 2 G normal, 3 P hover
  const bool graphic = k == 1 || k == 2;
  const bool hover = k == 1 || k == 3;
  const State state = graphic ? (hover ? State::OnHover : State::On) : (hover ? State::Hover : State::Normal);
  QString label;
  if (lang == Language::Chinese) label = graphic ? QStringLiteral("图示均衡") : QStringLiteral("参量均衡");
  else label = graphic ? QStringLiteral("G.EQ") : QStringLiteral("P.EQ");
  SkinLook::DrawButton(p, image.rect(), state, label, lang);
  return image;
}

// The graph's logo: a faint wordmark on black, so the curves and the grid stay readable over it.
QImage PaintGraphLogo(const PictureSheetEntry& e) {
  // A black RGB32 image instead of the panel-coloured canvas, so the logo blends with a black
  // graph background.
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  QFont font = SkinLook::LabelFont(Language::English, 72);
  // 130 percent letter spacing spreads the wordmark across the wide picture.
  font.setLetterSpacing(QFont::PercentageSpacing, 130);
  p.setFont(font);
  p.setPen(QColor(34, 34, 38));
  p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("TAVRO"));
  return image;
}

// The version dialog's picture: the wordmark on a panel.
QImage PaintVersionPicture(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  SkinLook::DrawPanel(p, image.rect());
  p.setFont(SkinLook::LabelFont(Language::English, 24));
  p.setPen(SkinLook::Accent());
  p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("TAVRO"));
  return image;
}

// The spin face of a delay field: a dark well with an arrow at each end (each end a 5.5th of the
// width); the active face carries the accent, and the end under a held button lights up.
QImage PaintSpinFace(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  const QRect r = image.rect();
  const bool active = e.id != IDB_SPIN_FACE_INACTIVE;
  SkinLook::DrawPanel(p, r);
  // The end width is truncated: a 110-pixel face gives ends of 20 pixels.
  const int end = static_cast<int>(r.width() / 5.5);
  const QRect left(r.left(), r.top(), end, r.height());
  // right() is width - 1, so adding 1 before subtracting makes the right end cover the last 20
  // pixels, 90..109 for a 110-pixel face.
  const QRect right(r.right() + 1 - end, r.top(), end, r.height());
  if (e.id == IDB_SPIN_FACE_LEFT) SkinLook::DrawButton(p, left, State::Pressed, QString(), Language::English);
  if (e.id == IDB_SPIN_FACE_RIGHT) SkinLook::DrawButton(p, right, State::Pressed, QString(), Language::English);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(active ? SkinLook::Accent() : SkinLook::TextDim());
  const QPointF lc = QRectF(left).center(), rc = QRectF(right).center();
  // Triangles 6 pixels wide and 8 tall, the left one pointing left and the right one pointing
  // right.
  const QPointF leftArrow[3] = {{lc.x() + 3, lc.y() - 4}, {lc.x() + 3, lc.y() + 4}, {lc.x() - 3, lc.y()}};
  const QPointF rightArrow[3] = {{rc.x() - 3, rc.y() - 4}, {rc.x() - 3, rc.y() + 4}, {rc.x() + 3, rc.y()}};
  p.drawPolygon(leftArrow, 3);
  p.drawPolygon(rightArrow, 3);
  if (active) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(SkinLook::Accent());
    p.setBrush(Qt::NoBrush);
    // The active face replaces the panel's border colour with an accent outline.
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
  return image;
}

std::vector<PictureSheetEntry> BuildSheet() {
  const PictureType B = PictureType::Bitmap;
  std::vector<PictureSheetEntry> sheet = {
      {IDB_SLIDER_THUMB_ACTIVE, B, 11, 14, "-", "gain slider thumb while the slider has the focus", "active", &PaintThumb},
      {IDB_SLIDER_TRACK, B, 230, 21, "-", "gain slider channel (track) with ticks", "normal", &PaintSliderTrackPicture},
      {IDB_SLIDER_THUMB, B, 11, 14, "-", "gain slider thumb", "normal", &PaintThumb},
      {IDB_GAIN_PANEL_ZH, B, 380, 28, "zh", "master gain strip background", "normal", &PaintGainPanel},
      {IDB_EQMODE_PEQ_EN, B, 72, 24, "en", "EQ mode button, P.EQ", "off normal", &PaintEqMode},
      {IDB_EQMODE_GEQ_HOVER_EN, B, 72, 24, "en", "EQ mode button, G.EQ", "on hover, on pressed", &PaintEqMode},
      {IDB_EQMODE_GEQ_EN, B, 72, 24, "en", "EQ mode button, G.EQ", "on normal", &PaintEqMode},
      {IDB_EQMODE_PEQ_HOVER_EN, B, 72, 24, "en", "EQ mode button, P.EQ", "off hover, off pressed", &PaintEqMode},
      {IDB_EQMODE_PEQ_ZH, B, 72, 24, "zh", "EQ mode button, P.EQ", "off normal", &PaintEqMode},
      {IDB_EQMODE_GEQ_HOVER_ZH, B, 72, 24, "zh", "EQ mode button, G.EQ", "on hover, on pressed", &PaintEqMode},
      {IDB_EQMODE_GEQ_ZH, B, 72, 24, "zh", "EQ mode button, G.EQ", "on normal", &PaintEqMode},
      {IDB_EQMODE_PEQ_HOVER_ZH, B, 72, 24, "zh", "EQ mode button, P.EQ", "off hover, off pressed", &PaintEqMode},
      {IDB_MUTE_OFF_HOVER, B, 40, 22, "-", "master mute button", "off hover", &PaintMute},
      {IDB_MUTE_OFF, B, 40, 22, "-", "master mute button", "off normal, on pressed", &PaintMute},
      {IDB_MUTE_ON, B, 40, 22, "-", "master mute button, muted", "off pressed, on normal, on hover", &PaintMute},
      {IDB_GAIN_PANEL_EN, B, 380, 28, "en", "master gain strip background", "normal", &PaintGainPanel},
      {IDB_VERSION_PICTURE, B, 128, 114, "-", "version dialog picture", "normal", &PaintVersionPicture},
      {IDB_SPIN_FACE_INACTIVE, B, 110, 20, "-", "spin face of a read-only delay field", "inactive", &PaintSpinFace},
      {IDB_SPIN_FACE_LEFT, B, 110, 20, "-", "spin face of a read-only delay field", "left end held", &PaintSpinFace},
      {IDB_SPIN_FACE_ACTIVE, B, 110, 20, "-", "spin face of a read-only delay field", "active", &PaintSpinFace},
      {IDB_SPIN_FACE_RIGHT, B, 110, 20, "-", "spin face of a read-only delay field", "right end held", &PaintSpinFace},
      {IDB_GRAPH_LOGO, B, 480, 120, "-", "equaliser graph logo under the output plot", "normal", &PaintGraphLogo},
  };
  // Each area's pictures are appended after the fixed entries, before sorting.
  for (const AreaResources& area : AllAreaResources())
    sheet.insert(sheet.end(), area.pictures.begin(), area.pictures.end());
  // Sorted by id and, for the same id, by type; a lookup takes the first entry that matches both.
  std::sort(sheet.begin(), sheet.end(), [](const auto& a, const auto& b) {
    return a.id != b.id ? a.id < b.id : static_cast<int>(a.type) < static_cast<int>(b.type);
  });
  return sheet;
}

std::map<std::pair<UINT, int>, QImage>& Cache() {
  // The cache is keyed by id and the type as an int, and is created on first use.
  static std::map<std::pair<UINT, int>, QImage> cache;
  return cache;
}

}  // namespace

SkinLook::Language PictureLanguage(const PictureSheetEntry& e) {
  // Only a language string starting with 'z' is Chinese; "en" and "-" both paint in English.
  return e.language[0] == 'z' ? Language::Chinese : Language::English;
}

QImage PictureCanvas(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(SkinLook::PanelBottom());
  return image;
}

QImage PaintSliderTrackPicture(const PictureSheetEntry& e) {
  QImage image = PictureCanvas(e);
  QPainter p(&image);
  SkinLook::DrawSliderTrack(p, image.rect());
  return image;
}

const std::vector<PictureSheetEntry>& PictureSheet() {
  // The sheet is built on the first call and reused by every later one.
  static const std::vector<PictureSheetEntry> sheet = BuildSheet();
  return sheet;
}

// Buttons, thumbs and panels are shared by many controls and stay cached; a page background is
// held by the one window that shows it, so the cache keeps no second copy of it and the memory goes
// when the window drops it.
bool KeptInCache(const PictureSheetEntry& e) { return static_cast<long long>(e.width) * e.height <= kLargestCachedPixels; }

QImage LoadSkinPicture(UINT id, PictureType type) {
  const auto key = std::make_pair(id, static_cast<int>(type));
  auto it = Cache().find(key);
  // A hit returns the stored image without painting or counting.
  if (it != Cache().end()) return it->second;
  for (const PictureSheetEntry& e : PictureSheet()) {
    if (e.id != id || e.type != type) continue;
    ++g_paintCount;
    QImage image = e.paint(e);
    // Large pictures are painted again on each load, since only entries within
    // kLargestCachedPixels are kept.
    if (KeptInCache(e)) Cache()[key] = image;
    return image;
  }
  // An unknown (id, type) gives a null image and is not cached, so each request searches the sheet
  // again.
  return QImage();
}

void ClearSkinPictureCache() { Cache().clear(); }

int SkinPicturePaintCount() { return g_paintCount; }
