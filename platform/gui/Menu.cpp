/*
 * Keeps each menu as an in-memory vector of items, where a popup item points at another CMenu, and
 * turns that tree into Qt menus only while a popup is shown. Menus loaded from templates own the
 * submenus they build; menus built in code only point at theirs. TrackPopupMenu works in a fixed
 * order: it sends WM_INITMENUPOPUP, lets the owner's update handlers set each item through CCmdUI,
 * and then either asks the test hook or runs a CPopupMenuWidget that Build fills. The chosen id is
 * either returned or posted to the owner as WM_COMMAND. CCmdUI writes enable, check and text
 * changes back into the item at its position.
 */
#include "platform/gui/Menu.h"

#include "platform/gui/Resources.h"

#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <QPainter>
#include <QWidgetAction>

// The current item of every list the program opens (menus, drop-down lists and the skinned drop
// lists) shows on one accent, the drop lists' own selection colour, in white.
const PopupMenuLook& AfxPopupMenuLook() {
  // The values fill the fields in declaration order: panel, edge, text, accent, accentText,
  // grayText.
  static const PopupMenuLook look{RGB(31, 35, 42),  RGB(74, 80, 90),    RGB(230, 230, 230),
                                  RGB(13, 133, 138), RGB(255, 255, 255), RGB(105, 110, 118)};
  return look;
}

// Packs the channels as 0xRRGGBB and prints six lowercase hex digits, padded with zeros: RGB(13,
// 133, 138) gives 0x0D858A, which prints as "#0d858a".
QString AfxCssColour(COLORREF c) {
  return QStringLiteral("#%1").arg(static_cast<uint>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)), 6, 16,
                                   QLatin1Char('0'));
}

namespace {


// One style sheet for every popup and its submenus; the item height leaves room for CJK text.
QString PopupStyleSheet() {
  const PopupMenuLook& k = AfxPopupMenuLook();
  // %1 is panel, %2 text, %3 edge, %4 accent, %5 accentText and %6 grayText. Edge serves as the
  // border, the separator and the background of a disabled item under the cursor, so that item
  // never takes the accent colour.
  return QStringLiteral("QMenu { background: %1; color: %2; border: 1px solid %3; padding: 2px; }"
                        "QMenu::item { background: transparent; padding: 4px 24px 4px 20px; }"
                        "QMenu::item:selected { background: %4; color: %5; }"
                        "QMenu::item:disabled { color: %6; }"
                        "QMenu::item:disabled:selected { background: %3; color: %6; }"
                        "QMenu::separator { height: 1px; background: %3; margin: 3px 6px; }"
                        "QMenu::indicator { width: 12px; height: 12px; }")
      .arg(AfxCssColour(k.panel), AfxCssColour(k.text), AfxCssColour(k.edge), AfxCssColour(k.accent), AfxCssColour(k.accentText),
           AfxCssColour(k.grayText));
}

// An empty function means no hook; the static exists from the first call on.
PopupMenuHook& Hook() {
  static PopupMenuHook hook;
  return hook;
}

// An owner-drawn menu item: sized by MeasureItem and painted by DrawItem of its menu.
class OwnerDrawItem : public QWidget {
public:
  // The menu's MeasureItem may overwrite the 100 by 20 preset. The base CMenu version does
  // nothing, so an item whose menu does not override it stays 100 by 20.
  OwnerDrawItem(CMenu* menu, const CMenu::Item& item, QAction* action) : m_menu(menu), m_item(item), m_action(action) {
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_MENU;
    mis.itemID = item.id;
    mis.itemData = item.data;
    mis.itemWidth = 100;
    mis.itemHeight = 20;
    menu->MeasureItem(&mis);
    setFixedSize(static_cast<int>(mis.itemWidth), static_cast<int>(mis.itemHeight));
    setMouseTracking(true);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    // DrawItem always gets the whole rectangle on a white image through a CDC, and the image is
    // then copied onto the widget. Only MF_GRAYED, not MF_DISABLED, sets ODS_DISABLED.
    QImage surface(size(), QImage::Format_RGB32);
    surface.fill(Qt::white);
    CDC dc;
    dc.CreateImageDC(&surface);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_MENU;
    dis.itemID = m_item.id;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (IsHighlighted() ? ODS_SELECTED : 0) | ((m_item.flags & MF_GRAYED) ? ODS_DISABLED : 0) |
                    ((m_item.flags & MF_CHECKED) ? ODS_CHECKED : 0);
    dis.pDC = &dc;
    dis.rcItem = CRect(0, 0, width(), height());
    dis.itemData = m_item.data;
    m_menu->DrawItem(&dis);
    QPainter(this).drawImage(0, 0, surface);
  }
  // The item the keyboard or the pointer made current in its menu.
  bool IsHighlighted() const {
    // Inside a QMenu the active action follows both the keyboard and the pointer; outside one only
    // hovering counts.
    auto* menu = qobject_cast<QMenu*>(parentWidget());
    return menu ? menu->activeAction() == m_action : underMouse();
  }
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }
  // Triggering runs the handler that Build connected, which records the id and closes the menu.
  void mouseReleaseEvent(QMouseEvent*) override { m_action->trigger(); }

private:
  CMenu* m_menu;
  CMenu::Item m_item;
  QAction* m_action;
};

