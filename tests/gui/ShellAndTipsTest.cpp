/*
 * Checks the window layer's shell-facing pieces: progress clamping and wrap, tooltip timing and
 * colours, and file dialogs answered by a hook or driven as the real toolkit dialog. It also
 * covers the system message box, shell open, image lists and cursors. Real-dialog tests queue a
 * zero-delay timer before the modal call; it fires inside the modal loop, finds the active modal
 * widget and inspects, fills, accepts or rejects it, so each case returns unattended. Hooks and
 * the dialog palette are global, and each test that sets one resets it at its end.
 */
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/MessageBoxHook.h"
#include "platform/gui/Progress.h"
#include "platform/gui/Shell.h"
#include "platform/gui/ToolTip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QToolTip>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

TEST(Progress, PositionStaysInTheRangeAndStepsWrapPastTheEnd) {
  CWnd host;
  ASSERT_TRUE(host.Create("Host", "", WS_POPUP, CRect(0, 0, 100, 30), nullptr, 0));
  CProgressCtrl bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 10), &host, 1));
  bar.SetRange32(0, 50);
  // SetPos answers the previous position, 0, and clamps 70 to the top of the range, 50.
  EXPECT_EQ(bar.SetPos(70), 0);
  EXPECT_EQ(bar.GetPos(), 50);
  bar.SetPos(40);
  bar.SetStep(20);
  // StepIt answers the previous 40; 40 + 20 = 60 passes 50 and wraps to 60 - 50 = 10.
  EXPECT_EQ(bar.StepIt(), 40);
  EXPECT_EQ(bar.GetPos(), 10);
  // The message path reads the same state as the method.
  EXPECT_EQ(bar.SendMessage(PBM_GETPOS), 10);
}

TEST(ToolTip, ATipShowsAfterTheInitialDelayAndGoesWhenThePointerLeavesItsTool) {
  CWnd host;
  ASSERT_TRUE(host.Create("Host", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&host));
  const CRect left(0, 0, 100, 100);
  // Tool id 7 covers only the left half; the pointer at x 20 is inside it and x 150 outside.
  tip.AddTool(&host, "left half", &left, 7);
  tip.SetDelayTime(TTDT_INITIAL, 300);
  MSG move{host.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20)};
  tip.RelayEvent(&move);
  // One millisecond short of the 300 ms initial delay.
  GuiTest::AdvanceTimers(299);
  EXPECT_TRUE(tip.ShownText().IsEmpty());
  GuiTest::AdvanceTimers(1);
  EXPECT_EQ(tip.ShownText(), "left half");
  // Changing a shown tool's text updates the visible tip at once.
  tip.UpdateTipText("changed", &host, 7);
  EXPECT_EQ(tip.ShownText(), "changed");
  MSG away{host.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(150, 20)};
  tip.RelayEvent(&away);
  EXPECT_TRUE(tip.ShownText().IsEmpty());
  GuiTest::AdvanceTimers(1000);
  // With the pointer over no tool, nothing shows even after a long wait.
  EXPECT_TRUE(tip.ShownText().IsEmpty()) << "no tool under the pointer";
}

TEST(ToolTip, EachTipShowsInTheColoursItsOwnerGaveIt) {
  CWnd host;
  ASSERT_TRUE(host.Create("Host", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  CToolTipCtrl dark, plain;
  ASSERT_TRUE(dark.Create(&host));
  ASSERT_TRUE(plain.Create(&host));
  dark.SetTipBkColor(RGB(34, 38, 45));
  dark.SetTipTextColor(RGB(230, 233, 238));
  for (CToolTipCtrl* tip : {&dark, &plain}) {
    tip->AddTool(&host, "tip");
    tip->SetDelayTime(TTDT_INITIAL, 10);
  }
  const struct {
    CToolTipCtrl* tip;
    QColor back, text;
  } cases[] = {{&dark, QColor(34, 38, 45), QColor(230, 233, 238)}, {&plain, QColor(255, 255, 225), QColor(0, 0, 0)}};
  for (const auto& c : cases) {
    MSG move{host.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20)};
    c.tip->RelayEvent(&move);
    GuiTest::AdvanceTimers(10);
    ASSERT_EQ(c.tip->ShownText(), "tip");
    // The tooltip palette is global, so it is read while each tip is the one shown.
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), c.back);
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText), c.text);
    // Hidden before the next case so the next tip shows afresh.
    c.tip->Pop();
  }
}

