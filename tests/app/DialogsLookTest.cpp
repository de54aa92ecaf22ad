// The dialogs with the program's plain controls (the title area's and the few no control opens), drawn in the program's dark look in both languages: a
// dark body, every text readable against it and inside the room its control has, button faces of
// the program's own (not the grey system face), fields that hold the longest value they show, and
// every control inside the dialog with no label's text under another control.
#include "LevelDelayForLook.h"
#include "UnopenedDialogs.h"
#include "app/AboutDlg.h"
#include "app/ConnectDlg.h"
#include "app/ProgramDlg.h"
#include "app/SaveDlg.h"
#include "app/VersionDlg.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/TransparentStatic.h"
#include "dialogs/Add_PW_Dlg.h"
#include "dialogs/All_Link_Dlg.h"
#include "dialogs/CurSYSDlg.h"
#include "dialogs/InitDlg.h"
#include "dialogs/InputNoise.h"
#include "dialogs/JoDeSet_Dlg.h"
#include "dialogs/MessageBox.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "pages/PhaseSettingDlg.h"
#include "pages/ReMap_Dlg.h"
#include "platform/gui/Edit.h"
#include "res/Resource.h"
#include "res/ResourceDialogs.h"
#include "res/ResourcePages.h"
#include "res/ResourcePresets.h"
#include "platform/gui/GuiTestHarness.h"
#include "tests/dialogs/DialogHostRecorder.h"
#include "tests/dialogs/DialogTestUtil.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

using namespace DialogTest;

