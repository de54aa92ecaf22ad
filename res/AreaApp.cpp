// The main view's resources: form 101 with its title-area controls, the transfer popup (104) and the
// traffic log (109), the preset-file and system menus with their texts, and the pictures of the view's
// background and of its title-area buttons in both languages.
#include "res/ResourceAreas.h"

#include "platform/gui/Progress.h"
#include "platform/gui/TabCtrl.h"
#include "res/ResourceApp.h"
#include "res/SkinLook.h"

#include <QFontMetrics>
#include <QLinearGradient>

#include <set>

namespace {

using SkinLook::Language;
using SkinLook::State;

constexpr DWORD kOwnerDraw = BS_OWNERDRAW;
constexpr DWORD kDisabled = WS_DISABLED;
constexpr bool kHidden = true;

DialogTemplate Form() {
  const DWORD od = kOwnerDraw;
  DialogTemplate t{IDD_NARVEL_FORM, "", "Arial", 8, WS_CHILD, 0, 0, 856, 418, {}};
  t.controls = {
      {1413, "Button", "]", od, 797, 19, 30, 12},
      {IDC_PAGE_AREA, "SysTabControl32", "Tab1", 0, 1, 68, 854, 350},
      {IDC_MENU_PRESET, "Button", "]", od, 148, 3, 30, 12},
      {IDC_MENU_8803, "Button", "System", od, 663, 71, 38, 12, kHidden},
      {IDC_MENU_REPORT, "Button", "Report", od, 590, 72, 48, 17, kHidden},
      {IDC_PROGRESS, "msctls_progress32", "Progress1", 0, 732, 21, 9, 13, kHidden},
      {IDC_NAME_EDIT, "Edit", "", ES_AUTOHSCROLL, 736, 20, 6, 12, kHidden},
      {IDC_MENU_SYSTEM, "Button", "]", od, 187, 3, 30, 12},
      {IDC_POSITION_1, "Button", "1", od, 753, 56, 8, 8, kHidden},
      {IDC_POSITION_2, "Button", "2", od, 763, 56, 8, 8, kHidden},
      {IDC_POSITION_3, "Button", "3", od, 748, 58, 8, 8, kHidden},
      {IDC_POSITION_4, "Button", "4", od, 760, 57, 8, 8, kHidden},
      {IDC_PAGE_1, "Button", "", od, 533, 20, 80, 14},
      {IDC_PAGE_0, "Button", "", od, 514, 19, 80, 14},
      {IDC_PAGE_2, "Button", "", od, 507, 20, 80, 14},
      {IDC_PRESET_NAME, "Button", "AAAAAA", od | kDisabled, 51, 0, 50, 11, kHidden},
      {IDC_MINIMISE, "Button", "", od, 819, 2, 13, 10},
      {IDC_CLOSE, "Button", "", od, 836, 2, 13, 10},
      {2776, "Button", "未连接设备", od | kDisabled, 526, 7, 130, 14},
      {IDC_PAGE_SWITCH, "Button", "Button1", od | kDisabled, 159, 7, 28, 10, kHidden},
      {IDC_INPUT_MODE_HOLDER, "Button", "", od | kDisabled, 696, 4, 53, 12, kHidden},
      {IDC_LOCK, "Button", "", od | kDisabled, 405, 0, 15, 11, kHidden},
      {IDC_MIX_BUTTON, "Button", "", od, 444, 19, 13, 10},
      {IDC_STRIPS_LOCK, "Button", "", od | kDisabled, 381, 1, 15, 11, kHidden},
      {IDC_LR_LINK, "Button", "", od, 61, 19, 15, 11},
      {IDC_OUTPUT_MAP, "Button", "", od, 11, 19, 15, 11},
      {IDC_RECALL, "Button", "", od, 169, 19, 15, 11},
      {IDC_STORE, "Button", "", od, 200, 19, 15, 11},
      {IDC_INPUT_MODE, "Button", "", od, 302, 18, 15, 11},
      {IDC_ALT_SOURCE, "Button", "", od | kDisabled, 264, 0, 15, 11, kHidden},
  };
  return t;
}

DialogTemplate DisplayPopup() {
  return {IDD_DISPLAY, "Data transmission", "Arial", 8, WS_POPUP | WS_CAPTION, 0, 0, 191, 50,
          {{IDC_DISPLAY_TEXT, "Static", "", SS_LEFT, 22, 10, 136, 12},
           {IDC_DISPLAY_PROGRESS, "msctls_progress32", "", 0, 22, 30, 136, 10}}};
}

DialogTemplate TrafficLog() {
  constexpr DWORD pane = ES_MULTILINE | WS_VSCROLL;
  return {IDD_LOCK_DATA, "Lock", "Arial", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 476, 219,
          {{-1, "Static", "写数据", SS_LEFT, 7, 7, 60, 10},
           {IDC_LOG_WRITE, "Edit", "", pane, 7, 19, 226, 172},
           {-1, "Static", "读数据", SS_LEFT, 243, 7, 60, 10},
           {IDC_LOG_READ, "Edit", "", pane, 243, 19, 226, 172},
           {IDC_LOG_CLEAR, "Button", "Clear", BS_PUSHBUTTON, 419, 197, 50, 14},
           {IDC_LOG_FIELD_1, "Edit", "", ES_AUTOHSCROLL, 7, 197, 40, 14},
           {IDC_LOG_FIELD_2, "Edit", "", ES_AUTOHSCROLL, 53, 197, 40, 14}}};
}

// Menu 112 with the machine-preset items the view removes at start; menu 113 in its item order.
std::vector<std::pair<UINT, std::vector<MenuTemplateItem>>> Menus() {
  const UINT s = MF_STRING;
  return {
      {IDR_PRESET_MENU,
       {{0, "Preset", MF_POPUP,
         {{ID_MACHINE_LOAD, "Load Machine Preset(&E)", s, {}},
          {ID_MACHINE_SAVE_AS, "Save As Machine Preset(&I)", s, {}},
          {ID_MACHINE_DELETE, "Delete Machine Preset(&D)", s, {}},
          {0, "", MF_SEPARATOR, {}},
          {ID_FILE_LOAD_PRESET, "Load PC Presets File(&O)", s, {}},
          {ID_FILE_SAVE_PRESET, "Save As PC Presets File(&S)", s, {}},
          {0, "", MF_SEPARATOR, {}},
          {ID_FILE_LOAD_ALL, "Load All Presets", s, {}},
          {ID_FILE_SAVE_ALL, "Save All Presets", s, {}}}}}},
      {IDR_SYSTEM_MENU,
       {{0, "System", MF_POPUP,
         {{ID_LANGUAGE, "Chinese", s, {}},
          {ID_ADVANCED, "Advanced", s, {}},
          {ID_FIRMWARE_UPDATE, "Firmware Update", s, {}},
          {ID_HELP_FILE, "Help(&F)", s, {}},
          {ID_ABOUT, "About(&A)", s, {}},
          {ID_FACTORY_RESET, "Restore factory settings", s, {}}}}}},
  };
}

std::vector<std::pair<UINT, const char*>> Strings() {
  return {
      {IDS_MENU_ZH_BASE + 3, "加载 电脑上场景文件(&O)"}, {IDS_MENU_ZH_BASE + 4, "加载 整机场景"},
      {IDS_MENU_ZH_BASE + 5, "另存为 电脑上场景文件(&S)"}, {IDS_MENU_ZH_BASE + 6, "保存 整机场景"},
      {IDS_MENU_ZH_BASE + 10, "固件更新"}, {IDS_MENU_ZH_BASE + 11, "高级"},
      {IDS_MENU_ZH_BASE + 12, "English"}, {IDS_MENU_ZH_BASE + 13, "帮助(&F)"},
      {IDS_MENU_ZH_BASE + 14, "关于(&A)..."},
      {IDS_MENU_EN_BASE + 3, "Load PC Presets File(&O)"}, {IDS_MENU_EN_BASE + 4, "Load All Presets"},
      {IDS_MENU_EN_BASE + 5, "Save As PC Presets File(&S)"}, {IDS_MENU_EN_BASE + 6, "Save All Presets"},
      {IDS_MENU_EN_BASE + 10, "Firmware Update"}, {IDS_MENU_EN_BASE + 11, "Advanced"},
      {IDS_MENU_EN_BASE + 12, "Chinese"}, {IDS_MENU_EN_BASE + 13, "Help(&F)"},
      {IDS_MENU_EN_BASE + 14, "About(&A)"},
  };
}

Language LanguageOf(const PictureSheetEntry& e) { return PictureLanguage(e); }

// The view's background: the title area with the program's name, the band of the output strips and
// the frame of the page area, at the form's pixel positions.
QImage PaintViewBack(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  QPainter p(&image);
  SkinLook::DrawPanel(p, QRect(0, 0, e.width, 62));
  p.setFont(SkinLook::LabelFont(Language::English, 18));
  p.setPen(SkinLook::Accent());
  p.drawText(QRect(16, 2, 190, 26), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("TAVRO DSP"));
  // The strips cover the band from its left edge and carry their own channel labels: a title here
  // would show only its first letter beside the first strip.
  SkinLook::DrawPanel(p, QRect(0, 62, e.width, 56));
  QLinearGradient g(0, 118, 0, e.height);
  g.setColorAt(0, SkinLook::PanelBottom());
  g.setColorAt(1, SkinLook::PanelTop());
  p.fillRect(QRect(0, 118, e.width, e.height - 118), g);
  p.setPen(SkinLook::PanelBorder());
  p.drawRect(QRect(0, 0, e.width - 1, e.height - 1));
  return image;
}

State StateOfPosition(int position) {
  static constexpr State kStates[6] = {State::Normal, State::Hover, State::Pressed, State::On, State::OnHover, State::Pressed};
  return kStates[position];
}

// An id that serves several positions takes the look a user sees longest: off normal, then hover,
// then on normal and on hover, then the pressed ones. So a toggle whose pressed picture is also its
// on picture (MIX, L/R) looks lit while on, not merely pressed.
const ViewButtonLook* LookOf(UINT id, int* position) {
  static constexpr int kPreference[6] = {0, 1, 3, 4, 2, 5};
  for (const ViewButtonLook& look : kViewButtonLooks)
    for (int k : kPreference)
      if (look.zh[k] == id || look.en[k] == id) {
        *position = k;
        return &look;
      }
  return nullptr;
}

QString LabelOf(const ViewButtonLook& look, Language lang) {
  return QString::fromUtf8(lang == Language::Chinese ? look.labelZh : look.labelEn);
}

// The widest label among the title buttons of the same picture size, so buttons that stand side by
// side share one type size.
QString WidestLabel(const ViewButtonLook& look, Language lang) {
  const QFontMetrics metrics(SkinLook::LabelFont(lang, 13));
  QString widest;
  for (const ViewButtonLook& other : kViewButtonLooks) {
    if (other.width != look.width || other.height != look.height) continue;
    const QString label = LabelOf(other, lang);
    if (metrics.horizontalAdvance(label) > metrics.horizontalAdvance(widest)) widest = label;
  }
  return widest;
}

QImage PaintViewButton(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(SkinLook::PanelBottom());
  QPainter p(&image);
  int position = 0;
  const ViewButtonLook* look = LookOf(e.id, &position);
  const Language lang = LanguageOf(e);
  SkinLook::DrawButton(p, image.rect(), StateOfPosition(position), LabelOf(*look, lang), lang, SkinLook::Accent(),
                       WidestLabel(*look, lang));
  return image;
}

// A face without a label: the caller draws its own text over it (preset name, list buttons).
QImage PaintPlainFace(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(SkinLook::PanelBottom());
  QPainter p(&image);
  const bool lit = e.id == IDB_LIST_HOVER || e.id == IDB_PRESET_NAME_ON;
  SkinLook::DrawButton(p, image.rect(), lit ? State::Hover : State::Normal, QString(), Language::English);
  // A list face keeps its right end for the drop arrow; the caption is drawn left of it.
  if (e.id == IDB_LIST_NORMAL || e.id == IDB_LIST_HOVER)
    SkinLook::DrawDropArrow(p, QRect(e.width - SkinLook::kDropArrowWidth, 0, SkinLook::kDropArrowWidth, e.height), lit);
  return image;
}

QImage PaintWindowButton(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(SkinLook::PanelTop());
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  const bool hover = e.id == IDB_MINIMISE_HOVER || e.id == IDB_CLOSE_HOVER;
  const bool close = e.id == IDB_CLOSE || e.id == IDB_CLOSE_HOVER;
  if (hover) p.fillRect(image.rect(), close ? SkinLook::Alert() : SkinLook::PanelBorder());
  p.setPen(QPen(SkinLook::Text(), 1.6));
  const QRectF glyph(e.width / 2.0 - 4.5, e.height / 2.0 - 4.5, 9, 9);
  if (close) {
    p.drawLine(glyph.topLeft(), glyph.bottomRight());
    p.drawLine(glyph.topRight(), glyph.bottomLeft());
  } else {
    p.drawLine(QPointF(glyph.left(), glyph.bottom()), glyph.bottomRight());
  }
  return image;
}

// The start page: a panel with the program's name above the two work-mode buttons.
QImage PaintStartPageBack(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, 0, e.height);
  g.setColorAt(0, SkinLook::PanelTop());
  g.setColorAt(1, SkinLook::PanelBottom());
  p.fillRect(image.rect(), g);
  p.setFont(SkinLook::LabelFont(Language::English, 28));
  p.setPen(SkinLook::Accent());
  p.drawText(QRect(0, 90, e.width, 60), Qt::AlignCenter, QStringLiteral("TAVRO DSP"));
  p.setPen(SkinLook::PanelBorder());
  p.drawRect(QRect(0, 0, e.width - 1, e.height - 1));
  return image;
}

