// CDialog: a dialog built from a template of res/ (controls, font, dialog units), run modally in a
// nested event loop (DoModal returns the button id) or modeless; data exchange binds members to
// template controls. User-interface thread only.
#pragma once

#include "platform/gui/Controls.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogUnits.h"

#include <functional>
#include <memory>
#include <vector>

class CDialog;

// Binds members to the controls of a dialog; bSaveAndValidate is TRUE when reading controls.
class CDataExchange {
public:
  CDataExchange(CWnd* dlg, BOOL save) : m_pDlgWnd(dlg), m_bSaveAndValidate(save) {}
  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
};

void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Check(CDataExchange* dx, int id, int& value);

class CDialog : public CWnd {
public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}
  ~CDialog() override;

  virtual INT_PTR DoModal();
  // Modeless creation from the template.
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  void EndDialog(int result);
  BOOL UpdateData(BOOL save = TRUE);
  void MapDialogRect(RECT* rc) const;
  const DialogBaseUnits& BaseUnits() const { return m_baseUnits; }
  UINT GetTemplateId() const { return m_nIDTemplate; }
  bool IsModalRunning() const { return m_loop != nullptr; }
  CWnd* GetDefaultButton() const;
  // What Enter does in the dialog: the default button (IDOK without one) is clicked.
  void PressDefaultButton();

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange*) {}
  BOOL PreTranslateMessage(MSG* msg) override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL CreateFromTemplate(const DialogTemplate& t, CWnd* parent);

  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

private:
  void CreateControls(const DialogTemplate& t);

  DialogBaseUnits m_baseUnits;
  CFont m_font;
  std::vector<std::unique_ptr<CWnd>> m_templateControls;
  class QEventLoop* m_loop = nullptr;
  int m_nModalResult = -1;
  bool m_ended = false;
};

// The modal dialogs whose loops run now, the outermost first.
const std::vector<CDialog*>& AfxRunningModals();

// Test seam: called once each modal loop runs, with the dialog on screen.
using ModalHook = std::function<void(CDialog& dialog)>;
void AfxSetModalHook(ModalHook hook);
