/*
 * Implements SkinLook's palette and painters on QPainter: fixed panel and text colours, accents
 * read from the global curve colours, a dialog palette built from them, label fonts fitted to a
 * width, and the panel, button, slider, arrow and speaker painters. DrawButton joins FaceFor's
 * per-state colours with FittedLabelFont and LabelInset, so the width a label is fitted to matches
 * the rectangle it is drawn in. The button, arrow, thumb and speaker painters save and restore the
 * painter; DrawPanel and DrawSliderTrack leave their pen and font set on it.
 */
#include "res/SkinLook.h"

#include "model/GlobalData.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>

#include <utility>

namespace SkinLook {

namespace {

// Only the low 24 bits are used, so alpha is ignored and the colour is opaque: 0xFF336699 gives
// (0x33, 0x66, 0x99).
QColor FromArgb(ARGB c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// The dark face tinted with a part (0..1) of the accent: bright accents (the green of output 2) and
// dark ones (the blue of output 8) both leave the light label readable on it.
QColor Tint(const QColor& face, const QColor& accent, double part) {
  // Each channel moves part of the way to the accent and rounds to nearest: face 48, accent 200,
  // part 0.3 gives 48 + 45.6 + 0.5 = 94.1, so 94.
  const auto mix = [part](int a, int b) { return static_cast<int>(a + (b - a) * part + 0.5); };
  return QColor(mix(face.red(), accent.red()), mix(face.green(), accent.green()), mix(face.blue(), accent.blue()));
}

// The colours of one button state: gradient top and bottom, the one-pixel border and the label.
struct Face {
  QColor top, bottom, border, text;
};

// Hover darkens the accent for the border; the on states tint the face with the accent (more
// strongly on hover) and use it as the border; only OnHover lifts the label to white.
Face FaceFor(State state, const QColor& accent) {
  switch (state) {
    case State::Hover: return {QColor(58, 65, 76), QColor(44, 50, 59), accent.darker(130), Text()};
    case State::Pressed: return {QColor(22, 25, 30), QColor(30, 34, 40), QColor(70, 78, 90), Text()};
    case State::On: return {Tint(QColor(48, 54, 63), accent, 0.3), Tint(QColor(36, 41, 48), accent, 0.22), accent, Text()};
    case State::OnHover:
      return {Tint(QColor(58, 65, 76), accent, 0.38), Tint(QColor(44, 50, 59), accent, 0.3), accent.lighter(120),
              QColor(255, 255, 255)};
    case State::Disabled: return {QColor(36, 39, 44), QColor(36, 39, 44), QColor(48, 52, 58), TextDisabled()};
    case State::Normal: default: return {QColor(48, 54, 63), QColor(36, 41, 48), QColor(70, 78, 90), Text()};
  }
}

}  // namespace

QColor PanelTop() { return QColor(34, 38, 45); }
QColor PanelBottom() { return QColor(22, 25, 30); }
QColor PanelBorder() { return QColor(58, 65, 75); }
QColor Text() { return QColor(230, 233, 238); }
QColor TextDim() { return QColor(154, 163, 175); }
QColor TextDisabled() { return QColor(90, 97, 107); }
// Read from g_clrCurveSel on every call; pictures already cached by the picture sheet keep the
// colour they were painted with until that cache is cleared.
QColor Accent() { return FromArgb(g_clrCurveSel); }
QColor Alert() { return QColor(217, 72, 59); }

QColor ChannelAccent(int channel) {
  static constexpr ARGB kChannels[8] = {g_clrChannel1, g_clrChannel2, g_clrChannel3, g_clrChannel4,
                                        g_clrChannel5, g_clrChannel6, g_clrChannel7, g_clrChannel8};
  // The double modulo wraps any integer into 0..7: channel 9 gives 1, and -1 gives (-1 + 8) % 8 =
  // 7.
  return FromArgb(kChannels[(channel % 8 + 8) % 8]);
}

QPalette DialogPalette() {
  const std::pair<QPalette::ColorRole, QColor> roles[] = {
      {QPalette::Window, PanelTop()},           {QPalette::WindowText, Text()},
      {QPalette::Base, PanelBottom()},          {QPalette::AlternateBase, PanelTop()},
      {QPalette::Text, Text()},                 {QPalette::Button, PanelBorder()},
      {QPalette::ButtonText, Text()},           {QPalette::Highlight, Accent()},
      {QPalette::HighlightedText, PanelBottom()}, {QPalette::ToolTipBase, PanelTop()},
      {QPalette::ToolTipText, Text()},          {QPalette::PlaceholderText, TextDim()},
      {QPalette::Light, PanelBorder().lighter(130)}, {QPalette::Midlight, PanelBorder()},
      {QPalette::Mid, PanelTop()},              {QPalette::Dark, PanelBottom()},
      {QPalette::Shadow, QColor(0, 0, 0)},
  };
  QPalette palette;
  // setColor without a group sets every colour group, so the disabled overrides below must come
  // after this loop or it would overwrite them.
  for (const auto& [role, colour] : roles) palette.setColor(role, colour);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, TextDisabled());
  palette.setColor(QPalette::Disabled, QPalette::Button, PanelTop());
  return palette;
}

QFont LabelFont(Language language, int pixelSize, bool bold) {
  // Chinese labels use the CJK face; the family list makes it the fallback in English too, so
  // Chinese text on an English face still finds glyphs.
  const QString family = language == Language::Chinese ? QStringLiteral("WenQuanYi Micro Hei") : QStringLiteral("Liberation Sans");
  QFont font(family);
  font.setFamilies({family, QStringLiteral("WenQuanYi Micro Hei")});
  font.setPixelSize(pixelSize);
  // Bold applies only to the English face; Chinese labels stay regular even when bold is asked
  // for.
  font.setBold(bold && language == Language::English);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// A face narrower than a two-character word at the small size gives its label all but a pixel a side.
int LabelInset(int width) { return width < 24 ? 1 : kLabelInset; }

// The inset is taken from both sides: a 60-pixel face leaves 52, a 20-pixel face (inset 1) leaves
// 18.
int LabelRoom(int width) { return width - 2 * LabelInset(width); }

QFont FittedLabelFont(Language language, int pixelSize, const QString& text, int width) {
  constexpr int kSmallest = 8;
  // A label keeps the scale's size as long as a slight condensing lets it fit; it shrinks below the
  // small size only as the last resort.
  const auto fits = [&](const QFont& f) { return QFontMetrics(f).horizontalAdvance(text) <= LabelRoom(width); };
  QFont font;
  // Sizes run from pixelSize down to 8; at each size stretch steps down by 5 from 100 to 75, or to
  // 70 below the small size, and the first combination that fits is returned. With a 12-pixel
  // start that is 12 at 100, 95 … 75, then 11 the same way, then 10 down to 70.
  for (int size = pixelSize; size >= kSmallest; --size) {
    const int narrowest = size >= kSmallLabel ? 75 : 70;
    font = LabelFont(language, size);
    for (int stretch = 100; stretch >= narrowest; stretch -= 5) {
      font.setStretch(stretch);
      if (fits(font)) return font;
    }
  }
  // When nothing fits, the last font tried comes back: 8 pixels at stretch 70.
  return font;
}

// Faces 22 pixels or taller get the 12-pixel body size, shorter faces the 11-pixel small size.
int ButtonLabelSize(int faceHeight) { return faceHeight >= 22 ? kBodyLabel : kSmallLabel; }

void DrawDropArrow(QPainter& p, const QRect& r, bool lit) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(lit ? Accent().lighter(120) : Accent());
  const QPointF c = QRectF(r).center();
  // A downward triangle 8 pixels wide and 5 tall around the rectangle's centre.
  const QPointF arrow[3] = {{c.x() - 4, c.y() - 2}, {c.x() + 4, c.y() - 2}, {c.x(), c.y() + 3}};
  p.drawPolygon(arrow, 3);
  p.restore();
}

void DrawPanel(QPainter& p, const QRect& r, const QString& title, Language language) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, PanelTop());
  g.setColorAt(1, PanelBottom());
  p.fillRect(r, g);
  p.setPen(PanelBorder());
  // Shrinking by one keeps the outline's right and bottom edges inside r, since a one-pixel
  // rectangle outline extends one pixel past the rectangle's size.
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.setPen(QColor(255, 255, 255, 18));
  // A faint white line just under the top border gives the bevel's highlight.
  p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
  if (title.isEmpty()) return;
  p.setFont(LabelFont(language, kSmallLabel));
  p.setPen(TextDim());
  // The title sits 8 pixels in from the left, vertically centred.
  p.drawText(r.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
}

