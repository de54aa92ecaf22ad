// The settings and link dialogs: their templates and the pictures of the access-code dialog.
#include "res/ResourceAreas.h"

#include "platform/gui/AfxConst.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/UpDown.h"
#include "platform/gui/Edit.h"
#include "platform/gui/ListCtrl.h"
#include "res/QuickPanelResources.h"
#include "res/ResourceDialogs.h"
#include "res/SkinLook.h"

#include <algorithm>

namespace {

using SkinLook::Language;
using SkinLook::State;

// Shared style of the modal dialogs below: a captioned popup with a system menu and a modal frame.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// WS_GROUP on the first radio opens a group that the plain BS_AUTORADIOBUTTON controls after it
// join, until the next WS_GROUP control; the OK buttons carry WS_GROUP to close it.
constexpr DWORD kRadioFirst = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
// Report-view lists that keep their selection shown when they lose focus.
constexpr DWORD kList = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// Choice of copy direction between left and right; the "\n" in the message splits the centred text
// over two lines.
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

// Both statics and the caption are empty in the template, so they show nothing until text is set
// on them.
DialogTemplate InitTemplate() {
  return {IDD_INIT, "", "Arial", 9, kModal, 0, 0, 163, 74,
          {
              {IDC_INIT_WARNING, "Static", "", SS_CENTER, 53, 13, 56, 12},
              {IDC_INIT_MESSAGE, "Static", "", SS_CENTER, 2, 30, 161, 8},
              {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 26, 50, 37, 12},
              {IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 107, 50, 37, 12},
          }};
}

// Two uncaptioned radios form one group through kRadioFirst and are closed off by the WS_GROUP on
// OK.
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

// Four numbered buttons in a 2 by 2 grid; the fourth has the id IDOK and the default style, so
// Enter presses it.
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

// Two report lists with a column of owner-drawn arrow buttons between them at x 129; each list has
// its label static above it.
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

// A bare popup without caption, so its own owner-drawn close and minimise buttons stand in the top
// band; the code field masks its input with ES_PASSWORD.
DialogTemplate AddPwTemplate() {
  return {IDD_ADD_PW, "", "System", 10, WS_POPUP, 0, 0, 187, 194,
          {
              {IDC_ADD_PW_CODE, "Edit", "", ES_PASSWORD | ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP, 22, 38, 93, 12},
              {IDC_ADD_PW_CLOSE, "Button", "", BS_OWNERDRAW, 118, 7, 8, 10},
              {IDC_ADD_PW_MINIMISE, "Button", "", BS_OWNERDRAW, 107, 9, 8, 10},
              {IDOK, "Button", "", BS_OWNERDRAW | WS_TABSTOP, 26, 59, 77, 10},
          }};
}

// One channel box of the limiter dialog: limiter fields left, graph in the middle, compressor right,
// the two choice lists of outputs 0..5 at the bottom.
void AddChannelBox(std::vector<DialogControl>& c, int n) {
  // Indexed by n, so n must stay below OUTPUT_CHANNELS; "&&" shows one literal ampersand in a
  // group-box caption.
  static const char* const kCaptions[OUTPUT_CHANNELS] = {
      "CH1  Limiter &&Compression",   "CH2  Limiter && Compression", "CH3  Limiter && Compression",
      "CH4  Limiter && Compression",  "CH5  Limiter && Compression", "CH6  Limiter && Compression",
      "CH7  Limiter && Compression",  "CH8  Limiter && Compression"};
  static const int kX[4] = {39, 210, 382, 554};
  // Four columns by two rows: n picks column n % 4 and the top row while n < 4; n = 5 gives x 210,
  // y 153.
  const int x = kX[n % 4], y = n < 4 ? 35 : 153;
  // Arrow keys step the value; UDS_ALIGNRIGHT puts each spin at the right edge of its buddy edit.
  constexpr DWORD kSpin = UDS_ARROWKEYS | UDS_ALIGNRIGHT;
  // The fourth column's box is two units wider than the others.
  c.push_back({IDC_SYS_GROUP + n, "Button", kCaptions[n], BS_GROUPBOX, x, y, n % 4 == 3 ? 168 : 166, 108});
  // The graph fills the gap between the limiter column (edits at x + 2, spins ending at x + 49)
  // and the compressor column at x + 117.
  c.push_back({IDC_SYS_GRAPH + n, "Static", "", SS_NOTIFY, x + 49, y + 12, 67, 90});
  // Each field's edit and spin ids are offset by n; dx picks the column and row the line; the
  // limiter column has no row 1.
  const struct {
    int edit, spin, dx, row;
  } fields[] = {
      {IDC_SYS_LEVEL_EDIT, IDC_SYS_LEVEL_SPIN, 2, 0},
      {IDC_SYS_ATTACK_EDIT, IDC_SYS_ATTACK_SPIN, 2, 2},
      {IDC_SYS_RELEASE_EDIT, IDC_SYS_RELEASE_SPIN, 2, 3},
      {IDC_SYS_COMP_THRESHOLD_EDIT, IDC_SYS_COMP_THRESHOLD_SPIN, 117, 0},
      {IDC_SYS_RATIO_EDIT, IDC_SYS_RATIO_SPIN, 117, 1},
      {IDC_SYS_COMP_ATTACK_EDIT, IDC_SYS_COMP_ATTACK_SPIN, 117, 2},
      {IDC_SYS_COMP_RELEASE_EDIT, IDC_SYS_COMP_RELEASE_SPIN, 117, 3},
  };
  for (const auto& f : fields) {
    // Rows sit 20 apart from 12 below the box top; for n = 5 the release edit lands at 212, 153 +
    // 12 + 60 = 225.
    const int fy = y + 12 + 20 * f.row;
    c.push_back({f.edit + n, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, x + f.dx, fy, 39, 12});
    // The spin starts where the edit ends, at dx + 39.
    c.push_back({f.spin + n, "msctls_updown32", "", kSpin, x + f.dx + 39, fy, 8, 12});
  }
  // Only channels below SYS_COMBO_OUTPUTS get the two drop-down lists, placed under row 3 at y +
  // 93.
  if (n >= SYS_COMBO_OUTPUTS) return;
  c.push_back({IDC_SYS_INPUT_MODE + n, "ComboBox", "", CBS_DROPDOWNLIST | WS_TABSTOP, x + 2, y + 93, 47, 12});
  c.push_back({IDC_SYS_ATTACK_MULT + n, "ComboBox", "", CBS_DROPDOWNLIST | WS_TABSTOP, x + 117, y + 93, 47, 12});
}

// Top row holds the source list and the noise-gate field with its spin; row labels run down the
// left; then one box per output channel.
DialogTemplate CurSysTemplate() {
  DialogTemplate t{IDD_CURSYS, "", "Arial", 8, kModal, 0, 0, 730, 271, {}};
  auto& c = t.controls;
  c.push_back({IDC_SYS_SOURCE_LABEL, "Static", "Source", SS_LEFT, 39, 12, 30, 10});
  c.push_back({IDC_SYS_SOURCE, "ComboBox", "", CBS_DROPDOWNLIST | WS_TABSTOP, 72, 10, 60, 12});
  c.push_back({IDC_SYS_GATE_LABEL, "Static", "NoiseGate", SS_LEFT, 146, 12, 44, 10});
  c.push_back({IDC_SYS_GATE_EDIT, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 192, 10, 40, 12});
  c.push_back({IDC_SYS_GATE_SPIN, "msctls_updown32", "", UDS_ARROWKEYS | UDS_ALIGNRIGHT, 232, 10, 8, 12});
  // Each label sits one unit below its row's fields: the top Re.Time at 35 + 13 + 60 = 108, beside
  // edits at 107.
  const struct {
    int id;
    const char* text;
    int row, y;
  } labels[] = {
      {IDC_SYS_LABEL_LEVEL_UP, "Level", 0, 35},     {IDC_SYS_LABEL_RATIO_UP, "Ratio", 1, 35},
      {IDC_SYS_LABEL_ATTACK_UP, "At.Time", 2, 35},  {IDC_SYS_LABEL_RELEASE_UP, "Re.Time", 3, 35},
      {IDC_SYS_LABEL_LEVEL_DOWN, "Level", 0, 153},  {IDC_SYS_LABEL_RATIO_DOWN, "Ratio", 1, 153},
      {IDC_SYS_LABEL_ATTACK_DOWN, "At.Time", 2, 153}, {IDC_SYS_LABEL_RELEASE_DOWN, "Re.Time", 3, 153},
  };
  // The labels print 15-pixel Arial: "Re.Time" needs 49 pixels, so they start further left than
  // their first place (8, 30 wide) and keep clear of the group boxes at 39.
  for (const auto& l : labels) c.push_back({l.id, "Static", l.text, SS_LEFT, 3, l.y + 13 + 20 * l.row, 35, 10});
  // Boxes are appended in channel order, so control order follows n.
  for (int n = 0; n < OUTPUT_CHANNELS; ++n) AddChannelBox(c, n);
  return t;
}

// Entries ending in true carry the flag the main form's template names kHidden: the source fields,
// their spins, the alternate-source button and the description.
DialogTemplate AdvSetingTemplate() {
  DialogTemplate t{IDD_ADV_SETING, "Advanced", "Arial", 8, kModal, 0, 0, 592, 207, {}};
  constexpr DWORD kField = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  constexpr DWORD kSpin = kPageSpinStyle;
  t.controls = {
      {IDC_ADV_ADDRESS, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 55, 16, 80, 12},
      {IDC_ADV_PORT, "Edit", "", kField | ES_NUMBER | ES_CENTER, 56, 31, 40, 12},
      {IDC_ADV_APPLY, "Button", "", BS_OWNERDRAW | WS_TABSTOP, 72, 45, 40, 14},
      {IDC_ADV_WIFI_RESET, "Button", "", BS_OWNERDRAW | WS_TABSTOP, 11, 45, 50, 14},
      {IDC_ADV_CHANNEL_LIST, "SysListView32", "", LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_BORDER, 150, 16, 133, 96},
      {IDC_ADV_GRAPH, "Static", "", SS_NOTIFY, 292, 16, 128, 96},
      {IDC_ADV_NOISE_EDIT, "Edit", "", kField, 95, 79, 40, 12},
      {IDC_ADV_ATTACK_EDIT, "Edit", "", kField, 149, 127, 40, 12},
      {IDC_ADV_RELEASE_EDIT, "Edit", "", kField, 233, 127, 40, 12},
      {IDC_ADV_LEVEL_EDIT, "Edit", "", kField, 319, 127, 40, 12},
      {IDC_ADV_VPP_EDIT, "Edit", "", kField, 386, 127, 40, 12},
      {IDC_ADV_LINE_SET, "Button", "", BS_OWNERDRAW | WS_TABSTOP, 11, 110, 40, 14},
      {IDC_ADV_COMBO, "ComboBox", "", CBS_DROPDOWN | WS_TABSTOP, 467, 187, 60, 12},
      {IDCANCEL, "Button", "", BS_OWNERDRAW | WS_TABSTOP, 530, 133, 40, 14},
      {IDC_ADV_SRC7_SPIN, "msctls_updown32", "", kSpin, 200, 170, 8, 12, true},
      {IDC_ADV_SRC6_SPIN, "msctls_updown32", "", kSpin, 200, 155, 8, 12, true},
      {IDC_ADV_NOISE_SPIN, "msctls_updown32", "", kSpin, 135, 79, 8, 12, true},
      {IDC_ADV_LEVEL_SPIN, "msctls_updown32", "", kSpin, 359, 127, 8, 12, true},
      {IDC_ADV_RELEASE_SPIN, "msctls_updown32", "", kSpin, 273, 127, 8, 12, true},
      {IDC_ADV_ATTACK_SPIN, "msctls_updown32", "", kSpin, 189, 127, 8, 12, true},
      {IDC_ADV_VPP_SPIN, "msctls_updown32", "", kSpin, 426, 127, 8, 12, true},
      {IDC_ADV_SRC5_SPIN, "msctls_updown32", "", kSpin, 200, 140, 8, 12, true},
      {IDC_ADV_SYS2_SPIN, "msctls_updown32", "", kSpin, 260, 140, 8, 12, true},
      {IDC_ADV_ALT_SOURCE, "Button", "", BS_OWNERDRAW, 467, 170, 50, 14, true},
      {IDC_ADV_SRC5_EDIT, "Edit", "", kField, 160, 140, 40, 12, true},
      {IDC_ADV_SYS2_EDIT, "Edit", "", kField, 220, 140, 40, 12, true},
      {IDC_ADV_SRC6_EDIT, "Edit", "", kField, 160, 155, 40, 12, true},
      {IDC_ADV_SRC7_EDIT, "Edit", "", kField, 160, 170, 40, 12, true},
      {IDC_ADV_DESCRIPTION, "Static", "", SS_LEFT, 11, 150, 130, 40, true},
  };
  return t;
}

Language LanguageOf(const PictureSheetEntry& e) { return PictureLanguage(e); }

QImage Canvas(const PictureSheetEntry& e) { return PictureCanvas(e); }

// The access-code dialog's background: a panel with the model's name in a top band level with the
// minimise and close buttons (their template places put them at 214..250, 14..38 pixels), and a frame
// two pixels round the code field (44, 76, 186 x 24).
QImage PaintAccessBack(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  SkinLook::DrawPanel(p, image.rect().adjusted(0, 0, -1, -1));
  p.setFont(SkinLook::LabelFont(Language::English, 13, true));
  p.setPen(SkinLook::TextDim());
  p.drawText(QRect(14, 12, 180, 28), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Tavro"));
  p.setPen(SkinLook::PanelBorder());
  p.drawRect(QRect(42, 74, 189, 27));
  return image;
}

// Faces of the access-code dialog's buttons: OK by language, close and minimise glyphs.
QImage PaintAccessButton(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  // Only the two OK hover ids and the minimise hover id draw the hover look; the close picture
  // serves every state and stays normal.
  const bool hover = e.id == IDB_ADD_PW_OK_ZH_HOVER || e.id == IDB_ADD_PW_OK_EN_HOVER || e.id == IDB_ADD_PW_MINIMISE_HOVER;
  const Language lang = LanguageOf(e);
  QString label;
  // The id picks the glyph first; language matters only for the OK faces, which get 确定 or OK.
  if (e.id == IDB_ADD_PW_CLOSE) label = QStringLiteral("×");
  else if (e.id == IDB_ADD_PW_MINIMISE || e.id == IDB_ADD_PW_MINIMISE_HOVER) label = QStringLiteral("–");
  else label = lang == Language::Chinese ? QStringLiteral("确定") : QStringLiteral("OK");
  SkinLook::DrawButton(p, image.rect(), hover ? State::Hover : State::Normal, label, lang);
  return image;
}

// Faces of the advanced dialog's buttons: a label by language and a look by state.
struct AdvFace {
  UINT id;
  int w, h;
  // Tag copied into the picture entry, "en" or "zh"; the label is UTF-8.
  const char* lang;
  const char* label;
  State state;
};

const std::vector<AdvFace>& AdvFaces() {
  // Built once on first call and shared by Pictures, which lists each face, and PaintAdvFace,
  // which draws it, so one table sets both the sheet and the look.
  static const std::vector<AdvFace> faces = [] {
    // Ids count from each base: LINESET +0 normal, +1 on; CANCEL +0 normal, +1 pressed, +2 hover.
    std::vector<AdvFace> f = {
        {IDB_ADV_LINESET_EN, 60, 20, "en", "EQ LINE", State::Normal},
        {IDB_ADV_LINESET_EN + 1, 60, 20, "en", "EQ LINE", State::On},
        {IDB_ADV_LINESET_ZH, 60, 20, "zh", "EQ曲线", State::Normal},
        {IDB_ADV_LINESET_ZH + 1, 60, 20, "zh", "EQ曲线", State::On},
        {IDB_ADV_CANCEL_EN, 60, 20, "en", "CANCEL", State::Normal},
        {IDB_ADV_CANCEL_EN + 1, 60, 20, "en", "CANCEL", State::Pressed},
        {IDB_ADV_CANCEL_EN + 2, 60, 20, "en", "CANCEL", State::Hover},
        {IDB_ADV_CANCEL_ZH, 60, 20, "zh", "取消", State::Normal},
        {IDB_ADV_CANCEL_ZH + 1, 60, 20, "zh", "取消", State::Pressed},
        {IDB_ADV_CANCEL_ZH + 2, 60, 20, "zh", "取消", State::Hover},
    };
    // For APPLY and WIFI RESET, base + k gives normal, hover, pressed, disabled; IDB_ADV_APPLY_EN
    // + 2 is the pressed APPLY face.
    const State four[4] = {State::Normal, State::Hover, State::Pressed, State::Disabled};
    for (UINT k = 0; k < 4; ++k) {
      f.push_back({IDB_ADV_APPLY_EN + k, 60, 20, "en", "APPLY", four[k]});
      f.push_back({IDB_ADV_APPLY_ZH + k, 60, 20, "zh", "应用", four[k]});
      f.push_back({IDB_ADV_WIFI_RESET_EN + k, 75, 20, "en", "WIFI RESET", four[k]});
      f.push_back({IDB_ADV_WIFI_RESET_ZH + k, 75, 20, "zh", "WIFI复位", four[k]});
    }
    static const char* const kEn[7] = {"S/PDIF", "Hi.Level", "Phone", "AUX1", "AUX2", "AUX3", "OFF"};
    static const char* const kZh[7] = {"数字", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3", "关闭"};
    // Seven sources, index 6 being off; normal and hover faces count from their own bases, so
    // source 2 is IDB_ADV_ALT_EN + 2 and IDB_ADV_ALT_EN_HOVER + 2.
    for (UINT src = 0; src < 7; ++src) {
      f.push_back({IDB_ADV_ALT_ZH + src, 75, 20, "zh", kZh[src], State::Normal});
      f.push_back({IDB_ADV_ALT_ZH_HOVER + src, 75, 20, "zh", kZh[src], State::Hover});
      f.push_back({IDB_ADV_ALT_EN + src, 75, 20, "en", kEn[src], State::Normal});
      f.push_back({IDB_ADV_ALT_EN_HOVER + src, 75, 20, "en", kEn[src], State::Hover});
    }
    return f;
  }();
  return faces;
}

QImage PaintAdvFace(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  // A linear scan: an id with no face leaves the canvas as Canvas made it, and a repeated id draws
  // each match in turn, the last on top.
  for (const AdvFace& f : AdvFaces())
    if (f.id == e.id) SkinLook::DrawButton(p, image.rect(), f.state, QString::fromUtf8(f.label), LanguageOf(e));
  return image;
}

// The advanced dialog's background: panels for the network, the channels, the limiter and the input.
QImage PaintAdvBack(const PictureSheetEntry& e) {
  QImage image = Canvas(e);
  QPainter p(&image);
  const Language lang = LanguageOf(e);
  const bool zh = lang == Language::Chinese;
  // Left column: network on top, input below; the limiter and source panels run 326 pixels of the
  // 334-pixel picture beside it.
  SkinLook::DrawPanel(p, QRect(4, 4, 210, 100), zh ? QStringLiteral("网络") : QStringLiteral("NETWORK"), lang);
  SkinLook::DrawPanel(p, QRect(4, 108, 210, 222), zh ? QStringLiteral("输入") : QStringLiteral("INPUT"), lang);
  SkinLook::DrawPanel(p, QRect(218, 4, 420, 326), zh ? QStringLiteral("限幅器") : QStringLiteral("LIMITER"), lang);
  SkinLook::DrawPanel(p, QRect(642, 4, 236, 326), zh ? QStringLiteral("音源") : QStringLiteral("SOURCE"), lang);
  return image;
}

// Every picture of this file is a Bitmap; this fills that in.
PictureSheetEntry Entry(UINT id, int w, int h, const char* lang, const char* role, const char* states,
                        QImage (*paint)(const PictureSheetEntry&)) {
  return {id, PictureType::Bitmap, w, h, lang, role, states, paint};
}

std::vector<PictureSheetEntry> Pictures() {
  std::vector<PictureSheetEntry> s = {
      Entry(IDB_ADV_BACK_EN, 882, 334, "en", "advanced dialog background", "normal", &PaintAdvBack),
      Entry(IDB_ADV_BACK_ZH, 882, 334, "zh", "advanced dialog background", "normal", &PaintAdvBack),
      Entry(IDB_ADD_PW_MINIMISE, 14, 20, "-", "access-code minimise button", "normal", &PaintAccessButton),
      Entry(IDB_ADD_PW_MINIMISE_HOVER, 14, 20, "-", "access-code minimise button", "hover, pressed", &PaintAccessButton),
      Entry(IDB_ADD_PW_BACK, 264, 160, "-", "access-code dialog background", "normal", &PaintAccessBack),
      Entry(IDB_ADD_PW_OK_ZH, 135, 20, "zh", "access-code OK button", "normal", &PaintAccessButton),
      Entry(IDB_ADD_PW_OK_ZH_HOVER, 135, 20, "zh", "access-code OK button", "hover, pressed", &PaintAccessButton),
      Entry(IDB_ADD_PW_OK_EN, 135, 20, "en", "access-code OK button", "normal", &PaintAccessButton),
      Entry(IDB_ADD_PW_OK_EN_HOVER, 135, 20, "en", "access-code OK button", "hover, pressed", &PaintAccessButton),
      Entry(IDB_ADD_PW_CLOSE, 14, 20, "-", "access-code close button", "every state", &PaintAccessButton),
  };
  // Advanced faces follow the fixed entries, each with the role "advanced dialog button".
  for (const AdvFace& f : AdvFaces()) s.push_back(Entry(f.id, f.w, f.h, f.lang, "advanced dialog button", "face", &PaintAdvFace));
  // Sorting by id lists the sheet in id order whatever the declaration order; std::sort does not
  // keep the order of equal ids.
  std::sort(s.begin(), s.end(), [](const PictureSheetEntry& a, const PictureSheetEntry& b) { return a.id < b.id; });
  return s;
}

// The alternate-source popup: one item per source, 6 meaning none.
std::vector<MenuTemplateItem> SourceMenu() {
  std::vector<MenuTemplateItem> items;
  static const char* const kTexts[7] = {"数字", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3", "关闭"};
  // Command ids run on from ID_ADV_SOURCE_FIRST, so an id minus that base gives the source index
  // 0..6; the texts are Chinese only.
  for (UINT k = 0; k < 7; ++k) items.push_back({ID_ADV_SOURCE_FIRST + k, kTexts[k], MF_STRING, {}});
  return {{0, "Source", MF_POPUP, items}};
}

}  // namespace

// Gathers this file's templates, pictures and the source menu, then adds the quick panel's
// resources.
AreaResources DialogsAreaResources() {
  AreaResources area;
  area.templates = {AllLinkTemplate(), InitTemplate(),     ChLinkTemplate(),
                    ChangeGroupTemplate(), JoDeSetTemplate(), AddPwTemplate(), CurSysTemplate(),
                    AdvSetingTemplate()};
  area.pictures = Pictures();
  area.menus.push_back({IDR_ADV_SOURCE_MENU, SourceMenu()});
  // Only the quick panel's templates and pictures are appended, after the sort, so its pictures
  // stay outside the id order; its strings and menus are not copied.
  const AreaResources panel = QuickPanelResources();
  area.templates.insert(area.templates.end(), panel.templates.begin(), panel.templates.end());
  area.pictures.insert(area.pictures.end(), panel.pictures.begin(), panel.pictures.end());
  return area;
}
