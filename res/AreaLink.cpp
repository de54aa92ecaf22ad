// The link's resources: the connect menu, the connect button's pictures, which show the link's state
// (lit while connected) with a label in each language, and the upgrade and connection dialogs.
#include "res/ResourceAreas.h"

#include "platform/gui/ComboBox.h"
#include "res/ResourceLink.h"
#include "res/SkinLook.h"

namespace {

using SkinLook::Language;
using SkinLook::State;

// One connect-button picture: the bitmap id, the language its label is drawn in, the button state
// it shows, and the states text that Pictures stores in the sheet entry.
struct ConnectLook {
  UINT id;
  Language language;
  State state;
  const char* states;
};

// Rows are not in id order. Pictures emits them in this order, and LookOf searches them linearly,
// so a new picture needs only a row here.
constexpr ConnectLook kConnectLooks[] = {
    {IDB_CONNECT_OFF_HOVER_ZH, Language::Chinese, State::Hover, "not connected, hover and pressed"},
    {IDB_CONNECT_ON_ZH, Language::Chinese, State::On, "connected"},
    {IDB_CONNECT_OFF_HOVER_EN, Language::English, State::Hover, "not connected, hover and pressed"},
    {IDB_CONNECT_ON_EN, Language::English, State::On, "connected"},
    {IDB_CONNECT_ON_HOVER_ZH, Language::Chinese, State::OnHover, "connected, hover and pressed"},
    {IDB_CONNECT_OFF_ZH, Language::Chinese, State::Normal, "not connected"},
    {IDB_CONNECT_ON_HOVER_EN, Language::English, State::OnHover, "connected, hover and pressed"},
    {IDB_CONNECT_OFF_EN, Language::English, State::Normal, "not connected"},
};

// Finds the row for a picture id. An id that is not in the table falls back to the first row, so
// it is drawn as the Chinese hover face rather than failing.
const ConnectLook& LookOf(UINT id) {
  for (const ConnectLook& look : kConnectLooks)
    if (look.id == id) return look;
  // Fallback for an unknown id.
  return kConnectLooks[0];
}

QImage PaintConnectButton(const PictureSheetEntry& e) {
  // An opaque RGB32 canvas filled with the panel's bottom colour, so the antialiased edges of the
  // button blend into that colour and not into black.
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(SkinLook::PanelBottom());
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  const ConnectLook& look = LookOf(e.id);
  // Only the two languages in the table exist, so any look that is not Chinese gets the English
  // label.
  const QString label = look.language == Language::Chinese ? QStringLiteral("连接") : QStringLiteral("LINK");
  // DrawButton receives the row's state and language; the language also picks the label font.
  SkinLook::DrawButton(p, image.rect(), look.state, label, look.language);
  return image;
}

std::vector<PictureSheetEntry> Pictures() {
  std::vector<PictureSheetEntry> s;
  // One entry per row, all CONNECT_BTN_WIDTH by CONNECT_BTN_HEIGHT, tagged "zh" or "en" from the
  // row. PaintConnectButton later gets the entry back and finds its row again by id.
  for (const ConnectLook& look : kConnectLooks)
    s.push_back({look.id, PictureType::Bitmap, CONNECT_BTN_WIDTH, CONNECT_BTN_HEIGHT,
                 look.language == Language::Chinese ? "zh" : "en", "connect button", look.states, &PaintConnectButton});
  return s;
}

DialogTemplate Upgrade() {
  constexpr DWORD radio = BS_AUTORADIOBUTTON;
  // Coordinates and sizes are in dialog units of Arial 8. The group box for the interface carries
  // the same trailing true that the output page gives its hidden controls.
  return {IDD_UPGRADE, "Device Firmware Update", "Arial", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 261, 80,
          {{IDC_UPG_FILE_GROUP, "Button", "Update File", BS_GROUPBOX | BS_CENTER, 4, 2, 253, 30},
           {IDC_UPG_FILE_LABEL, "Static", "Hex File", SS_LEFT, 10, 15, 34, 10},
           {IDC_UPG_FILE, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, 46, 13, 150, 12},
           {IDC_UPG_BROWSE, "Button", "Browse file", BS_PUSHBUTTON | WS_TABSTOP, 200, 12, 52, 14},
           {IDC_UPG_INTERFACE_GROUP, "Button", "Communication interface", BS_GROUPBOX | BS_CENTER, 4, 34, 253, 22, true},
           {IDC_UPG_INTERFACE_LABEL, "Static", "Communication interface", SS_LEFT, 10, 44, 84, 10},
           {IDC_UPG_USB, "Button", "USB", radio | WS_GROUP, 96, 43, 30, 10},
           {IDC_UPG_WIFI, "Button", "WIFI", radio, 128, 43, 32, 10},
           {IDC_UPG_COM, "Button", "COM", radio, 162, 43, 30, 10},
           {IDC_UPG_PORT, "ComboBox", "", CBS_DROPDOWNLIST | WS_TABSTOP, 194, 42, 58, 60},
           {IDC_UPG_STATUS, "Static", "", SS_LEFT, 4, 59, 180, 9},
           {IDC_UPG_PROGRESS, "msctls_progress32", "", 0, 4, 69, 180, 8},
           {IDC_UPG_UPDATE, "Button", "Update", BS_PUSHBUTTON | WS_TABSTOP, 188, 60, 32, 16},
           {IDC_UPG_QUIT, "Button", "Quit", BS_PUSHBUTTON | WS_TABSTOP, 224, 60, 32, 16}}};
}

DialogTemplate Connect() {
  constexpr DWORD radio = BS_AUTORADIOBUTTON;
  // Unlike the upgrade dialog, the first radio button here also takes WS_TABSTOP, so tabbing
  // reaches the interface choice.
  return {IDD_CONNECT, "Link", "Arial", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 199, 88,
          {{IDC_CON_USB, "Button", "Use the USB connect to the device", radio | WS_GROUP | WS_TABSTOP, 12, 10, 130, 12},
           {IDC_CON_WIFI, "Button", "Use the WIFI connect to the device", radio, 12, 26, 130, 12},
           {IDC_CON_COM, "Button", "Use the COM connect to the device", radio, 12, 42, 130, 12},
           {IDC_CON_PORT, "ComboBox", "", CBS_DROPDOWNLIST | WS_TABSTOP, 146, 42, 45, 60},
           {IDOK, "Button", "Link", BS_DEFPUSHBUTTON | WS_TABSTOP, 74, 64, 50, 16}}};
}

}  // namespace

AreaResources LinkAreaResources() {
  AreaResources area;
  // One popup titled "Link" holding two string items, USB and Network, under the command ids 732
  // and 733.
  area.menus.push_back({IDR_LINK_MENU, {{0, "Link", MF_POPUP, {{732, "USB", MF_STRING, {}}, {733, "Network", MF_STRING, {}}}}}});
  area.pictures = Pictures();
  // Templates are listed as upgrade first, then connect.
  area.templates = {Upgrade(), Connect()};
  return area;
}
