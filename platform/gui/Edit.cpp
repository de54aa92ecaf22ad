/*
 * Drives a QLineEdit from window messages: DefWindowProc hands characters, keys, mouse, clipboard
 * and EM_ messages to private helpers that edit the widget. Edits in the widget are copied back
 * into m_strText and reported to the parent as WM_COMMAND, EN_UPDATE before EN_CHANGE. Each paint
 * asks the parent for colours through an event filter. Typed and pasted characters share one path,
 * so the GB2312 byte limit and any WM_CHAR filter apply to both.
 */
#include "platform/gui/Edit.h"

#include "platform/core/CodePage.h"
#include "platform/gui/NativeWidget.h"
#include "platform/gui/UpDown.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <algorithm>

namespace {

// How much of the text colour a greyed field keeps (of 255).
constexpr int kGreyedTextAlpha = 150;

CString TextOf(const QLineEdit* e) { return CString(e->text().toUtf8().toStdString()); }

// Re-reads the parent's control colours each time the editor paints. A window that takes the editor
// over (a dialog's control subclassed by its page) binds it to itself, so the colours asked for are
// the new window's.
class ColourFilter : public QObject {
public:
  void Bind(std::function<void()> apply) { m_apply = std::move(apply); }
  // Returns false so the paint still reaches the editor; the colours are applied just before it
  // draws.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && m_apply) m_apply();
    return false;
  }

private:
  std::function<void()> m_apply;
};

}  // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("Edit", "", style, rect, parent, id);
}

QWidget* CEdit::CreateNativeWidget(QWidget* parent) { return new QLineEdit(parent); }

QLineEdit* CEdit::LineEdit() const { return qobject_cast<QLineEdit*>(m_pWidget); }

void CEdit::OnWidgetCreated() {
  m_strClass = "Edit";
  QLineEdit* e = LineEdit();
  if (!e) return;
  m_settingText = true;
  e->setText(QString::fromUtf8(m_strText.GetString()));
  m_settingText = false;
  e->setFrame(false);
  e->setContextMenuPolicy(Qt::NoContextMenu);
  // Drops every earlier textChanged connection of this editor before connecting, so a repeated
  // call leaves one handler and each change is reported once.
  QObject::disconnect(e, &QLineEdit::textChanged, nullptr, nullptr);
  QObject::connect(e, &QLineEdit::textChanged, [this, e] {
    m_strText = TextOf(e);
    Notify(EN_UPDATE);
    Notify(EN_CHANGE);
  });
  // An editor that already carries a ColourFilter keeps it and only rebinds it to this window, so
  // filters never pile up when another window takes the editor over.
  const auto& children = e->children();
  auto found = std::find_if(children.begin(), children.end(), [](QObject* c) { return dynamic_cast<ColourFilter*>(c); });
  auto* filter = found != children.end() ? static_cast<ColourFilter*>(*found) : nullptr;
  if (!filter) {
    filter = new ColourFilter;
    filter->setParent(e);
    e->installEventFilter(filter);
  }
  filter->Bind([this] { ApplyColours(); });
  ApplyStyle();
}