std::vector<PictureSheetEntry> Pictures() {
  const PictureType bmp = PictureType::Bitmap;
  std::vector<PictureSheetEntry> s = {
      {IDB_VIEW_BACK_EN, bmp, VIEW_BACK_WIDTH, VIEW_BACK_HEIGHT, "en", "view background", "-", &PaintViewBack},
      {IDB_VIEW_BACK_ZH, bmp, VIEW_BACK_WIDTH, VIEW_BACK_HEIGHT, "zh", "view background", "-", &PaintViewBack},
      {IDB_START_PAGE_BACK, bmp, START_PAGE_WIDTH, START_PAGE_HEIGHT, "-", "start page", "-", &PaintStartPageBack},
      {IDB_PRESET_NAME_OFF, bmp, 150, 22, "-", "preset name", "disabled off", &PaintPlainFace},
      {IDB_PRESET_NAME_ON, bmp, 150, 22, "-", "preset name", "disabled on", &PaintPlainFace},
      {IDB_LIST_NORMAL, bmp, 100, 24, "-", "list button", "normal", &PaintPlainFace},
      {IDB_LIST_HOVER, bmp, 100, 24, "-", "list button", "hover", &PaintPlainFace},
      {IDB_MINIMISE, bmp, 22, 18, "-", "minimise", "normal", &PaintWindowButton},
      {IDB_MINIMISE_HOVER, bmp, 22, 18, "-", "minimise", "hover and pressed", &PaintWindowButton},
      {IDB_CLOSE, bmp, 22, 18, "-", "close", "normal", &PaintWindowButton},
      {IDB_CLOSE_HOVER, bmp, 22, 18, "-", "close", "hover and pressed", &PaintWindowButton},
  };
  static const char* const kPositions[6] = {"off normal", "off hover", "off pressed", "on normal", "on hover", "on pressed"};
  std::set<UINT> seen;
  for (const ViewButtonLook& look : kViewButtonLooks)
    for (int lang = 0; lang < 2; ++lang)
      for (int k = 0; k < 6; ++k) {
        const UINT id = lang == 0 ? look.zh[k] : look.en[k];
        if (id == 0 || !seen.insert(id).second) continue;
        s.push_back({id, bmp, look.width, look.height, lang == 0 ? "zh" : "en", "view button", kPositions[k], &PaintViewButton});
      }
  return s;
}

// Two owner-drawn push buttons without text on the start page.
DialogTemplate StartPage() {
  DialogTemplate t{IDD_START_PAGE, "", "Arial", 8, WS_CHILD, 0, 0, 471, 237, {}};
  t.controls = {
      {IDC_START_MODE_2, "Button", "", BS_PUSHBUTTON | kOwnerDraw, 170, 133, 50, 17},
      {IDC_START_MODE_1, "Button", "", BS_PUSHBUTTON | kOwnerDraw, 346, 133, 46, 17},
  };
  return t;
}

}  // namespace

AreaResources AppAreaResources() {
  AreaResources area;
  area.templates = {Form(), DisplayPopup(), TrafficLog(), StartPage()};
  area.pictures = Pictures();
  area.strings = Strings();
  area.menus = Menus();
  return area;
}