// A popup menu that also takes Home and End to its first and last item; the other keys (arrows,
// Enter, Escape, letters) and a press outside are the menu's own.
class CPopupMenuWidget : public QMenu {
public:
  explicit CPopupMenuWidget(QWidget* parent) : QMenu(parent) { setStyleSheet(PopupStyleSheet()); }
  CPopupMenuWidget(const QString& title, QWidget* parent) : QMenu(title, parent) { setStyleSheet(PopupStyleSheet()); }

protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() != Qt::Key_Home && e->key() != Qt::Key_End) {
      QMenu::keyPressEvent(e);
      return;
    }
    QList<QAction*> items = actions();
    // End reverses the list so that the same forward scan finds the last item. Separators,
    // disabled items and hidden items are skipped; when none is left, the current item stays as it
    // was.
    if (e->key() == Qt::Key_End) std::reverse(items.begin(), items.end());
    for (QAction* a : items)
      if (!a->isSeparator() && a->isEnabled() && a->isVisible()) {
        setActiveAction(a);
        break;
      }
  }
};

// Mirrors one level of the CMenu tree into qmenu and recurses into popups. Every level writes into
// the same chosen pointer, which points at the local variable of TrackPopupMenu.
void Build(QMenu& qmenu, CMenu& menu, UINT* chosen) {
  // Owner-drawn items show the current item whether the keyboard or the pointer moved it.
  QObject::connect(&qmenu, &QMenu::hovered, &qmenu, [&qmenu] {
    // Every direct child is repainted, not just the one hovered, so the item that loses the
    // highlight redraws as well.
    for (QWidget* w : qmenu.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->update();
  });
  for (const CMenu::Item& item : menu.Items()) {
    if (item.flags & MF_SEPARATOR) {
      qmenu.addSeparator();
      continue;
    }
    // Item texts mark their key as the menu shows it: "&O" underlines O and O chooses the item, "&&"
    // shows one ampersand.
    const QString text = QString::fromUtf8(item.text.GetString());
    // A popup item with a null popup pointer is not skipped here; it falls through to become an
    // ordinary action.
    if ((item.flags & MF_POPUP) && item.popup) {
      auto* sub = new CPopupMenuWidget(text, &qmenu);
      qmenu.addMenu(sub);
      Build(*sub, *item.popup, chosen);
      continue;
    }
    QAction* action = nullptr;
    if (item.flags & MF_OWNERDRAW) {
      auto* wa = new QWidgetAction(&qmenu);
      // The item gets the CMenu of its own level, so DrawItem and MeasureItem run on the submenu
      // that holds it, not on the root.
      wa->setDefaultWidget(new OwnerDrawItem(&menu, item, wa));
      qmenu.addAction(wa);
      action = wa;
    } else {
      action = qmenu.addAction(text);
    }
    action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    // Only checked items are made checkable, so unchecked items show no indicator.
    action->setCheckable(item.flags & MF_CHECKED);
    action->setChecked(item.flags & MF_CHECKED);
    const UINT id = item.id;
    // qmenu and chosen are captured by reference and by pointer; both live as long as the exec
    // call in TrackPopupMenu.
    QObject::connect(action, &QAction::triggered, &qmenu, [chosen, id, &qmenu] {
      *chosen = id;
      qmenu.close();
    });
  }
}

}  // namespace

// Installing an empty function removes the hook, and AfxPopupMenuHooked then returns false.
void AfxSetPopupMenuHook(PopupMenuHook hook) { Hook() = std::move(hook); }

bool AfxPopupMenuHooked() { return static_cast<bool>(Hook()); }

// A second call fails and leaves the items alone. Owned popups are released only by DestroyMenu.
BOOL CMenu::CreateMenu() {
  if (m_created) return FALSE;
  m_created = true;
  m_items.clear();
  return TRUE;
}

