// The link's resources: the connect menu and the connect button's pictures, which show the link's
// state (lit while connected) with a label in each language.
#include "res/ResourceAreas.h"

#include "res/ResourceLink.h"
#include "res/SkinLook.h"

namespace {

using SkinLook::Language;
using SkinLook::State;

struct ConnectLook {
  UINT id;
  Language language;
  State state;
  const char* states;
};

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

const ConnectLook& LookOf(UINT id) {
  for (const ConnectLook& look : kConnectLooks)
    if (look.id == id) return look;
  return kConnectLooks[0];
}

QImage PaintConnectButton(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(SkinLook::PanelBottom());
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  const ConnectLook& look = LookOf(e.id);
  const QString label = look.language == Language::Chinese ? QStringLiteral("连接") : QStringLiteral("LINK");
  SkinLook::DrawButton(p, image.rect(), look.state, label, look.language);
  return image;
}

std::vector<PictureSheetEntry> Pictures() {
  std::vector<PictureSheetEntry> s;
  for (const ConnectLook& look : kConnectLooks)
    s.push_back({look.id, PictureType::Bitmap, CONNECT_BTN_WIDTH, CONNECT_BTN_HEIGHT,
                 look.language == Language::Chinese ? "zh" : "en", "connect button", look.states, &PaintConnectButton});
  return s;
}

}  // namespace

AreaResources LinkAreaResources() {
  AreaResources area;
  area.menus.push_back({IDR_LINK_MENU, {{0, "Link", MF_POPUP, {{732, "USB", MF_STRING, {}}, {733, "Network", MF_STRING, {}}}}}});
  area.pictures = Pictures();
  return area;
}
