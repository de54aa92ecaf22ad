#include "ContactSheet.h"

#include "res/ResourceApp.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Each sheet stays small enough to open and review, and every picture is on exactly one sheet, the
// one of the area that owns it (the view's background on the app's sheets).
TEST(ContactSheets, EveryPictureIsOnOneSheetOfItsAreaAndNoSheetIsTooLarge) {
  const std::vector<ContactSheet> sheets = BuildContactSheets();
  std::map<std::pair<UINT, int>, QString> sheetOf;
  for (const ContactSheet& sheet : sheets) {
    EXPECT_LE(sheet.image.width(), kSheetMaxWidth) << sheet.name.toStdString();
    EXPECT_LE(sheet.image.height(), kSheetMaxHeight) << sheet.name.toStdString();
    EXPECT_FALSE(sheet.image.isNull()) << sheet.name.toStdString();
    for (const PictureSheetEntry* e : sheet.pictures)
      EXPECT_TRUE(sheetOf.insert({{e->id, static_cast<int>(e->type)}, sheet.name}).second) << "on two sheets: " << e->id;
  }
  EXPECT_EQ(sheetOf.size(), PictureSheet().size());
  const QString backSheet = sheetOf[{IDB_VIEW_BACK_EN, static_cast<int>(PictureType::Bitmap)}];
  EXPECT_TRUE(backSheet.startsWith(QStringLiteral("app_"))) << backSheet.toStdString();
  EXPECT_GT(sheets.size(), 10u) << "one sheet per area at least";
}

}  // namespace
