// dump_pictures <folder>: writes every skin picture painted so far to PNG files and one contact sheet.
#include "ContactSheet.h"

#include "platform/gui/GuiApp.h"

#include <QDir>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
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
    if (image.isNull() || image.width() != e.width || image.height() != e.height ||
        !image.save(dir.filePath(PictureFileName(e)), "PNG")) {
      std::fprintf(stderr, "picture %u could not be painted or written\n", e.id);
      return 1;
    }
    ++written;
  }
  if (!BuildContactSheet(PictureSheet()).save(dir.filePath(QStringLiteral("contact_sheet.png")), "PNG")) {
    std::fprintf(stderr, "contact sheet could not be written\n");
    return 1;
  }
  std::printf("%d pictures and contact_sheet.png written to %s\n", written, argv[1]);
  return 0;
}
