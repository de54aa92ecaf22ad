// The settings and link dialogs: their templates and the pictures of the access-code dialog.
#include "res/ResourceAreas.h"

#include "platform/gui/AfxConst.h"
#include "platform/gui/Edit.h"
#include "platform/gui/ListCtrl.h"
#include "res/ResourceDialogs.h"
#include "res/SkinLook.h"

namespace {

using SkinLook::Language;
using SkinLook::State;

constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kRadioFirst = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kList = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

DialogTemplate AllLinkTemplate() {
  return {IDD_ALL_LINK, "L/R Link", "Arial", 9, kModal, 0, 0, 183, 78,
          {
              {IDC_ALL_LINK_MESSAGE, "Static", "Need to synchronize the data transfer, \nplease select sync mode", SS_CENTER,
               8, 5, 170, 16},
              {IDC_ALL_LINK_LEFT_TO_RIGHT, "Button", "Copy from left to right", kRadioFirst, 58, 25, 91, 10},
              {IDC_ALL_LINK_RIGHT_TO_LEFT, "Button", "Copy from right to left", BS_AUTORADIOBUTTON, 58, 39, 91, 10},
              {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 37, 56, 50, 14},
              {IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 101, 56, 50, 14},
          }};
}

DialogTemplate InitTemplate() {
  return {IDD_INIT, "", "Arial", 9, kModal, 0, 0, 163, 74,
          {
              {IDC_INIT_WARNING, "Static", "", SS_CENTER, 53, 13, 56, 12},
              {IDC_INIT_MESSAGE, "Static", "", SS_CENTER, 2, 30, 161, 8},
              {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 26, 50, 37, 12},
              {IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 107, 50, 37, 12},
          }};
}

DialogTemplate ChLinkTemplate() {
  return {IDD_CH_LINK, "Link", "Arial", 9, kModal, 0, 0, 166, 96,
          {
              {-1, "Static", "Which channel data should be applied? ", SS_LEFT, 6, 11, 150, 14},
              {IDC_CH_LINK_FIRST, "Button", "", kRadioFirst, 6, 33, 101, 8},
              {IDC_CH_LINK_SECOND, "Button", "", BS_AUTORADIOBUTTON, 6, 49, 97, 8},
              {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 56, 79, 50, 14},
              {IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 112, 79, 50, 14},
          }};
}

DialogTemplate ChangeGroupTemplate() {
  return {IDD_CHANGE_GROUP, "", "Arial", 9, kModal, 0, 0, 160, 91,
          {
              {IDC_CHANGE_GROUP_PROMPT, "Static", "", SS_CENTER, 25, 17, 101, 17},
              {IDC_CHANGE_GROUP_1, "Button", "1", BS_PUSHBUTTON | WS_TABSTOP, 32, 41, 32, 13},
              {IDC_CHANGE_GROUP_2, "Button", "2", BS_PUSHBUTTON | WS_TABSTOP, 93, 40, 32, 13},
              {IDC_CHANGE_GROUP_3, "Button", "3", BS_PUSHBUTTON | WS_TABSTOP, 32, 63, 32, 13},
              {IDOK, "Button", "4", BS_DEFPUSHBUTTON | WS_TABSTOP, 93, 63, 32, 13},
          }};
}

DialogTemplate JoDeSetTemplate() {
  return {IDD_JODESET, "", "Arial", 10, kModal, 0, 0, 274, 197,
          {
              {IDC_JODESET_CHANNEL_LIST, "SysListView32", "", kList, 21, 33, 90, 134},
              {IDC_JODESET_RELATION_LIST, "SysListView32", "", kList, 166, 33, 90, 134},
              {IDC_JODESET_TO_GROUP1, "Button", ">>1", BS_OWNERDRAW | WS_TABSTOP, 129, 61, 21, 13},
              {IDC_JODESET_TO_GROUP2, "Button", ">>2", BS_OWNERDRAW | WS_TABSTOP, 129, 81, 21, 13},
              {IDC_JODESET_TO_NEW, "Button", ">>", BS_OWNERDRAW | WS_TABSTOP, 129, 92, 21, 13},
              {IDC_JODESET_TO_GROUP3, "Button", ">>3", BS_OWNERDRAW | WS_TABSTOP, 129, 106, 21, 13},
              {IDC_JODESET_TO_GROUP4, "Button", ">>4", BS_OWNERDRAW | WS_TABSTOP, 129, 125, 21, 13},
              {IDC_JODESET_UNDO, "Button", "<<", BS_OWNERDRAW | WS_TABSTOP, 129, 145, 21, 13},
              {IDC_JODESET_CHANNEL_LABEL, "Static", "", SS_LEFT, 22, 19, 90, 12},
              {IDC_JODESET_RELATION_LABEL, "Static", "", SS_LEFT, 168, 19, 90, 12},
              {IDOK, "Button", "", BS_OWNERDRAW | WS_TABSTOP, 226, 174, 29, 12},
          }};
}

DialogTemplate AddPwTemplate() {
  return {IDD_ADD_PW, "", "System", 10, WS_POPUP, 0, 0, 187, 194,
          {
              {IDC_ADD_PW_CODE, "Edit", "", ES_PASSWORD | ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP, 22, 38, 93, 12},
              {IDC_ADD_PW_CLOSE, "Button", "", BS_OWNERDRAW, 118, 7, 8, 10},
              {IDC_ADD_PW_MINIMISE, "Button", "", BS_OWNERDRAW, 107, 9, 8, 10},
              {IDOK, "Button", "", BS_OWNERDRAW | WS_TABSTOP, 26, 59, 77, 10},
          }};
}

Language LanguageOf(const PictureSheetEntry& e) { return e.language[0] == 'z' ? Language::Chinese : Language::English; }

QImage Canvas(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(SkinLook::PanelBottom());
  return image;
}

// The access-code dialog's background: a panel titled with the model, and a frame for the code.
QImage PaintAccessBack(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  SkinLook::DrawPanel(p, image.rect().adjusted(0, 0, -1, -1), QStringLiteral("Tavro"), Language::English);
  p.setPen(SkinLook::PanelBorder());
  p.drawRect(QRect(34, 72, 170, 28));
  return image;
}

// Faces of the access-code dialog's buttons: OK by language, close and minimise glyphs.
QImage PaintAccessButton(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  const bool hover = e.id == IDB_ADD_PW_OK_ZH_HOVER || e.id == IDB_ADD_PW_OK_EN_HOVER || e.id == IDB_ADD_PW_MINIMISE_HOVER;
  const Language lang = LanguageOf(e);
  QString label;
  if (e.id == IDB_ADD_PW_CLOSE) label = QStringLiteral("×");
  else if (e.id == IDB_ADD_PW_MINIMISE || e.id == IDB_ADD_PW_MINIMISE_HOVER) label = QStringLiteral("–");
  else label = lang == Language::Chinese ? QStringLiteral("确定") : QStringLiteral("OK");
  SkinLook::DrawButton(p, image.rect(), hover ? State::Hover : State::Normal, label, lang);
  return image;
}

PictureSheetEntry Entry(UINT id, int w, int h, const char* lang, const char* role, const char* states,
                        QImage (*paint)(const PictureSheetEntry&)) {
  return {id, PictureType::Bitmap, w, h, lang, role, states, paint};
}

std::vector<PictureSheetEntry> Pictures() {
  return {
      Entry(IDB_ADD_PW_MINIMISE, 14, 20, "-", "access-code minimise button", "normal", &PaintAccessButton),
      Entry(IDB_ADD_PW_MINIMISE_HOVER, 14, 20, "-", "access-code minimise button", "hover, pressed", &PaintAccessButton),
      Entry(IDB_ADD_PW_BACK, 240, 160, "-", "access-code dialog background", "normal", &PaintAccessBack),
      Entry(IDB_ADD_PW_OK_ZH, 135, 20, "zh", "access-code OK button", "normal", &PaintAccessButton),
      Entry(IDB_ADD_PW_OK_ZH_HOVER, 135, 20, "zh", "access-code OK button", "hover, pressed", &PaintAccessButton),
      Entry(IDB_ADD_PW_OK_EN, 135, 20, "en", "access-code OK button", "normal", &PaintAccessButton),
      Entry(IDB_ADD_PW_OK_EN_HOVER, 135, 20, "en", "access-code OK button", "hover, pressed", &PaintAccessButton),
      Entry(IDB_ADD_PW_CLOSE, 14, 20, "-", "access-code close button", "every state", &PaintAccessButton),
  };
}

}  // namespace

AreaResources DialogsAreaResources() {
  AreaResources area;
  area.templates = {AllLinkTemplate(), InitTemplate(),     ChLinkTemplate(),
                    ChangeGroupTemplate(), JoDeSetTemplate(), AddPwTemplate()};
  area.pictures = Pictures();
  return area;
}