TEST(FileDialog, TheAnswererSeesTheRequestAndADefaultExtensionIsAdded) {
  FileDialogRequest seen;
  // The hook answers in the user's place: it keeps the request and returns a path without an
  // extension, and true means OK.
  AfxSetFileDialogHook([&](const FileDialogRequest& r, CString& path) {
    seen = r;
    path = "/tmp/presets/Front stage";
    return true;
  });
  CFileDialog dlg(FALSE, "vpsx", "preset", OFN_OVERWRITEPROMPT, ".vpsx|*.vpsx||");
  dlg.m_ofn.lpstrInitialDir = "/tmp/presets";
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // FALSE as the first constructor argument makes a save dialog, so the request is not an open.
  EXPECT_FALSE(seen.open);
  EXPECT_EQ(seen.initialDir, "/tmp/presets");
  EXPECT_EQ(seen.filter, ".vpsx|*.vpsx||");
  // The default extension is appended to the answered path, and the name, title and extension are
  // then split from the result.
  EXPECT_EQ(dlg.GetPathName(), "/tmp/presets/Front stage.vpsx");
  EXPECT_EQ(dlg.GetFileName(), "Front stage.vpsx");
  EXPECT_EQ(dlg.GetFileTitle(), "Front stage");
  EXPECT_EQ(dlg.GetFileExt(), "vpsx");
  // A hook returning false cancels; the folder browser also answers IDCANCEL and leaves its output
  // as it was.
  AfxSetFileDialogHook([](const FileDialogRequest&, CString&) { return false; });
  CFileDialog cancelled(TRUE, "bin", nullptr, OFN_FILEMUSTEXIST, ".bin|*.bin||");
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  CString folder = "unchanged";
  EXPECT_EQ(AfxBrowseForFolder(nullptr, "Pick", "/tmp", folder), IDCANCEL);
  EXPECT_EQ(folder, "unchanged");
  // An empty hook restores the normal path for later tests.
  AfxSetFileDialogHook({});
}

// A folder that is missing (a fresh home without the remembered folder) must not turn into the
// suggested file name; the dialog starts in the nearest folder that exists.
TEST(FileDialog, TheStartPathKeepsToFoldersThatExist) {
  // A folder named by the process id keeps concurrent runs apart.
  const QString home = QDir::tempPath() + QStringLiteral("/tavro-start-%1").arg(QCoreApplication::applicationPid());
  ASSERT_TRUE(QDir().mkpath(home));
  const CString base(home.toUtf8().toStdString());
  const struct {
    CString folder, name, start;
  } cases[] = {
      {base, "", base},
      {base, "Front", base + "/Front"},
      {base + "/Documents", "", base},
      {base + "/Documents/Presets", "Front", base + "/Front"},
      {"", "Front", "Front"},
  };
  // An existing folder is the start, with any name joined on. A missing folder, however deep,
  // falls back to the nearest existing ancestor, which the name then joins. With no folder the
  // name stands alone.
  for (const auto& c : cases)
    EXPECT_EQ(FileDialogStartPath(c.folder, c.name), c.start) << c.folder.GetString() << " | " << c.name.GetString();
  QDir(home).removeRecursively();
}

