// The program's one look: dark panels, one accent colour per channel (the curve colours), crisp
// labels in both languages and clear button states. The picture painter draws every numbered
// picture with these primitives. Any thread that owns the painter it draws with.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

namespace SkinLook {

enum class State { Normal, Hover, Pressed, On, OnHover, Disabled };
enum class Language { Chinese, English };

// Palette.
QColor PanelTop();
QColor PanelBottom();
QColor PanelBorder();
QColor Text();
QColor TextDim();
QColor TextDisabled();
// The program's own accent (the selected curve's gold) and the accent of output channel 0..7.
QColor Accent();
QColor ChannelAccent(int channel);
QColor Alert();

// A label font: Liberation Sans for English, WenQuanYi Micro Hei for Chinese, at a pixel size.
QFont LabelFont(Language language, int pixelSize, bool bold = true);

// A dark panel with a one-pixel bevel, optionally titled at the left.
void DrawPanel(QPainter& p, const QRect& r, const QString& title = QString(), Language language = Language::English);
// A push button face in a state, with a label and an accent for the on states.
void DrawButton(QPainter& p, const QRect& r, State state, const QString& label, Language language,
                const QColor& accent = Accent());
// A horizontal slider groove with ticks.
void DrawSliderTrack(QPainter& p, const QRect& r);
// A slider thumb; the active one carries the accent.
void DrawSliderThumb(QPainter& p, const QRect& r, bool active);
// A loudspeaker glyph; muted draws it crossed in the alert colour.
void DrawSpeakerGlyph(QPainter& p, const QRect& r, bool muted, const QColor& colour);

}  // namespace SkinLook