void DrawButton(QPainter& p, const QRect& r, State state, const QString& label, Language language, const QColor& accent,
                const QString& sizingText) {
  const Face f = FaceFor(state, accent);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, f.top);
  g.setColorAt(1, f.bottom);
  // The half-pixel inset puts the antialiased one-pixel border on pixel centres so it stays sharp.
  const QRectF box = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(f.border, 1));
  p.setBrush(g);
  p.drawRoundedRect(box, kCornerRadius, kCornerRadius);
  if (state == State::On || state == State::OnHover) {
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    // On states get a 2-pixel accent bar 4 pixels in from each side, just above the bottom edge.
    p.drawRoundedRect(QRectF(r.left() + 4, r.bottom() - 3, r.width() - 8, 2), 1, 1);
  }
  if (state == State::Pressed) {
    p.setPen(QColor(0, 0, 0, 90));
    p.drawLine(QPointF(r.left() + 2, r.top() + 1.5), QPointF(r.right() - 2, r.top() + 1.5));
  }
  p.setRenderHint(QPainter::Antialiasing, false);
  // Fitting to sizingText when it is given lets a row of buttons with different labels share one
  // font size.
  const QString& fitted = sizingText.isEmpty() ? label : sizingText;
  p.setFont(FittedLabelFont(language, ButtonLabelSize(r.height()), fitted, r.width()));
  p.setPen(f.text);
  const int inset = LabelInset(r.width());
  // A pressed label drops one pixel; the same inset as LabelRoom is removed from both sides.
  const QRect text = (state == State::Pressed ? r.translated(0, 1) : r).adjusted(inset, 0, -inset, 0);
  p.drawText(text, Qt::AlignCenter, label);
  p.restore();
}

