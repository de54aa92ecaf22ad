// The skin's faces read at a glance: a label stands out from its face in every channel's colour, a
// toggle that is on looks lit rather than merely pressed, and the speaker-position faces tell their
// kinds and their hover apart.
#include "res/ResourceApp.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourceStrips.h"
#include "res/SkinLook.h"
#include "res/SkinPictures.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb c) { return 0.2126 * Linear(qRed(c)) + 0.7152 * Linear(qGreen(c)) + 0.0722 * Linear(qBlue(c)); }

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast between a label's pixels and the face under them: the pixels where the
// labelled picture differs from the same face drawn without its label.
double LabelContrast(const QImage& labelled, const QImage& blank) {
  double best = 1;
  for (int y = 0; y < labelled.height(); ++y)
    for (int x = 0; x < labelled.width(); ++x)
      if (labelled.pixel(x, y) != blank.pixel(x, y)) best = std::max(best, Contrast(labelled.pixel(x, y), blank.pixel(x, y)));
  return best;
}

QImage Face(const QSize& size, SkinLook::State state, const QColor& accent) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(SkinLook::PanelBottom());
  QPainter p(&image);
  SkinLook::DrawButton(p, image.rect(), state, QString(), SkinLook::Language::English, accent);
  return image;
}

QImage Bitmap(UINT id) { return LoadSkinPicture(id, PictureType::Bitmap).convertToFormat(QImage::Format_RGB32); }

// The enhanced contrast a label of the small size wants (plain body text asks 4.5).
constexpr double kReadable = 7;

TEST(SkinLook, EveryStripTitleReadsOnItsFaceInEveryChannelAndState) {
  const struct {
    int offset;
    SkinLook::State state;
    const char* name;
  } states[] = {{0, SkinLook::State::Hover, "hover"}, {1, SkinLook::State::Normal, "normal"}, {2, SkinLook::State::On, "selected"}};
  for (int channel = 0; channel < 8; ++channel)
    for (const auto& s : states) {
      const QImage title = Bitmap(IDB_STRIP_TITLE_HOVER + 3 * static_cast<UINT>(channel) + static_cast<UINT>(s.offset));
      ASSERT_FALSE(title.isNull());
      const QImage blank = Face(title.size(), s.state, SkinLook::ChannelAccent(channel));
      EXPECT_GE(LabelContrast(title, blank), kReadable) << "CH" << channel + 1 << " " << s.name;
    }
}

// The selected strip keeps its channel's colour as the accent along its face.
TEST(SkinLook, TheSelectedStripTitleKeepsItsChannelColourAsAnAccent) {
  for (int channel = 0; channel < 8; ++channel) {
    const QImage title = Bitmap(IDB_STRIP_TITLE_HOVER + 3 * static_cast<UINT>(channel) + 2);
    EXPECT_EQ(title.pixelColor(title.width() / 2, title.height() - 3), SkinLook::ChannelAccent(channel)) << "CH" << channel + 1;
  }
}

// A title button whose on picture is its own shows the accent bar while on, as the strips' LINK does,
// and its off picture does not.
TEST(SkinLook, ATitleToggleThatIsOnLooksLit) {
  int toggles = 0;
  for (const ViewButtonLook& look : kViewButtonLooks)
    for (const UINT* ids : {look.zh, look.en}) {
      if (ids[3] == 0 || ids[3] == ids[0] || ids[3] == ids[1]) continue;  // no on look of its own
      const QImage on = Bitmap(ids[3]), off = Bitmap(ids[0]);
      const QPoint bar(on.width() / 2, on.height() - 3);
      EXPECT_EQ(on.pixelColor(bar), SkinLook::Accent()) << look.labelEn << " " << ids[3] << " is on";
      EXPECT_NE(off.pixelColor(bar), SkinLook::Accent()) << look.labelEn << " " << ids[0] << " is off";
      ++toggles;
    }
  EXPECT_GE(toggles, 8) << "MIX and L/R among them, in both languages";
}

// The rows a face's label covers: its light pixels.
int LabelHeight(const QImage& face) {
  int top = -1, bottom = -1;
  for (int y = 0; y < face.height(); ++y)
    for (int x = 0; x < face.width(); ++x)
      if (qGray(face.pixel(x, y)) > 150) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
  return top < 0 ? 0 : bottom - top + 1;
}

// Labels on faces keep the type scale's small size at least: capitals of the small size stand eight
// pixels high, Chinese characters nine; a label that shrank to nine pixels stands seven.
TEST(SkinLook, FaceLabelsKeepTheSmallSizeOfTheScale) {
  std::vector<std::pair<UINT, bool>> faces;  // picture, Chinese
  for (const ViewButtonLook& look : kViewButtonLooks) {
    faces.push_back({look.en[0], false});
    faces.push_back({look.zh[0], true});
  }
  for (UINT id : {IDB_OUT_MUTE, IDB_OUT_POL_EN, IDB_OUT_RESET_EN, IDB_OUT_ALLBYP_EN_OFF}) faces.push_back({id, false});
  for (UINT id : {IDB_OUT_MUTE_ZH, IDB_OUT_POL_ZH, IDB_OUT_RESET_ZH, IDB_OUT_ALLBYP_ZH_OFF}) faces.push_back({id, true});
  for (UINT channel = 0; channel < 8; ++channel) faces.push_back({IDB_STRIP_TITLE_HOVER + 3 * channel + 1, false});
  for (const auto& [id, chinese] : faces)
    EXPECT_GE(LabelHeight(Bitmap(id)), chinese ? 9 : 8) << "picture " << id;
}

// Normal, hover and on faces of every speaker kind differ, and a tweeter's cone is smaller than a
// woofer's, so the panel reads at a glance.
TEST(SkinLook, SpeakerFacesShowTheirHoverAndTheirKind) {
  const auto png = [](UINT id) { return LoadSkinPicture(id, PictureType::Png); };
  for (UINT first : {7100u, 7103u, 7106u, 7110u, 7113u, 7116u, 7120u, 7123u, 582u, 585u, 588u}) {
    EXPECT_NE(png(first), png(first + 1)) << first << ": hover";
    EXPECT_NE(png(first + 1), png(first + 2)) << first << ": on";
    EXPECT_NE(png(first), png(first + 2)) << first << ": on";
  }
  const auto lit = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).alpha() == 255 && image.pixelColor(x, y).value() > 140) ++n;
    return n;
  };
  EXPECT_LT(lit(png(7100)), lit(png(7103))) << "tweeter below midrange";
  EXPECT_LT(lit(png(7103)), lit(png(7106))) << "midrange below woofer";
  EXPECT_LT(lit(png(7106)), lit(png(582))) << "woofer below subwoofer";
}

}  // namespace
