/*
 * Builds the PNG contact sheets of the skin pictures. The first sheet is painted with SkinLook and
 * shows button states and channel accents. Every other picture goes to the first area whose list
 * names its id and type, or to "shared" if no area lists it. Paginate flows each group into rows
 * and pages that fit kSheetMaxWidth x kSheetMaxHeight. Render then sizes each page to its furthest
 * picture and draws the pictures with their captions.
 */
#include "ContactSheet.h"

#include "res/ResourceAreas.h"
#include "res/SkinLook.h"

#include <QPainter>
#include <algorithm>
#include <set>

namespace {

// The spacing around pictures and between rows, and the left and right inset of each sheet's
// title.
constexpr int kMargin = 16;
constexpr int kTitleHeight = 28;
constexpr int kCaptionHeight = 30;
// Each column is at least this wide, so small pictures still take 256 px with the margin. That
// gives six per row: x runs 16, 272, … 1296, the sixth fits at 1296+240=1536 ≤ 1584, and the
// seventh would reach 1792.
constexpr int kCaptionWidth = 240;  // the narrowest column, so a small picture's caption stays legible

QString Caption(const PictureSheetEntry& e) {
  // Two lines, split on '\n' by Render: "PNG 357  32x16  <language>" and then "<role>: <states>".
  return QStringLiteral("%1 %2  %3x%4  %5\n%6: %7")
      .arg(e.type == PictureType::Png ? QStringLiteral("PNG") : QStringLiteral("BMP"))
      .arg(e.id)
      .arg(e.width)
      .arg(e.height)
      .arg(QString::fromUtf8(e.language))
      .arg(QString::fromUtf8(e.role))
      .arg(QString::fromUtf8(e.states));
}

QImage BlankSheet(int width, int height, const QString& title) {
  // Every sheet starts as a dark opaque canvas with its title drawn in the top kTitleHeight band,
  // so pictures are placed from y = kTitleHeight down.
  QImage out(width, height, QImage::Format_RGB32);
  out.fill(QColor(12, 14, 17));
  QPainter p(&out);
  p.setFont(SkinLook::LabelFont(SkinLook::Language::English, 14));
  p.setPen(SkinLook::Accent());
  p.drawText(QRect(kMargin, 0, width - 2 * kMargin, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft, title);
  return out;
}

// The six button states of the look in both languages, and one swatch per channel accent.
QImage LookSheet() {
  using SkinLook::Language;
  using SkinLook::State;
  // states and names are parallel arrays of six. The loop below indexes both with the same i.
  const State states[] = {State::Normal, State::Hover, State::Pressed, State::On, State::OnHover, State::Disabled};
  const char* names[] = {"normal", "hover", "pressed", "on", "on hover", "disabled"};
  // The height is the title band, one 96 px strip and a bottom margin.
  QImage sheet = BlankSheet(1100, kTitleHeight + 96 + kMargin, QStringLiteral("look: button states and channel accents"));
  QPainter p(&sheet);
  const QRect strip(kMargin, kTitleHeight, sheet.width() - 2 * kMargin, 96);
  SkinLook::DrawPanel(p, strip);
  for (int i = 0; i < 6; ++i) {
    // Six columns 110 px apart from x+12. The last one ends at 12+550+96=658, before the accent
    // swatches start at 690.
    const QRect cell(strip.left() + 12 + i * 110, strip.top() + 10, 96, 24);
    SkinLook::DrawButton(p, cell, states[i], QStringLiteral("OUTPUT"), Language::English);
    SkinLook::DrawButton(p, cell.translated(0, 30), states[i], QStringLiteral("输出"), Language::Chinese);
    p.setPen(SkinLook::TextDim());
    p.setFont(SkinLook::LabelFont(Language::English, 10, false));
    p.drawText(cell.translated(0, 58), Qt::AlignCenter, QString::fromLatin1(names[i]));
  }
  for (int ch = 0; ch < 8; ++ch) {
    // Four swatches per row and two rows, so channel 5 (index 4) goes to column 0 of row 1 and
    // channel 8 to column 3 of row 1.
    const QRect cell(strip.left() + 690 + (ch % 4) * 95, strip.top() + 10 + (ch / 4) * 30, 86, 24);
    SkinLook::DrawButton(p, cell, State::On, QStringLiteral("CH%1").arg(ch + 1), Language::English, SkinLook::ChannelAccent(ch));
  }
  return sheet;
}

struct Placed {
  QPoint at;
  const PictureSheetEntry* entry;
};

// Flows the pictures left to right in rows, each with its caption under it, and starts a new sheet
// where the next row would pass the height limit.
std::vector<std::vector<Placed>> Paginate(const std::vector<const PictureSheetEntry*>& entries) {
  std::vector<std::vector<Placed>> pages(1);
  // x and y are the top-left corner of the next slot. rowHeight is the tallest
  // picture-plus-caption in the current row, and it sets how far the next row drops.
  int x = kMargin, y = kTitleHeight, rowHeight = 0;
  for (const PictureSheetEntry* e : entries) {
    const int w = std::max(e->width, kCaptionWidth);
    const int h = e->height + kCaptionHeight;
    // Wrap to a new row when this column would cross the right margin.
    if (x + w > kSheetMaxWidth - kMargin) {
      x = kMargin;
      y += rowHeight + kMargin;
      rowHeight = 0;
    }
    // A new page starts only when the current one holds something. A picture taller than the page
    // limit therefore still lands alone on a page instead of looping forever.
    if (y + h > kSheetMaxHeight - kMargin && !pages.back().empty()) {
      pages.emplace_back();
      x = kMargin;
      y = kTitleHeight;
      rowHeight = 0;
    }
    // The picture is placed at (x, y), its caption follows under it, and x moves past the column
    // plus one margin.
    pages.back().push_back({QPoint(x, y), e});
    x += w + kMargin;
    rowHeight = std::max(rowHeight, h);
  }
  return pages;
}

ContactSheet Render(const QString& name, const std::vector<Placed>& placed) {
  // The page is sized from what was placed: the right edge of the widest column plus a margin, and
  // the bottom of the lowest caption plus a margin. Both are capped at the sheet limits.
  int width = 0, height = 0;
  for (const Placed& pl : placed) {
    width = std::max(width, pl.at.x() + std::max(pl.entry->width, kCaptionWidth) + kMargin);
    height = std::max(height, pl.at.y() + pl.entry->height + kCaptionHeight + kMargin);
  }
  ContactSheet sheet{name, BlankSheet(std::min(width, kSheetMaxWidth), std::min(height, kSheetMaxHeight),
                                      QStringLiteral("%1: %2 pictures").arg(name).arg(placed.size())),
                     {}};
  QPainter p(&sheet.image);
  p.setFont(SkinLook::LabelFont(SkinLook::Language::English, 10, false));
  for (const Placed& pl : placed) {
    sheet.pictures.push_back(pl.entry);
    p.drawImage(pl.at, LoadSkinPicture(pl.entry->id, pl.entry->type));
    p.setPen(SkinLook::TextDim());
    const int columnWidth = std::max(pl.entry->width, kCaptionWidth);
    const QStringList lines = Caption(*pl.entry).split(QLatin1Char('\n'));
    // Caption baselines sit 12 and 24 px under the picture, inside kCaptionHeight. Each line is
    // cut with an ellipsis to the picture's column width.
    for (int i = 0; i < lines.size(); ++i)
      p.drawText(QPoint(pl.at.x(), pl.at.y() + pl.entry->height + 12 + i * 12),
                 p.fontMetrics().elidedText(lines[i], Qt::ElideRight, columnWidth));
  }
  return sheet;
}

void AddSheets(std::vector<ContactSheet>& out, const QString& name, const std::vector<const PictureSheetEntry*>& entries) {
  // A group with no pictures gets no sheet at all. A group that paginates to three pages becomes
  // "<name>_1" to "<name>_3".
  if (entries.empty()) return;
  const auto pages = Paginate(entries);
  for (size_t k = 0; k < pages.size(); ++k) out.push_back(Render(QStringLiteral("%1_%2").arg(name).arg(k + 1), pages[k]));
}

}  // namespace

QString PictureFileName(const PictureSheetEntry& entry) {
  // The id is zero-padded to four digits, so the type 'Png' with id 357 gives "png_0357.png".
  return QStringLiteral("%1_%2.png")
      .arg(entry.type == PictureType::Png ? QStringLiteral("png") : QStringLiteral("bmp"))
      .arg(entry.id, 4, 10, QLatin1Char('0'));
}

std::vector<ContactSheet> BuildContactSheets() {
  std::vector<ContactSheet> sheets{{QStringLiteral("look"), LookSheet(), {}}};
  // Every picture of the sheet goes on its area's sheets; those of no area on the shared ones.
  std::set<std::pair<UINT, int>> owned;
  std::vector<std::pair<QString, std::vector<const PictureSheetEntry*>>> areas;
  for (const AreaResources& area : AllAreaResources()) {
    // areas is filled in the same order as AllAreaResources, so the index a below addresses the
    // same area in both.
    areas.push_back({QString::fromUtf8(area.name), {}});
    for (const PictureSheetEntry& e : area.pictures) owned.insert({e.id, static_cast<int>(e.type)});
  }
  std::vector<const PictureSheetEntry*> shared;
  // Pictures keep the order of PictureSheet inside each group. A picture listed by several areas
  // goes only to the first of them.
  for (const PictureSheetEntry& e : PictureSheet()) {
    if (!owned.count({e.id, static_cast<int>(e.type)})) {
      shared.push_back(&e);
      continue;
    }
    for (size_t a = 0; a < AllAreaResources().size(); ++a) {
      const auto& pictures = AllAreaResources()[a].pictures;
      if (std::any_of(pictures.begin(), pictures.end(), [&](const PictureSheetEntry& p) { return p.id == e.id && p.type == e.type; })) {
        areas[a].second.push_back(&e);
        break;
      }
    }
  }
  AddSheets(sheets, QStringLiteral("shared"), shared);
  for (const auto& [name, entries] : areas) AddSheets(sheets, name, entries);
  return sheets;
}
