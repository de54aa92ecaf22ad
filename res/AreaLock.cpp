// The data lock's resources: the password dialog (1133), the lock page (1134) and its picture in
// both languages: the output page dimmed, a red padlock in a circle and the caption under it.
#include "res/ResourceAreas.h"

#include "platform/gui/AfxConst.h"
#include "platform/gui/Edit.h"
#include "res/ResourceApp.h"
#include "res/SkinLook.h"

#include <QPainterPath>

namespace {

using SkinLook::Language;

// Popup style with a caption, system menu and modal frame; only PasswordDialog uses it.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

DialogTemplate PasswordDialog() {
  // Caption and prompt are empty in the template. The password field masks what is typed and
  // centres it. OK is the default button, so Enter submits; Cancel answers under IDC_UNLOCK_SECOND
  // rather than IDCANCEL.
  return {IDD_UNENCRYPTION, "", "Arial", 9, kModal, 0, 0, 170, 74,
          {
              {IDC_UNLOCK_PROMPT, "Static", "", SS_CENTER, 10, 8, 150, 12},
              {IDC_UNLOCK_PASSWORD, "Edit", "", ES_PASSWORD | ES_CENTER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 45,
               24, 80, 14},
              {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 22, 50, 55, 14},
              {IDC_UNLOCK_SECOND, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 93, 50, 55, 14},
          }};
}

// 457 x 278 units at Arial 7 point fill the page area.
DialogTemplate LockPage() { return {IDD_ENCRYPTION, "", "Arial", 7, WS_CHILD, 0, 0, 457, 278, {}}; }

// The output page in outline: band rows and a flat response over a grid, all dimmed.
void DrawDimmedPage(QPainter& p, const QRect& r) {
  // The graph sits 40 px in from each side and 30 px from the top, half the height less 20. For
  // example, an 800 by 600 picture gives a graph of 720 by 280 at (40, 30).
  SkinLook::DrawPanel(p, r);
  const QRect graph(r.left() + 40, r.top() + 30, r.width() - 80, r.height() / 2 - 20);
  p.setPen(QPen(SkinLook::PanelBorder(), 1));
  // 11 vertical lines at tenths and 5 horizontal lines at quarters, framing 10 by 4 cells.
  for (int k = 0; k <= 10; ++k) p.drawLine(graph.left() + graph.width() * k / 10, graph.top(), graph.left() + graph.width() * k / 10, graph.bottom());
  for (int k = 0; k <= 4; ++k) p.drawLine(graph.left(), graph.top() + graph.height() * k / 4, graph.right(), graph.top() + graph.height() * k / 4);
  p.setPen(QPen(SkinLook::TextDim(), 2));
  // The flat response runs along the graph's vertical centre.
  p.drawLine(graph.left(), graph.center().y(), graph.right(), graph.center().y());
  // Four rows of 31 band cells, 28 px apart, starting 30 px below the graph. Each cell is its slot
  // of width/31 less 3 px on each side: a 720 px graph gives slots of 23 px and cells 17 px wide.
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 31; ++k)
      p.fillRect(QRect(graph.left() + k * graph.width() / 31 + 3, graph.bottom() + 30 + row * 28, graph.width() / 31 - 6, 18),
                 SkinLook::PanelTop());
  // Black at alpha 150 over the whole picture. It must come last so that it dims everything drawn
  // before it.
  p.fillRect(r, QColor(0, 0, 0, 150));
}

void DrawPadlock(QPainter& p, QPoint centre, int radius) {
  const QColor red = SkinLook::Alert();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(red, 6));
  p.setBrush(Qt::NoBrush);
  // The ring of radius `radius`, stroked 6 px wide in the alert colour.
  p.drawEllipse(centre, radius, radius);
  // The body is `radius` wide and three quarters of it tall, with its top a quarter of the height
  // above the centre. At radius 80: an 80 by 60 body at (cx-40, cy-15).
  const int w = radius, h = radius * 3 / 4;
  const QRect body(centre.x() - w / 2, centre.y() - h / 4, w, h);
  QPainterPath shackle;
  // The shackle is a rounded rectangle that starts 0.9 h above the body and is 1.4 h tall, so its
  // lower half lies inside the body. At radius 80 it is about 53 by 84 px.
  shackle.addRoundedRect(QRectF(body.left() + w / 6.0, body.top() - h * 0.9, w * 2 / 3.0, h * 1.4), w / 3.0, w / 3.0);
  p.setPen(QPen(red, 7));
  p.drawPath(shackle);
  p.setPen(Qt::NoPen);
  p.setBrush(red);
  // The body is filled after the shackle is stroked, so it covers the shackle's lower half and
  // only the arch shows.
  p.drawRoundedRect(body, 6, 6);
  // The keyhole is cut back in the panel colour: a circle of radius 6 set 4 px above the body's
  // centre, and a 4 by 14 slot under it.
  p.setBrush(SkinLook::PanelTop());
  p.drawEllipse(QPoint(body.center().x(), body.center().y() - 4), 6, 6);
  p.drawRect(body.center().x() - 2, body.center().y() - 2, 4, 14);
}

QImage PaintLockPage(const PictureSheetEntry& e) {
  QImage image = PictureCanvas(e);
  QPainter p(&image);
  DrawDimmedPage(p, image.rect());
  // The padlock is centred 40 px above the middle, with a ring radius of 80.
  const QPoint centre(e.width / 2, e.height / 2 - 40);
  DrawPadlock(p, centre, 80);
  // The language comes from the entry's "zh" or "en" tag, so both lock pictures share this
  // painter.
  const Language lang = PictureLanguage(e);
  p.setFont(SkinLook::LabelFont(lang, 30));
  p.setPen(SkinLook::Alert());
  const QString caption = lang == Language::Chinese ? QStringLiteral("数据已加密") : QStringLiteral("Data is encrypted");
  // The caption band starts 100 px below the padlock centre, 20 px under the ring, and is 50 px
  // tall across the full width.
  p.drawText(QRect(0, centre.y() + 100, e.width, 50), Qt::AlignCenter, caption);
  return image;
}

}  // namespace

AreaResources LockAreaResources() {
  AreaResources area;
  area.templates = {PasswordDialog(), LockPage()};
  const PictureType bmp = PictureType::Bitmap;
  // Both lock pages are the same size and painter and differ only in their language tag; "-" marks
  // them as having no state.
  area.pictures = {
      {IDB_LOCK_PAGE_ZH, bmp, LOCK_PAGE_WIDTH, LOCK_PAGE_HEIGHT, "zh", "lock page", "-", &PaintLockPage},
      {IDB_LOCK_PAGE_EN, bmp, LOCK_PAGE_WIDTH, LOCK_PAGE_HEIGHT, "en", "lock page", "-", &PaintLockPage},
  };
  return area;
}
