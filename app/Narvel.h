// CNarvelApp: the application object. Starts the program (globals, fonts, language, the frame and the
// one document), routes every message box to the program's box, keeps the output strips' link-group
// tables and ends the program. User-interface thread only.
#pragma once

#include "model/DataDefine.h"
#include "pages/StripGroupTables.h"
#include "platform/gui/AfxFrame.h"

// The resource numbers the start-up uses.
inline constexpr UINT IDR_NARVELTYPE = 129;
inline constexpr UINT IDI_SMALL_ICON = 273;
// The system default locale of simplified Chinese.
inline constexpr DWORD LCID_CHINESE_PRC = 0x0804;

// The COM server module: an empty class-object table; the two registration switches only end the program.
class CNarvelModule {
public:
  void Init(DWORD threadId) { m_dwThreadId = threadId; m_bRunning = true; }
  void Term() { m_bRunning = false; }
  LONG Lock() { return 1; }
  LONG Unlock() { return 0; }
  bool IsRunning() const { return m_bRunning; }
  DWORD m_dwThreadId = 0;

private:
  bool m_bRunning = false;
};

class CNarvelApp : public CWinApp, public CStripGroupTables {
public:
  CNarvelApp();
  ~CNarvelApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  int DoMessageBox(LPCSTR text, UINT type, UINT code) override;
  BOOL InitATL();
  void OnAppAbout();

  CMultiDocTemplate* m_pDocTemplate = nullptr;
  CMultiDocTemplate* m_pModeTemplate = nullptr;
  // GDI+ is drawn by the window layer; the token only records that start-up ran this step.
  UINT_PTR m_gdiplusToken = 0;
  BOOL m_bATLInited = FALSE;
  CNarvelModule m_module;
  BOOL m_bShowSplash = TRUE;

protected:
  DECLARE_MESSAGE_MAP()

private:
  void InitSharedGlobals();
  BOOL CreateMainFrame();
  void OpenFirstDocument();
  BOOL m_bGdiplusStarted = FALSE;
  // The strips' tables before this application set its own.
  CStripGroupTables* m_pPrevGroupTables = nullptr;
};

extern CNarvelApp theApp;

// The system default locale: 0x0804 simplified Chinese, 0x0404 Taiwan, 0x0C04 Hong Kong, 0x0409 otherwise;
// read from LC_ALL, LC_MESSAGES or LANG.
DWORD GetSystemDefaultLCID();
// The registration switch in the command line ("RegServer" or "UnregServer" after "-" or "/" with nothing
// after it), or an empty text.
CString FindServerSwitch(const CString& commandLine);
