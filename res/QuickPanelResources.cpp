/*
 * Builds the quick panel: a captionless popup template of owner-drawn buttons, three page
 * backgrounds, and the button faces listed once in a static Face table. Faces() supplies the
 * picture entries that QuickPanelResources registers. PaintFace uses the same table to find each
 * id's state and label, so a face can be painted only if it was listed there.
 */
#include "res/QuickPanelResources.h"

#include "platform/gui/AfxConst.h"
#include "res/ResourceQuickPanel.h"
#include "res/SkinLook.h"

namespace {

using SkinLook::Language;
using SkinLook::State;

// The default face size. The connect faces (40 x 30) and the close face (22 x 22) override it.
constexpr int kFaceW = 74, kFaceH = 30;

DialogTemplate PanelTemplate() {
  // The controls list starts empty; every button is appended from rows below with an empty
  // caption.
  DialogTemplate t{IDD_ADDSET, "", "System", 10, WS_POPUP, 0, 0, 187, 316, {}};
  const struct {
    int id, x, y, w, h;
  } rows[] = {
      {IDC_ADDSET_CONNECT, 11, 7, 20, 15},      {IDC_ADDSET_MINIMISE, 139, 12, 8, 10},
      {IDC_ADDSET_CLOSE, 150, 9, 11, 11},       {2822, 22, 62, 37, 15},
      {2823, 96, 62, 37, 15},                   {2824, 22, 104, 37, 15},
      {2825, 96, 104, 37, 15},                  {2826, 22, 160, 37, 15},
      {2827, 96, 160, 37, 15},                  {2828, 22, 202, 37, 15},
      {2829, 96, 202, 37, 15},                  {2830, 22, 244, 37, 15},
      {2831, 96, 244, 37, 15},                  {IDC_ADDSET_SETTINGS, 36, 224, 37, 15},
      {IDC_ADDSET_SHOW_PRESETS, 36, 248, 37, 15}, {IDC_ADDSET_BACK, 55, 286, 37, 15},
      {IDC_ADDSET_LANGUAGE, 59, 295, 37, 15},
  };
  for (const auto& r : rows) t.controls.push_back({r.id, "Button", "", BS_OWNERDRAW, r.x, r.y, r.w, r.h});
  return t;
}

// One painted face: its label, look and language.
struct Face {
  UINT id;
  int w, h;
  const char* lang;
  const char* label;
  State state;
};

// ids holds six slots drawn as Normal, Hover, Pressed, On, OnHover and On. A zero id leaves its
// slot out, and an id already in f is skipped, so the first registration of an id wins.
void AddStates(std::vector<Face>& f, const UINT (&ids)[6], const char* lang, const char* label, int w = kFaceW,
               int h = kFaceH) {
  static const State kStates[6] = {State::Normal, State::Hover, State::Pressed, State::On, State::OnHover, State::On};
  for (int k = 0; k < 6; ++k) {
    bool seen = false;
    // seen becomes true once any earlier face carries this id, which keeps PaintFace from finding
    // two faces for one picture.
    for (const Face& g : f) seen = seen || g.id == ids[k];
    if (ids[k] && !seen) f.push_back({ids[k], w, h, lang, label, kStates[k]});
  }
}

const std::vector<Face>& Faces() {
  // The lambda runs once, on the first call, and fills the function-local static.
  static const std::vector<Face> faces = [] {
    std::vector<Face> f;
    const UINT L = IDB_ADDSET_LANGUAGE;
    // The language button uses six consecutive ids starting at L, one per slot, with no language
    // tag.
    AddStates(f, {L, L + 1, L + 2, L + 3, L + 4, L + 5}, "-", "中/EN");
    const struct {
      UINT first;
      const char* lang;
      const char* label;
    } connect[] = {{IDB_ADDSET_CONNECT_ZH, "zh", "连接"}, {IDB_ADDSET_CONNECT_EN, "en", "LINK"}};
    // Connect faces use only slots 0, 1, 3 and 4. For example, first + 2 is drawn On and first + 3
    // OnHover.
    for (const auto& c : connect) AddStates(f, {c.first, c.first + 1, 0, c.first + 2, c.first + 3, 0}, c.lang, c.label, 40, 30);
    AddStates(f, {IDB_ADDSET_BACK_ZH, IDB_ADDSET_BACK_ZH + 1, 0, 0, 0, 0}, "zh", "返回");
    AddStates(f, {IDB_ADDSET_BACK_EN, IDB_ADDSET_BACK_EN + 1, 0, 0, 0, 0}, "en", "BACK");
    static const char* const kPresetZh[6] = {"预设1", "预设2", "预设3", "预设4", "5", "6"};
    static const char* const kPresetEn[4] = {"P1", "P2", "P3", "P4"};
    // Presets 1 to 4 are tagged zh and 5 and 6 are tagged "-". Each preset has a Normal face and a
    // MORE face drawn On; for example, n = 2 gives IDB_ADDSET_PRESET_ZH + 2 and
    // IDB_ADDSET_PRESET_ZH_MORE + 2.
    for (UINT n = 1; n <= 6; ++n) {
      const char* lang = n <= 4 ? "zh" : "-";
      AddStates(f, {IDB_ADDSET_PRESET_ZH + n, 0, 0, IDB_ADDSET_PRESET_ZH_MORE + n, 0, 0}, lang, kPresetZh[n - 1]);
    }
    // English has only four presets, so English faces never use the 5 and 6 slots.
    for (UINT n = 1; n <= 4; ++n)
      AddStates(f, {IDB_ADDSET_PRESET_EN + n, 0, 0, IDB_ADDSET_PRESET_EN_MORE + n, 0, 0}, "en", kPresetEn[n - 1]);
    const UINT sz = IDB_ADDSET_SETTINGS_ZH, se = IDB_ADDSET_SETTINGS_EN;
    AddStates(f, {sz, sz + 1, sz + 2, 0, 0, 0}, "zh", "设置");
    AddStates(f, {se, se + 1, se + 2, 0, 0, 0}, "en", "SETTINGS");
    AddStates(f, {IDB_ADDSET_SHOW_ZH, IDB_ADDSET_SHOW_ZH + 1, 0, 0, 0, 0}, "zh", "预设");
    AddStates(f, {IDB_ADDSET_SHOW_EN, IDB_ADDSET_SHOW_EN + 1, 0, 0, 0, 0}, "en", "PRESETS");
    // The close face is 22 x 22, with its hover face at the next id.
    AddStates(f, {IDB_ADDSET_CLOSE, IDB_ADDSET_CLOSE + 1, 0, 0, 0, 0}, "-", "×", 22, 22);
    return f;
  }();
  return faces;
}

Language LanguageOf(const PictureSheetEntry& e) { return PictureLanguage(e); }

QImage PaintFace(const PictureSheetEntry& e) {
  // Each face starts as a solid PanelBottom fill. Only the Face whose id matches is drawn over it,
  // so an unlisted id stays a plain block.
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(SkinLook::PanelBottom());
  QPainter p(&image);
  for (const Face& f : Faces())
    if (f.id == e.id) SkinLook::DrawButton(p, image.rect(), f.state, QString::fromUtf8(f.label), LanguageOf(e));
  return image;
}

// Backgrounds: the main page with the model's name, the preset page titled by language with its two
// banks of presets.
QImage PaintBack(const PictureSheetEntry& e) {
  QImage image(e.width, e.height, QImage::Format_RGB32);
  image.fill(SkinLook::PanelBottom());
  QPainter p(&image);
  const Language lang = LanguageOf(e);
  const bool zh = lang == Language::Chinese;
  // The main page is one panel covering the image minus its last pixel row and column, carrying
  // the model name. Every other id is treated as a preset page.
  if (e.id == IDB_ADDSET_MAIN) {
    SkinLook::DrawPanel(p, image.rect().adjusted(0, 0, -1, -1), QStringLiteral("Tavro"), lang);
    return image;
  }
  // The preset-page title strip is inset 80 pixels on each side. Below it sit two bank panels with
  // 8-pixel margins, at y 100 (150 high) and y 296 (70 high).
  SkinLook::DrawPanel(p, QRect(80, 56, e.width - 160, 30), zh ? QStringLiteral("预设") : QStringLiteral("PRESETS"), lang);
  SkinLook::DrawPanel(p, QRect(8, 100, e.width - 16, 150));
  SkinLook::DrawPanel(p, QRect(8, 296, e.width - 16, 70));
  return image;
}

PictureSheetEntry Entry(UINT id, int w, int h, const char* lang, const char* role, const char* states,
                        QImage (*paint)(const PictureSheetEntry&)) {
  return {id, PictureType::Bitmap, w, h, lang, role, states, paint};
}

}  // namespace

AreaResources QuickPanelResources() {
  AreaResources area;
  area.templates = {PanelTemplate()};
  // The three backgrounds share one size and PaintBack, which tells the main page from the preset
  // pages by id.
  area.pictures = {
      Entry(IDB_ADDSET_PRESETS_ZH, ADDSET_BACK_WIDTH, ADDSET_BACK_HEIGHT, "zh", "quick panel preset page", "normal", &PaintBack),
      Entry(IDB_ADDSET_PRESETS_EN, ADDSET_BACK_WIDTH, ADDSET_BACK_HEIGHT, "en", "quick panel preset page", "normal", &PaintBack),
      Entry(IDB_ADDSET_MAIN, ADDSET_BACK_WIDTH, ADDSET_BACK_HEIGHT, "-", "quick panel main page", "normal", &PaintBack),
  };
  // One picture entry per listed face, each with its own size and language tag, all painted by
  // PaintFace.
  for (const Face& f : Faces()) area.pictures.push_back(Entry(f.id, f.w, f.h, f.lang, "quick panel button", "face", &PaintFace));
  return area;
}
