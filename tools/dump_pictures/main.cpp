// dump_pictures <folder>: writes every skin picture to a PNG file and the contact sheets of every
// resource area to sheet_<name>.png.
#include "ContactSheet.h"

#include "platform/gui/GuiApp.h"

#include <QDir>
#include <cstdio>
#include <cstdlib>

// Exit code 2 means wrong usage, 1 means the folder, a picture or a sheet failed, and 0 means
// everything was written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  // Defaults to the offscreen platform so painting works without a display. A platform the caller
  // set is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  AfxGuiInit();
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  const QDir dir(folder);
  int written = 0;
  for (const PictureSheetEntry& e : PictureSheet()) {
    const QImage image = LoadSkinPicture(e.id, e.type);
    // A picture counts only if it decodes at exactly the size its sheet entry lists. The first
    // failure ends the run, before any contact sheet is made.
    if (image.isNull() || image.width() != e.width || image.height() != e.height ||
        !image.save(dir.filePath(PictureFileName(e)), "PNG")) {
      std::fprintf(stderr, "picture %u could not be painted or written\n", e.id);
      return 1;
    }
    ++written;
  }
  const std::vector<ContactSheet> sheets = BuildContactSheets();
  for (const ContactSheet& sheet : sheets) {
    // Names follow ContactSheet::name, for example sheet_look.png and sheet_shared_1.png.
    const QString file = QStringLiteral("sheet_%1.png").arg(sheet.name);
    if (!sheet.image.save(dir.filePath(file), "PNG")) {
      std::fprintf(stderr, "%s could not be written\n", qPrintable(file));
      return 1;
    }
  }
  std::printf("%d pictures and %zu contact sheets written to %s\n", written, sheets.size(), argv[1]);
  return 0;
}
