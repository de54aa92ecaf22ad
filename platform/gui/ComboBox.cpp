#include "platform/gui/ComboBox.h"

#include "platform/gui/DC.h"
#include "platform/gui/Menu.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <functional>

namespace {

// Room around the text line: the border and a little air above and below.
constexpr int kFacePadding = 8;

// The opened list in the popup menus' look, the current item on the accent colour. Up, Down, Home, End
// and the pointer move the current item; Enter or a click chooses it; Escape or a press outside closes
// the list without a choice.
class DropList : public QListWidget {
public:
  explicit DropList(QWidget* owner) : QListWidget(owner) {
    setWindowFlags(Qt::Popup);
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    const PopupMenuLook& k = AfxPopupMenuLook();
    setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; border: 1px solid %3; outline: 0; }"
                                 "QListWidget::item { padding: 2px 4px; }"
                                 "QListWidget::item:selected { background: %4; color: %5; }"
                                 "QScrollBar:vertical { background: %1; width: 12px; margin: 0; }"
                                 "QScrollBar::handle:vertical { background: %3; min-height: 16px; }"
                                 "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }")
                      .arg(AfxCssColour(k.panel), AfxCssColour(k.text), AfxCssColour(k.edge), AfxCssColour(k.accent),
                           AfxCssColour(k.accentText)));
    connect(this, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) { setCurrentItem(item); });
  }

  int chosen = -1;
  std::function<void()> closed;

protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      Choose(currentRow());
    } else if (e->key() == Qt::Key_Escape) {
      close();
    } else {
      QListWidget::keyPressEvent(e);
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (QListWidgetItem* item = itemAt(e->position().toPoint())) Choose(row(item));
    else QListWidget::mouseReleaseEvent(e);
  }
  void hideEvent(QHideEvent* e) override {
    QListWidget::hideEvent(e);
    if (closed) closed();
  }

private:
  void Choose(int index) {
    chosen = index;
    close();
  }
};

}  // namespace

void CComboBox::OnWidgetCreated() {
  m_strClass = "ComboBox";
  if (m_nDroppedHeight == 0) {
    CRect rc;
    GetClientRect(&rc);
    m_nDroppedHeight = rc.Height();
  }
  FitFaceToFont();
}

void CComboBox::TakeOverFrom(const CWnd& previous) {
  if (const auto* box = dynamic_cast<const CComboBox*>(&previous)) m_nDroppedHeight = box->m_nDroppedHeight;
}

void CComboBox::FitFaceToFont() {
  TEXTMETRIC tm{};
  {
    CClientDC dc(this);
    dc.SelectObject(m_pFont);
    dc.GetTextMetrics(&tm);
  }
  CRect rc;
  GetClientRect(&rc);
  const int face = tm.tmHeight + kFacePadding;
  if (rc.Height() != face) SetWindowPos(nullptr, 0, 0, rc.Width(), face, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CComboBox::AddString(LPCSTR text) {
  m_items.emplace_back(text);
  return GetCount() - 1;
}

void CComboBox::ResetContent() {
  m_items.clear();
  m_nCurSel = -1;
  Invalidate();
}

int CComboBox::SetCurSel(int index) {
  if (index < -1 || index >= GetCount()) return CB_ERR;
  m_nCurSel = index;
  Invalidate();
  return index;
}

int CComboBox::GetLBText(int index, CString& text) const {
  if (index < 0 || index >= GetCount()) return CB_ERR;
  text = m_items[static_cast<size_t>(index)];
  return text.GetLength();
}

void CComboBox::ShowDropDown() {
  const int chosen = AfxPopupMenuHooked() ? ChooseFromMenu() : ChooseFromList();
  if (chosen < 0 || chosen >= GetCount()) return;
  m_nCurSel = chosen;
  Invalidate();
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(m_nID), CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

// Tests answer drop lists as they answer popup menus: item n is offered as command n + 1.
int CComboBox::ChooseFromMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  for (int i = 0; i < GetCount(); ++i) menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(i + 1), m_items[static_cast<size_t>(i)]);
  CRect rc;
  GetWindowRect(&rc);
  return static_cast<int>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, rc.left, rc.bottom, this)) - 1;
}

// The list opens below the face, as wide as the box and as high as the box was made minus its face.
// A box made no taller than its face leaves no room for a row: its list then takes the rows its items
// need, as far as the screen below reaches.
QRect CComboBox::DroppedRect(int rowHeight, int frame) const {
  CRect face;
  GetWindowRect(&face);
  const int row = std::max(1, rowHeight);
  int height = m_nDroppedHeight - face.Height();
  if (height < row + frame) {
    height = GetCount() * row + frame;
    if (const QScreen* screen = m_pWidget->screen()) height = std::min(height, screen->availableGeometry().bottom() - face.bottom);
    height = std::max(height, row + frame);
  }
  return QRect(face.left, face.bottom, face.Width(), height);
}

// The list is the box's widget's child: should the box go while its list is open, the list goes too
// and the wait ends without a choice.
int CComboBox::ChooseFromList() {
  if (GetCount() == 0) return -1;
  QPointer<DropList> list = new DropList(m_pWidget);
  {
    CClientDC dc(this);
    dc.SelectObject(m_pFont);
    list->setFont(dc.CurrentQFont());
  }
  for (const CString& item : m_items) list->addItem(QString::fromUtf8(item.GetString()));
  list->setCurrentRow(std::max(m_nCurSel, 0));
  list->ensurePolished();
  list->setGeometry(DroppedRect(list->sizeHintForRow(0), 2 * list->frameWidth()));
  const HWND self = m_hWnd;
  QEventLoop loop;
  list->closed = [&loop] { loop.quit(); };
  QObject::connect(list.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  list->show();
  list->scrollToItem(list->currentItem());
  if (list->isVisible()) loop.exec();
  const int chosen = list ? list->chosen : -1;
  delete list.data();
  // What ran while the list was open may have destroyed the box (an in-place list deletes itself).
  return CWnd::FromHandle(self) == this ? chosen : -1;
}

void CComboBox::Paint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const PopupMenuLook& k = AfxPopupMenuLook();
  const bool enabled = IsWindowEnabled();
  dc.FillSolidRect(&rc, k.panel);
  dc.Draw3dRect(&rc, k.edge, k.edge);
  const int arrow = rc.Height();
  CRect button(rc.right - arrow, rc.top + 1, rc.right - 1, rc.bottom - 1);
  dc.FillSolidRect(&button, k.edge);
  const CPoint c = button.CenterPoint();
  for (int n = 0; n < 4; ++n) dc.FillSolidRect(c.x - 3 + n, c.y - 2 + n, 7 - 2 * n, 1, enabled ? k.accent : k.grayText);
  if (m_nCurSel < 0) return;
  dc.SelectObject(m_pFont);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(enabled ? k.text : k.grayText);
  CRect text(rc.left + 4, rc.top, button.left - 2, rc.bottom);
  dc.DrawText(m_items[static_cast<size_t>(m_nCurSel)], &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      SetFocus();
      ShowDropDown();
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return TRUE;
    case WM_SETFONT:
      FitFaceToFont();
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
