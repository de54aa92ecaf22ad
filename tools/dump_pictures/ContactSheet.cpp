#include "ContactSheet.h"

#include "res/SkinLook.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kMargin = 16;
constexpr int kCaptionHeight = 30;
constexpr int kSheetWidth = 1100;

QString Caption(const PictureSheetEntry& e) {
  return QStringLiteral("%1 %2  %3x%4  %5\n%6: %7")
      .arg(e.type == PictureType::Png ? QStringLiteral("PNG") : QStringLiteral("BMP"))
      .arg(e.id)
      .arg(e.width)
      .arg(e.height)
      .arg(QString::fromUtf8(e.language))
      .arg(QString::fromUtf8(e.role))
      .arg(QString::fromUtf8(e.states));
}

// The six button states of the look in both languages, and one swatch per channel accent.
QImage LookStrip() {
  using SkinLook::Language;
  using SkinLook::State;
  const State states[] = {State::Normal, State::Hover, State::Pressed, State::On, State::OnHover, State::Disabled};
  const char* names[] = {"normal", "hover", "pressed", "on", "on hover", "disabled"};
  QImage strip(kSheetWidth - 2 * kMargin, 96, QImage::Format_RGB32);
  QPainter p(&strip);
  SkinLook::DrawPanel(p, strip.rect());
  for (int i = 0; i < 6; ++i) {
    const QRect cell(12 + i * 110, 10, 96, 24);
    SkinLook::DrawButton(p, cell, states[i], QStringLiteral("OUTPUT"), Language::English);
    SkinLook::DrawButton(p, cell.translated(0, 30), states[i], QStringLiteral("输出"), Language::Chinese);
    p.setPen(SkinLook::TextDim());
    p.setFont(SkinLook::LabelFont(Language::English, 10, false));
    p.drawText(cell.translated(0, 58), Qt::AlignCenter, QString::fromLatin1(names[i]));
  }
  for (int ch = 0; ch < 8; ++ch) {
    const QRect cell(690 + (ch % 4) * 95, 10 + (ch / 4) * 30, 86, 24);
    SkinLook::DrawButton(p, cell, State::On, QStringLiteral("CH%1").arg(ch + 1), Language::English,
                         SkinLook::ChannelAccent(ch));
  }
  return strip;
}

}  // namespace

QString PictureFileName(const PictureSheetEntry& entry) {
  return QStringLiteral("%1_%2.png")
      .arg(entry.type == PictureType::Png ? QStringLiteral("png") : QStringLiteral("bmp"))
      .arg(entry.id, 4, 10, QLatin1Char('0'));
}

QImage BuildContactSheet(const std::vector<PictureSheetEntry>& sheet) {
  const QImage look = LookStrip();
  // Flow the pictures left to right in rows, each with its caption under it.
  struct Placed {
    QPoint at;
    const PictureSheetEntry* entry;
  };
  std::vector<Placed> placed;
  int x = kMargin, y = kMargin + look.height() + kMargin, rowHeight = 0;
  for (const PictureSheetEntry& e : sheet) {
    const int w = std::max(e.width, 240);
    if (x + w > kSheetWidth - kMargin) {
      x = kMargin;
      y += rowHeight + kMargin;
      rowHeight = 0;
    }
    placed.push_back({QPoint(x, y), &e});
    x += w + kMargin;
    rowHeight = std::max(rowHeight, e.height + kCaptionHeight);
  }
  QImage out(kSheetWidth, y + rowHeight + kMargin, QImage::Format_RGB32);
  out.fill(QColor(12, 14, 17));
  QPainter p(&out);
  p.drawImage(kMargin, kMargin, look);
  p.setFont(SkinLook::LabelFont(SkinLook::Language::English, 10, false));
  for (const Placed& pl : placed) {
    p.drawImage(pl.at, LoadSkinPicture(pl.entry->id, pl.entry->type));
    p.setPen(SkinLook::TextDim());
    const int width = std::max(pl.entry->width, 240);
    const QStringList lines = Caption(*pl.entry).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
      p.drawText(QPoint(pl.at.x(), pl.at.y() + pl.entry->height + 12 + i * 12),
                 p.fontMetrics().elidedText(lines[i], Qt::ElideRight, width));
  }
  return out;
}
