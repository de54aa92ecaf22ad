// The data lock of the main view: lock, unlock and reset through the lock button's handler (the
// button itself is hidden), the password dialog's rule of six GB2312 bytes, the lock page, and the
// password as the images and preset files carry it.
#include "ChannelViewFixture.h"
#include "app/UnEncryption.h"
#include "platform/core/CodePage.h"
#include "platform/gui/Shell.h"
#include "res/ResourceApp.h"

#include <cstring>

namespace {

// Output 0's record starts at this byte of the whole image, and each output record is this long.
// Output 0's password thus starts at 1738 - 1448 = 290 bytes into its record.
constexpr size_t kOutputBase = 1448;
constexpr size_t kRecord = 296;

class DataLockTest : public ChannelViewTest {
protected:
  // Clears the file-dialog hook and both password strings before the base teardown.
  void TearDown() override {
    AfxSetFileDialogHook({});
    g_strLockPassword.Empty();
    g_strUnlockInput.Empty();
    ChannelViewTest::TearDown();
  }
  // The next password dialog takes text and is answered with a button.
  void Answer(const char* text, int button = IDOK) {
    OnNextDialog<CUnEncryption>([text, button](CUnEncryption& d) {
      d.m_editPassword.SetWindowText(text);
      GuiTest::Click(&d, button);
      // A rejected password leaves the dialog open, so it is cancelled to end the modal loop.
      if (!d.m_bAccepted) d.EndDialog(IDCANCEL);
    });
  }
  // The answer is set up first, then the lock button's handler opens the dialog.
  void Lock(const char* password) {
    Answer(password);
    view->OnLockButton();
  }
  // The six password bytes as stored at the start of OUT_PASSWORD in output 0's record.
  static std::string PasswordBytes() { return std::string(reinterpret_cast<const char*>(Record(0) + OUT_PASSWORD), 6); }
  static std::vector<BYTE> Markers() {
    std::vector<BYTE> m;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) m.push_back(Record(i)[OUT_LOCK_MARK]);
    return m;
  }
  // A page counts as shown only if its window exists and is visible.
  bool Shows(CWnd& page) const { return page.GetSafeHwnd() && page.IsWindowVisible(); }
  bool RoleButtonsEnabled() const { return Strip(0).m_btnSpeakerType.IsWindowEnabled(); }
  // Output 0's whole block as the view's channel rewrite queues it.
  std::vector<BYTE> OutputZeroBlock() {
    // Queues output 0's rewrite and returns its first whole block, or an empty vector if none was
    // queued.
    view->SendOutputChannel(0);
    for (const emu::EmuFrame& f : TakeFrames())
      if (f.block == emu::kBlockOutput && f.item == 0 && f.payload.size() > PIECE_SIZE) return f.payload;
    return {};
  }
  // Writes a locked image by hand: a '!' marker in every output, and the password zero-padded to
  // six bytes in output 0.
  static void LockImage(const std::string& password) {
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) Record(i)[OUT_LOCK_MARK] = '!';
    std::memset(Record(0) + OUT_PASSWORD, 0, 6);
    std::memcpy(Record(0) + OUT_PASSWORD, password.data(), password.size());
  }
  size_t BoxCount() const { return boxes.Requests().size(); }
};