void DrawSliderTrack(QPainter& p, const QRect& r) {
  DrawPanel(p, r);
  const int mid = r.center().y();
  // The groove is 4 pixels tall, centred vertically and 5 pixels in from each side.
  const QRect groove(r.left() + 5, mid - 2, r.width() - 10, 4);
  p.fillRect(groove, QColor(10, 12, 14));
  p.setPen(QColor(0, 0, 0));
  p.drawLine(groove.topLeft(), groove.topRight());
  p.setPen(QColor(255, 255, 255, 30));
  p.drawLine(groove.bottomLeft() + QPoint(0, 1), groove.bottomRight() + QPoint(0, 1));
  p.setPen(PanelBorder());
  for (int i = 0; i <= 10; ++i) {
    // Eleven ticks spread over width - 1, so ticks 0 and 10 land on the groove's ends; for a
    // 210-pixel groove tick 5 is at left + 209 * 5 / 10 = left + 104.
    const int x = groove.left() + (groove.width() - 1) * i / 10;
    // Ticks 0, 5 and 10 are 4 pixels long, the rest 2.
    const int len = (i % 5 == 0) ? 4 : 2;
    p.drawLine(x, r.bottom() - 2 - len, x, r.bottom() - 2);
  }
}

void DrawSliderThumb(QPainter& p, const QRect& r, bool active) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // Filling r first makes the pixels outside the rounded corners match the canvas colour.
  p.fillRect(r, PanelBottom());
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0, QColor(216, 220, 226));
  g.setColorAt(1, QColor(150, 157, 168));
  p.setPen(QPen(active ? Accent() : QColor(90, 97, 107), 1));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(active ? Accent() : QColor(60, 66, 75), 2));
  const int cx = r.center().x() + 1;
  p.drawLine(cx, r.top() + 3, cx, r.bottom() - 3);
  p.restore();
}

void DrawSpeakerGlyph(QPainter& p, const QRect& r, bool muted, const QColor& colour) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // The glyph is drawn in a 16 x 16 box scaled by the smaller side and centred: a 32 x 20
  // rectangle gives a scale of 1.25.
  const double s = std::min(r.width(), r.height()) / 16.0;
  p.translate(r.center().x() - 8 * s, r.center().y() - 8 * s);
  p.scale(s, s);
  QPainterPath body;
  body.moveTo(2, 6);
  body.lineTo(5, 6);
  body.lineTo(9, 2);
  body.lineTo(9, 14);
  body.lineTo(5, 10);
  body.lineTo(2, 10);
  body.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(muted ? Alert() : colour);
  p.drawPath(body);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(muted ? Alert() : colour, 1.4, Qt::SolidLine, Qt::RoundCap));
  if (muted) {
    p.drawLine(QPointF(11, 5.5), QPointF(15, 10.5));
    p.drawLine(QPointF(15, 5.5), QPointF(11, 10.5));
  } else {
    // Arc angles are in sixteenths of a degree: each arc spans -60 to +60 degrees, two waves
    // opening to the right.
    p.drawArc(QRectF(7, 5, 5, 6), -60 * 16, 120 * 16);
    p.drawArc(QRectF(7, 3, 8, 10), -60 * 16, 120 * 16);
  }
  p.restore();
}

}  // namespace SkinLook
