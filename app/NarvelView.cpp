#include "app/NarvelView.h"

#include "app/NarvelDoc.h"
#include "model/GlobalData.h"

#include <cstdio>

CNarvelView::CNarvelView() : CFormView(IDD_NARVEL_FORM) {}

CNarvelDoc* CNarvelView::GetDocument() const { return static_cast<CNarvelDoc*>(CFormView::GetDocument()); }

void CNarvelView::OnInitialUpdate() {
  std::snprintf(m_szHexDir, sizeof m_szHexDir, "%s", GetDocumentsFolder().GetString());
  LoadDspMcuSettings();
  ApplyStoredLanguage();
  LoadDspMcuSettings();
  SaveFolder(FOLDER_NONE);
  LoadLineSet();
}

// An empty stored language takes the locale's choice and is stored at once; only "Chinese" is Chinese.
void CNarvelView::ApplyStoredLanguage() {
  if (g_strLanguage.IsEmpty()) {
    g_strLanguage = g_nLanguage ? "Chinese" : "English";
    SaveDspMcuSettings();
  } else {
    g_nLanguage = g_strLanguage == "Chinese" ? 1 : 0;
  }
}
