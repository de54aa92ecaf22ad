// The input page and its input-source picture panel: templates and the pictures they show.
#include "res/ResourceAreas.h"

#include "res/ResourceInput.h"
#include "res/SkinLook.h"

#include <QPainter>

namespace {

using SkinLook::Language;
using SkinLook::State;

constexpr DWORD kOwnerDraw = BS_OWNERDRAW;

// Connectors drawn as push buttons over the panel's picture.
DialogTemplate InputModeTemplate() {
  return {IDD_INPUT_MODE, "", "Arial", 8, WS_CHILD, 0, 0, 601, 112,
          {
              {static_cast<int>(IDC_MODE_HILEVEL), "Button", "", kOwnerDraw, 62, 25, 50, 14},
              {static_cast<int>(IDC_MODE_DIGITAL), "Button", "", kOwnerDraw, 424, 31, 30, 14},
              {static_cast<int>(IDC_MODE_AUX1), "Button", "", kOwnerDraw, 191, 31, 30, 14},
              {static_cast<int>(IDC_MODE_AUX2), "Button", "", kOwnerDraw, 267, 31, 30, 14},
              {static_cast<int>(IDC_MODE_AUX3), "Button", "", kOwnerDraw, 343, 31, 30, 14},
              {static_cast<int>(IDC_MODE_PHONE), "Button", "", kOwnerDraw, 501, 31, 30, 14},
              {static_cast<int>(IDC_MODE_AUX1_CH4), "Button", "", kOwnerDraw, 191, 31, 50, 14, true},
              {static_cast<int>(IDC_MODE_AUX2_CH56), "Button", "", kOwnerDraw, 343, 31, 50, 14, true},
              {static_cast<int>(IDC_MODE_AUX3_CH78), "Button", "", kOwnerDraw, 402, 92, 39, 14, true},
              {static_cast<int>(IDC_MODE_AUX1_CH6), "Button", "", kOwnerDraw, 191, 31, 66, 14, true},
              {static_cast<int>(IDC_MODE_AUX2_CH78), "Button", "", kOwnerDraw, 402, 92, 56, 14, true},
          }};
}

// One connector's pictures: three English ids from `en`, three Chinese from `zh` (0 none).
struct ConnectorFace {
  UINT en;
  UINT zh;
  int width, height;
  const char* label;
  const char* labelZh;
};
constexpr ConnectorFace kConnectorFaces[] = {
    {688, 4454, 114, 100, "Phone", "蓝牙"},       {676, 4451, 194, 120, "Hi.Level", "高电平"},
    {655, 4430, 114, 100, "AUX1", "AUX1"},        {658, 4433, 114, 100, "AUX2", "AUX2"},
    {661, 4436, 114, 100, "AUX3", "AUX3"},        {667, 4439, 229, 100, "AUX1 4CH", "AUX1 4CH"},
    {700, 4442, 114, 100, "AUX2 CH5/6", "AUX2 CH5/6"}, {703, 0, 114, 100, "AUX3 CH7/8", ""},
    {670, 4445, 343, 100, "AUX1 6CH", "AUX1 6CH"}, {710, 0, 114, 100, "AUX2 CH7/8", ""},
    {673, 4448, 120, 100, "S/PDIF", "数字"},
};

const ConnectorFace* FaceOf(UINT id, bool* chinese, int* phase) {
  for (const ConnectorFace& f : kConnectorFaces) {
    if (id >= f.en && id < f.en + 3) { *chinese = false; *phase = static_cast<int>(id - f.en); return &f; }
    if (f.zh && id >= f.zh && id < f.zh + 3) { *chinese = true; *phase = static_cast<int>(id - f.zh); return &f; }
  }
  return nullptr;
}

QImage PaintConnector(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  bool chinese = false;
  int phase = 0;
  const ConnectorFace* f = FaceOf(e.id, &chinese, &phase);
  QPainter p(&image);
  const State states[3] = {State::Normal, State::Hover, State::Pressed};
  const Language lang = chinese ? Language::Chinese : Language::English;
  SkinLook::DrawButton(p, image.rect().adjusted(2, 2, -2, -2), states[phase], QString::fromUtf8(chinese ? f->labelZh : f->label), lang);
  return image;
}

// The connector strip: a panel whose middle stays clear, so the owner's picture shows through.
QImage PaintModeBack(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(SkinLook::PanelBorder(), 3));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(image.rect()).adjusted(2, 2, -2, -2), 10, 10);
  return image;
}

PictureSheetEntry Png(UINT id, int w, int h, const char* lang, const char* role, const char* states,
                      QImage (*paint)(const PictureSheetEntry&)) {
  return {id, PictureType::Png, w, h, lang, role, states, paint};
}

void AddPanelPictures(std::vector<PictureSheetEntry>& s) {
  s.push_back(Png(IDP_INPUT_MODE_BACK, 860, 175, "-", "input-source panel background", "normal", &PaintModeBack));
  static const char* const kPhases[3] = {"off normal", "off hover", "off pressed, on"};
  for (const ConnectorFace& f : kConnectorFaces) {
    for (UINT k = 0; k < 3; ++k) {
      s.push_back(Png(f.en + k, f.width, f.height, "en", "input connector", kPhases[k], &PaintConnector));
      if (f.zh) s.push_back(Png(f.zh + k, f.width, f.height, "zh", "input connector", kPhases[k], &PaintConnector));
    }
  }
}

}  // namespace

AreaResources InputAreaResources() {
  AreaResources area;
  area.templates = {InputModeTemplate()};
  AddPanelPictures(area.pictures);
  return area;
}
