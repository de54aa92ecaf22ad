/*
 * Gives text clipboard access, a drag source and a drop target on top of Qt. A drag started by
 * AfxDoDragDrop runs Qt's drag loop unless a hook replaces it. Registering a drop target installs
 * a filter on the window's widget. That filter turns Qt drag events into the target's virtual
 * calls and remembers the last effect they answered, so the drop can use it.
 */
#include "platform/gui/OleData.h"

#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

void COleDataSource::SetClipboard() {
  // The source deletes itself even when there is no clipboard, so it must come from new and must
  // not be touched after this call.
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(QString::fromUtf8(m_text.GetString()));
  delete this;
}

BOOL COleDataObject::AttachClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return FALSE;
  const QMimeData* data = clipboard->mimeData();
  // An empty or non-text clipboard still returns TRUE, with no CF_TEXT available.
  m_hasText = data && data->hasText();
  m_text = m_hasText ? CString(data->text().toUtf8().constData()) : CString();
  return TRUE;
}

void COleDataObject::Attach(const COleDataSource* source) {
  // A null source clears both the text and its availability.
  m_hasText = source != nullptr;
  m_text = source ? source->Text() : CString();
}

namespace {

DragDropHook& Hook() {
  static DragDropHook hook;
  return hook;
}

// Only Control and Shift are mapped, so Ctrl alone gives MK_CONTROL.
DWORD KeyStateOf(Qt::KeyboardModifiers mods) {
  DWORD keys = 0;
  if (mods & Qt::ControlModifier) keys |= MK_CONTROL;
  if (mods & Qt::ShiftModifier) keys |= MK_SHIFT;
  return keys;
}

// Move wins when both bits are set: COPY|MOVE (3) gives MoveAction.
Qt::DropAction ActionOf(DROPEFFECT effect) {
  if (effect & DROPEFFECT_MOVE) return Qt::MoveAction;
  if (effect & DROPEFFECT_COPY) return Qt::CopyAction;
  return Qt::IgnoreAction;
}

COleDataObject DataOf(const QMimeData* mime) {
  COleDataSource source;
  source.CacheText(mime && mime->hasText() ? CString(mime->text().toUtf8().constData()) : CString());
  COleDataObject data;
  // Without text in the drag, the data object reports no CF_TEXT at all rather than an empty text.
  if (mime && mime->hasText()) data.Attach(&source);
  return data;
}

// Turns the Qt drag events of one widget into the drop target's calls.
class CDropFilter : public QObject {
public:
  CDropFilter(COleDropTarget* target, CWnd* wnd) : m_target(target), m_wnd(wnd) {}
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(e);
        COleDataObject data = DataOf(drag->mimeData());
        const CPoint at(static_cast<int>(drag->position().x()), static_cast<int>(drag->position().y()));
        const DWORD keys = KeyStateOf(drag->modifiers());
        DROPEFFECT effect = DROPEFFECT_NONE;
        if (e->type() == QEvent::DragEnter) {
          effect = m_target->OnDragEnter(m_wnd, &data, keys, at);
        } else {
          // A scrolling answer stands for the move; otherwise the target is asked as usual.
          effect = m_target->OnDragScroll(m_wnd, keys, at);
          if (!(effect & DROPEFFECT_SCROLL)) effect = m_target->OnDragOver(m_wnd, &data, keys, at);
        }
        // The drop does not ask the target again, so the last enter or over answer is kept for it.
        m_effect = effect;
        if (effect == DROPEFFECT_NONE) {
          drag->ignore();
        } else {
          drag->setDropAction(ActionOf(effect));
          drag->accept();
        }
        // Consuming every drag event keeps the widget's own drag handling out.
        return true;
      }
      case QEvent::DragLeave:
        m_target->OnDragLeave(m_wnd);
        return true;
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(e);
        COleDataObject data = DataOf(drop->mimeData());
        const CPoint at(static_cast<int>(drop->position().x()), static_cast<int>(drop->position().y()));
        // OnDrop receives the effect from the last enter or over, not one recomputed from the keys
        // held at drop time.
        if (m_target->OnDrop(m_wnd, &data, m_effect, at)) {
          drop->setDropAction(ActionOf(m_effect));
          drop->accept();
        } else {
          drop->ignore();
        }
        return true;
      }
      default:
        return false;
    }
  }

private:
  COleDropTarget* m_target;
  CWnd* m_wnd;
  DROPEFFECT m_effect = DROPEFFECT_NONE;
};

}  // namespace

void AfxSetDragDropHook(DragDropHook hook) { Hook() = std::move(hook); }

DROPEFFECT AfxDoDragDrop(COleDataSource* source, DROPEFFECT allowed) {
  if (!source) return DROPEFFECT_NONE;
  // With a hook set, its answer is returned directly and no widget is involved.
  if (Hook()) return Hook()(*source, allowed);
  CWnd* capture = CWnd::GetCapture();
  // The drag starts from the capture window, which holds the press that began it, or else from the
  // focus window. Without a window that has a widget, nothing happens.
  CWnd* from = capture ? capture : CWnd::GetFocus();
  if (!from || !from->GetWidget()) return DROPEFFECT_NONE;
  auto* drag = new QDrag(from->GetWidget());
  auto* mime = new QMimeData;
  mime->setText(QString::fromUtf8(source->Text().GetString()));
  drag->setMimeData(mime);
  Qt::DropActions actions;
  if (allowed & DROPEFFECT_COPY) actions |= Qt::CopyAction;
  if (allowed & DROPEFFECT_MOVE) actions |= Qt::MoveAction;
  // exec blocks until the drop ends. Any action other than move or copy counts as no drop.
  switch (drag->exec(actions)) {
    case Qt::MoveAction: return DROPEFFECT_MOVE;
    case Qt::CopyAction: return DROPEFFECT_COPY;
    default: return DROPEFFECT_NONE;
  }
}

// Revoking here removes the filter before the target it calls into is destroyed.
COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* wnd) {
  // A second Register fails and leaves the first registration in place.
  if (!wnd || !wnd->GetWidget() || m_pFilter) return FALSE;
  m_pWnd = wnd;
  m_pFilter = new CDropFilter(this, wnd);
  wnd->GetWidget()->setAcceptDrops(true);
  // The filter has no Qt parent, so the target owns it and Revoke deletes it.
  wnd->GetWidget()->installEventFilter(m_pFilter);
  return TRUE;
}

void COleDropTarget::Revoke() {
  if (!m_pFilter) return;
  // When the window's widget is already gone, only the filter is deleted.
  if (m_pWnd && m_pWnd->GetWidget()) {
    m_pWnd->GetWidget()->removeEventFilter(m_pFilter);
    m_pWnd->GetWidget()->setAcceptDrops(false);
  }
  delete m_pFilter;
  m_pFilter = nullptr;
  m_pWnd = nullptr;
}

// These defaults refuse every drop; subclasses override them to accept.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }
