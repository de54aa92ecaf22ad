// Text exchange through the system clipboard in the shape the program's code uses: a data source
// that holds CF_TEXT and is handed to the clipboard, and a data object that reads it back.
// User-interface thread only.
#pragma once

#include "platform/core/AfxString.h"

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