TEST_F(DataLockTest, ALockWritesTheMarkersAndSixPasswordBytesAndNothingElse) {
  // A copy taken before the lock, so output 1 can be checked for changes beyond its marker.
  PRESET_IMAGE before = g_CurImage;
  Lock("a1b2c3");
  const BYTE* image = g_CurImage.Bytes();
  // Each output's marker sits at 1448 + OUT_LOCK_MARK + 296 × i and must be '!' (0x21).
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) EXPECT_EQ(image[kOutputBase + OUT_LOCK_MARK + kRecord * i], 0x21) << i;
  EXPECT_EQ(kOutputBase + OUT_LOCK_MARK + kRecord * 7, 3809u);
  // Bytes 1738 to 1743 (1448 + 290) hold "a1b2c3" in ASCII.
  EXPECT_EQ(std::vector<BYTE>(image + 1738, image + 1744), (std::vector<BYTE>{0x61, 0x31, 0x62, 0x32, 0x63, 0x33}));
  // The copy gets the marker too, so memcmp checks that every other byte of output 1 is unchanged.
  before.Output[1].by[OUT_LOCK_MARK] = '!';
  EXPECT_EQ(std::memcmp(before.Output[1].by, g_CurImage.Output[1].by, kRecord), 0) << "output 1 keeps all but its marker";
  EXPECT_EQ(g_nFlag[FLAG_DATA_LOCKED], 1);
  EXPECT_EQ(g_nFlag[FLAG_DATA_UNLOCKED], 0);
  EXPECT_EQ(g_nFlag[FLAG_LOCK_FROM_BUTTON], 1);
  // The lock marks every output as name-changed.
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) EXPECT_EQ(Out(i)->IsNameChanged(), 1) << "piece 36 of output " << i;
  EXPECT_TRUE(Shows(view->m_lockPage));
  EXPECT_FALSE(Shows(view->m_pageOutput));
  EXPECT_FALSE(Shows(view->m_pageMix));
  EXPECT_TRUE(view->m_btnLock.IsOn());
  EXPECT_EQ(g_bStripsLocked, 1);
  EXPECT_FALSE(RoleButtonsEnabled());
}

// The text typed and whether it must be accepted.
struct PasswordCase {
  const char* text;
  bool accepted;
};

class PasswordRuleTest : public DataLockTest, public ::testing::WithParamInterface<PasswordCase> {};

// Six GB2312 bytes and nothing else: three Chinese characters are six bytes, six are twelve and would
// run into output 1's record; a character GB2312 cannot hold is no password either.
TEST_P(PasswordRuleTest, OnlySixGb2312BytesArePasswords) {
  const PasswordCase c = GetParam();
  const size_t boxesBefore = BoxCount();
  // The hook records whether the dialog stayed open after OK and what the edit held, then cancels
  // it if it is still open.
  bool openAfterOk = false;
  std::string editAfterOk;
  OnNextDialog<CUnEncryption>([&](CUnEncryption& d) {
    d.m_editPassword.SetWindowText(c.text);
    GuiTest::Click(&d, IDOK);
    openAfterOk = !d.m_bAccepted;
    CString left;
    d.m_editPassword.GetWindowText(left);
    editAfterOk = left.GetString();
    if (openAfterOk) d.EndDialog(IDCANCEL);
  });
  view->OnLockButton();
  EXPECT_EQ(g_nFlag[FLAG_DATA_LOCKED], c.accepted ? 1 : 0);
  EXPECT_EQ(openAfterOk, !c.accepted);
  if (c.accepted) {
    EXPECT_EQ(BoxCount(), boxesBefore);
    EXPECT_EQ(Gb2312ToUtf8(PasswordBytes()), c.text);
  } else {
    ASSERT_EQ(BoxCount(), boxesBefore + 1);
    EXPECT_EQ(boxes.Requests().back().text, "The password error, Please enter a 6-digit password!");
    EXPECT_EQ(boxes.Requests().back().code, MSGBOX_CODE_PROMPT_TIMED);
    EXPECT_EQ(editAfterOk, "") << "the edit is emptied for another try";
    EXPECT_EQ(Record(1)[OUT_LOCK_MARK], 0);
  }
}