void CEdit::ApplyStyle() {
  QLineEdit* e = LineEdit();
  if (!e) return;
  const DWORD align = m_dwStyle & 3;
  e->setAlignment((align == ES_CENTER ? Qt::AlignHCenter : align == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  e->setReadOnly(m_dwStyle & ES_READONLY);
  e->setEchoMode((m_dwStyle & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
  if (m_pFont) e->setFont(m_pFont->Font());
}

void CEdit::ApplyColours() {
  CWnd* parent = GetParent();
  QLineEdit* e = LineEdit();
  if (!parent || !e) return;
  // A 1x1 image gives the parent a real device context to set colours on; it starts with the
  // system window colours, which stay if the parent changes nothing.
  QImage probe(1, 1, QImage::Format_RGB32);
  CDC dc;
  dc.CreateImageDC(&probe);
  dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  dc.SetBkColor(GetSysColor(COLOR_WINDOW));
  const UINT msg = (m_dwStyle & ES_READONLY) || !IsWindowEnabled() ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
  auto* brush = reinterpret_cast<CBrush*>(parent->SendMessage(msg, reinterpret_cast<WPARAM>(&dc), reinterpret_cast<LPARAM>(m_hWnd)));
  QPalette pal = e->palette();
  // A greyed field keeps the parent's colours, its text dimmed: over the parent's own background it
  // stays readable, and it reads as out of use.
  const QColor text = ColorFromRef(dc.GetTextColor());
  QColor dimmed = text;
  dimmed.setAlpha(kGreyedTextAlpha);
  pal.setColor(QPalette::Text, text);
  pal.setColor(QPalette::Disabled, QPalette::Text, dimmed);
  // The hollow brush lets the parent's skin show through the editor.
  const QColor base = !brush ? ColorFromRef(dc.GetBkColor()) : brush->IsNull() ? QColor(Qt::transparent) : brush->Brush().color();
  pal.setColor(QPalette::Base, base);
  // This runs on every paint, so the palette is only set when it differs.
  if (pal != e->palette()) e->setPalette(pal);
}

// Packs the control id in the low word and the code in the high word of wParam, with the handle in
// lParam; ids above 65535 are cut to 16 bits.
void CEdit::Notify(UINT code) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(m_nID), static_cast<WORD>(code)), reinterpret_cast<LPARAM>(m_hWnd));
}

void CEdit::SetSel(int start, int end, BOOL) {
  QLineEdit* e = LineEdit();
  if (!e) return;
  const int len = static_cast<int>(e->text().size());
  // A negative start clears the selection; an end that is negative or past the text selects to the
  // end, so SetSel(2, -1) on "hello" selects "llo".
  if (start < 0) { e->deselect(); return; }
  if (end < 0 || end > len) end = len;
  e->setSelection(start, end - start);
}

void CEdit::GetSel(int& start, int& end) const {
  const QLineEdit* e = LineEdit();
  start = end = 0;
  if (!e) return;
  if (e->hasSelectedText()) {
    start = e->selectionStart();
    end = e->selectionEnd();
  } else {
    start = end = e->cursorPosition();
  }
}

void CEdit::ReplaceSel(LPCSTR text, BOOL) {
  // insert replaces any selection, so a null or empty text deletes it.
  if (QLineEdit* e = LineEdit()) e->insert(QString::fromUtf8(text ? text : ""));
}

void CEdit::LimitText(int bytes) { m_nLimit = bytes; }

BOOL CEdit::SetReadOnly(BOOL readOnly) {
  ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
  ApplyStyle();
  return TRUE;
}

BOOL CEdit::GetModify() const { return LineEdit() && LineEdit()->isModified() ? TRUE : FALSE; }

void CEdit::SetModify(BOOL modified) {
  if (QLineEdit* e = LineEdit()) e->setModified(modified);
}

CSpinButtonCtrl* CEdit::ArrowKeyPartner() const {
  CWnd* parent = GetParent();
  if (!parent) return nullptr;
  // Returns the first sibling up-down control with UDS_ARROWKEYS whose buddy is this field.
  for (CWnd* c : parent->GetChildren()) {
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(c);
    if (spin && (spin->GetStyle() & UDS_ARROWKEYS) && spin->GetBuddy() == this) return spin;
  }
  return nullptr;
}

// The line argument is ignored; the count comes from m_strText, not the widget.
int CEdit::LineLength(int) const { return static_cast<int>(Gb2312Length(m_strText.str())); }

void CEdit::InsertCharacter(UINT ch) {
  QLineEdit* e = LineEdit();
  if (!e || e->isReadOnly()) return;
  // Backspace only shrinks the text, so it skips the byte limit.
  if (ch == VK_BACK) {
    e->backspace();
    e->setModified(true);
    return;
  }
  if (ch < 0x20) return;
  const QString typed(QChar(static_cast<char16_t>(ch)));
  QString next = e->text();
  // Builds the text as it would be after typing, the character replacing any selection, and
  // measures it in GB2312 bytes: with a limit of 4 and "ab" plus one two-byte character in place,
  // any further character is refused with a beep.
  const int from = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
  const int count = e->hasSelectedText() ? static_cast<int>(e->selectedText().size()) : 0;
  next.replace(from, count, typed);
  if (m_nLimit > 0 && Gb2312Length(next.toUtf8().toStdString()) > static_cast<size_t>(m_nLimit)) {
    MessageBeep(0);
    return;
  }
  e->insert(typed);
  e->setModified(true);
}

// The keys of a Linux text field: the arrows, Home and End move the caret (with Shift they extend
// the selection, with Ctrl the arrows go by words); Ctrl+A selects everything, Ctrl+C, Ctrl+X and
// Ctrl+V copy, cut and paste, Ctrl+Z takes the last change back.
void CEdit::KeyDown(UINT key) {
  QLineEdit* e = LineEdit();
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  switch (key) {
    case VK_LEFT: ctrl ? e->cursorWordBackward(shift) : e->cursorBackward(shift); return;
    case VK_RIGHT: ctrl ? e->cursorWordForward(shift) : e->cursorForward(shift); return;
    case VK_HOME: e->home(shift); return;
    case VK_END: e->end(shift); return;
    case VK_DELETE:
      if (!e->isReadOnly()) {
        e->del();
        e->setModified(true);
      }
      return;
    case VK_UP: case VK_DOWN:
      if (CSpinButtonCtrl* spin = ArrowKeyPartner()) spin->ArrowKeyStep(key == VK_UP ? 1 : -1);
      return;
    default:
      break;
  }
  if (!ctrl) return;
  switch (key) {
    case 'A': e->selectAll(); return;
    // The shortcuts go out as messages so a subclass handler can intercept copy, cut, paste and
    // undo before the default handling.
    case 'C': SendMessage(WM_COPY); return;
    case 'X': SendMessage(WM_CUT); return;
    case 'V': SendMessage(WM_PASTE); return;
    case 'Z': SendMessage(WM_UNDO); return;
    default: return;
  }
}

// Pasted text is typed: each character goes through the window's own character handling, so a
// field's filter and its byte limit decide what of it arrives. Line breaks and other control
// characters are left out.
void CEdit::Paste() {
  QLineEdit* e = LineEdit();
  if (!e || e->isReadOnly()) return;
  const QString text = QGuiApplication::clipboard()->text();
  for (QChar c : text) {
    // Surrogate halves are skipped, so characters outside the Basic Multilingual Plane are left
    // out whole.
    if (c.unicode() < 0x20 || c.isSurrogate()) continue;
    SendMessage(WM_CHAR, c.unicode(), 1);
    // The character handler may destroy the window; once the handle no longer maps to a window,
    // pasting stops.
    if (!CWnd::FromHandle(m_hWnd)) return;
  }
}

// A double click selects the word under the pointer: the run of letters and digits, of spaces or of
// other signs it belongs to.
void CEdit::SelectWordAt(int position) {
  QLineEdit* e = LineEdit();
  const QString text = e->text();
  if (text.isEmpty()) return;
  const int at = std::clamp(position, 0, static_cast<int>(text.size()) - 1);
  auto kind = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') ? 0 : c.isSpace() ? 1 : 2; };
  const int clicked = kind(text.at(at));
  // Grows outward from the clicked character while neighbours are of its kind: in "foo bar",
  // position 5 gives from 4 and to 7, selecting "bar".
  int from = at, to = at + 1;
  while (from > 0 && kind(text.at(from - 1)) == clicked) --from;
  while (to < text.size() && kind(text.at(to)) == clicked) ++to;
  e->setSelection(from, to - from);
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  QLineEdit* e = LineEdit();
  switch (message) {
    case WM_CHAR:
      InsertCharacter(static_cast<UINT>(wParam));
      return 0;
    case WM_KEYDOWN:
      if (e) KeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus();
      if (e) e->setCursorPosition(e->cursorPositionAt(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))));
      return 0;
    case WM_LBUTTONDBLCLK:
      SetFocus();
      if (e) SelectWordAt(e->cursorPositionAt(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))));
      return 0;
    case WM_PASTE:
      Paste();
      return 0;
    case WM_COPY:
      // Fields in any echo mode other than Normal never copy or cut to the clipboard.
      if (e && e->echoMode() == QLineEdit::Normal) e->copy();
      return 0;
    case WM_CUT:
      if (e && e->echoMode() == QLineEdit::Normal && !e->isReadOnly() && e->hasSelectedText()) {
        e->cut();
        e->setModified(true);
      }
      return 0;
    case WM_UNDO: case EM_UNDO:
      if (e && !e->isReadOnly()) e->undo();
      return TRUE;
    case WM_MOUSEMOVE:
      if (e && (wParam & MK_LBUTTON)) {
        // Extends the selection from the caret by the signed distance to the character under the
        // pointer.
        const int at = e->cursorPositionAt(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        e->cursorForward(true, at - e->cursorPosition());
      }
      return 0;
    case WM_SETFOCUS:
      Notify(EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (e) e->clearFocus();
      Notify(EN_KILLFOCUS);
      return 0;
    case WM_SETTEXT:
      // Copies m_strText into the widget only when they differ and marks it unmodified; the copy
      // raises textChanged, which writes the same text back and notifies the parent.
      if (e && TextOf(e) != m_strText) {
        e->setText(QString::fromUtf8(m_strText.GetString()));
        e->setModified(false);
      }
      return TRUE;
    case WM_SETFONT:
      ApplyStyle();
      return 0;
    case WM_ENABLE:
      if (e) e->setEnabled(wParam != 0);
      return 0;
    case EM_GETMODIFY: return GetModify();
    case EM_SETMODIFY: SetModify(static_cast<BOOL>(wParam)); return 0;
    case EM_LIMITTEXT: LimitText(static_cast<int>(wParam)); return 0;
    case EM_LINELENGTH: return LineLength();
    case EM_SETREADONLY: return SetReadOnly(static_cast<BOOL>(wParam));
    case EM_SETSEL: SetSel(static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case EM_REPLACESEL: ReplaceSel(reinterpret_cast<LPCSTR>(lParam)); return 0;
    // The QLineEdit draws itself, so background erasing and painting are swallowed here.
    case WM_ERASEBKGND:
      return TRUE;
    case WM_PAINT:
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
