/*
 * Implements the notice-recording page and the fixture declared in the header. SetUp installs
 * resource tables whose picture loader answers the test bitmap ids with generated solid images.
 * Every other id, and every non-bitmap picture type, goes to the program's own loader. SetUp then
 * creates a visible 400 x 300 page. TearDown moves the pointer off the page, destroys it, runs
 * what is pending and calls ResInstall before resetting the language.
 */
#include "SkinControlFixture.h"

#include "model/GlobalData.h"
#include "res/DialogTemplates.h"
#include "res/Menus.h"
#include "res/ResInstall.h"
#include "res/SkinPictures.h"
#include "res/StringTable.h"

#include <QPainter>

namespace {

QImage Solid(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

QImage TestPicture(UINT id, PictureType type) {
  if (type != PictureType::Bitmap) return LoadSkinPicture(id, type);
  switch (id) {
    case IDB_TEST_VCHANNEL: return Solid(20, 150, TEST_CHANNEL_RGB);
    case IDB_TEST_VCHANNEL_ACTIVE: return Solid(20, 150, TEST_CHANNEL_ACTIVE_RGB);
    case IDB_TEST_VTHUMB: return Solid(20, 10, TEST_THUMB_RGB);
    case IDB_TEST_VTHUMB_ACTIVE: return Solid(20, 10, 0xFFFFD000);
    case IDB_TEST_VTHUMB_DISABLED: return Solid(20, 10, 0xFF808080);
    // The keyed thumb is magenta with a 10 x 4 thumb-coloured block at (5, 3), so pixels x 5..14,
    // y 3..6 are the only non-key ones.
    case IDB_TEST_KEYED_THUMB: {
      QImage image = Solid(20, 10, TEST_KEY_RGB);
      QPainter(&image).fillRect(5, 3, 10, 4, QColor::fromRgb(TEST_THUMB_RGB));
      return image;
    }
    // A 4-pixel stripe at x 8..11 runs the full 150-pixel height, with magenta on both sides.
    case IDB_TEST_KEYED_VCHANNEL: {
      QImage image = Solid(20, 150, TEST_KEY_RGB);
      QPainter(&image).fillRect(8, 0, 4, 150, QColor::fromRgb(TEST_CHANNEL_RGB));
      return image;
    }
    default: return LoadSkinPicture(id, type);
  }
}

}  // namespace

void PrintTo(const ControlNotice& n, std::ostream* os) {
  *os << "{WM_USER+" << (n.message - WM_USER) << ", " << n.wParam << ", " << n.lParam << "}";
}

LRESULT CNoticePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The comparison is strictly greater than WM_USER, so WM_USER itself is never recorded;
  // WM_COMMAND is kept so Take(WM_COMMAND) can see button clicks.
  if (message > WM_USER || message == WM_COMMAND) notices.push_back({message, wParam, lParam});
  return CWnd::WindowProc(message, wParam, lParam);
}

std::vector<ControlNotice> CNoticePage::Take(UINT message) {
  std::vector<ControlNotice> taken;
  for (const ControlNotice& n : notices)
    if (n.message == message) taken.push_back(n);
  // Everything is cleared, including notices of other messages, so a later Take sees only what
  // arrived after this call.
  notices.clear();
  return taken;
}

std::vector<ControlNotice> CNoticePage::TakeAll() {
  std::vector<ControlNotice> taken;
  for (const ControlNotice& n : notices)
    if (n.message > WM_USER) taken.push_back(n);
  notices.clear();
  return taken;
}

void SkinControlTest::SetUp() {
  AfxSetResourceTables(ResourceTables{&FindDialogTemplate, &TestPicture, &LoadResString, &FindMenuTemplate});
  g_nLanguage = 0;
  ASSERT_TRUE(m_page.Create("Page", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
}

void SkinControlTest::TearDown() {
  GuiTest::PointerAway(&m_page);
  m_page.DestroyWindow();
  GuiTest::RunPending();
  ResInstall();
  g_nLanguage = 0;
}
