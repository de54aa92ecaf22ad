/*
 * Starts each new document with an empty title after the framework's own setup.
 */
#include "app/NarvelDoc.h"

BOOL CNarvelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  SetTitle("");
  return TRUE;
}