namespace {

// Colours a reader tells apart at a glance: the channels differ by this much in sum.
constexpr int kReadableDistance = 200;
// The room a field keeps left and right of its text.
constexpr int kEditMargins = 4;

int Distance(COLORREF a, QRgb b) {
  return std::abs(GetRValue(a) - qRed(b)) + std::abs(GetGValue(a) - qGreen(b)) + std::abs(GetBValue(a) - qBlue(b));
}

class DialogsLookTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureSharedFonts();
    g_bySystemData[SYS_NOISE_THRESHOLD] = 1;  // "-119dBu", the longest threshold text
    g_pNoiseDlg = nullptr;
  }
  void TearDown() override { g_nLanguage = 0; }

  std::vector<NamedDialog> Dialogs() {
    std::vector<NamedDialog> dialogs = {
        {"factory reset", [] { return std::make_unique<CInitDlg>(); }},
        {"version", [] { return std::make_unique<CVersionDlg>(); }},
        {"left/right link", [] { return std::make_unique<CAll_Link_Dlg>(); }},
        {"output map", [] { return std::make_unique<CReMap_Dlg>(); }},
        {"advanced settings",
         [this] {
           auto dialog = std::make_unique<CInputNoise>();
           dialog->m_pView = &m_host;
           return dialog;
         }},
        {"preset name", [] { return std::make_unique<CSaveDlg>(); }},
        {"limiter", [] { return std::make_unique<CCurSYSDlg>(); }},
        {"link group", [] { return std::make_unique<CJoDeSet_Dlg>(); }},
        {"phase", [] { return std::make_unique<CPhaseSettingDlg>(); }},
        {"connection", [] { return std::make_unique<CConnectDlg>(); }},
        {"machine preset", [] { return std::make_unique<CProgramDlg>(); }},
        {"level and delay", [] { return std::make_unique<CLevelDelayForLook>(); }},
        {"about", [] { return std::make_unique<CAboutDlg>(); }},
        {"access code", [] { return std::make_unique<CAdd_PW_Dlg>(); }},
    };
    for (NamedDialog& unopened : UnopenedDialogs()) dialogs.push_back(std::move(unopened));
    return dialogs;
  }

  // The text colour a control is drawn with: its own for a transparent static, else the dialog's answer.
  static COLORREF TextColourOf(CDialog& d, CWnd* child) {
    if (auto* label = dynamic_cast<CTransparentStatic*>(child)) return label->GetTextColor();
    if (auto* label = dynamic_cast<CFontStatic*>(child)) return label->CurrentTextColor();
    CClientDC dc(child);
    const UINT message = dynamic_cast<CButton*>(child) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
    d.SendMessage(message, reinterpret_cast<WPARAM>(&dc), reinterpret_cast<LPARAM>(child->m_hWnd));
    return dc.GetTextColor();
  }

  // The font a control prints with: a font static's own Arial of its size, else the control's or the dialog's.
  static QFont FontOf(CDialog& d, CWnd* child) {
    if (auto* label = dynamic_cast<CFontStatic*>(child)) {
      CFont font;
      font.CreateFont(label->GetFontSize(), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
      return font.Font();
    }
    return child->GetFont() ? child->GetFont()->Font() : d.GetFont()->Font();
  }

  // How a static lays out its text: a font static by its own alignment, the rest by their style.
  static UINT FormatOf(CWnd* child) {
    if (auto* label = dynamic_cast<CFontStatic*>(child)) return label->TextFormat();
    return StaticTextFormat(child->GetStyle());
  }

  static int WidestLine(const QFont& font, const CString& text) {
    int widest = 0;
    for (const QString& line : QString::fromUtf8(text.GetString()).split(QLatin1Char('\n')))
      widest = std::max(widest, QFontMetrics(font).horizontalAdvance(line));
    return widest;
  }

  static void CheckChild(CDialog& d, CWnd* child, const QImage& shot, const std::string& what) {
    CString text;
    child->GetWindowText(text);
    CRect rc;
    child->GetWindowRect(&rc);
    d.ScreenToClient(&rc);
    const QRgb body = shot.pixel(4, shot.height() - 4);
    if (auto* edit = dynamic_cast<CEdit*>(child)) {
      QWidget* widget = edit->GetWidget();
      EXPECT_LE(QFontMetrics(widget->font()).horizontalAdvance(QString::fromUtf8(text.GetString())) + kEditMargins,
                widget->width())
          << what << ": the field cuts \"" << text.GetString() << "\"";
      return;
    }
    auto* button = dynamic_cast<CButton*>(child);
    if (button && button->GetButtonStyle() == BS_OWNERDRAW) {
      EXPECT_LT(qGray(shot.pixel(rc.left + 3, rc.top + 3)), 120) << what << ": \"" << text.GetString()
                                                                  << "\" has the grey system face";
      return;
    }
    if (text.IsEmpty() || (!dynamic_cast<CStatic*>(child) && !button)) return;
    EXPECT_GT(Distance(TextColourOf(d, child), body), kReadableDistance)
        << what << ": \"" << text.GetString() << "\" cannot be read on the body";
    const int box = button ? 17 : 0;  // a check box or radio button's mark left of its text
    const QFont font = FontOf(d, child);
    if (!button && (FormatOf(child) & DT_WORDBREAK)) {
      // Every wrapped line's baseline lies inside the control (the last line's descent may touch it).
      const QFontMetrics metrics(font);
      const QRect wrapped = metrics.boundingRect(QRect(0, 0, rc.Width(), 1000), Qt::TextWordWrap,
                                                 QString::fromUtf8(text.GetString()));
      const int lines = std::max(1, (wrapped.height() + metrics.lineSpacing() / 2) / metrics.lineSpacing());
      EXPECT_LE((lines - 1) * metrics.lineSpacing() + metrics.ascent(), rc.Height())
          << what << ": \"" << text.GetString() << "\" runs out of its " << lines << " lines";
      return;
    }
    EXPECT_LT(WidestLine(font, text) + box, rc.Width()) << what << ": \"" << text.GetString() << "\" is cut";
  }

  static CRect RectIn(CDialog& d, CWnd* child) {
    CRect rc;
    child->GetWindowRect(&rc);
    d.ScreenToClient(&rc);
    return rc;
  }

  // The text drawn as the field draws it (from its place, at its width, in its font, colour and format)
  // but bounded by nothing, on the body's colour in a picture of the size given.
  static QImage DrawnUnbounded(CDialog& d, CWnd* field, const CString& text, QSize size, QRgb body) {
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(body);
    CDC dc;
    dc.CreateImageDC(&drawn);
    dc.SelectObject(field->GetFont());
    dc.SetTextColor(TextColourOf(d, field));
    dc.SetBkMode(TRANSPARENT);
    CRect place = RectIn(d, field);
    dc.DrawText(text, &place, FormatOf(field) | DT_NOCLIP);
    return drawn;
  }

  static bool IsGroupBox(CWnd* child) {
    auto* button = dynamic_cast<CButton*>(child);
    return button && button->GetButtonStyle() == BS_GROUPBOX;
  }

  // Where a one-line label prints its text: from its left, centre or right edge along its top.
  static CRect LabelTextRect(CDialog& d, CWnd* label) {
    CString text;
    label->GetWindowText(text);
    const CRect rc = RectIn(d, label);
    const UINT format = FormatOf(label);
    if (text.IsEmpty() || (format & DT_WORDBREAK)) return CRect();
    const QFont font = FontOf(d, label);
    const QFontMetrics metrics(font);
    const int width = std::min<int>(rc.Width(), WidestLine(font, text));
    int left = rc.left;
    if (format & DT_CENTER) left += (rc.Width() - width) / 2;
    else if (format & DT_RIGHT) left = rc.right - width;
    return CRect(left, rc.top, left + width, rc.top + std::min(rc.Height(), metrics.height()));
  }

  // Every control lies inside the dialog, and no control covers a label's text or crosses a group
  // box's frame with it.
  static void CheckPlaces(CDialog& d, const std::vector<CWnd*>& shown, const std::string& what) {
    CRect client;
    d.GetClientRect(&client);
    for (CWnd* child : shown) {
      const CRect rc = RectIn(d, child);
      CRect inside;
      EXPECT_EQ(inside.IntersectRect(rc, client) ? inside : CRect(), rc)
          << what << ": control " << child->GetDlgCtrlID() << " runs out of the dialog";
      if (!dynamic_cast<CStatic*>(child)) continue;
      const CRect text = LabelTextRect(d, child);
      if (text.IsRectEmpty()) continue;
      CString label;
      child->GetWindowText(label);
      for (CWnd* other : shown) {
        if (other == child) continue;
        CRect box = RectIn(d, other), overlap;
        if (!overlap.IntersectRect(text, box)) continue;
        CRect frameInside = box;
        frameInside.DeflateRect(2, 2);
        CRect within;
        const bool insideFrame = IsGroupBox(other) && within.IntersectRect(text, frameInside) && within == text;
        EXPECT_TRUE(insideFrame) << what << ": \"" << label.GetString() << "\" lies under control "
                                 << other->GetDlgCtrlID();
      }
    }
  }

  CDialogHostRecorder m_host;
};