// The system's own box shows the caption, the text and the icon of its type, without an owner, and
// answers the id of the button pressed.
TEST(SystemMessageBox, ShowsCaptionTextAndIconAndAnswersThePressedButton) {
  GuiTest::Init();
  const struct {
    UINT type;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton press;
    int answer;
  } cases[] = {
      {MB_OK | MB_ICONERROR, QMessageBox::Critical, QMessageBox::Ok, IDOK},
      {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::No, IDNO},
      {MB_RETRYCANCEL | MB_ICONEXCLAMATION, QMessageBox::Warning, QMessageBox::Retry, IDRETRY},
  };
  for (const auto& c : cases) {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool owned = true;
    // Runs inside the box's modal loop; an ASSERT there leaves only the lambda.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      caption = box->windowTitle();
      text = box->text();
      icon = box->icon();
      owned = box->parentWidget() != nullptr;
      if (QAbstractButton* button = box->button(c.press)) {
        button->click();
      } else {
        ADD_FAILURE() << "no such button";
        // Closing the box without a matching button keeps the modal call from waiting for ever.
        box->done(0);
      }
    });
    EXPECT_EQ(SystemMessageBox("Port failed", "Application Error", c.type), c.answer) << c.type;
    EXPECT_EQ(caption, QStringLiteral("Application Error"));
    EXPECT_EQ(text, QStringLiteral("Port failed"));
    EXPECT_EQ(icon, c.icon) << c.type;
    EXPECT_FALSE(owned);
  }
}

// The file dialog the user meets starts in the existing folder with an empty name and is drawn in
// the palette the program gave.
TEST(FileDialog, TheRealDialogStartsInAnExistingFolderInTheProgramsPalette) {
  GuiTest::Init();
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(20, 30, 40));
  // Only the Window role is set, and that colour is what the dialog is checked for.
  AfxSetDialogPalette(dark);
  QString folder, name;
  QColor window;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    folder = dialog->directory().absolutePath();
    // The name field is looked up by object name; if it is absent, name stays empty.
    if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name = field->text();
    window = dialog->palette().color(QPalette::Window);
    dialog->reject();
  });
  CFileDialog dlg(FALSE, "vpsx", nullptr, OFN_OVERWRITEPROMPT, ".vpsx|*.vpsx||");
  const QByteArray missing = (QDir::tempPath() + QStringLiteral("/no-such-folder-here")).toUtf8();
  // The byte array outlives DoModal, so the pointer stored in m_ofn stays valid.
  dlg.m_ofn.lpstrInitialDir = missing.constData();
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The missing start folder falls back to the temp directory, its nearest existing ancestor.
  EXPECT_EQ(folder, QDir(QDir::tempPath()).absolutePath());
  EXPECT_EQ(name, QString()) << "the missing folder is not offered as the file name";
  EXPECT_EQ(window, QColor(20, 30, 40));
  AfxSetDialogPalette(QPalette());
}

// Once the next file dialog runs: the name is typed into it and the dialog accepted as Enter does; a box
// the dialog raises then is handed to onBox, and a dialog still open afterwards is cancelled.
void TypeIntoNextFileDialog(const char* typed, const std::function<void(QMessageBox&)>& onBox) {
  // typed is captured as a pointer, so its string must live until the timer fires; the callers
  // pass literals.
  QTimer::singleShot(0, [typed, onBox] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(QString::fromUtf8(typed));
    // Queued before accept: if accept raises a box, that box's modal loop runs this timer and
    // hands the box to onBox.
    QTimer::singleShot(0, [onBox] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) onBox(*box);
    });
    // DirectConnection runs accept synchronously, so any box it raises is answered before the next
    // line.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    // A dialog still showing, after a No or a not-found box, is rejected so DoModal returns
    // IDCANCEL.
    if (dialog->isVisible()) dialog->reject();
  });
}