void CMenu::Fill(const std::vector<MenuTemplateItem>& items) {
  for (const MenuTemplateItem& t : items) {
    if (t.flags & MF_POPUP) {
      // The submenu is filled before it is appended. The item keeps a raw pointer, and
      // m_ownedPopups keeps the submenu alive until DestroyMenu or destruction.
      auto sub = std::make_unique<CMenu>();
      sub->CreatePopupMenu();
      sub->Fill(t.popup);
      AppendMenu(t.flags, sub.get(), t.text);
      m_ownedPopups.push_back(std::move(sub));
    } else {
      AppendMenu(t.flags, t.id, t.text);
    }
  }
}

BOOL CMenu::LoadMenu(UINT id) {
  const std::vector<MenuTemplateItem>* items = AfxFindMenuTemplate(id);
  // Fails without changes when the id has no template or the menu already exists.
  if (!items || m_created) return FALSE;
  CreateMenu();
  Fill(*items);
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_created) return FALSE;
  m_created = false;
  m_items.clear();
  m_ownedPopups.clear();
  return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  if (!m_created) return FALSE;
  Item item;
  item.flags = flags;
  // The same argument carries either an id or a CMenu pointer, depending on MF_POPUP. For
  // owner-drawn items the text pointer itself becomes the item data, and the text stays empty.
  if (flags & MF_POPUP) item.popup = reinterpret_cast<CMenu*>(idOrPopup);
  else item.id = static_cast<UINT>(idOrPopup);
  if (flags & MF_OWNERDRAW) item.data = reinterpret_cast<UINT_PTR>(text);
  else item.text = text ? text : "";
  m_items.push_back(item);
  return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, CMenu* popup, LPCSTR text) {
  return AppendMenu(flags | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), text);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
  if (!m_created) return FALSE;
  size_t at = m_items.size();
  if (flags & MF_BYPOSITION) {
    // A position past the end appends: position 9 in a three-item menu gives at = 3. Search by
    // command looks only at this level and takes the last matching id; when nothing matches, the
    // item goes to the end.
    at = std::min<size_t>(position, m_items.size());
  } else {
    for (size_t i = 0; i < m_items.size(); ++i)
      if (m_items[i].id == position) at = i;
  }
  // Appending first gives the item the same flag handling as AppendMenu; the item is then moved to
  // at.
  AppendMenu(flags & ~MF_BYPOSITION, id, text);
  Item item = m_items.back();
  m_items.pop_back();
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), item);
  return TRUE;
}

CMenu::Item* CMenu::Find(UINT item, UINT flags) {
  // The cast only removes the const that the forwarding call added.
  return const_cast<Item*>(static_cast<const CMenu*>(this)->Find(item, flags));
}

const CMenu::Item* CMenu::Find(UINT item, UINT flags) const {
  // Search by position stays on this level. Search by command goes depth first, popup items never
  // match by id, and the first match wins.
  if (flags & MF_BYPOSITION) return item < m_items.size() ? &m_items[item] : nullptr;
  for (const Item& i : m_items) {
    if (!(i.flags & MF_POPUP) && i.id == item) return &i;
    if ((i.flags & MF_POPUP) && i.popup)
      if (const Item* inner = i.popup->Find(item, flags)) return inner;
  }
  return nullptr;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
  Item* item = Find(position, flags);
  if (!item) return FALSE;
  // The new flags replace every old one, so modifying a checked item with MF_STRING clears its
  // check. A null text keeps the old text.
  item->flags = flags & ~MF_BYPOSITION;
  if (flags & MF_POPUP) item->popup = reinterpret_cast<CMenu*>(id);
  else item->id = static_cast<UINT>(id);
  if (flags & MF_OWNERDRAW) item->data = reinterpret_cast<UINT_PTR>(text);
  else if (text) item->text = text;
  return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
  const Item* item = Find(position, flags);
  if (!item) return FALSE;
  // Find may have returned an item in a submenu. If it is not at this level, the recursion below
  // erases it where it is. The submenu of a deleted popup item is not destroyed.
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (&m_items[i] == item) {
      m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
      return TRUE;
    }
  }
  for (Item& i : m_items)
    if ((i.flags & MF_POPUP) && i.popup && i.popup->DeleteMenu(position, flags)) return TRUE;
  return FALSE;
}