TEST_F(DialogsLookTest, EveryDialogIsDarkReadableAndHoldsItsTexts) {
  for (int language : {0, 1}) {
    g_nLanguage = language;
    for (const NamedDialog& opened : Dialogs()) {
      const std::string what = std::string(opened.name) + (language ? " (zh)" : " (en)");
      std::unique_ptr<CDialog> dialog = opened.make();
      RunModal(*dialog, [&](CDialog& d) {
        const QImage shot = GuiTest::Grab(&d);
        ASSERT_FALSE(shot.isNull()) << what;
        EXPECT_LT(qGray(shot.pixel(4, shot.height() - 4)), 80) << what << ": a dark body";
        std::vector<CWnd*> shown;
        for (CWnd* child : d.GetChildren())
          if (child->IsWindowVisible()) shown.push_back(child);
        for (CWnd* child : shown) CheckChild(d, child, shot, what);
        EXPECT_FALSE(shown.empty()) << what;
        CheckPlaces(d, shown, what);
        d.EndDialog(IDCANCEL);
      });
    }
  }
}

// Every dialog opens with the focus on a shown control of its own where it has a field or a choice,
// so keys reach it without a click; otherwise on a control or the dialog itself.
bool IsFieldOrChoice(CWnd* child) {
  auto* button = dynamic_cast<CButton*>(child);
  const UINT kind = button ? button->GetButtonStyle() : 0;
  return dynamic_cast<CEdit*>(child) ||
         (button && (kind == BS_AUTORADIOBUTTON || kind == BS_RADIOBUTTON || kind == BS_AUTOCHECKBOX || kind == BS_CHECKBOX));
}