// Accepted cases: six ASCII characters, three Chinese characters (two GB2312 bytes each), six
// blanks. Rejected cases: five or seven characters, eight or twelve bytes, a text ending in a
// character GB2312 cannot hold, and the empty text.
INSTANTIATE_TEST_SUITE_P(Texts, PasswordRuleTest,
                         ::testing::Values(PasswordCase{"a1b2c3", true}, PasswordCase{"中文字", true},
                                           PasswordCase{"      ", true}, PasswordCase{"12345", false},
                                           PasswordCase{"1234567", false}, PasswordCase{"中文字ab", false},
                                           PasswordCase{"中文字中文字", false}, PasswordCase{"abcd\xE2\x82\xAC", false},
                                           PasswordCase{"", false}));

TEST_F(DataLockTest, TheDialogsTextsFollowModeAndLanguage) {
  struct Texts {
    int language, mode;
    const char *caption, *ok, *second, *prompt;
  };
  // Mode 0 sets a password and mode 1 unlocks. In Chinese only the second button changes with the
  // mode; in English the OK button changes too.
  for (const Texts& t : {Texts{1, 0, "提示", "确定", "取消", "请输入6位数密码:"},
                         Texts{1, 1, "提示", "确定", "清除数据", "请输入6位数密码:"},
                         Texts{0, 0, "Prompted", "OK", "Cancel", "Enter password(6-digit):"},
                         Texts{0, 1, "Prompted", "Unlock", "reset", "Enter password(6-digit):"}}) {
    g_nLanguage = t.language;
    CUnEncryption dialog(view.get());
    dialog.m_nMode = t.mode;
    AfxSetModalHook([&](CDialog& shown) {
      auto text = [&](int id) {
        CString s;
        GuiTest::Find(&shown, id)->GetWindowText(s);
        return std::string(s.GetString());
      };
      CString caption;
      shown.GetWindowText(caption);
      EXPECT_EQ(caption.GetString(), std::string(t.caption));
      EXPECT_EQ(text(IDOK), t.ok);
      EXPECT_EQ(text(IDC_UNLOCK_SECOND), t.second);
      EXPECT_EQ(text(IDC_UNLOCK_PROMPT), t.prompt);
      // The edit accepts at most six characters.
      EXPECT_EQ(dialog.m_editPassword.GetLimitText(), 6);
      shown.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancelling never counts as a reset.
    EXPECT_EQ(dialog.m_bReset, 0);
  }
}

// A wrong password keeps the lock: every marker stays '!', one message box appears, and the lock
// page stays shown.
TEST_F(DataLockTest, AWrongPasswordKeepsTheLock) {
  Lock("a1b2c3");
  const size_t boxesBefore = BoxCount();
  Answer("a1b2c4");
  view->OnLockButton();
  EXPECT_EQ(g_nFlag[FLAG_DATA_LOCKED], 1);
  EXPECT_EQ(Markers(), std::vector<BYTE>(8, '!'));
  ASSERT_EQ(BoxCount(), boxesBefore + 1);
  EXPECT_EQ(boxes.Requests().back().text, "Password and enter the password to encrypt the file does not match!");
  EXPECT_TRUE(Shows(view->m_lockPage));
}

TEST_F(DataLockTest, UnlockingBlanksTheMarkersAndFreesTheStripsUnlessTheLeftRightLinkIsOn) {
  // Runs unlinked, then linked; each round locks again and clears g_bLRLinked at its end.
  for (bool linked : {false, true}) {
    SCOPED_TRACE(linked);
    Lock("a1b2c3");
    g_bLRLinked = linked;
    // The name-changed flags are cleared so the unlock must raise them again.
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) Out(i)->SetNameChanged(0);
    Answer("a1b2c3");
    view->OnLockButton();
    EXPECT_EQ(g_nFlag[FLAG_DATA_LOCKED], 0);
    EXPECT_EQ(g_nFlag[FLAG_DATA_UNLOCKED], 1);
    EXPECT_EQ(Markers(), std::vector<BYTE>(8, ' '));
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) EXPECT_EQ(Out(i)->IsNameChanged(), 1) << i;
    // With the left/right link on, the strips stay locked and the role buttons stay disabled after
    // the unlock.
    EXPECT_EQ(g_bStripsLocked, linked ? 1 : 0);
    EXPECT_EQ(RoleButtonsEnabled(), !linked);
    EXPECT_TRUE(Shows(view->m_pageOutput));
    EXPECT_FALSE(Shows(view->m_lockPage));
    EXPECT_FALSE(view->m_btnLock.IsOn());
    g_bLRLinked = 0;
  }
}

