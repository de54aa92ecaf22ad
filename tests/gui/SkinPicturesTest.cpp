/*
 * Checks the skin picture sheet, the string table, font creation and the resource areas against
 * what they list. Each sheet entry must paint at its listed width and height, and be cached under
 * its id and picture type. Language and state variants must give different pictures. Bitmaps and
 * strings load through the window layer's API, and font heights follow the sign rule of
 * CreateFont. No id may appear twice among templates, pictures, strings or menus.
 */
#include "platform/gui/DC.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/DialogTemplates.h"
#include "res/ResInstall.h"
#include "res/ResourceAreas.h"
#include "res/Resource.h"
#include "res/SkinPictures.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>
#include <QFontInfo>
#include <QFontMetrics>
#include <set>

namespace {

TEST(SkinPictures, EveryPictureOfTheSheetIsPaintedAtItsSize) {
  // The key pairs the id with the type, because one number may name both a bitmap and a PNG; only
  // an entry repeating both counts as listed twice.
  std::set<std::pair<UINT, int>> seen;
  for (const PictureSheetEntry& e : PictureSheet()) {
    EXPECT_TRUE(seen.insert({e.id, static_cast<int>(e.type)}).second) << "listed twice: " << e.id;
    const QImage image = LoadSkinPicture(e.id, e.type);
    ASSERT_FALSE(image.isNull()) << e.id;
    EXPECT_EQ(image.size(), QSize(e.width, e.height)) << e.id;
  }
}

TEST(SkinPictures, TheCacheKeysOnIdAndTypeAndPaintsOnce) {
  // Clearing first makes the paint count meaningful: an earlier test may already have cached this
  // picture, and then the count would not rise by one.
  ClearSkinPictureCache();
  const int before = SkinPicturePaintCount();
  const QImage first = LoadSkinPicture(IDB_SLIDER_TRACK, PictureType::Bitmap);
  const QImage again = LoadSkinPicture(IDB_SLIDER_TRACK, PictureType::Bitmap);
  EXPECT_EQ(SkinPicturePaintCount(), before + 1);
  // Equal pixel addresses show that the second load hands back the cached image's data instead of
  // painting it again.
  EXPECT_EQ(first.constBits(), again.constBits());
  EXPECT_TRUE(LoadSkinPicture(IDB_SLIDER_TRACK, PictureType::Png).isNull()) << "a PNG of the same number is another picture";
  EXPECT_TRUE(LoadSkinPicture(4299, PictureType::Bitmap).isNull());
}

TEST(SkinPictures, LanguageSetsDifferAndStatesDiffer) {
  const auto bmp = [](UINT id) { return LoadSkinPicture(id, PictureType::Bitmap); };
  // QImage comparison looks at pixel contents, so each pair must differ in what it draws, not only
  // in id.
  EXPECT_NE(bmp(IDB_GAIN_PANEL_ZH), bmp(IDB_GAIN_PANEL_EN));
  EXPECT_NE(bmp(IDB_EQMODE_PEQ_ZH), bmp(IDB_EQMODE_PEQ_EN));
  EXPECT_NE(bmp(IDB_EQMODE_PEQ_EN), bmp(IDB_EQMODE_PEQ_HOVER_EN));
  EXPECT_NE(bmp(IDB_EQMODE_GEQ_EN), bmp(IDB_EQMODE_GEQ_HOVER_EN));
  EXPECT_NE(bmp(IDB_MUTE_OFF), bmp(IDB_MUTE_ON));
  EXPECT_NE(bmp(IDB_SLIDER_THUMB), bmp(IDB_SLIDER_THUMB_ACTIVE));
}

TEST(SkinPictures, ABitmapLoadedThroughTheWindowLayerReportsItsId) {
  ResInstall();
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap(IDB_MUTE_ON));
  EXPECT_EQ(bitmap.GetResourceId(), IDB_MUTE_ON);
  BITMAP bm;
  bitmap.GetBitmap(&bm);
  EXPECT_EQ(bm.bmWidth, 40);
  EXPECT_EQ(bm.bmHeight, 22);
  CBitmap missing;
  // A failed load leaves the bitmap with no handle, so a caller can test GetSafeHandle afterwards.
  EXPECT_FALSE(missing.LoadBitmap(4299));
  EXPECT_EQ(missing.GetSafeHandle(), nullptr);
}

