// The stored-preset resources: the preset picker (1221) with its four backgrounds, close button and
// six preset-button faces in both languages, the name entry (666) and the grid manager (170).
#include "res/ResourceAreas.h"

#include "res/ResourcePresets.h"
#include "res/SkinLook.h"

#include <string_view>

namespace {

using SkinLook::Language;
using SkinLook::State;

DialogTemplate Picker() {
  // Owner-drawn, centred; the picker switches the buttons' multi-line text on itself.
  constexpr DWORD face = BS_OWNERDRAW | BS_CENTER;
  // The picker is a popup 272 x 148 with no caption or frame style; its own background pictures
  // draw its frame.
  DialogTemplate t{IDD_LOAD_SAVE, "", "Arial", 8, WS_POPUP, 0, 0, 272, 148, {}};
  // IDOK is an owner-drawn 15 x 12 button in the top-right corner.
  t.controls = {{IDOK, "Button", "", BS_OWNERDRAW, 252, 3, 15, 12}};
  for (int n = 1; n <= 6; ++n) {
    // The six preset buttons fill 3 columns by 2 rows, each 72 x 42, stepping 86 across and 54
    // down. For example, n = 5 gives column 1, row 1, at (100, 86) with id PRESET_BUTTON_BASE + 5.
    const int column = (n - 1) % 3, row = (n - 1) / 3;
    t.controls.push_back({PRESET_BUTTON_BASE + n, "Button", "", face, 14 + 86 * column, 32 + 54 * row, 72, 42});
  }
  // Cancel is a hidden 1 x 1 button at the origin, so it takes no room in the picker.
  t.controls.push_back({IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON, 0, 0, 1, 1, true});
  return t;
}

DialogTemplate NameEntry() {
  // This dialog uses standard system-drawn controls: a label, a bordered name field, OK and
  // Cancel.
  return {IDD_SAVE_NAME, "Please enter the preset name", "Arial", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 180, 62,
          {{IDC_SAVE_NAME_LABEL, "Static", "No.", SS_LEFT, 10, 12, 40, 10},
           {IDC_SAVE_NAME_EDIT, "Edit", "", ES_AUTOHSCROLL | WS_BORDER, 52, 10, 118, 13},
           {IDOK, "Button", "OK", BS_DEFPUSHBUTTON, 40, 38, 50, 14},
           {IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON, 100, 38, 50, 14}}};
}

DialogTemplate Manager() {
  // The grid is as wide as its two columns (the number column and the 262-pixel name column).
  return {IDD_PROGRAM, "Machine Preset", "Arial", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 270, 150,
          {{IDC_PROGRAM_GRID, "Custom", "", WS_BORDER | WS_TABSTOP, 7, 7, 256, 112},
           {IDC_PROGRAM_ACTION, "Button", "Load", BS_PUSHBUTTON, 73, 127, 50, 14},
           {IDCANCEL, "Button", "Quit", BS_PUSHBUTTON, 147, 127, 50, 14}}};
}

// Only the first character of the language is checked: "zh" means Chinese, and anything else,
// including "en", means English.
bool IsChinese(const PictureSheetEntry& e) { return e.language[0] == 'z'; }
Language LanguageOf(const PictureSheetEntry& e) { return IsChinese(e) ? Language::Chinese : Language::English; }

void DrawCross(QPainter& p, const QRectF& r) {
  // Both diagonals of r are drawn 1.6 wide in the text colour. The callers turn on antialiasing
  // first.
  p.setPen(QPen(SkinLook::Text(), 1.6));
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
}

// A titled panel naming the mode, the close cross at the top right and the hint at the bottom.
QImage PaintBackground(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  const Language lang = LanguageOf(e);
  // One painter serves all four backgrounds: the id picks store or recall, and the language picks
  // the wording.
  const bool store = e.id == IDB_LOAD_SAVE_STORE_ZH || e.id == IDB_LOAD_SAVE_STORE_EN;
  const bool zh = IsChinese(e);
  SkinLook::DrawPanel(p, image.rect());
  // The title band is 26 pixels high, inset 1 pixel inside the panel's edge.
  p.fillRect(QRect(1, 1, e.width - 2, 26), SkinLook::PanelTop());
  p.setFont(SkinLook::LabelFont(lang, 14));
  p.setPen(SkinLook::Accent());
  const QString title = zh ? (store ? QStringLiteral("存储场景") : QStringLiteral("调用场景"))
                           : (store ? QStringLiteral("Store Memory") : QStringLiteral("Call Memory"));
  p.drawText(QRect(12, 1, 300, 26), Qt::AlignVCenter | Qt::AlignLeft, title);
  // The 9 x 9 cross sits 23 pixels in from the right edge, over where the close button lies.
  DrawCross(p, QRectF(e.width - 23, 9, 9, 9));
  p.setFont(SkinLook::LabelFont(lang, 11, false));
  p.setPen(SkinLook::TextDim());
  const QString hint = zh ? (store ? QStringLiteral("左键单击存储场景数据，右键单击删除")
                                   : QStringLiteral("左键单击调用场景数据，右键单击删除"))
                          : (store ? QStringLiteral("Left click: store the memory data. Right click: delete it.")
                                   : QStringLiteral("Left click: recall the memory data. Right click: delete it."));
  // The hint box starts 28 pixels above the bottom edge and is 22 high.
  p.drawText(QRect(10, e.height - 28, e.width - 20, 22), Qt::AlignCenter, hint);
  return image;
}

QImage PaintCloseButton(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  // Only the first, normal id of each language's three close pictures gets the title colour. The
  // hover and pressed ids get the alert fill.
  const UINT first = IsChinese(e) ? IDB_PICKER_CLOSE_ZH : IDB_PICKER_CLOSE_EN;
  image.fill(e.id == first ? SkinLook::PanelTop() : SkinLook::Alert());
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The cross is centred: for a 22 x 18 picture its box is at (6.5, 4.5).
  DrawCross(p, QRectF(e.width / 2.0 - 4.5, e.height / 2.0 - 4.5, 9, 9));
  return image;
}

// A face without a label: the button draws the preset's name over it.
QImage PaintPresetFace(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(SkinLook::PanelBottom());
  QPainter p(&image);
  // Any states text other than exactly "normal" draws the lit look, so every "hover and pressed"
  // entry is lit.
  const bool lit = std::string_view(e.states) != "normal";
  SkinLook::DrawButton(p, image.rect(), lit ? State::Hover : State::Normal, QString(), LanguageOf(e));
  return image;
}

std::vector<PictureSheetEntry> Pictures() {
  const PictureType bmp = PictureType::Bitmap;
  // All four backgrounds share the picker's size constants.
  const int w = LOAD_SAVE_WIDTH, h = LOAD_SAVE_HEIGHT;
  std::vector<PictureSheetEntry> s = {
      {IDB_LOAD_SAVE_RECALL_EN, bmp, w, h, "en", "preset picker", "recall", &PaintBackground},
      {IDB_LOAD_SAVE_STORE_EN, bmp, w, h, "en", "preset picker", "store", &PaintBackground},
      {IDB_LOAD_SAVE_RECALL_ZH, bmp, w, h, "zh", "preset picker", "recall", &PaintBackground},
      {IDB_LOAD_SAVE_STORE_ZH, bmp, w, h, "zh", "preset picker", "store", &PaintBackground},
  };
  static const char* const kCloseStates[3] = {"normal", "hover", "pressed"};
  // Each language's close pictures take three consecutive ids, in normal, hover and pressed order.
  for (int k = 0; k < 3; ++k) {
    s.push_back({IDB_PICKER_CLOSE_EN + k, bmp, 22, 18, "en", "picker close", kCloseStates[k], &PaintCloseButton});
    s.push_back({IDB_PICKER_CLOSE_ZH + k, bmp, 22, 18, "zh", "picker close", kCloseStates[k], &PaintCloseButton});
  }
  for (int n = 1; n <= 6; ++n) {
    // The Chinese lit face of button 6 has its own id, not the base plus 6 that the other five
    // use.
    const UINT litZh = n == 6 ? IDB_PRESET_LIT_ZH_6 : IDB_PRESET_LIT_ZH_BASE + n;
    s.push_back({IDB_PRESET_NORMAL_EN_BASE + n, bmp, 108, 68, "en", "preset button", "normal", &PaintPresetFace});
    s.push_back({IDB_PRESET_LIT_EN_BASE + n, bmp, 108, 68, "en", "preset button", "hover and pressed", &PaintPresetFace});
    s.push_back({IDB_PRESET_NORMAL_ZH_BASE + n, bmp, 108, 68, "zh", "preset button", "normal", &PaintPresetFace});
    s.push_back({litZh, bmp, 108, 68, "zh", "preset button", "hover and pressed", &PaintPresetFace});
  }
  return s;
}

}  // namespace

AreaResources PresetsAreaResources() {
  AreaResources area;
  // Templates are returned in this order, together with the picker's pictures.
  area.templates = {Picker(), NameEntry(), Manager()};
  area.pictures = Pictures();
  return area;
}
