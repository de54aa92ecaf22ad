// The output strips: the strip template with its link-group menu, the speaker-role menus, the phase
// panel, the re-map prompt, and the pictures they show.
#include "res/ResourceAreas.h"

#include "platform/gui/AfxConst.h"
#include "res/ResourceStrips.h"
#include "res/SkinLook.h"

#include <QPainter>

namespace {

using SkinLook::Language;
using SkinLook::State;

// These strip controls are owner-drawn, so the owning window paints every face itself rather than
// the system.
constexpr DWORD kOwnerDraw = BS_OWNERDRAW;

// The template is a child window of 98 x 173 units. It holds three fixed buttons, and one small
// toggle per source is appended after them.
DialogTemplate StripTemplate() {
  DialogTemplate t{IDD_OUT_STRIP, "", "Arial", 7, WS_CHILD, 0, 0, 98, 173,
                   {
                       {IDC_STRIP_TITLE, "Button", "", kOwnerDraw, 1, 1, 45, 10},
                       {IDC_STRIP_SPEAKER_TYPE, "Button", "", kOwnerDraw, 1, 15, 45, 10},
                       {IDC_STRIP_LINK_GROUP, "Button", "", kOwnerDraw, 39, 116, 21, 10},
                   }};
  // Source k takes x from kX[k % 4] and y from kY[k / 4], so each run of four sources shares a
  // row; for example k = 5 lands at (81, 122).
  static const int kX[4] = {81, 81, 81, 83};
  static const int kY[4] = {110, 122, 135, 148};
  for (int k = 0; k < STRIP_SOURCE_COUNT; ++k)
    t.controls.push_back({kStripSourceIds[k], "Button", "", kOwnerDraw, kX[k % 4], kY[k / 4], 11, 9});
  return t;
}

// A modal popup holding the polarity button, OK and Cancel, and two SS_NOTIFY statics, which
// report clicks to their parent window.
DialogTemplate PhaseTemplate() {
  return {IDD_PHASE_PANEL, "Dialog", "Arial", 7, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 542, 239,
          {
              {IDC_PHASE_POLARITY, "Button", "", kOwnerDraw, 52, 65, 34, 12},
              {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 482, 5, 50, 14},
              {IDCANCEL, "Button", "Cancel", WS_TABSTOP, 482, 20, 50, 14},
              {IDC_PHASE_SLIDER_A, "Static", "", SS_NOTIFY, 182, 88, 18, 14},
              {IDC_PHASE_SLIDER_B, "Static", "", SS_NOTIFY, 368, 89, 20, 20},
          }};
}

// A small prompt with OK, Default and Cancel in a row along the bottom and a centred text line
// above them.
DialogTemplate ReMapTemplate() {
  return {IDD_REMAP, "ReSet", "Arial", 9, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 183, 78,
          {
              {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 9, 56, 50, 14},
              {IDC_REMAP_DEFAULT, "Button", "Default", WS_TABSTOP, 67, 56, 50, 14},
              {IDCANCEL, "Button", "Cancel", WS_TABSTOP, 125, 56, 50, 14},
              {IDC_REMAP_TEXT, "Static", "Static", SS_CENTER, 1, 30, 180, 16},
          }};
}

// A single popup whose four commands run from ID_STRIP_NEW_GROUP to ID_STRIP_DISSOLVE_GROUP, in
// that order.
std::vector<MenuTemplateItem> LinkMenu() {
  return {{0, "Link", MF_POPUP,
           {{ID_STRIP_NEW_GROUP, "生成新联调组", MF_STRING, {}},
            {ID_STRIP_JOIN_GROUP, "加入已有联调组", MF_STRING, {}},
            {ID_STRIP_LEAVE_GROUP, "退出联调组", MF_STRING, {}},
            {ID_STRIP_DISSOLVE_GROUP, "撤销联调组", MF_STRING, {}}}}};
}

// Role items first..last of the role-name table, as one popup.
std::vector<MenuTemplateItem> RoleItems(const char* const* names, int first, int last) {
  std::vector<MenuTemplateItem> items;
  // The range is inclusive at both ends, so (19, 21) gives three items. Each command id is
  // ID_SPEAKER_ROLE_FIRST + r, so subtracting ID_SPEAKER_ROLE_FIRST from a chosen command gives
  // back the role index into names.
  for (int r = first; r <= last; ++r) items.push_back({ID_SPEAKER_ROLE_FIRST + r, names[r], MF_STRING, {}});
  return items;
}

// Role 0 at the top, then front (left, right), rear (left, right), centre and subwoofer popups.
std::vector<MenuTemplateItem> RoleMenu(const char* const* names, const char* const* heads) {
  // Builds one head popup, heads[head], holding a left sub-popup (heads[6]) with roles l0..l1 and
  // a right sub-popup (heads[7]) with roles r0..r1.
  auto side = [&](int head, int l0, int l1, int r0, int r1) {
    return MenuTemplateItem{0, heads[head], MF_POPUP,
                            {{0, heads[6], MF_POPUP, RoleItems(names, l0, l1)},
                             {0, heads[7], MF_POPUP, RoleItems(names, r0, r1)}}};
  };
  // Covers every role exactly once: 0 as a plain item, front 1-6 and 7-12, rear 13-15 and 16-18,
  // centre 19-21, subwoofer 22-24. The two language tables must therefore keep the same order.
  std::vector<MenuTemplateItem> top = {{ID_SPEAKER_ROLE_FIRST, names[0], MF_STRING, {}},
                                       side(1, 1, 6, 7, 12),
                                       side(2, 13, 15, 16, 18),
                                       {0, heads[3], MF_POPUP, RoleItems(names, 19, 21)},
                                       {0, heads[4], MF_POPUP, RoleItems(names, 22, 24)}};
  // The whole layout is wrapped in one top-level popup titled heads[0], so the menu template has a
  // single root item.
  return {{0, heads[0], MF_POPUP, top}};
}

// Indexed by role code 0..24. In menu text '&&' shows as a single ampersand, because a lone '&'
// marks a mnemonic.
constexpr const char* kRoleNamesEn[25] = {
    "NULL",       "FL-Tweeter", "FL-Midrange", "FL-Woofer", "FL-M && T",  "FL-M && WF",  "FL-Full",
    "FR-Tweeter", "FR-Midrange", "FR-Woofer",  "FR-M && T", "FR-M && WF", "FR-Full",     "RL-Tweeter",
    "RL-Woofer",  "RL-Full",    "RR-Tweeter",  "RR-Woofer", "RR-Full",    "C-Tweeter",   "C-Woofer",
    "C-Full",     "L-Subwoofer", "R-Subwoofer", "Subwoofer"};
// Must match kRoleNamesEn entry for entry, since RoleMenu reads the same index ranges from
// whichever table it is given.
constexpr const char* kRoleNamesZh[25] = {
    "空",         "前置左高频", "前置左中频", "前置左低频", "前置左中高频", "前置左中低频", "前置左全频",
    "前置右高频", "前置右中频", "前置右低频", "前置右中高频", "前置右中低频", "前置右全频", "后置左高频",
    "后置左低频", "后置左全频", "后置右高频", "后置右低频", "后置右全频",   "中置高频",     "中置低频",
    "中置全频",   "左超低频",   "右超低频",   "超低频"};
// heads[0] titles the menu, 1 to 4 title the group popups, and 6 and 7 title the left and right
// sub-popups.
constexpr const char* kHeadsEn[8] = {"Speaker", "Front", "Rear", "Center", "Subwoofer", "", "Left", "Right"};
constexpr const char* kHeadsZh[8] = {"喇叭", "前置", "后置", "中置", "超低频", "", "左", "右"};

// Local shorthands for the shared helpers: the entry's language, and a blank canvas that every
// painter below draws onto.
Language LanguageOf(const PictureSheetEntry& e) { return PictureLanguage(e); }

QImage Canvas(const PictureSheetEntry& e) { return PictureCanvas(e); }

// The strip background is only the skin's panel filling the whole canvas, identical for both
// languages.
QImage PaintStripBack(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  SkinLook::DrawPanel(p, image.rect());
  return image;
}

// The speaker-type face: 594 normal, 595 hover, 596 active, 641 disabled; the strip draws the text.
QImage PaintTypeFace(const PictureSheetEntry& e) {
  // Any id not matched here, including IDB_STRIP_TYPE itself, falls through to State::Normal.
  const State state = e.id == IDB_STRIP_TYPE_HOVER    ? State::Hover
                      : e.id == IDB_STRIP_TYPE_ACTIVE ? State::On
                      : e.id == IDB_STRIP_TYPE_DISABLED ? State::Disabled
                                                        : State::Normal;
  QImage image = Canvas(e);
  QPainter p(&image);
  SkinLook::DrawButton(p, image.rect(), state, QString(), Language::English);
  return image;
}

// The title button of output i: "CH n" in the channel's accent, lit when pressed or on.
QImage PaintTitleFace(const PictureSheetEntry& e) {
  // Title ids come in groups of three per channel starting at IDB_STRIP_TITLE_HOVER. For example,
  // offset 7 gives channel 2 and 7 % 3 = 1, so a Normal face labelled CH3.
  const int offset = static_cast<int>(e.id - IDB_STRIP_TITLE_HOVER);
  const int channel = offset / 3;
  // Within a group the order is hover, normal, then on; the 24 ids registered in AddStripPictures
  // cover eight channels.
  const State state = offset % 3 == 0 ? State::Hover : offset % 3 == 1 ? State::Normal : State::On;
  QImage image = Canvas(e);
  QPainter p(&image);
  SkinLook::DrawButton(p, image.rect(), state, QStringLiteral("CH%1").arg(channel + 1), Language::English,
                       SkinLook::ChannelAccent(channel));
  return image;
}

// The link-group button: "LINK" without a group, the group number on a lit face for slot s.
QImage PaintGroupFace(const PictureSheetEntry& e) {
  const Language lang = LanguageOf(e);
  // The two no-group ids take the language's link word on a normal face; every other id shows a
  // slot number on a lit face.
  const bool none = e.id == IDB_STRIP_GROUP_NONE_ZH || e.id == IDB_STRIP_GROUP_NONE_EN;
  int slot = 0;
  // Slot stays 0 when the id is in neither table, and a later match overwrites an earlier one. For
  // example, kStripGroupBmpEn[2] yields label 3.
  for (int s = 0; s < STRIP_GROUP_SLOTS; ++s)
    if (e.id == kStripGroupBmpZh[s] || e.id == kStripGroupBmpEn[s]) slot = s;
  const QString label = none ? (lang == Language::Chinese ? QStringLiteral("联调") : QStringLiteral("LINK"))
                             : QString::number(slot + 1);
  QImage image = Canvas(e);
  QPainter p(&image);
  SkinLook::DrawButton(p, image.rect(), none ? State::Normal : State::On, label, lang);
  return image;
}

// Source toggle faces: A is the plain face, B the lit one, N and H the hover faces.
QImage PaintToggleFace(const PictureSheetEntry& e) {
  // Scans the toggle table for the id: n gives Hover, b gives On, h gives OnHover, and a keeps
  // Normal. Any match stops the scan and sets the source index.
  State state = State::Normal;
  int source = 0;
  for (int k = 0; k < STRIP_SOURCE_COUNT; ++k) {
    const StripToggleBitmaps& t = kStripToggleBitmaps[k];
    if (e.id == t.n) state = State::Hover;
    else if (e.id == t.b) state = State::On;
    else if (e.id == t.h) state = State::OnHover;
    else if (e.id != t.a) continue;
    source = k;
    break;
  }
  // An id matching no toggle keeps source 0 and Normal, so it is drawn as the plain face labelled
  // 1. A match such as kStripToggleBitmaps[3].b is drawn lit with label 4.
  QImage image = Canvas(e);
  QPainter p(&image);
  SkinLook::DrawButton(p, image.rect(), state, QString::number(source + 1), Language::English);
  return image;
}

QImage PaintPhaseBack(const PictureSheetEntry& e) {
  const Language lang = LanguageOf(e);
  QImage image = Canvas(e);
  QPainter p(&image);
  SkinLook::DrawPanel(p, image.rect());
  // The panel prints the output's name in near-black at (280, 40): a light plate carries it.
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel rectangle puts the one-pixel antialiased outline on pixel centres, so the
  // plate's edge stays sharp.
  p.setPen(SkinLook::PanelBorder());
  p.setBrush(SkinLook::TextDim());
  p.drawRoundedRect(QRectF(272.5, 34.5, 250, 28), 4, 4);
  // One row of headings, each above its control: the polarity button's top is at y 97.
  p.setFont(SkinLook::LabelFont(lang, SkinLook::kBodyLabel));
  p.setPen(SkinLook::TextDim());
  // The three headings share y 72 and differ only in x and text, chosen by language.
  const bool zh = lang == Language::Chinese;
  p.drawText(QRect(64, 72, 160, 20), Qt::AlignLeft, zh ? QStringLiteral("极性") : QStringLiteral("Polarity"));
  p.drawText(QRect(250, 72, 160, 20), Qt::AlignLeft, zh ? QStringLiteral("相位") : QStringLiteral("Phase"));
  p.drawText(QRect(480, 72, 160, 20), Qt::AlignLeft, zh ? QStringLiteral("频率") : QStringLiteral("Frequency"));
  return image;
}

QImage PaintPhaseChannel(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  // The track is inset 20 pixels on each side. For the 200-pixel channel picture that gives a
  // 160-pixel track from y 55 to 78.
  SkinLook::DrawSliderTrack(p, QRect(20, 55, image.width() - 40, 24));
  return image;
}

QImage PaintPhaseThumb(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  // The thumb is 16 pixels wide, centred, and inset 4 pixels top and bottom. On the 75 x 46
  // picture it starts at x 37 - 8 = 29 and is 38 pixels high.
  SkinLook::DrawSliderThumb(p, QRect(image.width() / 2 - 8, 4, 16, image.height() - 8), false);
  return image;
}

// Chinese polarity face of the phase panel: inverted, hover.
QImage PaintPhasePolarity(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  SkinLook::DrawButton(p, image.rect(), State::OnHover, QStringLiteral("反相"), Language::Chinese);
  return image;
}

// Every entry here is a bitmap. The language tag, role and states strings describe the picture,
// and paint draws it on request.
PictureSheetEntry Entry(UINT id, int w, int h, const char* lang, const char* role, const char* states,
                        QImage (*paint)(const PictureSheetEntry&)) {
  return {id, PictureType::Bitmap, w, h, lang, role, states, paint};
}

// Order of registration: backgrounds, four type faces, 24 title faces, two no-group faces, a zh/en
// pair per group slot, then four faces per source toggle.
void AddStripPictures(std::vector<PictureSheetEntry>& s) {
  s.push_back(Entry(IDB_STRIP_BACK_ZH, 100, 46, "zh", "output strip background", "normal", &PaintStripBack));
  s.push_back(Entry(IDB_STRIP_BACK_EN, 100, 46, "en", "output strip background", "normal", &PaintStripBack));
  s.push_back(Entry(IDB_STRIP_TYPE, 100, 23, "-", "strip speaker-type button", "normal", &PaintTypeFace));
  s.push_back(Entry(IDB_STRIP_TYPE_HOVER, 100, 23, "-", "strip speaker-type button", "hover, pressed", &PaintTypeFace));
  s.push_back(Entry(IDB_STRIP_TYPE_ACTIVE, 100, 23, "-", "strip speaker-type button", "active", &PaintTypeFace));
  s.push_back(Entry(IDB_STRIP_TYPE_DISABLED, 100, 23, "-", "strip speaker-type button", "disabled", &PaintTypeFace));
  for (UINT id = IDB_STRIP_TITLE_HOVER; id < IDB_STRIP_TITLE_HOVER + 24; ++id)
    s.push_back(Entry(id, 100, 21, "-", "strip title/select button", "hover, normal or pressed", &PaintTitleFace));
  s.push_back(Entry(IDB_STRIP_GROUP_NONE_ZH, 36, 19, "zh", "strip link-group button", "no group", &PaintGroupFace));
  s.push_back(Entry(IDB_STRIP_GROUP_NONE_EN, 36, 19, "en", "strip link-group button", "no group", &PaintGroupFace));
  for (int g = 0; g < STRIP_GROUP_SLOTS; ++g) {
    s.push_back(Entry(kStripGroupBmpZh[g], 36, 19, "zh", "strip link-group button", "group slot", &PaintGroupFace));
    s.push_back(Entry(kStripGroupBmpEn[g], 36, 19, "en", "strip link-group button", "group slot", &PaintGroupFace));
  }
  // The states strings show that a two-state toggle reuses faces: a is both off-normal and
  // on-pressed, and b is both on-normal and off-pressed.
  for (const StripToggleBitmaps& t : kStripToggleBitmaps) {
    s.push_back(Entry(t.n, 14, 14, "-", "strip source toggle", "off hover", &PaintToggleFace));
    s.push_back(Entry(t.a, 14, 14, "-", "strip source toggle", "off normal, on pressed", &PaintToggleFace));
    s.push_back(Entry(t.b, 14, 14, "-", "strip source toggle", "on normal, off pressed", &PaintToggleFace));
    s.push_back(Entry(t.h, 14, 14, "-", "strip source toggle", "on hover", &PaintToggleFace));
  }
}

// The phase panel gets a background per language, one slider channel, two identical thumbs and the
// single Chinese polarity face.
void AddPhasePictures(std::vector<PictureSheetEntry>& s) {
  s.push_back(Entry(IDB_PHASE_BACK_ZH, 680, 360, "zh", "phase panel background", "normal", &PaintPhaseBack));
  s.push_back(Entry(IDB_PHASE_BACK_EN, 680, 360, "en", "phase panel background", "normal", &PaintPhaseBack));
  s.push_back(Entry(IDB_PHASE_CHANNEL_A, 200, 150, "-", "phase panel slider channel", "normal", &PaintPhaseChannel));
  s.push_back(Entry(IDB_PHASE_THUMB_A, 75, 46, "-", "phase panel slider thumb", "normal", &PaintPhaseThumb));
  s.push_back(Entry(IDB_PHASE_THUMB_B, 75, 46, "-", "phase panel slider thumb", "normal", &PaintPhaseThumb));
  s.push_back(Entry(IDB_PHASE_POL_ZH_SET_HOVER, 51, 20, "zh", "phase panel polarity button", "inverted hover",
                    &PaintPhasePolarity));
}

}  // namespace

AreaResources StripsAreaResources() {
  AreaResources area;
  // Templates first, then strip pictures before phase pictures. The two role menus come from one
  // layout fed with parallel name and heading tables.
  area.templates = {StripTemplate(), PhaseTemplate(), ReMapTemplate()};
  AddStripPictures(area.pictures);
  AddPhasePictures(area.pictures);
  area.menus = {{IDR_STRIP_LINK_MENU, LinkMenu()},
                {IDR_SPEAKER_ROLE_MENU_ZH, RoleMenu(kRoleNamesZh, kHeadsZh)},
                {IDR_SPEAKER_ROLE_MENU_EN, RoleMenu(kRoleNamesEn, kHeadsEn)}};
  return area;
}