TEST(StringTable, RoleTextsComeInBothLanguages) {
  // The doubled ampersand comes back as stored; LoadResString does not collapse it.
  EXPECT_EQ(LoadResString(IDS_ROLE_EN_BASE + 4), "FL-M && T");
  EXPECT_EQ(LoadResString(IDS_ROLE_ZH_BASE + 24), "超低频");
  EXPECT_EQ(LoadResString(IDS_ROLE_EN_BASE + 0), "NULL");
  EXPECT_EQ(LoadResString(IDR_MAINFRAME), "Tavro");
  // An id with no string yields an empty string rather than a failure.
  EXPECT_TRUE(LoadResString(4299).IsEmpty());
}

TEST(Fonts, APositiveHeightIsTheCellAndANegativeOneTheCharacterHeight) {
  // A positive height asks for the cell (ascent plus descent, internal leading included), and a
  // negative one for the character height. So the negative font's pixel size equals the height,
  // while the positive font's is smaller and its ascent plus descent matches the height within one
  // pixel.
  for (const int height : {12, 14, 16, 24}) {
    CFont cell, character;
    cell.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    character.CreateFont(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    EXPECT_EQ(character.Font().pixelSize(), height);
    EXPECT_LT(cell.Font().pixelSize(), height) << "the cell holds the internal leading too";
    const QFontMetrics fm(cell.Font());
    EXPECT_NEAR(fm.ascent() + fm.descent(), height, 1) << height;
    // The requested face is not used as named; the font resolves to the family this check expects.
    EXPECT_EQ(QFontInfo(cell.Font()).family(), QStringLiteral("Liberation Sans"));
  }
  CFont point;
  point.CreatePointFont(90, "Arial");
  // 90 is in tenths of a point, so 9 points; at 96 dots per inch this gives 9 × 96 / 72 = 12
  // pixels.
  EXPECT_EQ(point.Font().pixelSize(), 12) << "9 points at 96 dots per inch";
}

TEST(Fonts, ChineseTextFindsTheChineseFace) {
  CFont font;
  // With the GB2312 charset, the requested face must resolve to a family that covers the character
  // tested below.
  font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
  EXPECT_EQ(QFontInfo(font.Font()).family(), QStringLiteral("WenQuanYi Micro Hei"));
  const QFontMetrics fm(font.Font());
  EXPECT_TRUE(fm.inFont(QChar(0x4E2D)));
}

}  // namespace

// Each area keeps its resources in its own file; an id given twice would silently shadow another.
TEST(ResourceAreas, NoIdIsGivenTwice) {
  // Templates, strings and menus must be unique by id alone; pictures must be unique by id and
  // type together.
  std::set<UINT> templates, strings, menus;
  std::set<std::pair<UINT, int>> pictures;
  for (const DialogTemplate& t : AllDialogTemplates()) EXPECT_TRUE(templates.insert(t.id).second) << "template " << t.id;
  for (const PictureSheetEntry& e : PictureSheet())
    EXPECT_TRUE(pictures.insert({e.id, static_cast<int>(e.type)}).second) << "picture " << e.id;
  // Strings and menus from every area go into one set each, so the same id used in two different
  // areas fails too.
  for (const AreaResources& area : AllAreaResources()) {
    for (const auto& s : area.strings) EXPECT_TRUE(strings.insert(s.first).second) << "string " << s.first;
    for (const auto& m : area.menus) EXPECT_TRUE(menus.insert(m.first).second) << "menu " << m.first;
  }
}