TEST_F(DialogsLookTest, EveryDialogOpensWithTheFocusOnOneOfItsControls) {
  for (const NamedDialog& opened : Dialogs()) {
    std::unique_ptr<CDialog> dialog = opened.make();
    RunModal(*dialog, [&](CDialog& d) {
      if (d.GetStyle() & WS_CHILD) {  // a page shown on its own: its host window places the focus
        d.EndDialog(IDCANCEL);
        return;
      }
      bool takesInput = false;
      for (CWnd* child : d.GetChildren())
        takesInput |= child->IsWindowVisible() && child->IsWindowEnabled() && IsFieldOrChoice(child);
      CWnd* focus = CWnd::GetFocus();
      ASSERT_NE(focus, nullptr) << opened.name;
      EXPECT_TRUE(focus == &d || d.IsChild(focus)) << opened.name << ": the focus is in the dialog";
      if (takesInput) {
        EXPECT_TRUE(d.IsChild(focus)) << opened.name << ": the focus is on a control";
        EXPECT_TRUE(focus->IsWindowVisible() && focus->IsWindowEnabled()) << opened.name;
      }
      d.EndDialog(IDCANCEL);
    });
  }
}

// Where a user would type first, and what the first keys do there: the threshold field takes Up at
// once, the name entry takes the name, the left/right choice moves with the arrows, and a message
// box's buttons take turns with Tab, the focused one marked.
TEST_F(DialogsLookTest, TheFirstKeysReachTheControlAUserMeans) {
  {
    CInputNoise advanced;
    advanced.m_pView = &m_host;
    CString before, after;
    RunModal(advanced, [&](CDialog& d) {
      CWnd* field = d.GetDlgItem(IDC_NOISE_EDIT);
      EXPECT_EQ(CWnd::GetFocus(), field) << "advanced settings";
      if (auto* edit = dynamic_cast<CEdit*>(field)) edit->SetSel(-1, 0);  // the caret only: no selection colour
      const CRect box = RectIn(d, field);
      const QImage shot =
          GuiTest::Grab(&d).convertToFormat(QImage::Format_RGB32).copy(box.left, box.top, box.Width(), box.Height());
      const QRgb highlight = qRgb(GetRValue(NUMEDIT_HIGHLIGHT), GetGValue(NUMEDIT_HIGHLIGHT), GetBValue(NUMEDIT_HIGHLIGHT));
      int lightBlue = 0;
      for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) lightBlue += (shot.pixel(x, y) | 0xFF000000u) == highlight;
      EXPECT_GT(lightBlue, shot.width() * shot.height() / 2) << "the focused field shows light blue";
      d.GetDlgItemText(IDC_NOISE_EDIT, before);
      GuiTest::Key(&d, VK_UP);
      d.GetDlgItemText(IDC_NOISE_EDIT, after);
      d.EndDialog(IDCANCEL);
    });
    EXPECT_NE(before, after) << "Up steps the threshold";
  }
  {
    CSaveDlg name;
    CString typed;
    RunModal(name, [&](CDialog& d) {
      CWnd* field = d.GetDlgItem(IDC_SAVE_NAME_EDIT);
      CClientDC dc(field);
      auto* well = reinterpret_cast<CBrush*>(
          d.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(&dc), reinterpret_cast<LPARAM>(field->m_hWnd)));
      ASSERT_NE(well, nullptr);
      const COLORREF back = well->GetColor();
      EXPECT_GE(Distance(dc.GetTextColor(), qRgb(GetRValue(back), GetGValue(back), GetBValue(back))), kReadableDistance)
          << "the name is readable in its field";
      GuiTest::Key(&d, 0, 'A');
      d.GetDlgItemText(IDC_SAVE_NAME_EDIT, typed);
      d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(typed, "A") << "the preset name";
  }
  {
    CAll_Link_Dlg link;
    std::vector<UINT> checked;
    RunModal(link, [&](CDialog& d) {
      EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_ALL_LINK_LEFT_TO_RIGHT)) << "left/right link";
      for (UINT key : {VK_DOWN, VK_UP}) {
        GuiTest::Key(&d, key);
        checked.push_back(d.IsDlgButtonChecked(IDC_ALL_LINK_RIGHT_TO_LEFT));
      }
      d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(checked, (std::vector<UINT>{BST_CHECKED, BST_UNCHECKED})) << "the arrows move the choice";
  }
  {
    CMessageBox box("Restore factory settings?", MB_OKCANCEL, "Tavro", 0);
    RunModal(box, [&](CDialog& d) {
      CWnd* first = CWnd::GetFocus();
      ASSERT_TRUE(first && d.IsChild(first)) << "message box";
      const QImage marked = GuiTest::Grab(first);
      GuiTest::Key(&d, VK_TAB);
      CWnd* second = CWnd::GetFocus();
      EXPECT_NE(second, first) << "Tab moves to the other button";
      EXPECT_TRUE(second && dynamic_cast<CButton*>(second));
      EXPECT_NE(GuiTest::Grab(first), marked) << "the focus mark leaves the first button";
      d.EndDialog(IDCANCEL);
    });
  }
}

