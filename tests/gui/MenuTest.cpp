/*
 * Tests CMenu: building a popup with a nested submenu, finding and changing items by command or by
 * position, and tracking the menu with AfxSetPopupMenuHook standing in for the user's choice. A
 * tracked choice is posted to the owner window, whose message map runs the update handler before
 * the command handler. The fixture clears the hook in TearDown so it reaches no other test.
 */
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/Menu.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT ID_LOAD = 723, ID_SAVE = 725, ID_LOCKED = 724, ID_DEEP = 801;

// An owner whose update handler disables one command and counts the checks of another.
class CMenuOwner : public CWnd {
public:
  std::vector<UINT> ran;
  int saveChecks = 0;

protected:
  void OnLoad() { ran.push_back(ID_LOAD); }
  void OnSave() { ran.push_back(ID_SAVE); }
  void OnLocked() { ran.push_back(ID_LOCKED); }
  // Counts each update check; setting the check here is what leaves ID_SAVE checked in the menu
  // after tracking.
  void OnUpdateSave(CCmdUI* ui) { ++saveChecks; ui->SetCheck(1); }
  // Disables the item, which both greys it in the menu and keeps OnLocked from running when it is
  // chosen.
  void OnUpdateLocked(CCmdUI* ui) { ui->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuOwner, CWnd)
  ON_COMMAND(ID_LOAD, &CMenuOwner::OnLoad)
  ON_COMMAND(ID_SAVE, &CMenuOwner::OnSave)
  ON_COMMAND(ID_LOCKED, &CMenuOwner::OnLocked)
  ON_UPDATE_COMMAND_UI(ID_SAVE, &CMenuOwner::OnUpdateSave)
  ON_UPDATE_COMMAND_UI(ID_LOCKED, &CMenuOwner::OnUpdateLocked)
END_MESSAGE_MAP()

struct MenuFixture : ::testing::Test {
  CMenuOwner owner;
  CMenu menu, sub;
  void SetUp() override {
    ASSERT_TRUE(owner.Create("Owner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, ID_DEEP, "Deep");
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 720, "Machine presets");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_LOAD, "Load PC Presets File(&O)");
    menu.AppendMenu(MF_STRING, ID_SAVE, "Save As PC Presets File(&S)");
    menu.AppendMenu(MF_STRING, ID_LOCKED, "Locked");
    menu.AppendMenu(MF_POPUP, &sub, "More");
  }
  void TearDown() override { AfxSetPopupMenuHook({}); }
  void Choose(UINT id) {
    // The hook ignores the menu and the point and returns the captured id as the choice; with an
    // id of 0, TrackPopupMenu returns FALSE.
    AfxSetPopupMenuHook([id](const CMenu&, CPoint) { return id; });
  }
};

TEST_F(MenuFixture, ItemsAreFoundByCommandOrPositionAndDeletedByPosition) {
  EXPECT_EQ(menu.GetMenuItemCount(), 6);
  // Removing position 0 twice drops the first item and the separator, so ID_LOAD moves to position
  // 0 and the popup "More" to position 3, of the four items left.
  menu.DeleteMenu(0, MF_BYPOSITION);
  menu.DeleteMenu(0, MF_BYPOSITION);
  EXPECT_EQ(menu.GetMenuItemID(0), ID_LOAD);
  EXPECT_EQ(menu.GetMenuItemID(3), 0xFFFFFFFFu) << "a popup has no command";
  EXPECT_EQ(menu.GetSubMenu(3), &sub);
  CString text;
  // A lookup by command reaches into the submenu, since ID_DEEP lives only in sub; graying it
  // through menu likewise changes sub's item at position 0.
  menu.GetMenuString(ID_DEEP, text, MF_BYCOMMAND);
  EXPECT_EQ(text, "Deep");
  menu.CheckMenuItem(ID_LOAD, MF_CHECKED);
  menu.EnableMenuItem(ID_DEEP, MF_GRAYED);
  EXPECT_TRUE(menu.GetMenuState(ID_LOAD, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(sub.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
}

TEST_F(MenuFixture, AChosenCommandReachesTheOwnerAfterItsEnableCheck) {
  Choose(ID_SAVE);
  EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &owner));
  EXPECT_TRUE(owner.ran.empty()) << "the command is posted";
  // The posted command runs only once pending events are processed.
  GuiTest::RunPending();
  EXPECT_EQ(owner.ran, std::vector<UINT>{ID_SAVE});
  EXPECT_EQ(owner.saveChecks, 2) << "once when the popup opened, once before the command ran";
  EXPECT_TRUE(menu.GetMenuState(ID_SAVE, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(MenuFixture, ADisabledCommandDoesNotRunAndReturnCmdOnlyReturnsTheId) {
  Choose(ID_LOCKED);
  menu.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &owner);
  GuiTest::RunPending();
  EXPECT_TRUE(owner.ran.empty());
  EXPECT_TRUE(menu.GetMenuState(ID_LOCKED, MF_BYCOMMAND) & MF_GRAYED);
  Choose(ID_LOAD);
  // TPM_RETURNCMD hands back the chosen id as the result and posts nothing, so no handler runs
  // after the pending events are processed.
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner), static_cast<BOOL>(ID_LOAD));
  GuiTest::RunPending();
  EXPECT_TRUE(owner.ran.empty());
  Choose(0);
  EXPECT_FALSE(menu.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &owner));
}

}  // namespace