// The name typed in a save dialog may still change (the default extension, a caller's own rule): the
// overwrite question is asked for the file that will be written, and No leaves it alone.
TEST(FileDialog, TheOverwriteQuestionNamesTheFileThatWillBeWritten) {
  GuiTest::Init();
  const QString folder = QDir::tempPath() + QStringLiteral("/tavro-overwrite-%1").arg(QCoreApplication::applicationPid());
  ASSERT_TRUE(QDir().mkpath(folder));
  // These are the names the two rules make of victim and upper.VPSX, so both cases meet the
  // question.
  for (const char* existing : {"victim.vpsx", "upper.VPSX.vpsx"}) {
    QFile file(folder + QLatin1Char('/') + QLatin1String(existing));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Appends .vpsx unless the extension equals vpsx; the typed upper.VPSX therefore becomes
  // upper.VPSX.vpsx.
  const CFileDialog::SaveNameRule exact = [](const CString& path, const CString& ext) {
    return ext == "vpsx" ? path : path + ".vpsx";
  };
  const struct {
    const char* typed;
    bool exactRule;
    QMessageBox::StandardButton answer;
    const char* asked;  // the name in the question; empty: no question
    const char* written;
  } cases[] = {
      {"victim", false, QMessageBox::No, "victim.vpsx", nullptr},
      {"victim", false, QMessageBox::Yes, "victim.vpsx", "victim.vpsx"},
      {"upper.VPSX", true, QMessageBox::No, "upper.VPSX.vpsx", nullptr},
      {"fresh", true, QMessageBox::No, "", "fresh.vpsx"},
  };
  // Kept alive across every case, since lpstrInitialDir points into it.
  const QByteArray start = folder.toUtf8();
  for (const auto& c : cases) {
    QString asked;
    TypeIntoNextFileDialog(c.typed, [&](QMessageBox& box) {
      asked = box.text();
      box.button(c.answer)->click();
    });
    CFileDialog dlg(FALSE, "vpsx", nullptr, OFN_OVERWRITEPROMPT, ".vpsx|*.vpsx||");
    dlg.m_ofn.lpstrInitialDir = start.constData();
    if (c.exactRule) dlg.SetSaveNameRule(exact);
    const INT_PTR result = dlg.DoModal();
    GuiTest::RunPending();  // a question's timer that found no question ends with its case
    const std::string label = std::string(c.typed) + (c.answer == QMessageBox::Yes ? " yes" : " no");
    // The question's first word is taken as the file it names; with no question, asked stays empty
    // and matches the empty expectation.
    EXPECT_EQ(asked.section(QLatin1Char(' '), 0, 0), QString::fromUtf8(c.asked)) << label;
    // A written file means OK; a No leaves the dialog open and the helper then cancels it.
    EXPECT_EQ(result, c.written ? IDOK : IDCANCEL) << label;
    if (c.written) {
      EXPECT_EQ(dlg.GetPathName(), CString((folder + QLatin1Char('/') + QLatin1String(c.written)).toUtf8().toStdString())) << label;
    }
  }
  QDir(folder).removeRecursively();
}

// A name typed in an open dialog without its extension opens the file of the default extension, as the
// name a save dialog completes is written; a name that names no file leaves the dialog open with the
// toolkit's "not found" box.
TEST(FileDialog, AnOpenDialogTakesATypedNameWithoutItsExtension) {
  GuiTest::Init();
  const QString folder = QDir::tempPath() + QStringLiteral("/tavro-open-%1").arg(QCoreApplication::applicationPid());
  ASSERT_TRUE(QDir().mkpath(folder));
  // Only the file with the extension exists, so the typed plain can open only through the default
  // extension.
  for (const char* existing : {"plain.vpsx"}) {
    QFile file(folder + QLatin1Char('/') + QLatin1String(existing));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const struct {
    const char* typed;
    const char* opened;
  } cases[] = {{"plain", "plain.vpsx"}, {"plain.vpsx", "plain.vpsx"}, {"missing", nullptr}};
  const QByteArray start = folder.toUtf8();
  for (const auto& c : cases) {
    bool notFound = false;
    TypeIntoNextFileDialog(c.typed, [&](QMessageBox& box) {
      notFound = true;
      // The not-found box is dismissed; the dialog stays open and the helper then cancels it.
      box.accept();
    });
    CFileDialog dlg(TRUE, "vpsx", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, ".vpsx|*.vpsx||");
    dlg.m_ofn.lpstrInitialDir = start.constData();
    const INT_PTR result = dlg.DoModal();
    GuiTest::RunPending();  // a box's timer that found no box ends with its case
    EXPECT_EQ(notFound, c.opened == nullptr) << c.typed;
    EXPECT_EQ(result, c.opened ? IDOK : IDCANCEL) << c.typed;
    if (c.opened) {
      EXPECT_EQ(dlg.GetPathName(), CString((folder + QLatin1Char('/') + QLatin1String(c.opened)).toUtf8().toStdString()))
          << c.typed;
    }
  }
  QDir(folder).removeRecursively();
}

TEST(Shell, OpenHandsTheFileToTheDesktop) {
  std::vector<CString> opened;
  AfxSetShellOpenHook([&](const CString& f) {
    opened.push_back(f);
    return true;
  });
  // Results above 32 mean success and results at or below 32 failure, as ShellExecute reports.
  EXPECT_GT(ShellExecute(nullptr, "open", "EN_Help.chm", nullptr, nullptr, SW_SHOW), 32);
  EXPECT_LE(ShellExecute(nullptr, "open", "", nullptr, nullptr, SW_SHOW), 32);
  // The empty file name never reaches the hook.
  EXPECT_EQ(opened, std::vector<CString>{"EN_Help.chm"});
  AfxSetShellOpenHook({});
}

}  // namespace


namespace {

TEST(ImageList, PicturesAreCutByWidthAndTheMaskColourIsTransparent) {
  CBitmap strip;
  QImage pixels(4, 2, QImage::Format_RGB32);
  pixels.fill(qRgb(255, 0, 255));
  // Two 2-by-2 pictures side by side, with every other pixel in the mask colour; picture 1 is
  // columns 2 and 3, so its one coloured pixel at (2, 1) lands at (0, 1).
  pixels.setPixel(1, 0, qRgb(10, 20, 30));
  pixels.setPixel(2, 1, qRgb(40, 50, 60));
  strip.CreateFromImage(pixels);
  CImageList list;
  list.Create(2, 2, ILC_COLOR32 | ILC_MASK, 2, 0);
  // Add answers the index of the first picture it cut; the strip's width of 4 gives two pictures.
  EXPECT_EQ(list.Add(&strip, RGB(255, 0, 255)), 0);
  EXPECT_EQ(list.GetImageCount(), 2);
  QImage target(2, 2, QImage::Format_RGB32);
  target.fill(qRgb(1, 1, 1));
  CDC dc;
  dc.CreateImageDC(&target);
  list.Draw(&dc, 1, CPoint(0, 0), ILD_TRANSPARENT);
  // Alpha is forced opaque before comparing so only colour counts; (1, 1) held the mask colour and
  // keeps the target's own pixel.
  EXPECT_EQ(target.pixel(0, 1) | 0xFF000000u, qRgb(40, 50, 60));
  EXPECT_EQ(target.pixel(1, 1) | 0xFF000000u, qRgb(1, 1, 1));
}

TEST(Cursors, TheProgramsHandCursorIsThePointingHand) {
  EXPECT_EQ(LoadCursor(reinterpret_cast<void*>(1), 213), LoadStandardCursor(IDC_HAND));
  EXPECT_NE(LoadStandardCursor(IDC_HAND), LoadStandardCursor(IDC_ARROW));
  RECT work{};
  // The work area query must succeed and give a positive width.
  EXPECT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_GT(work.right - work.left, 0);
}

}  // namespace