// A message box as the program shows it: its text and buttons in one language.
struct ShownBox {
  std::string what;
  int language;
  std::string text;
  UINT type;
};

// Save All's box for the file it did not write, as COwedTransfers::UnwrittenFileText words it: the file,
// the cause (the connection ended, or the processor's answers did not complete the read), and, when a
// file of that name was there before, that it was left as it was.
std::string UnwrittenFileText(int language, const std::string& path, bool connectionEnded, bool fileBefore) {
  if (language) {
    return "整机场景未保存：文件“" + path + "”未写入。" +
           (connectionEnded ? "读完全部场景前连接已中断。" : "设备的应答未能完成场景的读取。") +
           (fileBefore ? "原有的同名文件保持不变。" : "");
  }
  return "The presets were not saved: the file \"" + path + "\" was not written. " +
         (connectionEnded ? "The connection ended before every stored preset was read."
                          : "The processor's answers did not complete the read of the stored presets.") +
         (fileBefore ? " The file of that name that was there before is left as it was." : "");
}

// The long texts the program shows in a box, restated from where it words them (app/OwedTransfers.cpp,
// app/UpgradeDlg.cpp, app/NarvelViewPresets.cpp, app/NarvelViewEvents.cpp) with the values it fills in.
std::vector<ShownBox> LongShownBoxes() {
  const std::string ordinary = "/home/installer/Tavro/car.vpax";
  // A folder's name wider than the box's text field.
  const std::string deep = "/home/installer/customers/" + std::string(60, 'x') + "/whole-machine.vpax";
  std::vector<ShownBox> rows;
  for (int language : {0, 1}) {
    const std::string in = language ? " (zh)" : " (en)";
    for (const std::string* path : {&ordinary, &deep}) {
      const std::string where = path == &ordinary ? "an ordinary path" : "a long path";
      rows.push_back({"Save All cut, " + where + in, language, UnwrittenFileText(language, *path, true, false), MB_OK});
      rows.push_back({"Save All cut, " + where + ", the file from before kept" + in, language,
                      UnwrittenFileText(language, *path, true, true), MB_OK});
    }
    rows.push_back({"Save All unfinished, the file from before kept" + in, language,
                    UnwrittenFileText(language, ordinary, false, true), MB_OK});
  }
  const std::vector<ShownBox> others = {
      {"the cut recall (zh)", 1, "调用场景3被中断：设备可能已调用该场景，但窗口中仍显示调用前的设置。重新连接后将恢复设备的声音。",
       MB_OK},
      {"the cut write (zh)", 1, "数据传输被中断，设备中的设置可能不完整。重新连接后将恢复设备的声音。", MB_OK},
      {"a cut store and a recall cut at its end (zh)", 1,
       "场景2未能保存：数据传输被中断。\n\n调用场景3在恢复设备的声音前被中断。重新连接后将恢复设备的声音。", MB_OK},
      {"the unfinished transfer (en)", 0,
       "The transfer was cut off: the processor's answers did not complete it. The settings the window shows may "
       "not be the processor's.",
       MB_OK},
      {"the unfinished transfer (zh)", 1, "数据传输被中断：设备的应答未能完成传输，窗口中的设置可能与设备中的不一致。", MB_OK},
      {"the changes lost at the close (en)", 0,
       "The processor did not confirm the last changes before the connection ended: they may not have reached it. "
       "They are not kept when the program closes.",
       MB_OK},
      {"the changes lost at the close (zh)", 1,
       "连接中断前设备未确认最后的修改：这些修改可能未到达设备。程序关闭后，这些修改将不会保留。", MB_OK},
      {"the unfinished update's question (en)", 0,
       "Update is not completed, will be forced to exit the damaged equipment, whether to exit?", MB_YESNO},
      {"a question overtaken by a new link (zh)", 1, "提问期间已建立新的连接，未执行任何操作。请重新操作。", MB_OK},
      {"an older processor (zh)", 1,
       "设备版本比PC软件版本号低，只有版本号为“MPKW-MV1.01到MPKW-MV1.99”之间的设备才能和该版本的PC软件连接。", MB_OK},
      // At this font no line of these came near the box's edges in the field the template gives; they
      // hold that the field kept clear of the edges still draws them whole.
      {"the cut recall (en)", 0,
       "The recall of preset 3 was cut off: the processor may have recalled it, but the window still shows the "
       "settings from before. Its sound is turned back on when it is connected again.",
       MB_OK},
      {"the cut write (en)", 0,
       "The transfer was cut off: the processor's settings may be incomplete. Its sound is turned back on when it "
       "is connected again.",
       MB_OK},
      {"the connect question (en)", 0,
       "Send the program's settings to the processor?\nNo reads the processor's settings and discards the changes "
       "made in the program.",
       MB_YESNO},
      {"the connect question (zh)", 1, "是否将软件中的设置发送到设备？\n选择“否”将读取设备中的设置，软件中的修改将被放弃。",
       MB_YESNO},
  };
  rows.insert(rows.end(), others.begin(), others.end());
  return rows;
}

