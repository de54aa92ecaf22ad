#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/LayerLanguage.h"
#include "platform/gui/Shell.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The labels a file dialog shows the user: the folder and name fields' captions and its buttons.
struct Labels {
  std::string lookIn, fileName, accept, cancel;
};

// A label without its keyboard mnemonic ("&Open", "打开(&O)"): Qt writes the accept button's text
// with one when the dialog is built and without one when it re-labels an open dialog.
std::string Plain(QString text) {
  return text.remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(QLatin1Char('&')).toStdString();
}

Labels Read(QFileDialog& dialog) {
  Labels out;
  if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))) out.lookIn = Plain(label->text());
  if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))) out.fileName = Plain(label->text());
  if (auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
    if (QPushButton* b = box->button(QDialogButtonBox::Open)) out.accept = Plain(b->text());
    if (QPushButton* b = box->button(QDialogButtonBox::Save)) out.accept = Plain(b->text());
    if (QPushButton* b = box->button(QDialogButtonBox::Cancel)) out.cancel = Plain(b->text());
  }
  return out;
}

// Runs the program's open dialog; `during` sees the dialog while it is up, then it is cancelled.
void WithOpenDialog(const std::function<void(QFileDialog&)>& during) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog) {
      seen = true;
      during(*dialog);
      dialog->reject();
    }
  });
  CFileDialog dlg(TRUE, "vpsx", nullptr, OFN_FILEMUSTEXIST, ".vpsx|*.vpsx||");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(seen) << "no file dialog came up";
}

Labels OpenDialogLabels() {
  Labels out;
  WithOpenDialog([&](QFileDialog& dialog) { out = Read(dialog); });
  return out;
}

const Labels kEnglish{"Look in:", "File name:", "Open", "Cancel"};

void ExpectEnglish(const Labels& l, const char* when) {
  EXPECT_EQ(l.lookIn, kEnglish.lookIn) << when;
  EXPECT_EQ(l.fileName, kEnglish.fileName) << when;
  EXPECT_EQ(l.accept, kEnglish.accept) << when;
  EXPECT_EQ(l.cancel, kEnglish.cancel) << when;
}

void ExpectChinese(const Labels& l, const char* when) {
  EXPECT_EQ(l.lookIn, std::string("查找范围：")) << when;
  EXPECT_EQ(l.fileName, std::string("文件名称：")) << when;
  EXPECT_EQ(l.accept, std::string("打开")) << when;
  EXPECT_EQ(l.cancel, std::string("取消")) << when;
}

class LayerLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    GuiTest::Init();
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm")))
      GTEST_SKIP() << "Qt's Chinese translation (qtbase_zh_CN.qm) is not installed";
  }
  void TearDown() override {
    AfxSetLayerTranslationsFolder("");
    AfxSetLayerLanguage(false);
  }
};

// Each switch re-labels the dialogs opened after it: Chinese, back to English, Chinese again.
TEST_F(LayerLanguage, TheFileDialogsLabelsFollowEachSwitch) {
  ExpectEnglish(OpenDialogLabels(), "before any switch");
  EXPECT_TRUE(AfxSetLayerLanguage(true));
  ExpectChinese(OpenDialogLabels(), "after the switch to Chinese");
  EXPECT_TRUE(AfxSetLayerLanguage(true)) << "a second Chinese switch keeps the texts";
  ExpectChinese(OpenDialogLabels(), "after a second switch to Chinese");
  EXPECT_FALSE(AfxSetLayerLanguage(false));
  ExpectEnglish(OpenDialogLabels(), "after the switch back to English");
  EXPECT_TRUE(AfxSetLayerLanguage(true));
  ExpectChinese(OpenDialogLabels(), "after switching to Chinese again");
}

// A dialog that is up when the language changes takes the new labels at once.
TEST_F(LayerLanguage, AnOpenDialogIsRelabelledWhenTheLanguageChanges) {
  WithOpenDialog([](QFileDialog& dialog) {
    AfxSetLayerLanguage(true);
    ExpectChinese(Read(dialog), "switched to Chinese while open");
    AfxSetLayerLanguage(false);
    ExpectEnglish(Read(dialog), "switched back to English while open");
  });
}

// Without the translation file Chinese is refused quietly and the dialogs keep their English labels.
TEST_F(LayerLanguage, AMissingTranslationLeavesTheEnglishLabels) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  AfxSetLayerTranslationsFolder(empty.path().toUtf8().constData());
  EXPECT_FALSE(AfxSetLayerLanguage(true));
  ExpectEnglish(OpenDialogLabels(), "Chinese asked for without the file");
  AfxSetLayerTranslationsFolder("");
  EXPECT_TRUE(AfxSetLayerLanguage(true)) << "the file found again loads as before";
}

}  // namespace
