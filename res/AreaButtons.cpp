// The skinned buttons' own pictures: a soft-edged PNG button in every look and both languages, and a
// region button with its shape mask.
#include "res/ResourceAreas.h"

#include "res/ResourceButtons.h"
#include "res/SkinLook.h"

namespace {

using SkinLook::Language;
using SkinLook::State;

struct Look {
  State state;
  QColor accent;
};

// The look of a PNG button picture; the Chinese set repeats the six enabled looks.
Look PngLook(UINT id) {
  const UINT k = id >= IDP_PNGBTN_ZH_OFF ? id - IDP_PNGBTN_ZH_OFF : id - IDP_PNGBTN_OFF;
  static const Look looks[8] = {
      {State::Normal, SkinLook::Accent()},  {State::Hover, SkinLook::Accent()},
      {State::Pressed, SkinLook::Accent()}, {State::On, SkinLook::Accent()},
      {State::OnHover, SkinLook::Accent()}, {State::Pressed, SkinLook::ChannelAccent(2)},
      {State::Disabled, SkinLook::Accent()}, {State::Disabled, SkinLook::ChannelAccent(2)},
  };
  return looks[k];
}

Language LanguageOf(const PictureSheetEntry& e) { return PictureLanguage(e); }

// A face on a transparent canvas with a soft shadow, so its edges blend into whatever lies under it.
QImage PaintPngButton(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 60));
  // The shadow follows the face's corners, one pixel out.
  p.drawRoundedRect(QRectF(1, 2, e.width - 2, e.height - 2), SkinLook::kCornerRadius + 1, SkinLook::kCornerRadius + 1);
  const Look look = PngLook(e.id);
  const Language lang = LanguageOf(e);
  const QString label = lang == Language::Chinese ? QStringLiteral("喇叭") : QStringLiteral("SPK");
  SkinLook::DrawButton(p, QRect(3, 2, e.width - 6, e.height - 6), look.state, label, lang, look.accent);
  return image;
}

State SkinState(UINT id) {
  switch (id) {
    case IDB_SKINBTN_PRESSED: return State::Pressed;
    case IDB_SKINBTN_HOVER: return State::Hover;
    case IDB_SKINBTN_DISABLED: return State::Disabled;
    case IDB_SKINBTN_FOCUS: return State::On;
    default: return State::Normal;
  }
}

QImage PaintSkinButton(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(SkinLook::PanelBottom());
  QPainter p(&image);
  SkinLook::DrawButton(p, image.rect(), SkinState(e.id), QStringLiteral("GO"), Language::English);
  return image;
}

// Black where the button is, white where the page shows through: a pill with round ends, no smoothing.
QImage PaintSkinMask(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRect(0, 0, e.width, e.height), e.height / 2, e.height / 2);
  return image;
}

std::vector<PictureSheetEntry> Pictures() {
  static const char* const kStates[8] = {"off normal", "off hover", "off pressed", "on normal",
                                         "on hover",   "on pressed", "disabled off", "disabled on"};
  const PictureType png = PictureType::Png, bmp = PictureType::Bitmap;
  std::vector<PictureSheetEntry> s;
  for (UINT k = 0; k < 8; ++k)
    s.push_back({IDP_PNGBTN_OFF + k, png, PNGBTN_WIDTH, PNGBTN_HEIGHT, "en", "PNG button", kStates[k], &PaintPngButton});
  for (UINT k = 0; k < 6; ++k)
    s.push_back({IDP_PNGBTN_ZH_OFF + k, png, PNGBTN_WIDTH, PNGBTN_HEIGHT, "zh", "PNG button", kStates[k], &PaintPngButton});
  static const char* const kSkin[5] = {"normal", "pressed", "hover", "disabled", "focused"};
  for (UINT k = 0; k < 5; ++k)
    s.push_back({IDB_SKINBTN_NORMAL + k, bmp, SKINBTN_WIDTH, SKINBTN_HEIGHT, "-", "region button", kSkin[k], &PaintSkinButton});
  s.push_back({IDB_SKINBTN_MASK, bmp, SKINBTN_WIDTH, SKINBTN_HEIGHT, "-", "region button shape", "mask", &PaintSkinMask});
  return s;
}

}  // namespace

AreaResources ButtonsAreaResources() {
  AreaResources area;
  area.pictures = Pictures();
  return area;
}