// Ink: a pixel that differs clearly from the box's body.
constexpr int kInkDistance = 60;
// The rows of the accent line along the top of a dark dialog's body.
constexpr int kAccentRows = 3;

bool IsInk(const QImage& shot, int x, int y, QRgb body) {
  const QRgb c = shot.pixel(x, y);
  return std::abs(qRed(c) - qRed(body)) + std::abs(qGreen(c) - qGreen(body)) + std::abs(qBlue(c) - qBlue(body)) >
         kInkDistance;
}

int InkIn(const QImage& shot, QRgb body, const QRect& area) {
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ink += IsInk(shot, x, y, body);
  return ink;
}

// The last row of the area with ink, or one above the area when none has.
int LastInkRow(const QImage& shot, QRgb body, const QRect& area) {
  int y = area.bottom();
  while (y >= area.top() && InkIn(shot, body, QRect(area.left(), y, area.width(), 1)) == 0) --y;
  return y;
}

// The pixels of the area that are ink in one picture and not in the other.
int InkDifference(const QImage& a, const QImage& b, QRgb body, const QRect& area) {
  int differ = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) differ += IsInk(a, x, y, body) != IsInk(b, x, y, body);
  return differ;
}

// A message box shows the whole text it is given, judged from the box as the user sees it: no ink in
// the margin of two dialog units along the client's left and right edges, and, above the buttons, the
// very ink of the text drawn whole (its place, width and lines as the field has them, but bounded by
// nothing) with none of it left below the buttons' top. A short text keeps the template's size; a long
// one makes the box grow, to hold the text and no empty line under it. The long texts are those the
// program shows, in both languages, some with a file's path among their words, once wider than the field.
TEST_F(DialogsLookTest, AMessageBoxShowsItsWholeTextAboveItsButtons) {
  std::vector<ShownBox> rows = {
      {"a short text (en)", 0, "Restore factory settings?", MB_OKCANCEL},
      {"a short text (zh)", 1, "确定要恢复出厂设置吗?", MB_OKCANCEL},
      {"one word (en)", 0, "Done", MB_OK},
  };
  const size_t shortRows = rows.size();
  for (ShownBox& row : LongShownBoxes()) rows.push_back(std::move(row));
  for (size_t i = 0; i < rows.size(); ++i) {
    const ShownBox& row = rows[i];
    SCOPED_TRACE(row.what);
    g_nLanguage = row.language;
    CMessageBox box(row.text.c_str(), row.type, "Tavro", 0);
    RunModal(box, [&](CDialog& d) {
      CWnd* field = d.GetDlgItem(IDC_MSGBOX_TEXT);
      ASSERT_TRUE(field);
      CRect client, templ(0, 0, 183, 78), unit(0, 0, 2, 0);
      d.GetClientRect(&client);
      d.MapDialogRect(&templ);
      d.MapDialogRect(&unit);
      int buttonsTop = client.bottom;
      for (int id : {IDOK, IDCANCEL}) {
        CWnd* button = d.GetDlgItem(id);
        if (button->IsWindowVisible()) buttonsTop = std::min<int>(buttonsTop, RectIn(d, button).top);
      }
      const QImage shot = GuiTest::Grab(&d);
      ASSERT_EQ(shot.size(), QSize(client.Width(), client.Height()));
      const QRgb body = shot.pixel(1, shot.height() - 2);
      const int textRows = buttonsTop - kAccentRows, margin = unit.Width();
      const QRect aboveButtons(0, kAccentRows, shot.width(), textRows);
      EXPECT_EQ(InkIn(shot, body, QRect(0, kAccentRows, margin, textRows)), 0)
          << "ink in the " << margin << " columns along the left edge";
      EXPECT_EQ(InkIn(shot, body, QRect(shot.width() - margin, kAccentRows, margin, textRows)), 0)
          << "ink in the " << margin << " columns along the right edge";
      const QImage whole = DrawnUnbounded(d, field, row.text.c_str(), shot.size() + QSize(0, 400), body);
      const QRect belowButtons(0, buttonsTop, whole.width(), whole.height() - buttonsTop);
      EXPECT_EQ(InkIn(whole, body, belowButtons), 0) << "the text runs under the buttons";
      EXPECT_EQ(InkDifference(shot, whole, body, aboveButtons), 0)
          << "pixels of the whole text's ink missing or out of place above the buttons: a letter cut";
      if (i < shortRows) {
        EXPECT_EQ(client.Size(), templ.Size()) << "a short text left the template's size";
      } else if (client.Height() > templ.Height()) {
        // A box that grew holds its text and no empty line under it.
        EXPECT_LT(buttonsTop - 1 - LastInkRow(shot, body, aboveButtons), QFontMetrics(FontOf(d, field)).lineSpacing())
            << "an empty line between the text and the buttons";
      }
      EXPECT_TRUE(client.Width() >= templ.Width() && client.Height() >= templ.Height()) << "the box shrank";
      d.EndDialog(IDOK);
    });
  }
}