TEST_F(DataLockTest, TheResetRestoresTheFactoryOutputsInsideTheBracketAndLiftsTheLock) {
  // Band 2 of output 3 is moved off its default; after the reset it must no longer read 333.
  PretendConnected();
  Out(3)->GetBand(2)->SetGainIndex(333);
  Lock("a1b2c3");
  // The lock's own frames are dropped, so the shape below holds only the reset.
  TakeFrames();
  // An empty password with the second button answers the unlock dialog as a reset.
  Answer("", IDC_UNLOCK_SECOND);
  view->OnLockButton();
  EXPECT_EQ(g_nFlag[FLAG_DATA_LOCKED], 0);
  // A reset raises neither the locked nor the unlocked flag.
  EXPECT_EQ(g_nFlag[FLAG_DATA_UNLOCKED], 0);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i)
    EXPECT_EQ(std::memcmp(g_CurImage.Output[i].by, g_DefaultOutput[i].by, kRecord), 0) << i;
  EXPECT_FALSE(IsDataLocked());
  EXPECT_NE(Out(3)->GetBand(2)->GetGainIndex(), 333);
  const std::string shape = TakeShape();
  EXPECT_EQ(shape.substr(0, 2), "M0");
  EXPECT_EQ(shape.substr(shape.size() - 2), "M1");
  // Each output's block must appear between M0 and M1; their order is not checked.
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) EXPECT_NE(shape.find("B4." + std::to_string(i)), std::string::npos) << i;
  EXPECT_TRUE(Shows(view->m_pageOutput));
  EXPECT_FALSE(Shows(view->m_lockPage));
}

TEST_F(DataLockTest, TheSecondButtonResetsNothingWhenTheDataAreNotLocked) {
  PretendConnected();
  Out(3)->GetBand(2)->SetGainIndex(333);
  // The lock button shows on while the data are not locked. The second button then changes no band
  // and queues nothing.
  view->m_btnLock.SetOn(TRUE);
  Answer("", IDC_UNLOCK_SECOND);
  view->OnLockButton();
  EXPECT_EQ(Out(3)->GetBand(2)->GetGainIndex(), 333);
  EXPECT_EQ(TakeShape(), "");
}

TEST_F(DataLockTest, OutputZerosBlockCarriesMarkerAndPasswordWhileLockedAndABlankAfterAnUnlock) {
  PretendConnected();
  Lock("a1b2c3");
  std::vector<BYTE> block = OutputZeroBlock();
  // The block must reach byte 295 so the marker at 288 and the password at 290 to 295 can be read.
  ASSERT_GT(block.size(), 295u);
  EXPECT_EQ(block[288], '!');
  EXPECT_EQ(std::string(block.begin() + 290, block.begin() + 296), "a1b2c3");
  Answer("a1b2c3");
  view->OnLockButton();
  block = OutputZeroBlock();
  ASSERT_GT(block.size(), 295u);
  EXPECT_EQ(block[288], ' ');
}

