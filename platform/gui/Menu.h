// CMenu: menus and popups as item trees (strings, separators, popups, owner-drawn items, check and
// grey states), loaded from res/ menu templates or built in code, shown with TrackPopupMenu. CCmdUI
// carries the command-enable check the framework runs before a menu command. UI thread only.
#pragma once

#include "platform/core/AfxString.h"
#include "platform/gui/Wnd.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

inline constexpr UINT MF_STRING = 0x0;
inline constexpr UINT MF_GRAYED = 0x1;
inline constexpr UINT MF_DISABLED = 0x2;
inline constexpr UINT MF_ENABLED = 0x0;
inline constexpr UINT MF_CHECKED = 0x8;
inline constexpr UINT MF_UNCHECKED = 0x0;
inline constexpr UINT MF_POPUP = 0x10;
inline constexpr UINT MF_OWNERDRAW = 0x100;
inline constexpr UINT MF_SEPARATOR = 0x800;
inline constexpr UINT MF_BYCOMMAND = 0x0;
inline constexpr UINT MF_BYPOSITION = 0x400;
inline constexpr UINT TPM_LEFTALIGN = 0x0;
inline constexpr UINT TPM_RIGHTBUTTON = 0x2;
inline constexpr UINT TPM_RETURNCMD = 0x100;
inline constexpr UINT TPM_NONOTIFY = 0x80;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT CN_UPDATE_COMMAND_UI = 0xFFFFFFFFu;

// A menu template of res/: items in order; a popup holds its own items.
struct MenuTemplateItem {
  UINT id = 0;
  const char* text = "";
  UINT flags = MF_STRING;
  std::vector<MenuTemplateItem> popup;
};

class CMenu {
public:
  CMenu() = default;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  virtual ~CMenu() = default;

  BOOL CreateMenu();
  BOOL CreatePopupMenu() { return CreateMenu(); }
  BOOL LoadMenu(UINT id);
  BOOL DestroyMenu();
  void* GetSafeHmenu() const { return m_created ? const_cast<CMenu*>(this) : nullptr; }

  BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, LPCSTR text = nullptr);
  // A popup item takes ownership of nothing: the popup menu passed must outlive this menu.
  BOOL AppendMenu(UINT flags, CMenu* popup, LPCSTR text);
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
  BOOL DeleteMenu(UINT position, UINT flags);
  BOOL RemoveMenu(UINT position, UINT flags) { return DeleteMenu(position, flags); }
  int GetMenuItemCount() const { return m_created ? static_cast<int>(m_items.size()) : -1; }
  UINT GetMenuItemID(int position) const;
  CMenu* GetSubMenu(int position) const;
  int GetMenuString(UINT item, CString& text, UINT flags) const;
  UINT CheckMenuItem(UINT item, UINT check);
  UINT EnableMenuItem(UINT item, UINT enable);
  UINT GetMenuState(UINT item, UINT flags) const;

  // Shows the popup at a screen point. With TPM_RETURNCMD returns the chosen id, else sends it to the owner
  // as WM_COMMAND and returns TRUE; 0 when dismissed.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);

  // Owner-drawn items ask the menu itself.
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}

  struct Item {
    UINT id = 0;
    UINT flags = MF_STRING;
    CString text;
    CMenu* popup = nullptr;
    UINT_PTR data = 0;
  };
  const std::vector<Item>& Items() const { return m_items; }

private:
  Item* Find(UINT item, UINT flags);
  const Item* Find(UINT item, UINT flags) const;
  void Fill(const std::vector<MenuTemplateItem>& items);

  bool m_created = false;
  std::vector<Item> m_items;
  std::vector<std::unique_ptr<CMenu>> m_ownedPopups;
};

// The command-enable state the framework asks a window for before it runs a menu command.
class CCmdUI {
public:
  UINT m_nID = 0;
  CMenu* m_pMenu = nullptr;
  UINT m_nIndex = 0;
  BOOL m_bEnabled = TRUE;
  BOOL m_bChecked = FALSE;
  BOOL m_bHandled = FALSE;
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL on = TRUE);
  virtual void SetCheck(int check = 1);
  virtual void SetText(LPCSTR text);
};

#define ON_UPDATE_COMMAND_UI(id, fn) AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, \
  (self->*(fn))(reinterpret_cast<CCmdUI*>(lParam)); return 0;)

// Runs the command-enable handler of the window for the id (if it has one); FALSE when it disabled the command.
BOOL AfxCheckCommandEnabled(CWnd* target, UINT id, CMenu* menu = nullptr, UINT index = 0);

// The colours popup menus are drawn in: the program's dark panel with light text, the current item
// on the accent colour, items that cannot be chosen clearly dimmer.
struct PopupMenuLook {
  COLORREF panel;
  COLORREF edge;
  COLORREF text;
  COLORREF accent;
  COLORREF accentText;
  COLORREF grayText;
};
const PopupMenuLook& AfxPopupMenuLook();
// A colour as a style sheet writes it ("#rrggbb").
QString AfxCssColour(COLORREF c);

// Test seam: answers popups instead of showing them (returns the chosen id, 0 to dismiss).
using PopupMenuHook = std::function<UINT(const CMenu& menu, CPoint screen)>;
void AfxSetPopupMenuHook(PopupMenuHook hook);
// Whether a test answers popups; drop lists then offer their items to it as a popup menu.
bool AfxPopupMenuHooked();