// The manager's grid shows both columns whole, so the centred headings and names are not cut at the
// right; the area below its rows is dark while its cells keep the grid's own colours.
TEST_F(DialogsLookTest, MachinePresetGridHoldsItsColumnsOnADarkArea) {
  for (int language : {0, 1}) {
    g_nLanguage = language;
    const std::string what = language ? "zh" : "en";
    CProgramDlg dialog;
    RunModal(dialog, [&](CDialog&) {
      CComboGridCtrl& grid = dialog.m_grid;
      CRect client;
      grid.GetClientRect(&client);
      EXPECT_LE(grid.GetVirtualWidth(), client.Width()) << what << ": the columns run past the grid";
      ASSERT_LT(grid.GetVirtualHeight() + 4, client.Height()) << what << ": no area below the rows";
      const QImage shot = GuiTest::Grab(&grid);
      ASSERT_FALSE(shot.isNull()) << what;
      EXPECT_LT(qGray(shot.pixel(client.Width() / 2, client.Height() - 3)), 80) << what << ": the area below the rows";
      EXPECT_EQ(grid.GetCellBackColour(), GetSysColor(COLOR_WINDOW)) << what;
      EXPECT_EQ(grid.GetFixedBackColour(), GetSysColor(COLOR_BTNFACE)) << what;
      EXPECT_EQ(grid.GetLineColour(), RGB(0x33, 0x99, 0xFF)) << what;
      dialog.EndDialog(IDCANCEL);
    });
  }
}

}  // namespace