// Whichever road a locked image comes by, its password goes out again byte for byte: blanks are part
// of it and it ends at the first zero byte.
TEST_F(DataLockTest, APasswordReadFromAnImageGoesBackOutByteForByte) {
  // A locked image arrives by two roads: the device read-back of preset 0, or the lock-state
  // message sent after a file load.
  struct Road {
    const char* name;
    std::function<void()> take;
  };
  const std::vector<Road> roads = {
      {"read-back", [&] { view->OnDeviceBlocksRead(0, 0); }},
      {"lock state after a file", [&] { view->SendMessage(WM_LOCK_STATE_CHANGED, 0, 0); }}};
  // Each pair is the stored bytes and the bytes expected in the block: a leading blank is kept,
  // six blanks are kept, and "12" followed by four zeros goes out as all six bytes.
  const std::vector<std::pair<std::string, std::string>> passwords = {
      {" 12345", std::string(" 12345")}, {"      ", "      "}, {std::string("12\0\0\0\0", 6), std::string("12\0\0\0\0", 6)}};
  PretendConnected();
  for (const Road& road : roads) {
    for (const auto& [stored, sent] : passwords) {
      SCOPED_TRACE(std::string(road.name) + " [" + stored + "]");
      // A different password is held first, so a match in the block proves the image's password
      // was taken.
      g_strLockPassword = "zzzzzz";
      LockImage(stored);
      g_nFlag[FLAG_DATA_LOCKED] = 1;
      road.take();
      // Frames queued by the road itself are dropped; only the explicit rewrite below is checked.
      TakeFrames();
      const std::vector<BYTE> block = OutputZeroBlock();
      ASSERT_GT(block.size(), 295u);
      EXPECT_EQ(std::string(block.begin() + 290, block.begin() + 296), sent);
      EXPECT_TRUE(Shows(view->m_lockPage));
      EXPECT_FALSE(RoleButtonsEnabled()) << "a locked set disables the strips";
    }
  }
}

// A locked file brings its own password: output 0's block of the whole-set write carries it, not the
// one held before the load.
TEST_F(DataLockTest, ALockedPresetFileKeepsItsPasswordInTheWholeSetWrite) {
  // The hook answers every file dialog with this path, both for the save and for the load.
  const std::string path = m_dir.path().toStdString() + "/locked.vpsx";
  AfxSetFileDialogHook([&](const FileDialogRequest&, CString& chosen) {
    chosen = path.c_str();
    return true;
  });
  // The file is saved while locked with " 1a2b3", then unlocked so a different password can lock
  // before the load.
  Lock(" 1a2b3");
  ASSERT_TRUE(view->SavePresetFile());
  Answer(" 1a2b3");
  view->OnLockButton();
  ASSERT_EQ(g_nFlag[FLAG_DATA_LOCKED], 0);
  // "qqqqqq" is held before the load; the whole-set write must carry the file's password instead.
  Lock("qqqqqq");
  PretendConnected();
  TakeFrames();
  ASSERT_TRUE(view->LoadPresetFile());
  std::vector<BYTE> block;
  for (const emu::EmuFrame& f : TakeFrames())
    if (f.block == emu::kBlockOutput && f.item == 0 && f.payload.size() > PIECE_SIZE) block = f.payload;
  ASSERT_GT(block.size(), 295u);
  EXPECT_EQ(block[288], '!');
  EXPECT_EQ(std::string(block.begin() + 290, block.begin() + 296), " 1a2b3");
  // Pending messages run before the held password and the pages are checked.
  GuiTest::RunPending();
  EXPECT_EQ(std::string(g_strLockPassword.GetString()), " 1a2b3");
  EXPECT_TRUE(Shows(view->m_lockPage));
  EXPECT_FALSE(RoleButtonsEnabled());
}

TEST_F(DataLockTest, TheLockPagePaintsThePictureOfTheLanguage) {
  for (int language : {0, 1}) {
    g_nLanguage = language;
    // The picture follows g_nLanguage: 1 shows the Chinese lock page and 0 the English one.
    EXPECT_EQ(view->m_lockPage.GetShownPicture(), language ? IDB_LOCK_PAGE_ZH : IDB_LOCK_PAGE_EN);
  }
  // The lock page is a child of the tab control.
  EXPECT_EQ(view->m_lockPage.GetParent(), &view->m_tab);
}

}  // namespace
