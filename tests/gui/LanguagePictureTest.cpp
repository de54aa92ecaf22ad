#include "model/GlobalData.h"
#include "res/ResInstall.h"
#include "res/ResourceApp.h"
#include "res/SharedDrawing.h"

#include <gtest/gtest.h>

namespace {

// A background is loaded when first drawn, in the language shown, and a switch replaces it: a
// window never holds both languages' pictures, and a hidden window holds none.
TEST(LanguagePicture, HoldsOnlyTheShownLanguagesPictureFromItsFirstUse) {
  ResInstall();
  const int saved = g_nLanguage;
  CLanguagePicture back(IDB_VIEW_BACK_ZH, IDB_VIEW_BACK_EN);
  EXPECT_EQ(back.HeldId(), 0u) << "nothing is loaded before the first draw";
  struct Step {
    int language;
    UINT held;
  };
  for (const Step& step : {Step{0, IDB_VIEW_BACK_EN}, Step{1, IDB_VIEW_BACK_ZH}, Step{1, IDB_VIEW_BACK_ZH}, Step{0, IDB_VIEW_BACK_EN}}) {
    g_nLanguage = step.language;
    CBitmap& shown = back.Current();
    EXPECT_EQ(back.HeldId(), step.held) << "language " << step.language;
    EXPECT_EQ(shown.GetResourceId(), step.held);
    EXPECT_EQ(shown.GetSize(), CSize(VIEW_BACK_WIDTH, VIEW_BACK_HEIGHT));
  }
  g_nLanguage = saved;
}

}  // namespace
