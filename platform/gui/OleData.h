// Text exchange through the system clipboard in the shape the program's code uses: a data source
// that holds CF_TEXT and is handed to the clipboard, and a data object that reads it back.
// User-interface thread only.
#pragma once

#include "platform/core/AfxString.h"
#include "platform/gui/Wnd.h"

#include <functional>

inline constexpr UINT CF_TEXT = 1;

class COleDataSource {
public:
  // Keeps the text (up to its terminating NUL) as the source's CF_TEXT data.
  void CacheText(const CString& text) { m_text = text; }
  const CString& Text() const { return m_text; }
  // Puts the text on the clipboard; the clipboard takes the source over, which is freed here.
  void SetClipboard();

private:
  CString m_text;
};

class COleDataObject {
public:
  // Takes what the clipboard holds now; FALSE when it cannot be read.
  BOOL AttachClipboard();
  // Reads a source directly (a drop or a test).
  void Attach(const COleDataSource* source);
  BOOL IsDataAvailable(UINT format) const { return format == CF_TEXT && m_hasText; }
  // The CF_TEXT data, empty when there is none.
  const CString& GetText() const { return m_text; }

private:
  bool m_hasText = false;
  CString m_text;
};

// Drag and drop of text between windows.
using DROPEFFECT = DWORD;
inline constexpr DROPEFFECT DROPEFFECT_NONE = 0;
inline constexpr DROPEFFECT DROPEFFECT_COPY = 1;
inline constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
inline constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000;

// Runs the drag loop for a source: the effect the drop target chose, DROPEFFECT_NONE when dropped
// nowhere. Tests replace the loop through AfxSetDragDropHook.
DROPEFFECT AfxDoDragDrop(COleDataSource* source, DROPEFFECT allowed);
using DragDropHook = std::function<DROPEFFECT(COleDataSource& source, DROPEFFECT allowed)>;
void AfxSetDragDropHook(DragDropHook hook);

class QObject;

// Makes a window a drop target: drags over it reach the virtual handlers with the dragged data, the
// key state (MK_CONTROL, MK_SHIFT) and the point in client coordinates.
class COleDropTarget {
public:
  COleDropTarget() = default;
  virtual ~COleDropTarget();
  COleDropTarget(const COleDropTarget&) = delete;
  COleDropTarget& operator=(const COleDropTarget&) = delete;

  BOOL Register(CWnd* wnd);
  virtual void Revoke();
  virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
  virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point);
  virtual void OnDragLeave(CWnd* wnd);
  virtual DROPEFFECT OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point);

private:
  CWnd* m_pWnd = nullptr;
  QObject* m_pFilter = nullptr;
};
