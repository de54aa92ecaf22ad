// The program's one look: dark panels, one accent colour per channel (the curve colours), crisp
// labels in both languages and clear button states. The picture painter draws every numbered
// picture with these primitives. Any thread that owns the painter it draws with.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPalette>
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

// The palette of the file dialogs and the folder browser: the panel colours, light text, the accent
// on the selection; fields a shade darker than the panel.
QPalette DialogPalette();

// A label font: Liberation Sans for English, WenQuanYi Micro Hei for Chinese, at a pixel size.
QFont LabelFont(Language language, int pixelSize, bool bold = true);

// The corner radius of every face (buttons, list faces, thumbs keep a smaller one of their own).
inline constexpr double kCornerRadius = 3;
// The room a label keeps free on each side of a face, so text never touches an edge (the narrowest
// faces keep one pixel).
inline constexpr int kLabelInset = 4;
int LabelInset(int width);
// The type scale of labels on faces and panels: small labels (panel titles, small faces) and body
// labels (faces of 22 pixels and more, lists); the controls' own fonts lie on the same two steps.
inline constexpr int kSmallLabel = 11;
inline constexpr int kBodyLabel = 12;
// The label size of a face of that height.
int ButtonLabelSize(int faceHeight);
// The label font at the preferred pixel size, condensed a little and then shrunk (not below the
// small size while condensing helps; 8 pixels at the least) until the text fits the width less the
// inset on both sides.
QFont FittedLabelFont(Language language, int pixelSize, const QString& text, int width);
// The width a label may take on a face of the given width.
int LabelRoom(int width);

// A dark panel with a one-pixel bevel, optionally titled at the left.
void DrawPanel(QPainter& p, const QRect& r, const QString& title = QString(), Language language = Language::English);
// A push button face in a state, with a label and an accent for the on states. The label's font is
// fitted to sizingText when one is given (so a row of buttons shares one size), else to the label.
void DrawButton(QPainter& p, const QRect& r, State state, const QString& label, Language language,
                const QColor& accent = Accent(), const QString& sizingText = QString());
// The right end of a list face that holds its drop arrow; the list draws its text left of it.
inline constexpr int kDropArrowWidth = 20;
// The drop arrow of a list face, in the accent (lighter when lit), centred in the rectangle.
void DrawDropArrow(QPainter& p, const QRect& r, bool lit);
// A horizontal slider groove with ticks.
void DrawSliderTrack(QPainter& p, const QRect& r);
// A slider thumb; the active one carries the accent.
void DrawSliderThumb(QPainter& p, const QRect& r, bool active);
// A loudspeaker glyph; muted draws it crossed in the alert colour.
void DrawSpeakerGlyph(QPainter& p, const QRect& r, bool muted, const QColor& colour);

}  // namespace SkinLook