UINT CMenu::GetMenuItemID(int position) const {
  if (position < 0 || position >= static_cast<int>(m_items.size())) return 0;
  const Item& item = m_items[static_cast<size_t>(position)];
  // Popups report 0xFFFFFFFF; separators and positions out of range report 0.
  if (item.flags & MF_POPUP) return 0xFFFFFFFFu;
  return item.flags & MF_SEPARATOR ? 0 : item.id;
}

CMenu* CMenu::GetSubMenu(int position) const {
  if (position < 0 || position >= static_cast<int>(m_items.size())) return nullptr;
  return m_items[static_cast<size_t>(position)].popup;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
  const Item* i = Find(item, flags);
  // Owner-drawn items and items not found both yield an empty text and 0.
  text = i ? i->text : CString();
  return text.GetLength();
}

UINT CMenu::CheckMenuItem(UINT item, UINT check) {
  // Only the MF_BYPOSITION bit of check chooses the search. The call returns the old MF_CHECKED
  // bit, or 0xFFFFFFFF when the item is not found.
  Item* i = Find(item, check & MF_BYPOSITION);
  if (!i) return 0xFFFFFFFFu;
  const UINT old = i->flags & MF_CHECKED;
  i->flags = (i->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
  Item* i = Find(item, enable & MF_BYPOSITION);
  if (!i) return 0xFFFFFFFFu;
  const UINT old = i->flags & (MF_GRAYED | MF_DISABLED);
  // MF_ENABLED is 0, so enabling clears both MF_GRAYED and MF_DISABLED.
  i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return old;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
  const Item* i = Find(item, flags);
  return i ? i->flags : 0xFFFFFFFFu;
}

namespace {

// Lets the owner update every item's state before the popup shows, as the frame does.
void UpdateItems(CMenu& menu, CWnd* owner) {
  // Each level passes its own menu and index, so CCmdUI writes back by position into the menu that
  // holds the item. Items whose ids no handler claims are left as they are.
  for (size_t index = 0; index < menu.Items().size(); ++index) {
    const CMenu::Item& item = menu.Items()[index];
    if (item.flags & MF_POPUP) {
      if (item.popup) UpdateItems(*item.popup, owner);
      continue;
    }
    if (item.flags & MF_SEPARATOR) continue;
    CCmdUI ui;
    ui.m_nID = item.id;
    ui.m_pMenu = &menu;
    ui.m_nIndex = static_cast<UINT>(index);
    LRESULT r = 0;
    owner->DispatchFromMaps(WM_COMMAND, CN_UPDATE_COMMAND_UI, item.id, 0, reinterpret_cast<LPARAM>(&ui), &r);
  }
}

}  // namespace

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*) {
  if (!m_created) return FALSE;
  if (owner) {
    // The owner sees WM_INITMENUPOPUP and the update handlers before the menu shows, so the states
    // it sets are the ones displayed.
    owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(this), 0);
    UpdateItems(*this, owner);
  }
  UINT chosen = 0;
  if (Hook()) {
    chosen = Hook()(*this, CPoint(x, y));
  } else {
    CPopupMenuWidget qmenu(owner ? owner->GetWidget() : nullptr);
    Build(qmenu, *this, &chosen);
    qmenu.exec(QPoint(x, y));
  }
  // The chosen id, or 0 when the menu is dismissed, is returned as the BOOL.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // The command is posted, not sent, so it runs after TrackPopupMenu has returned.
  if (chosen && owner && !(flags & TPM_NONOTIFY)) owner->PostMessage(WM_COMMAND, chosen, 0);
  return chosen ? TRUE : FALSE;
}

void CCmdUI::Enable(BOOL on) {
  m_bEnabled = on;
  m_bHandled = TRUE;
  // m_bEnabled is what AfxCheckCommandEnabled reads back. Without a menu the call only records the
  // state.
  if (m_pMenu) m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
}

void CCmdUI::SetCheck(int check) {
  m_bChecked = check != 0;
  m_bHandled = TRUE;
  if (m_pMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(LPCSTR text) {
  m_bHandled = TRUE;
  if (m_pMenu) m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING, m_nID, text);
}

BOOL AfxCheckCommandEnabled(CWnd* target, UINT id, CMenu* menu, UINT index) {
  // With no target, or a target whose handlers never call Enable, the result stays TRUE, the
  // default of m_bEnabled.
  if (!target) return TRUE;
  CCmdUI ui;
  ui.m_nID = id;
  ui.m_pMenu = menu;
  ui.m_nIndex = index;
  LRESULT r = 0;
  target->DispatchFromMaps(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, 0, reinterpret_cast<LPARAM>(&ui), &r);
  return ui.m_bEnabled;
}
