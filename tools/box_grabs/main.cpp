// Shows every kind of message box of the program, and the long Save All box, in Chinese and in English,
// over a stand-in main window, and saves the screen with each box up: box-<language>-<kind>.png in the
// folder given.
#include "controls/MsgBox.h"
#include "dialogs/MessageBox.h"
#include "model/GlobalData.h"
#include "platform/gui/AfxFrame.h"
#include "platform/gui/GuiApp.h"
#include "res/ResInstall.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <string>

namespace {

struct Kind {
  const char* name;
  UINT type;
  BoxKind kind;
  const char* textZh;
  const char* textEn;
};

// One box of each button set, with the captions the codes choose, and the long texts of a Save All
// that ended without its file (the file from before left as it was), in an ordinary folder and in a
// deep one whose folder's name is wider than the box, as app/OwedTransfers.cpp words them.
const Kind kKinds[] = {
    {"ok-warning", MB_OK, BoxKind::Warning, "未连接设备!", "Not connected to device!"},
    {"okcancel-title", MB_OKCANCEL, BoxKind::Plain, "确定要恢复出厂设置吗?", "Restore the factory settings?"},
    {"yesno-prompt", MB_YESNO, BoxKind::Prompt, "是否保存当前场景?", "Save the current preset?"},
    {"quit-timed", MB_CANCELTRYCONTINUE, BoxKind::TimedWarning, "连接失败!", "Connection failure!"},
    {"saveall-cut", MB_OK, BoxKind::Warning,
     "整机场景未保存：文件“/home/installer/Tavro/whole-machine.vpax”未写入。读完全部场景前连接已中断。原有的同名文件保持不变。",
     "The presets were not saved: the file \"/home/installer/Tavro/whole-machine.vpax\" was not written. The "
     "connection ended before every stored preset was read. The file of that name that was there before is left as "
     "it was."},
    {"saveall-cut-long-path", MB_OK, BoxKind::Warning,
     "整机场景未保存：文件“/home/installer/customers/xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx/"
     "whole-machine.vpax”未写入。读完全部场景前连接已中断。原有的同名文件保持不变。",
     "The presets were not saved: the file \"/home/installer/customers/"
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx/whole-machine.vpax\" was not written. The "
     "connection ended before every stored preset was read. The file of that name that was there before is left as "
     "it was."},
};

constexpr int kSettleMs = 700;  // time for the window manager to frame and place the box

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: box_grabs <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  AfxGuiInit();
  ResInstall();
  CWinApp app("Tavro");
  CWnd main;
  if (!main.Create("Main", "Tavro", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1284, 733), nullptr, 0)) return 1;
  app.m_pMainWnd = &main;
  InstallProgramMessageBox();
  int saved = 0;
  for (int language : {1, 0}) {
    g_nLanguage = language;
    for (const Kind& k : kKinds) {
      const std::string path = folder + "/box-" + (language ? "zh-" : "en-") + k.name + ".png";
      AfxSetModalHook([&saved, path](CDialog& box) {
        QTimer::singleShot(kSettleMs, [&saved, path, &box] {
          if (QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(path), "PNG")) ++saved;
          box.SendMessage(WM_CLOSE);
        });
      });
      LanguageBox(k.textZh, k.textEn, k.kind, k.type);
    }
  }
  AfxSetModalHook({});
  app.m_pMainWnd = nullptr;
  std::printf("%d grabs in %s\n", saved, folder.c_str());
  return saved == 2 * static_cast<int>(std::size(kKinds)) ? 0 : 1;
}
